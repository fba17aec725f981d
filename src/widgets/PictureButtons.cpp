/*
 * Provides picture and text controls that behave as buttons. ClickableLabel turns a QLabel into a
 * source of pressed, released and clicked signals, driven by the left mouse button or by Space,
 * Return and Enter, and paints a dotted focus frame over the label's own painting. PictureButton
 * and TextLink build on it: TextLink recolours itself through the virtual setDown and can mirror a
 * bound PictureButton through that picture's signals. CommandImage and SheetButton are
 * QAbstractButton subclasses that paint their SVG renderer's picture themselves, shifted by one
 * pixel while down and faded while disabled, each with its own hover effect.
 */
#include "widgets/PictureButtons.h"

#include "widgets/Look.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QSvgRenderer>

namespace {
bool isActivationKey(const QKeyEvent* event)
{
    // Key_Return is the main keyboard key and Key_Enter the keypad one, so either Enter key
    // presses the control.
    return event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}

// A dotted orange frame around the control that has the keyboard focus.
void paintFocusFrame(QWidget* widget)
{
    // Only once the keyboard has moved the focus, as buttons do.
    if (!widget->hasFocus() || !widget->window()->testAttribute(Qt::WA_KeyboardFocusChange))
        return;
    QPainter painter(widget);
    QPen pen(QColor(0xF2, 0x8C, 0x28), 2, Qt::DotLine);
    painter.setPen(pen);
    // The rectangle is inset by one pixel so the 2-pixel pen lies inside the widget instead of
    // being clipped at its edges.
    painter.drawRoundedRect(QRectF(widget->rect()).adjusted(1, 1, -1, -1), 4, 4);
}
} // namespace

ClickableLabel::ClickableLabel(QWidget* parent, bool clickable)
    : QLabel(parent)
    , m_clickable(clickable)
{
    // A non-clickable label keeps QLabel's default cursor and focus policy, and the event handlers
    // below pass every event to QLabel.
    if (clickable) {
        setCursor(Qt::PointingHandCursor);
        // Reachable with Tab and pressed with Space or Enter, like a button.
        setFocusPolicy(Qt::StrongFocus);
    }
}

void ClickableLabel::keyPressEvent(QKeyEvent* event)
{
    // Auto-repeat events are skipped, so holding Space or Enter emits clicked once, not once per
    // repeat.
    if (m_clickable && isActivationKey(event) && !event->isAutoRepeat()) {
        Q_EMIT clicked();
        event->accept();
        return;
    }
    // Other keys, and every key on a non-clickable label, get QLabel's normal handling.
    QLabel::keyPressEvent(event);
}

void ClickableLabel::paintEvent(QPaintEvent* event)
{
    QLabel::paintEvent(event);
    // The frame is drawn after the label's contents, so it sits on top of the text or pixmap.
    paintFocusFrame(this);
}

void ClickableLabel::mousePressEvent(QMouseEvent* event)
{
    if (m_clickable && event->button() == Qt::LeftButton) {
        // setDown is virtual, so on a TextLink this call also turns the text to the pressed
        // colour.
        setDown(true);
        Q_EMIT pressed();
        event->accept();
        return;
    }
    QLabel::mousePressEvent(event);
}

void ClickableLabel::mouseReleaseEvent(QMouseEvent* event)
{
    // m_down must be set by a left press on this label, so a release with no matching press falls
    // through to QLabel.
    if (m_clickable && event->button() == Qt::LeftButton && m_down) {
        setDown(false);
        Q_EMIT released();
        // released is emitted even when the pointer has been dragged off; clicked follows only
        // when the release lands inside the label, so dragging away cancels the click.
        if (rect().contains(event->position().toPoint()))
            Q_EMIT clicked();
        event->accept();
        return;
    }
    QLabel::mouseReleaseEvent(event);
}

void ClickableLabel::setDown(bool down)
{
    m_down = down;
}

PictureButton::PictureButton(const QString& objectName, const QString& resource, const QRect& geometry,
                             QWidget* parent, bool clickable)
    : ClickableLabel(parent, clickable)
{
    setObjectName(objectName);
    setGeometry(geometry);
    // Without a parent, the application's ratio is used; qMax below keeps the ratio at least 1 so
    // the SVG is never rendered at less than its logical size.
    const qreal ratio = parent ? parent->devicePixelRatioF() : qApp->devicePixelRatio();
    setPixmap(svgPixmap(resource, geometry.size(), qMax<qreal>(ratio, 1.0)));
    setAttribute(Qt::WA_TranslucentBackground);
}

TextLink::TextLink(const QString& objectName, const QString& text, QWidget* parent)
    : ClickableLabel(parent)
{
    setObjectName(objectName);
    setText(text);
    QFont font(QStringLiteral("Tahoma"));
    font.setPointSize(14);
    font.setUnderline(true);
    setFont(font);
    // Plain text keeps the label from reading its text as rich text.
    setTextFormat(Qt::PlainText);
    // Applies normalColor to the palette from the start; m_pressed alone is already false.
    setPressed(false);
}

void TextLink::bindPicture(PictureButton* picture)
{
    // The picture's press and release only recolour the link; the link's own m_down is left
    // untouched.
    connect(picture, &PictureButton::pressed, this, [this] { setPressed(true); });
    connect(picture, &PictureButton::released, this, [this] { setPressed(false); });
    // Re-emitting the picture's click as the link's clicked lets one connection on the link serve
    // both controls.
    connect(picture, &PictureButton::clicked, this, &TextLink::clicked);
}

void TextLink::setDown(bool down)
{
    ClickableLabel::setDown(down);
    setPressed(down);
}

void TextLink::setPressed(bool pressed)
{
    m_pressed = pressed;
    QPalette palette = this->palette();
    // QLabel draws its text in the WindowText role, so changing that colour recolours the link.
    palette.setColor(QPalette::WindowText, pressed ? pressedColor() : normalColor());
    setPalette(palette);
}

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
    // The renderer is created once and parented to the button, which deletes it; later calls
    // reload the same renderer.
    if (!m_renderer)
        m_renderer = new QSvgRenderer(this);
    // If loading fails the renderer is invalid, and sizeHint falls back to its fixed size.
    m_renderer->load(picture);
    update();
}

QSize CommandImage::sizeHint() const
{
    // Falls back to the fixed size both before any picture is set and after a failed load.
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
    // The opacity applies to everything painted after it, caption included.
    if (!isEnabled())
        painter.setOpacity(0.35);
    if (m_renderer)
        drawSvgFitted(painter, *m_renderer, area);
    // The translucent white highlight appears only on an enabled button that is not down.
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
        // The caption is drawn twice: first a faint black copy one pixel down and right as a
        // shadow, then white on top.
        painter.drawText(area.translated(1, 1), Qt::AlignCenter, text());
        painter.setPen(Qt::white);
        painter.drawText(area, Qt::AlignCenter, text());
    }
}

SheetButton::SheetButton(const QString& svgResource, QWidget* parent)
    : QAbstractButton(parent)
    , m_renderer(new QSvgRenderer(svgResource, this))
{
    setCursor(Qt::PointingHandCursor);
    // TabFocus gives keyboard users the focus frame without a mouse click taking the focus.
    setFocusPolicy(Qt::TabFocus);
    setAttribute(Qt::WA_Hover);
    // Mouse tracking delivers move events while no button is held, so mouseMoveEvent accepts those
    // moves too.
    setMouseTracking(true);
}

QSize SheetButton::sizeHint() const
{
    return m_renderer->defaultSize();
}

void SheetButton::paintEvent(QPaintEvent*)
{
    const QColor blue(0x42, 0x7A, 0xA8);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF area = rect();
    if (isEnabled() && (underMouse() || isDown())) {
        // The glow's radius is 0.6 of the longer side: for a 40×30 button it is 24.
        QRadialGradient glow(area.center(), std::max(area.width(), area.height()) * 0.6);
        // A held button glows more strongly (alpha 90) than a hovered one (alpha 55).
        glow.setColorAt(0, QColor(blue.red(), blue.green(), blue.blue(), isDown() ? 90 : 55));
        glow.setColorAt(1, QColor(blue.red(), blue.green(), blue.blue(), 0));
        painter.fillRect(area, glow);
    }
    if (!isEnabled())
        painter.setOpacity(0.35);
    // The SVG is shifted one pixel down and right while the button is held, as CommandImage does.
    drawSvgFitted(painter, *m_renderer, area.translated(isDown() ? QPointF(1, 1) : QPointF()));
    if (hasFocus()) {
        // Opacity is reset so the focus frame is not faded along with a disabled picture.
        painter.setOpacity(1);
        painter.setPen(QPen(blue, 1, Qt::DotLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(area.adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
    }
}

void SheetButton::mouseMoveEvent(QMouseEvent* event)
{
    QAbstractButton::mouseMoveEvent(event);
    // Kept here, so the band beneath does not take the move as its own and clear the hint.
    event->accept();
}
