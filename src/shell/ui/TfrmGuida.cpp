/*
 * Builds a fixed-size help dialog with a title label, a read-only text box, a link to the PDF
 * guide and a Chiudi button. showTopic creates a window on the stack, parented to the opener,
 * fills it through setTopic and runs it modally, returning once it closes. The window centres
 * itself whenever it is shown.
 */
#include "shell/ui/TfrmGuida.h"

#include "platform/ProgramFolder.h"
#include "platform/Shell.h"
#include "widgets/Look.h"
#include "widgets/PictureButtons.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>

TfrmGuida::TfrmGuida(QWidget* owner)
    : QDialog(owner)
{
    setObjectName(QStringLiteral("frmGuida"));
    setWindowTitle(QStringLiteral(" Guida all'utilizzo del software"));
    setFixedBorder(this, QSize(670, 572));
    setStyleSheet(shellStyleSheet());
    setAutoFillBackground(true);
    QPalette background = palette();
    background.setColor(QPalette::Window, QColor(0xEE, 0xF2, 0xF7));
    setPalette(background);

    // The band takes the top 86 pixels, which is why the title starts at y 98 and the text box
    // below it at 138.
    addLogoBand(this, 670, 86);

    lblTitolo = new QLabel(this);
    lblTitolo->setObjectName(QStringLiteral("lblTitolo"));
    QFont titleFont(QStringLiteral("Arial"), 16);
    titleFont.setBold(true);
    lblTitolo->setFont(titleFont);
    QPalette titlePalette = lblTitolo->palette();
    titlePalette.setColor(QPalette::WindowText, QColor(0xDC, 0x14, 0x3C));
    lblTitolo->setPalette(titlePalette);
    lblTitolo->setGeometry(22, 98, 625, 34);

    txtGuida = new QPlainTextEdit(this);
    txtGuida->setObjectName(QStringLiteral("txtGuida"));
    txtGuida->setReadOnly(true);
    QFont textFont(QStringLiteral("Verdana"), 12);
    textFont.setBold(true);
    txtGuida->setFont(textFont);
    txtGuida->setGeometry(22, 138, 625, 350);
    txtGuida->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    txtGuida->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    txtGuida->setStyleSheet(QStringLiteral("QPlainTextEdit { background: white; color: #1e2a3a;"
                                           " border: 1px solid #8a9bb3; border-radius: 3px; padding: 4px; }"));

    auto* imgPDF = new PictureButton(QStringLiteral("imgPDF"), QStringLiteral(":/app/pdf.svg"),
                                     QRect(22, 506, 40, 46), this);
    auto* lnkWeb = new TextLink(QStringLiteral("lnkWeb"), QStringLiteral("Visualizza guida in formato PDF"), this);
    lnkWeb->setGeometry(70, 512, 400, 34);
    lnkWeb->bindPicture(imgPDF);
    connect(lnkWeb, &TextLink::clicked, this, &TfrmGuida::lnkWebClick);

    auto* btnChiudi = new QPushButton(QStringLiteral("Chiudi"), this);
    btnChiudi->setObjectName(QStringLiteral("btnChiudi"));
    btnChiudi->setGeometry(537, 511, 110, 36);
    btnChiudi->setDefault(true);
    // Chiudi is the default button, so Enter also closes the dialog through accept.
    connect(btnChiudi, &QPushButton::clicked, this, &QDialog::accept);
}

void TfrmGuida::setTopic(const QString& title, const QString& text)
{
    lblTitolo->setText(title);
    // The text box would read each CR and each LF as a line break of its own;
    // a paragraph separator shows as the one empty line it stands for.
    QString shown = text;
    // For example, "Uno" CR LF CR LF "Due" becomes "Uno" LF LF "Due", shown as a single empty line
    // between them.
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    txtGuida->setPlainText(shown);
    // Back to the top, so the text starts at its first line even when setTopic is called on a
    // window already scrolled.
    txtGuida->verticalScrollBar()->setValue(0);
}

void TfrmGuida::showTopic(QWidget* opener, HelpTopic topic)
{
    TfrmGuida window(opener);
    window.setTopic(HelpText::title(topic), HelpText::text(topic));
    window.exec();
}

void TfrmGuida::lnkWebClick()
{
    // The path is wrapped in double quotes, so a program folder with blanks in its name stays one
    // quoted string.
    TMisc::Open(QLatin1Char('"') + ProgramFolder::file(QStringLiteral("Guida.pdf")) + QLatin1Char('"'));
}

void TfrmGuida::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Centring after the base handling places the window on every show, not only the first.
    centerOnScreen(this);
}
