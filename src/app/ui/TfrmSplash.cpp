/*
 * Builds the splash dialog: the product picture, a web link tied to its small picture, and a
 * default "Chiudi" button that accepts the dialog. The title joins product and maker names, e.g. "
 * Product - Maker", with the same leading blank as the other window titles. Clicking the link
 * opens the maker's web address through TMisc::Open, and each show centres the dialog on its
 * owner.
 */
#include "app/ui/TfrmSplash.h"

#include "app/Maker.h"
#include "platform/Shell.h"
#include "widgets/Look.h"
#include "widgets/PictureButtons.h"

#include <QPushButton>

TfrmSplash::TfrmSplash(QWidget* owner)
    : QDialog(owner)
{
    setObjectName(QStringLiteral("frmSplash"));
    setWindowTitle(QLatin1Char(' ') + Maker::productName() + QStringLiteral(" - ") + Maker::name());
    setFixedBorder(this, QSize(661, 467));
    setStyleSheet(shellStyleSheet());
    setAutoFillBackground(true);
    QPalette background = palette();
    background.setColor(QPalette::Window, QColor(0xEE, 0xF2, 0xF7));
    setPalette(background);

    new PictureButton(QStringLiteral("imgSplash"), QStringLiteral(":/app/splash.svg"), QRect(18, 16, 625, 380),
                      this, false);

    auto* imgWeb = new PictureButton(QStringLiteral("imgWeb"), QStringLiteral(":/app/web.svg"),
                                     QRect(18, 413, 38, 38), this);
    auto* lnkWeb = new TextLink(QStringLiteral("lnkWeb"), Maker::webLabel(), this);
    lnkWeb->setGeometry(64, 414, 300, 36);
    lnkWeb->bindPicture(imgWeb);
    connect(lnkWeb, &TextLink::clicked, this, &TfrmSplash::lnkWebClick);

    auto* btnChiudi = new QPushButton(QStringLiteral("Chiudi"), this);
    btnChiudi->setObjectName(QStringLiteral("btnChiudi"));
    btnChiudi->setGeometry(533, 414, 110, 36);
    btnChiudi->setDefault(true);
    connect(btnChiudi, &QPushButton::clicked, this, &QDialog::accept);
    btnChiudi->setFocus();
}

void TfrmSplash::lnkWebClick()
{
    // The link shows webLabel but opens webAddress, so the caption and the target are separate
    // values.
    TMisc::Open(Maker::webAddress());
}

void TfrmSplash::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Centred on the parent widget rather than on the screen, unlike the About dialog.
    centerOn(this, parentWidget());
}
