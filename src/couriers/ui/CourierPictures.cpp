#include "couriers/ui/CourierPictures.h"

#include <QLinearGradient>
#include <QPainter>
#include <QSvgRenderer>
#include <QWidget>

namespace {
// Drawn at twice the nominal size, so that the zoom window and the slideshow
// still show them sharp. Pictures that may become a photo file are opaque, as
// a JPEG file has no transparency.
QImage render(const QString& resource, bool opaque = true)
{
    QSvgRenderer renderer(resource);
    const QSize size = renderer.defaultSize() * 2;
    QImage image(size, opaque ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied);
    image.fill(opaque ? Qt::white : Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter);
    return image;
}
} // namespace

namespace CourierPictures {

QImage placeholderPhoto()
{
    static const QImage picture = render(QStringLiteral(":/couriers/placeholder-courier.svg"));
    return picture;
}

QImage waiting()
{
    static const QImage picture = render(QStringLiteral(":/couriers/waiting.svg"), false);
    return picture;
}

QImage webcam()
{
    static const QImage picture = render(QStringLiteral(":/couriers/webcam.svg"));
    return picture;
}

QImage camera()
{
    static const QImage picture = render(QStringLiteral(":/couriers/camera.svg"));
    return picture;
}

void paintGradient(QWidget* window, const QColor& top)
{
    QPainter painter(window);
    QLinearGradient gradient(0, 0, 0, window->height());
    gradient.setColorAt(0, top);
    gradient.setColorAt(1, Qt::white);
    painter.fillRect(window->rect(), gradient);
}

} // namespace CourierPictures
