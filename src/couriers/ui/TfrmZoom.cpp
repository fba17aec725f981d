/*
 * Shows one picture in a maximised modal dialog that closes on a click. showPicture builds the
 * window on the stack and sets the picture before exec, which returns when the user clicks. The
 * photo box is framed and built with PhotoBox::Fit::ShrinkOnly, and the panel around it is kept
 * centred on each resize. A click on the photo and a left-click release on the panel around it
 * both accept the dialog.
 */
#include "couriers/ui/TfrmZoom.h"

#include "couriers/ui/CourierPictures.h"
#include "couriers/ui/PhotoBox.h"
#include "widgets/Look.h"

#include <QEvent>
#include <QMouseEvent>
#include <QScreen>

TfrmZoom::TfrmZoom(QWidget* owner)
    : QDialog(owner)
{
    setObjectName(QStringLiteral("frmZoom"));
    setWindowTitle(QStringLiteral(" Fai clic sulla foto per chiudere questa finestra"));
    setWindowFlag(Qt::WindowMaximizeButtonHint);

    panContainer = new QWidget(this);
    panContainer->setObjectName(QStringLiteral("panContainer"));
    panContainer->installEventFilter(this);
    panContainer->setCursor(Qt::PointingHandCursor);

    imgFoto = new PhotoBox(panContainer, PhotoBox::Fit::ShrinkOnly);
    imgFoto->setObjectName(QStringLiteral("imgFoto"));
    imgFoto->setFramed(true);
    connect(imgFoto, &PhotoBox::clicked, this, &QDialog::accept);
    fitToScreen();
}

void TfrmZoom::setPicture(const QImage& picture)
{
    imgFoto->setPicture(picture);
}

void TfrmZoom::showPicture(QWidget* owner, const QImage& picture)
{
    TfrmZoom window(owner);
    window.setPicture(picture);
    window.setWindowState(Qt::WindowMaximized);
    window.exec();
}

void TfrmZoom::fitToScreen()
{
    CourierPictures::fitPhotoPanel(this, panContainer, imgFoto);
}

void TfrmZoom::showEvent(QShowEvent* event)
{
    fitToScreen();
    QDialog::showEvent(event);
}

void TfrmZoom::resizeEvent(QResizeEvent* event)
{
    CourierPictures::centrePanel(this, panContainer);
    QDialog::resizeEvent(event);
}

void TfrmZoom::paintEvent(QPaintEvent*)
{
    paintBackdrop(this, QColor(0x46, 0x82, 0xB4)); // steel blue
}

bool TfrmZoom::eventFilter(QObject* watched, QEvent* event)
{
    // Returning true consumes the release, so the panel itself does not handle it.
    if (watched == panContainer && CourierPictures::isLeftClickRelease(event)) {
        accept();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
