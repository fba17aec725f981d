/*
 * Supplies the drawing and placing helpers the windows share: SVG pictures rendered sharp or
 * fitted in a box, vertical gradient backdrops, the cards' fonts, fixed-size title bars, centring
 * on the screen or on an opener, a yellow focus highlight behind a field, the white logo band with
 * its orange rule, and the style sheet of the start-up and help windows. Only the focus highlight
 * keeps working after its call, through an event filter owned by its field.
 */
#include "widgets/Look.h"

#include "platform/SvgPicture.h"
#include "widgets/PictureButtons.h"

#include <QEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QScreen>
#include <QSvgRenderer>
#include <QWidget>

QPixmap svgPixmap(const QString& resource, const QSize& size, qreal devicePixelRatio, QPainter::RenderHints hints)
{
    // Rendered at size times the ratio and then told that ratio, so 100×40 at 2.0 is drawn from
    // 200×80 pixels yet paints as 100×40.
    QPixmap pixmap = QPixmap::fromImage(SvgPicture::image(resource, size * devicePixelRatio, hints));
    pixmap.setDevicePixelRatio(devicePixelRatio);
    return pixmap;
}

void drawSvgFitted(QPainter& painter, QSvgRenderer& renderer, const QRectF& box)
{
    // An SVG that failed to load draws nothing.
    if (!renderer.isValid())
        return;
    QSizeF size = renderer.defaultSize();
    // Example: a 200×100 picture in a 50×50 box becomes 50×25, centred 12.5 down from the box's
    // top.
    size.scale(box.size(), Qt::KeepAspectRatio);
    QRectF target(QPointF(), size);
    target.moveCenter(box.center());
    renderer.render(&painter, target);
}

QLinearGradient backdropGradient(const QColor& top, int height, const QColor& bottom)
{
    // In widget coordinates from 0 to height, so the gradient ends at the bottom edge when height
    // is the widget's own.
    QLinearGradient gradient(0, 0, 0, height);
    gradient.setColorAt(0, top);
    gradient.setColorAt(1, bottom);
    return gradient;
}

void paintBackdrop(QWidget* widget, const QColor& top, const QColor& bottom)
{
    QPainter painter(widget);
    painter.fillRect(widget->rect(), backdropGradient(top, widget->height(), bottom));
}

namespace CardLook {

QFont fieldFont()
{
    QFont font(QStringLiteral("Verdana"), 12);
    font.setBold(true);
    return font;
}

QFont compactFieldFont()
{
    QFont font(QStringLiteral("Verdana"), 9);
    font.setBold(true);
    return font;
}

QFont labelFont()
{
    QFont font(QStringLiteral("Verdana"));
    font.setPixelSize(12);
    return font;
}

} // namespace CardLook

void setFixedBorder(QWidget* window, const QSize& clientSize)
{
    window->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                           | Qt::MSWindowsFixedSizeDialogHint);
    window->setFixedSize(clientSize);
}

void centerOnScreen(QWidget* window)
{
    // Falls back to the primary screen when the window has none; with no screen at all the window
    // stays where it is.
    QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // The whole frame, title bar included, is what gets centred.
    QRect frame = window->frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    window->move(frame.topLeft());
}

void centerOn(QWidget* window, const QWidget* opener)
{
    // A hidden or missing opener gives no place to centre on, so the screen is used.
    if (!opener || !opener->isVisible()) {
        centerOnScreen(window);
        return;
    }
    QRect frame = window->frameGeometry();
    frame.moveCenter(opener->frameGeometry().center());
    window->move(frame.topLeft());
}

namespace {
// Shows the rectangle exactly while its field has the focus.
class FocusHighlighter final : public QObject {
public:
    // Owned by the field, so it is deleted along with it.
    FocusHighlighter(QWidget* field, QFrame* rectangle)
        : QObject(field)
        , m_rectangle(rectangle)
    {
    }

    bool eventFilter(QObject*, QEvent* event) override
    {
        // Hiding the field also hides the rectangle.
        if (event->type() == QEvent::FocusIn)
            m_rectangle->setVisible(true);
        else if (event->type() == QEvent::FocusOut || event->type() == QEvent::Hide)
            m_rectangle->setVisible(false);
        // Never consumes the event, so the field still gets its focus changes.
        return false;
    }

private:
    QFrame* m_rectangle;
};
} // namespace

QFrame* addFocusHighlight(QWidget* field, const QString& objectName, int margin)
{
    // A sibling of the field in the same parent, so the field's geometry can simply be grown by
    // margin: margin 4 makes it 8 pixels wider and taller.
    auto* rectangle = new QFrame(field->parentWidget());
    rectangle->setObjectName(objectName);
    rectangle->setGeometry(field->geometry().adjusted(-margin, -margin, margin, margin));
    rectangle->setAutoFillBackground(true);
    QPalette palette = rectangle->palette();
    palette.setColor(QPalette::Window, QColor(0xFF, 0xE1, 0x35));
    rectangle->setPalette(palette);
    // Stacked under the field, so only the margin shows around it.
    rectangle->stackUnder(field);
    rectangle->setVisible(field->hasFocus());
    field->installEventFilter(new FocusHighlighter(field, rectangle));
    return rectangle;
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
    // Example: with width 600 and height 80 the 300×64 logo lands at (150, 8).
    const QSize logo(300, 64);
    new PictureButton(QStringLiteral("imgLogo"), QStringLiteral(":/app/logo.svg"),
                      QRect(QPoint((width - logo.width()) / 2, (height - logo.height()) / 2), logo), band,
                      false);
    // A thin orange rule under the band, the product's accent colour.
    auto* rule = new QFrame(window);
    rule->setObjectName(QStringLiteral("shpRigaLogo"));
    // Starts at y = height, just below the band, so band and rule together take height + 3 pixels.
    rule->setGeometry(0, height, width, 3);
    rule->setAutoFillBackground(true);
    QPalette rulePalette = rule->palette();
    rulePalette.setColor(QPalette::Window, QColor(0xF2, 0x8C, 0x28));
    rule->setPalette(rulePalette);
    return band;
}

QString shellStyleSheet()
{
    // Covers each button state and the line edits; an orange border marks the focused button.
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
