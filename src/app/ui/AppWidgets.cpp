/*
 * Builds the small pieces the shell's windows share: SVG resources drawn into pixmaps at the
 * screen's pixel density, labels that act as buttons or underlined links, a yellow rectangle that
 * follows a field's focus, and helpers that fix, centre and decorate windows. A clickable
 * PictureButton and every TextLink turn a left press followed by a release inside their own
 * rectangle into clicked(), and Space, Return or Enter into the same signal. bindPicture joins the
 * two: the picture's press and release recolour the link, and its click is forwarded as the link's
 * click. The focus frame is painted over the label's content.
 */
#include "app/ui/AppWidgets.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QSvgRenderer>

QPixmap svgPixmap(const QString& resource, const QSize& size, qreal devicePixelRatio)
{
    // The image is sized in device pixels, so 56x56 at ratio 2 gives 112x112. Setting the same
    // ratio on the pixmap below makes it lay out again at 56x56 logical pixels, drawn sharp.
    QImage image(size * devicePixelRatio, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so it is cleared first and whatever the SVG leaves
    // undrawn stays transparent.
    image.fill(Qt::transparent);
    QSvgRenderer renderer(resource);
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform | QPainter::TextAntialiasing);
    // The SVG is rendered into the whole image rectangle, so it is scaled to the requested size.
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(image.size())));
    // Painting ends before the conversion, so the pixmap is made from the finished drawing.
    painter.end();
    QPixmap pixmap = QPixmap::fromImage(image);
    pixmap.setDevicePixelRatio(devicePixelRatio);
    return pixmap;
}

PictureButton::PictureButton(const QString& objectName, const QString& resource, const QRect& geometry,
                             QWidget* parent, bool clickable)
    : QLabel(parent)
    , m_clickable(clickable)
{
    setObjectName(objectName);
    setGeometry(geometry);
    // The parent's density is used when there is a parent, else the application's; the floor of 1
    // keeps the bitmap from being smaller than the label.
    const qreal ratio = parent ? parent->devicePixelRatioF() : qApp->devicePixelRatio();
    setPixmap(svgPixmap(resource, geometry.size(), qMax<qreal>(ratio, 1.0)));
    // Lets the parent show through the transparent parts of the picture.
    setAttribute(Qt::WA_TranslucentBackground);
    if (clickable) {
        setCursor(Qt::PointingHandCursor);
        // Reachable with Tab and pressed with Space or Enter, like a button.
        setFocusPolicy(Qt::StrongFocus);
    }
}

namespace {
bool isActivationKey(const QKeyEvent* event)
{
    // Return is the main keyboard's key and Enter the keypad's, so both are accepted.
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
    // The 2-pixel pen on a rectangle inset by 1 keeps the dotted stroke inside the widget, which
    // clips its own painting.
    painter.drawRoundedRect(QRectF(widget->rect()).adjusted(1, 1, -1, -1), 4, 4);
}
} // namespace

void PictureButton::keyPressEvent(QKeyEvent* event)
{
    // Auto-repeat is ignored, so holding the key down gives one click. A picture made
    // non-clickable passes every key on to QLabel.
    if (m_clickable && isActivationKey(event) && !event->isAutoRepeat()) {
        Q_EMIT clicked();
        event->accept();
        return;
    }
    QLabel::keyPressEvent(event);
}

void PictureButton::paintEvent(QPaintEvent* event)
{
    QLabel::paintEvent(event);
    paintFocusFrame(this);
}

void PictureButton::mousePressEvent(QMouseEvent* event)
{
    if (m_clickable && event->button() == Qt::LeftButton) {
        // m_down marks a press that began on this picture; only a release that follows one counts.
        m_down = true;
        Q_EMIT pressed();
        event->accept();
        return;
    }
    QLabel::mousePressEvent(event);
}

void PictureButton::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_clickable && event->button() == Qt::LeftButton && m_down) {
        m_down = false;
        Q_EMIT released();
        // released() is always sent, so a bound link loses its pressed colour, but a click is
        // reported only if the pointer is still inside the picture: dragging off before releasing
        // cancels it.
        if (rect().contains(event->position().toPoint()))
            Q_EMIT clicked();
        event->accept();
        return;
    }
    QLabel::mouseReleaseEvent(event);
}

TextLink::TextLink(const QString& objectName, const QString& text, QWidget* parent)
    : QLabel(text, parent)
{
    setObjectName(objectName);
    QFont font(QStringLiteral("Tahoma"));
    font.setPointSize(14);
    font.setUnderline(true);
    setFont(font);
    setCursor(Qt::PointingHandCursor);
    // Plain text, so the caption is never read as rich text.
    setTextFormat(Qt::PlainText);
    setFocusPolicy(Qt::StrongFocus);
    // The link's colour exists only through setPressed, so this call gives it the normal colour
    // from the start.
    setPressed(false);
}

void TextLink::keyPressEvent(QKeyEvent* event)
{
    if (isActivationKey(event) && !event->isAutoRepeat()) {
        Q_EMIT clicked();
        event->accept();
        return;
    }
    QLabel::keyPressEvent(event);
}

void TextLink::paintEvent(QPaintEvent* event)
{
    QLabel::paintEvent(event);
    paintFocusFrame(this);
}

void TextLink::bindPicture(PictureButton* picture)
{
    // The link follows the picture's press and release for its colour, and a click on the picture
    // comes out as the link's own clicked().
    connect(picture, &PictureButton::pressed, this, [this] { setPressed(true); });
    connect(picture, &PictureButton::released, this, [this] { setPressed(false); });
    connect(picture, &PictureButton::clicked, this, &TextLink::clicked);
}

void TextLink::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        setPressed(true);
        event->accept();
        return;
    }
    QLabel::mousePressEvent(event);
}

void TextLink::mouseReleaseEvent(QMouseEvent* event)
{
    // m_pressed means the press began on this link, so a stray release does not click it.
    if (event->button() == Qt::LeftButton && m_pressed) {
        setPressed(false);
        if (rect().contains(event->position().toPoint()))
            Q_EMIT clicked();
        event->accept();
        return;
    }
    QLabel::mouseReleaseEvent(event);
}

void TextLink::setPressed(bool pressed)
{
    m_pressed = pressed;
    QPalette palette = this->palette();
    // WindowText is the role QLabel draws its text with.
    palette.setColor(QPalette::WindowText, pressed ? pressedColor() : normalColor());
    setPalette(palette);
}

namespace {
// Shows the rectangle exactly while its field has the focus.
class FocusHighlighter final : public QObject {
public:
    // Parented to the field, so the filter is deleted together with the field.
    FocusHighlighter(QWidget* field, QFrame* rectangle)
        : QObject(field)
        , m_rectangle(rectangle)
    {
    }

    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::FocusIn)
            m_rectangle->setVisible(true);
        else if (event->type() == QEvent::FocusOut || event->type() == QEvent::Hide)
            m_rectangle->setVisible(false);
        // Returns false, so the field still receives every focus and hide event.
        return false;
    }

private:
    QFrame* m_rectangle;
};
} // namespace

QFrame* addFocusHighlight(QWidget* field, const QString& objectName, int margin)
{
    // A sibling in the field's parent, so it can reach margin pixels past the field on each side:
    // a 204x34 field with margin 4 gets a 212x42 rectangle. Its geometry is taken once, from where
    // the field stands at the time of the call.
    auto* rectangle = new QFrame(field->parentWidget());
    rectangle->setObjectName(objectName);
    rectangle->setGeometry(field->geometry().adjusted(-margin, -margin, margin, margin));
    rectangle->setAutoFillBackground(true);
    QPalette palette = rectangle->palette();
    palette.setColor(QPalette::Window, QColor(0xFF, 0xE1, 0x35));
    rectangle->setPalette(palette);
    // Kept behind the field, so only the yellow band around it shows.
    rectangle->stackUnder(field);
    // The filter reacts only to later events, so the starting visibility copies the current focus.
    rectangle->setVisible(field->hasFocus());
    field->installEventFilter(new FocusHighlighter(field, rectangle));
    return rectangle;
}

void setFixedBorder(QWidget* window, const QSize& clientSize)
{
    // A dialog with only a title hint; setFixedSize makes the minimum and maximum equal, so the
    // window cannot be resized.
    window->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                           | Qt::MSWindowsFixedSizeDialogHint);
    window->setFixedSize(clientSize);
}

void centerOnScreen(QWidget* window)
{
    QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    // With no screen at all the window is left where it is.
    if (!screen)
        return;
    // The frame geometry includes the title bar, so the whole outer window is centred, and move()
    // takes that frame's top-left.
    QRect frame = window->frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    window->move(frame.topLeft());
}

void centerOn(QWidget* window, const QWidget* opener)
{
    // A missing or hidden opener falls back to centring on the screen.
    if (!opener || !opener->isVisible()) {
        centerOnScreen(window);
        return;
    }
    QRect frame = window->frameGeometry();
    frame.moveCenter(opener->frameGeometry().center());
    window->move(frame.topLeft());
}

QWidget* addLogoBand(QWidget* window, int width, int height)
{
    auto* band = new QWidget(window);
    band->setObjectName(QStringLiteral("bkgLogo"));
    band->setGeometry(0, 0, width, height);
    band->setAutoFillBackground(true);
    QPalette palette = band->palette();
    palette.setColor(QPalette::Window, Qt::white);
    band->setPalette(palette);
    const QSize logo(300, 64);
    // Centred in the band: with width 460 and height 92 the 300x64 logo lands at (80, 14).
    new PictureButton(QStringLiteral("imgLogo"), QStringLiteral(":/app/logo.svg"),
                      QRect(QPoint((width - logo.width()) / 2, (height - logo.height()) / 2), logo), band,
                      false);
    // A thin orange rule under the band, the product's accent colour.
    auto* rule = new QFrame(window);
    rule->setObjectName(QStringLiteral("shpRigaLogo"));
    // Parented to the window, not the band, so the 3-pixel rule can sit just below the band, at y
    // = height.
    rule->setGeometry(0, height, width, 3);
    rule->setAutoFillBackground(true);
    QPalette rulePalette = rule->palette();
    rulePalette.setColor(QPalette::Window, QColor(0xF2, 0x8C, 0x28));
    rule->setPalette(rulePalette);
    return band;
}

QString shellStyleSheet()
{
    // Applies to the widget it is set on and all of that widget's children, so one call styles a
    // whole window's buttons and fields.
    return QStringLiteral(
        "QPushButton { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #ffffff, stop:1 #e3e9f1);"
        " border: 1px solid #8a9bb3; border-radius: 5px; padding: 4px 14px; color: #1e3a5f;"
        " font-family: Tahoma; font-size: 10pt; font-weight: bold; }"
        "QPushButton:hover { border-color: #1e3a5f; }"
        "QPushButton:pressed { background: #d3dce8; }"
        "QPushButton:focus { border: 2px solid #f28c28; }"
        "QPushButton:disabled { color: #9aa6b5; border-color: #c5cdd8; background: #eef1f5; }"
        "QLineEdit { border: 1px solid #8a9bb3; border-radius: 3px; background: white; padding: 2px 6px; }");
}
