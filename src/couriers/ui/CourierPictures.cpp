#include "couriers/ui/CourierPictures.h"

#include "platform/SvgPicture.h"

#include <QMouseEvent>
#include <QScreen>
#include <QWidget>

namespace {
// Drawn at twice the nominal size, so that the zoom window and the slideshow
// still show them sharp. Pictures that may become a photo file are opaque, as
// a JPEG file has no transparency.
QImage render(const QString& resource, bool opaque = true)
{
    return SvgPicture::image(resource, SvgPicture::defaultSize(resource) * 2, QPainter::Antialiasing,
                             opaque ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied,
                             opaque ? QColor(Qt::white) : QColor(Qt::transparent));
}
} // namespace

namespace CourierPictures {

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

void fitPhotoPanel(QWidget* window, QWidget* panel, QWidget* photo)
{
    const QScreen* screen = window->screen();
    const QSize area = screen ? screen->geometry().size() : QSize(1024, 768);
    const QSize size(qMax(1, area.width() - 60), qMax(1, area.height() - 90));
    panel->resize(size);
    photo->setGeometry(QRect(QPoint(0, 0), size));
    window->resize(qMax(window->width(), size.width()), qMax(window->height(), size.height()));
}

void centrePanel(QWidget* window, QWidget* panel)
{
    panel->move((window->width() - panel->width()) / 2, (window->height() - panel->height()) / 2);
}

bool isLeftClickRelease(const QEvent* event)
{
    return event->type() == QEvent::MouseButtonRelease
        && static_cast<const QMouseEvent*>(event)->button() == Qt::LeftButton;
}

} // namespace CourierPictures
