/*
 * Builds and drives the check windows. The constructor lays out a fixed dialog from a Layout: a
 * centred panel holding the container, the SVG banner, the prompt, the gradient strip, the input
 * field and the two buttons. Key presses in the field pass through eventFilter to fieldKeyPress,
 * which turns Enter into a move to Controlla and, for digit-only layouts, lets through only digits
 * and editing keys; typed edits are tidied by fieldTextEdited. Controlla runs the subclass's
 * check, shows its message, and closes the dialog unless the outcome is KeepOpen.
 */
#include "validators/ui/ValidatorWindow.h"

#include "archive/ShortText.h"
#include "platform/ui/Messages.h"
#include "widgets/Look.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QSvgRenderer>

namespace {
const QColor steelBlue(0x46, 0x82, 0xB4);
const QColor wheat(0xF5, 0xDE, 0xB3);

// A flat or gradient rectangle drawn behind other controls.
class Shape : public QWidget {
public:
    // Transparent for mouse events, so a click on the shape goes to whatever lies under it.
    Shape(QWidget* parent, const QString& name, const QRect& geometry)
        : QWidget(parent)
    {
        setObjectName(name);
        setGeometry(geometry);
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    QBrush fill;
    QColor border; // invalid: no border

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        QBrush brush = fill;
        // A gradient from blueToWhite runs from 0 to 1; its stops are laid again over the shape's
        // height, so a 50-pixel strip shades across all 50 pixels.
        if (brush.gradient()) {
            // Gradients are given from top to bottom of the shape.
            QLinearGradient g(0, 0, 0, height());
            g.setStops(brush.gradient()->stops());
            brush = QBrush(g);
        }
        painter.fillRect(rect(), brush);
        if (border.isValid()) {
            painter.setPen(QPen(border, 1));
            // Shrunk by one so the right and bottom lines of the 1-pixel pen fall inside the
            // widget.
            painter.drawRect(rect().adjusted(0, 0, -1, -1));
        }
    }
};

// The banner picture, drawn from its SVG at the size of its box.
class Picture : public QWidget {
public:
    Picture(QWidget* parent, const QString& name, const QRect& geometry, const QString& resource)
        : QWidget(parent)
        , m_renderer(resource)
    {
        setObjectName(name);
        setGeometry(geometry);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        m_renderer.render(&painter, QRectF(rect()));
    }

private:
    QSvgRenderer m_renderer;
};

// Only the stops matter: Shape lays them again over its own height.
QLinearGradient blueToWhite(const QColor& top)
{
    QLinearGradient g(0, 0, 0, 1);
    g.setColorAt(0, top);
    g.setColorAt(1, Qt::white);
    return g;
}

QFont pixelFont(const QString& family, int pixels, bool bold = false)
{
    QFont font(family);
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}
} // namespace

ValidatorWindow::ValidatorWindow(QWidget* owner, const Layout& layout)
    : QDialog(owner)
    , m_layout(layout)
{
    // A title bar with no close, minimise or maximise box: "Chiudi" closes.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowTitle(layout.caption);
    setFixedSize(layout.client);
    setModal(true);

    // Created first, then the shapes and controls in drawing order: later siblings sit on top, so
    // the strip shows behind the field and the container behind everything.
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("pnlPannello"));
    // Example: the credit card window's 519×254 client and 490×222 panel put the panel at (14,
    // 16), integer division dropping the half pixel.
    panel->setGeometry(QRect(QPoint((layout.client.width() - layout.panel.width()) / 2,
                                    (layout.client.height() - layout.panel.height()) / 2),
                             layout.panel));

    auto* container = new Shape(panel, QStringLiteral("shpContainer"), layout.container);
    container->fill = QColor(0xF3, 0xF1, 0xF1);
    if (layout.containerBorder)
        container->border = QColor(0x99, 0xBC, 0xD8);

    new Picture(panel, QStringLiteral("imgLogo"), layout.banner, layout.bannerPicture);

    auto* prompt = new QLabel(layout.promptText, panel);
    prompt->setObjectName(QStringLiteral("lblTitolo"));
    prompt->setFont(pixelFont(QStringLiteral("Arial"), 12));
    prompt->setStyleSheet(QStringLiteral("color: #1F3A55;"));
    // Sized to its text before the move, so the label is as wide as the prompt needs, with its
    // top-left at layout.prompt.
    prompt->adjustSize();
    prompt->move(layout.prompt);

    auto* strip = new Shape(panel, QStringLiteral("shpCodFisc"), layout.strip);
    strip->fill = QBrush(blueToWhite(steelBlue));
    if (layout.stripBorder)
        strip->border = wheat;

    m_field = new QLineEdit(panel);
    m_field->setObjectName(layout.fieldName);
    m_field->setGeometry(layout.field);
    m_field->setFont(pixelFont(QStringLiteral("Courier New"), 20, true));
    m_field->setMaxLength(layout.fieldMaxLength);
    m_field->setStyleSheet(QStringLiteral(
        "QLineEdit { background: white; color: #102A43; border: 1px solid #7A9CBF; border-radius: 2px;"
        " padding: 0 4px; selection-background-color: #4682B4; }"
        "QLineEdit:focus { border: 1px solid #2F6A9E; }"));
    // Key presses reach eventFilter before the field itself, which is how fieldKeyPress can
    // swallow them.
    m_field->installEventFilter(this);
    if (layout.digitsOnly) {
        // Only typed digits get in: no dropped or menu-pasted text either.
        m_field->setAcceptDrops(false);
        m_field->setContextMenuPolicy(Qt::NoContextMenu);
    }
    if (layout.tidyWhileTyping)
        connect(m_field, &QLineEdit::textEdited, this, &ValidatorWindow::fieldTextEdited);

    const QFont buttonFont = pixelFont(QStringLiteral("Verdana"), 12);
    m_controlla = new QPushButton(QStringLiteral("Controlla"), panel);
    m_controlla->setObjectName(QStringLiteral("btnControlla"));
    m_controlla->setGeometry(layout.controlla);
    m_controlla->setFont(buttonFont);
    connect(m_controlla, &QPushButton::clicked, this, &ValidatorWindow::btnControllaClick);

    m_chiudi = new QPushButton(QStringLiteral("Chiudi"), panel);
    m_chiudi->setObjectName(QStringLiteral("btnChiudi"));
    m_chiudi->setGeometry(layout.chiudi);
    m_chiudi->setFont(buttonFont);
    connect(m_chiudi, &QPushButton::clicked, this, &ValidatorWindow::btnChiudiClick);

    // Enter in the field only moves to "Controlla", so no button may be the
    // dialog's default; Enter on a focused button presses that button.
    m_controlla->setAutoDefault(true);
    m_chiudi->setAutoDefault(true);
    m_controlla->setDefault(false);
    m_chiudi->setDefault(false);

    setTabOrder(m_field, m_controlla);
    setTabOrder(m_controlla, m_chiudi);
    m_field->setFocus();
}

void ValidatorWindow::btnControllaClick()
{
    const CheckResult result = check(m_field->text());
    if (result.isWarning())
        Messages::warning(this, result.message);
    else
        Messages::information(this, result.message);
    // KeepOpen leaves the dialog open with the field focused for a correction; any other outcome
    // ends exec through accept.
    if (result.outcome == CheckResult::Outcome::KeepOpen) {
        m_field->setFocus();
        return;
    }
    accept();
}

void ValidatorWindow::btnChiudiClick()
{
    // Ends exec with no check run.
    reject();
}

void ValidatorWindow::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Spontaneous shows come from the window system; only the dialog's own show centres it and
    // places the caret.
    if (!event->spontaneous()) {
        centerOnScreen(this);
        m_field->setFocus();
        // The dialog selects the whole field as it appears; the operator is
        // more likely correcting the card's code than retyping it, so the
        // caret waits at its end instead.
        QMetaObject::invokeMethod(
            this, [this] { m_field->end(false); }, Qt::QueuedConnection);
    }
}

void ValidatorWindow::paintEvent(QPaintEvent*)
{
    // The background shades from the layout's gradientTop at the top to white at the bottom.
    paintBackdrop(this, m_layout.gradientTop);
}

bool ValidatorWindow::eventFilter(QObject* watched, QEvent* event)
{
    // A true from fieldKeyPress keeps the key from reaching the field.
    if (watched == m_field && event->type() == QEvent::KeyPress)
        return fieldKeyPress(static_cast<QKeyEvent*>(event));
    return QDialog::eventFilter(watched, event);
}

bool ValidatorWindow::fieldKeyPress(QKeyEvent* event)
{
    const int key = event->key();
    // In every layout Enter never reaches the field; it moves the focus to Controlla, which a
    // second Enter then presses since that button is auto-default.
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        m_controlla->setFocus(Qt::TabFocusReason);
        return true;
    }
    if (!m_layout.digitsOnly)
        return false;

    switch (key) {
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Escape:
        return false;
    default:
        break;
    }
    // Example: a clipboard holding "12 345-67" inserts 1234567 at the caret; one with no digits
    // inserts nothing, and either way the paste itself never reaches the field.
    if (event->matches(QKeySequence::Paste)) {
        // A pasted number keeps its digits only, as if they had been typed.
        QString digits;
        for (QChar c : QApplication::clipboard()->text())
            if (c >= u'0' && c <= u'9')
                digits += c;
        if (!digits.isEmpty()) {
            m_field->insert(digits);
            if (m_layout.tidyWhileTyping)
                fieldTextEdited(m_field->text());
        }
        return true;
    }
    const QString text = event->text();
    // A single digit passes only without Ctrl, Alt or Meta, so Ctrl+1 is swallowed; keypad digits
    // still pass, as the keypad flag is not among those tested.
    const bool digit = text.size() == 1 && text[0] >= u'0' && text[0] <= u'9'
        && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    return !digit; // every other key is swallowed
}

void ValidatorWindow::fieldTextEdited(const QString& text)
{
    const QString tidy = Validators::upperCased(ShortText::trimmed(text));
    // Unchanged text is left alone, so ordinary typing never moves the caret.
    if (tidy == text)
        return;
    // Keep the caret where the operator was typing.
    qsizetype leading = 0;
    // Counts the leading characters with codes up to 32; the caret moves back by that many.
    while (leading < text.size() && text[leading].unicode() <= 32)
        ++leading;
    // Example: "  ab" with the caret at 4 has 2 leading blanks, so the caret goes to 2; the bound
    // keeps it within the tidied text.
    const int caret = int(qBound<qsizetype>(0, m_field->cursorPosition() - leading, tidy.size()));
    m_field->setText(tidy);
    m_field->setCursorPosition(caret);
}
