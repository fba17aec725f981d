/*
 * Gives the small printing dialogs their shared frame. The constructor fixes the size, the
 * modality and the two buttons from the Look. showEvent centres the dialog on the card's window
 * and focuses the action button. paintEvent draws the background, panel, texts and pictures by
 * hand from the Look, so subclasses only add behaviour or further buttons.
 */
#include "printouts/ui/PrintDialogFrame.h"
#include "widgets/Look.h"

#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QSvgRenderer>
#include <QTextOption>

namespace {
const QColor steelBlue(0x42, 0x7A, 0xA8);
// The white panel spans x 18 to 344 and y 18 to 233, which leaves room below for the buttons at y
// 243.
const QRect panel(18, 18, 326, 215);

void drawSvg(QPainter& painter, const QString& resource, const QRectF& box)
{
    // A renderer is loaded from the resource on each call, which means on every repaint.
    QSvgRenderer svg(resource);
    drawSvgFitted(painter, svg, box);
}

void drawParagraph(QPainter& painter, const QRectF& box, const QString& text, const QFont& font, const QColor& colour)
{
    painter.setFont(font);
    painter.setPen(colour);
    QTextOption option(Qt::AlignLeft | Qt::AlignTop);
    option.setWrapMode(QTextOption::WordWrap);
    painter.drawText(box, text, option);
}
} // namespace

PrintDialogFrame::PrintDialogFrame(QWidget* card, const Look& look)
    : QDialog(card, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , m_card(card)
    , m_look(look)
{
    setWindowTitle(look.caption);
    setFixedSize(364, 287);
    setModal(true);

    const QString buttonStyle = QStringLiteral(
        "QPushButton { font-family: Verdana; font-size: 9pt; color: #1E3B5C; border: 1px solid #6C8EB5;"
        " border-radius: 4px; background: qlineargradient(x1:0,y1:0,x2:0,y2:1, stop:0 #FFFFFF, stop:1 #DCE7F2); }"
        "QPushButton:hover { background: qlineargradient(x1:0,y1:0,x2:0,y2:1, stop:0 #FFFFFF, stop:1 #C8D6E3); }"
        "QPushButton:pressed { background: #B0C4DE; }"
        "QPushButton:focus { border: 2px solid #427AA8; }");
    btnAnnulla = new QPushButton(QStringLiteral("Annulla"), this);
    btnAnnulla->setObjectName(QStringLiteral("btnAnnulla"));
    btnAnnulla->setGeometry(18, 243, look.buttonWidth, 28);
    btnStampa = new QPushButton(look.actionCaption, this);
    btnStampa->setObjectName(QStringLiteral("btnStampa"));
    btnStampa->setGeometry(look.actionLeft, 243, look.buttonWidth, 28);
    for (QPushButton* button : {btnAnnulla, btnStampa}) {
        button->setCursor(Qt::PointingHandCursor);
        button->setStyleSheet(buttonStyle);
        // autoDefault is off on both buttons, and Stampa is made the default just below, so Enter
        // presses Stampa whichever button has focus.
        button->setAutoDefault(false);
    }
    btnStampa->setDefault(true);
}

void PrintDialogFrame::showEvent(QShowEvent* event)
{
    // Centred on the card that opened it.
    if (m_card) {
        const QRect cardFrame = m_card->window()->frameGeometry();
        // Subtracting the dialog's own centre makes the two centres meet. For example, a card
        // frame centred at (600, 400) places the dialog at (419, 257), since the local centre of
        // 364 x 287 is (181, 143).
        move(cardFrame.center() - rect().center());
    }
    btnStampa->setFocus();
    QDialog::showEvent(event);
}

void PrintDialogFrame::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);

    painter.fillRect(rect(), backdropGradient(steelBlue, height()));

    QPainterPath card;
    // The half-pixel inset puts the 1 px outline on whole pixels, so it draws sharp at the panel's
    // edge.
    card.addRoundedRect(QRectF(panel).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
    painter.fillPath(card, Qt::white);
    painter.setPen(QPen(QColor(0x2F, 0x5C, 0x8F, 90), 1));
    painter.drawPath(card);

    // First paragraph: heading and explanation, the small figure at their right.
    QFont heading(QStringLiteral("Verdana"));
    heading.setPixelSize(15);
    heading.setBold(true);
    painter.setFont(heading);
    painter.setPen(QColor(0x1E, 0x3B, 0x5C));
    painter.drawText(QRectF(30, 26, 230, 22), Qt::AlignLeft | Qt::AlignVCenter, m_look.heading);
    QFont body(QStringLiteral("Verdana"));
    body.setPixelSize(11);
    drawParagraph(painter, QRectF(30, 52, 236, 62), m_look.explanation, body, QColor(0x33, 0x33, 0x33));
    drawSvg(painter, m_look.figure, QRectF(268, 26, 68, 86));

    // The blue bar between the two paragraphs.
    painter.fillRect(QRect(26, 120, 311, 4), steelBlue);

    // Second paragraph beside the action's picture.
    drawSvg(painter, m_look.actionPicture, QRectF(28, 136, 78, 84));
    drawParagraph(painter, QRectF(116, 140, 218, 86), m_look.instruction, body, QColor(0x33, 0x33, 0x33));
}
