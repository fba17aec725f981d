/*
 * Holds a QImage, mirrors it into the label's pixmap and paints it itself. pictureRect sizes and
 * centres the picture, paintEvent draws the optional mount and shadow beneath it, and a
 * left-button release inside the box emits clicked.
 */
#include "couriers/ui/PhotoBox.h"

#include <QMouseEvent>
#include <QPainter>

PhotoBox::PhotoBox(QWidget* parent, Fit fit)
    : QLabel(parent)
    , m_fit(fit)
{
}

void PhotoBox::setPicture(const QImage& picture)
{
    m_picture = picture;
    setPixmap(QPixmap::fromImage(picture));
    update();
}

void PhotoBox::setFramed(bool framed)
{
    m_framed = framed;
    update();
}

namespace {
constexpr int mount = 8; // width of the white mount of a framed picture
}

QRect PhotoBox::pictureRect() const
{
    // Framing leaves the mount plus 4 pixels of shadow on each side, so a 200x150 box gives a
    // 176x126 area.
    const QRect area = m_framed ? rect().adjusted(mount + 4, mount + 4, -mount - 4, -mount - 4) : rect();
    if (m_picture.isNull() || area.width() <= 0 || area.height() <= 0)
        return QRect();
    QSize size = m_picture.size();
    // With Fill, a 100x50 picture in a 176x126 area becomes 176x88; with ShrinkOnly it stays
    // 100x50 unless it is larger than the area.
    if (m_fit == Fit::Fill || size.width() > area.width() || size.height() > area.height())
        size.scale(area.size(), Qt::KeepAspectRatio);
    return QRect(QPoint((width() - size.width()) / 2, (height() - size.height()) / 2), size);
}

void PhotoBox::paintEvent(QPaintEvent*)
{
    // QLabel::paintEvent is never called, so only m_picture is drawn, never the label's pixmap.
    if (m_picture.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHints(QPainter::SmoothPixmapTransform | QPainter::Antialiasing);
    const QRect target = pictureRect();
    if (m_framed && !m_picture.hasAlphaChannel()) {
        const QRect mounted = target.adjusted(-mount, -mount, mount, mount);
        // Four translucent rounded rectangles, offset 2 right and 3 down and widened by 4 down to
        // 1 pixels, overlap so the shadow is darkest next to the mount.
        for (int i = 4; i >= 1; --i) { // a soft shadow, lighter as it spreads
            painter.setPen(Qt::NoPen);
            painter.setBrush(QColor(0, 0, 0, 18));
            painter.drawRoundedRect(mounted.translated(2, 3).adjusted(-i, -i, i, i), 6 + i, 6 + i);
        }
        painter.setBrush(Qt::white);
        painter.drawRoundedRect(mounted, 4, 4);
    }
    painter.drawImage(target, m_picture);
}

void PhotoBox::mouseReleaseEvent(QMouseEvent* event)
{
    // The release must fall inside the box, so a press dragged out of it does not click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
    QLabel::mouseReleaseEvent(event);
}
