/*
 * Builds the About dialog: a fixed-size window with the logo band, the notice picture, a default
 * "Chiudi" button that accepts the dialog, and an e-mail link tied to its envelope picture.
 * Clicking either the link or the picture path through lnkWebClick, which builds a mailto command
 * from the maker's address with a ready subject and body and hands it to TMisc::Open. The dialog
 * is centred on the screen each time it is shown.
 */
#include "app/ui/TfrmInfo.h"

#include "app/Maker.h"
#include "platform/Shell.h"
#include "widgets/Look.h"
#include "widgets/PictureButtons.h"

#include <QPushButton>

TfrmInfo::TfrmInfo(QWidget* owner)
    : QDialog(owner)
{
    setObjectName(QStringLiteral("frmInfo"));
    setWindowTitle(QStringLiteral(" Informazioni su Velorama"));
    setFixedBorder(this, QSize(473, 579));
    setStyleSheet(shellStyleSheet());
    setAutoFillBackground(true);
    QPalette background = palette();
    background.setColor(QPalette::Window, QColor(0xEE, 0xF2, 0xF7));
    setPalette(background);

    addLogoBand(this, 473, 92);
    new PictureButton(QStringLiteral("imgAvviso"), QStringLiteral(":/app/avviso_info.svg"),
                      QRect(20, 110, 433, 330), this, false);

    auto* btnChiudi = new QPushButton(QStringLiteral("Chiudi"), this);
    btnChiudi->setObjectName(QStringLiteral("btnChiudi"));
    btnChiudi->setGeometry(181, 452, 110, 36);
    // As the default button, Chiudi also takes Enter, so the dialog closes through accept without
    // a click.
    btnChiudi->setDefault(true);
    connect(btnChiudi, &QPushButton::clicked, this, &QDialog::accept);
    btnChiudi->setFocus();

    auto* rule = new QFrame(this);
    rule->setObjectName(QStringLiteral("shpRiga"));
    rule->setGeometry(20, 504, 433, 1);
    rule->setFrameShape(QFrame::HLine);
    rule->setStyleSheet(QStringLiteral("color: #c5cdd8;"));

    auto* imgEmail = new PictureButton(QStringLiteral("imgEmail"), QStringLiteral(":/app/email.svg"),
                                       QRect(110, 523, 44, 34), this);
    auto* lnkWeb = new TextLink(QStringLiteral("lnkWeb"), Maker::email(), this);
    lnkWeb->setGeometry(164, 522, 260, 36);
    lnkWeb->bindPicture(imgEmail);
    connect(lnkWeb, &TextLink::clicked, this, &TfrmInfo::lnkWebClick);
}

QString TfrmInfo::mailCommand()
{
    const QUrl url = mailtoUrl(Maker::email(), QStringLiteral("Software Velorama"),
                               QStringLiteral("Salve, desidererei avere le seguenti informazioni sul software "
                                              "in oggetto:"));
    // FullyEncoded turns the blanks, accents and colon of subject and body into percent escapes,
    // so the quoted string carries no raw blank.
    return QLatin1Char('"') + url.toString(QUrl::FullyEncoded) + QLatin1Char('"');
}

void TfrmInfo::lnkWebClick()
{
    TMisc::Open(mailCommand());
}

void TfrmInfo::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The base handler runs first, then the window is centred on every show, not only once.
    centerOnScreen(this);
}
