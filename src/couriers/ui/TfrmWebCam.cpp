/*
 * Drives the webcam dialog that captures a courier's photo. Frames come in through the Camera
 * object's frameArrived signal and are painted into the left box. Cattura copies whatever the left
 * box shows into the right box, and both saving and importing work on that right-hand picture. The
 * import callback is stored by importInto before exec and runs only from the import button, after
 * which the dialog is accepted. Each way out (import, Annulla, Escape, close event, destructor)
 * calls switchOff first, so the camera is stopped however the window ends.
 */
#include "couriers/ui/TfrmWebCam.h"

#include "couriers/CourierPhotos.h"
#include "couriers/ui/CourierPictures.h"
#include "couriers/ui/PhotoBox.h"
#include "couriers/ui/PhotoFileDialog.h"
#include "platform/Camera.h"
#include "platform/ui/CameraSystem.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/Messages.h"
#include "widgets/Look.h"

#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

namespace {

// Builds a white rounded panel at `panel` with a photo box inset by 8 pixels on each side: for the
// 382 x 290 panels used here, 8 + 366 + 8 = 382 and 8 + 274 + 8 = 290. The style sheet selects the
// frame by its object name, so the border and background stay off the photo box inside it.
PhotoBox* pictureIn(QWidget* parent, const char* panelName, const char* name, const QRect& panel)
{
    auto* frame = new QFrame(parent);
    frame->setObjectName(QLatin1String(panelName));
    frame->setGeometry(panel);
    frame->setStyleSheet(QStringLiteral("QFrame#%1 { background: white; border: 1px solid #4F7397; border-radius: 4px; }")
                             .arg(QLatin1String(panelName)));
    auto* box = new PhotoBox(frame);
    box->setObjectName(QLatin1String(name));
    box->setGeometry(8, 8, 366, 274);
    return box;
}

QPushButton* button(QWidget* parent, const char* name, const QString& text, const QRect& geometry)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    b->setGeometry(geometry);
    b->setCursor(Qt::PointingHandCursor);
    b->setStyleSheet(QStringLiteral(
        "QPushButton { color: #1F3F60; border: 1px solid #4F7397; border-radius: 5px;"
        " background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #FFFFFF, stop:1 #DCE6F0); }"
        "QPushButton:hover { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #FFFFFF, stop:1 #C6D8EA); }"
        "QPushButton:pressed { background: #B7CBE0; }"
        "QPushButton:focus { border: 2px solid #2A5C96; }"));
    return b;
}
} // namespace

TfrmWebCam::TfrmWebCam(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("frmWebCam"));
    setWindowTitle(QStringLiteral(" Cattura foto con webcam"));
    // The fixed size holds two 382-pixel columns starting at x 16 and x 408, and two rows of
    // 34-pixel buttons, the lower one ending at y 386.
    setFixedSize(807, 405);
    setFont(QFont(QStringLiteral("Verdana"), 9, QFont::Bold));

    imgCamera = pictureIn(this, "panCamera", "imgCamera", QRect(16, 16, 382, 290));
    imgTarget = pictureIn(this, "panTarget", "imgTarget", QRect(408, 16, 382, 290));
    imgCamera->setPicture(CourierPictures::webcam());
    imgTarget->setPicture(CourierPictures::camera());

    btnAccendi = button(this, "btnAccendi", QStringLiteral("Accendi webcam"), QRect(16, 312, 382, 34));
    btnSpegni = button(this, "btnSpegni", QStringLiteral("Spegni webcam"), QRect(16, 352, 382, 34));
    btnCattura = button(this, "btnCattura", QStringLiteral("Cattura foto"), QRect(408, 312, 188, 34));
    btnSalvaFotogramma = button(this, "btnSalvaFotogramma", QStringLiteral("Salva foto su disco"), QRect(603, 312, 188, 34));
    btnImportaFoto = button(this, "btnImportaFoto", QStringLiteral("Importa foto in scheda"), QRect(408, 352, 188, 34));
    btnClose = button(this, "btnClose", QStringLiteral("Annulla"), QRect(603, 352, 188, 34));
    connect(btnAccendi, &QPushButton::clicked, this, &TfrmWebCam::btnAccendiClick);
    connect(btnSpegni, &QPushButton::clicked, this, &TfrmWebCam::btnSpegniClick);
    connect(btnCattura, &QPushButton::clicked, this, &TfrmWebCam::btnCatturaClick);
    connect(btnSalvaFotogramma, &QPushButton::clicked, this, &TfrmWebCam::btnSalvaFotogrammaClick);
    connect(btnImportaFoto, &QPushButton::clicked, this, &TfrmWebCam::btnImportaFotoClick);
    connect(btnClose, &QPushButton::clicked, this, &TfrmWebCam::btnCloseClick);

    imgBianco = new PhotoBox(this);
    imgBianco->setObjectName(QStringLiteral("imgBianco"));
    imgBianco->setPicture(CourierPictures::webcam());
    imgBianco->hide();

    camCamera = CameraSystem::create(this);
    camCamera->setObjectName(QStringLiteral("camCamera"));
    connect(camCamera, &Camera::frameArrived, this, &TfrmWebCam::showFrame);
    // A failure only warns: the camera is not stopped here, and the last frame stays in the left
    // box.
    connect(camCamera, &Camera::failed, this, [this] {
        Messages::warning(this, QStringLiteral("Attenzione: la webcam si è interrotta e non invia più immagini."));
    });
}

TfrmWebCam::~TfrmWebCam()
{
    // Stops the camera on destruction, which also covers the window that open builds on the stack,
    // once exec returns.
    switchOff();
}

void TfrmWebCam::open(QWidget* owner, std::function<void(const QImage&)> importPhoto)
{
    TfrmWebCam window(owner);
    window.importInto(std::move(importPhoto));
    if (owner) {
        const QRect area = owner->window()->frameGeometry();
        // Centres the window over the owner's top-level frame. For a frame at 0,0 of 1280 x 800
        // the centre is (639, 399), and the 807 x 405 window's own centre is (403, 202), so the
        // window moves to (236, 197).
        window.move(area.center() - window.rect().center());
    }
    window.exec();
}

void TfrmWebCam::paintEvent(QPaintEvent*)
{
    paintBackdrop(this, QColor(0x4F, 0x73, 0x97));
}

void TfrmWebCam::showFrame(const CameraFrame& frame)
{
    // Here, on the user-interface thread, the frame becomes a picture.
    const QImage picture = frame.toImage();
    // A frame that does not convert is dropped, and the previous picture stays.
    if (!picture.isNull())
        imgCamera->setPicture(picture);
}

void TfrmWebCam::switchOff()
{
    if (camCamera)
        camCamera->stop();
}

void TfrmWebCam::btnAccendiClick()
{
    if (!camCamera->start())
        Messages::warning(this, QStringLiteral("Attenzione: non è stata trovata nessuna webcam collegata al computer."));
}

void TfrmWebCam::btnSpegniClick()
{
    switchOff();
}

void TfrmWebCam::btnCatturaClick()
{
    // Before the camera is switched on, the left box still holds the webcam placeholder, and that
    // placeholder is what gets copied.
    imgTarget->setPicture(imgCamera->picture());
}

void TfrmWebCam::btnSalvaFotogrammaClick()
{
    const QString chosen = PhotoFileDialog::chooseTarget(this);
    // An empty path means the choice was cancelled.
    if (chosen.isEmpty())
        return;
    // The captured frame stays in place when it cannot be written: the user
    // can choose another file or import it into the card all the same.
    if (!CourierPhotos::writeJpeg(chosen, imgTarget->picture()))
        Messages::warning(this, QStringLiteral("Attenzione: non è stato possibile salvare la foto nel file indicato."));
}

void TfrmWebCam::btnImportaFotoClick()
{
    switchOff();
    // Without a callback the camera is already off, but the window stays open.
    if (!m_import)
        return;
    m_import(imgTarget->picture());
    accept();
}

void TfrmWebCam::btnCloseClick()
{
    switchOff();
    // Calls the base reject directly: this class's reject override calls this method, so calling
    // it here would loop without end.
    QDialog::reject();
}

void TfrmWebCam::reject()
{
    btnCloseClick();
}

void TfrmWebCam::closeEvent(QCloseEvent* event)
{
    switchOff();
    QDialog::closeEvent(event);
}
