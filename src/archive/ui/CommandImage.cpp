/*
 * Shows an SVG picture as a button, drawn by one QSvgRenderer that the widget owns and creates on
 * the first setPicture call. Later pictures reload that same renderer. enterEvent and leaveEvent
 * keep a hover flag, and paintEvent reads it, along with the pressed and enabled state, to shift,
 * fade or tint the picture and draw the caption on top.
 */
#include "archive/ui/CommandImage.h"

#include <QPainter>
#include <QSvgRenderer>

CommandImage::CommandImage(const QString& picture, QWidget* parent)
    : QAbstractButton(parent)
{
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
    setPicture(picture);
}

CommandImage::CommandImage(const QString& objectName, const QString& picture, const QRect& geometry, QWidget* parent)
    : CommandImage(picture, parent)
{
    setObjectName(objectName);
    setGeometry(geometry);
}

void CommandImage::setPicture(const QString& picture)
{
    m_picture = picture;
    // The renderer is parented to the button, so Qt deletes it with the widget; every later call
    // reloads this one renderer.
    if (!m_renderer)
        m_renderer = new QSvgRenderer(this);
    m_renderer->load(picture);
    update();
}

QSize CommandImage::sizeHint() const
{
    // Falls back to 37x39 when no picture has loaded or the loaded one is invalid.
    return m_renderer && m_renderer->isValid() ? m_renderer->defaultSize() : QSize(37, 39);
}

void CommandImage::enterEvent(QEnterEvent* event)
{
    m_hovered = true;
    update();
    QAbstractButton::enterEvent(event);
}

void CommandImage::leaveEvent(QEvent* event)
{
    m_hovered = false;
    update();
    QAbstractButton::leaveEvent(event);
}

void CommandImage::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QRectF area = rect();
    // Pressed pictures sink by one pixel; disabled ones fade.
    if (isDown())
        area.translate(1, 1);
    if (!isEnabled())
        painter.setOpacity(0.35);
    if (m_renderer && m_renderer->isValid()) {
        // Keep the picture's proportions inside the button.
        QSizeF size = m_renderer->defaultSize();
        // Keeps proportions: a 20x10 picture in a 22x22 area scales to 22x11, and moveCenter
        // leaves 5.5 px above and below.
        size.scale(area.size(), Qt::KeepAspectRatio);
        QRectF target(QPointF(), size);
        target.moveCenter(area.center());
        m_renderer->render(&painter, target);
    }
    // The highlight is drawn after the picture so it tints it, and only while the button is
    // hovered, enabled and not held down.
    if (m_hovered && isEnabled() && !isDown()) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(255, 255, 255, 46));
        painter.drawRoundedRect(area.adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
    }
    if (!text().isEmpty()) {
        QFont font = this->font();
        font.setBold(true);
        painter.setFont(font);
        painter.setPen(QColor(0, 0, 0, 90));
        // The caption is drawn twice: a faint shadow one pixel down and right, then white text
        // over it; both use the area that is shifted while pressed.
        painter.drawText(area.translated(1, 1), Qt::AlignCenter, text());
        painter.setPen(Qt::white);
        painter.drawText(area, Qt::AlignCenter, text());
    }
}
