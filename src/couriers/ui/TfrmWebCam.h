#pragma once
#include <QDialog>
#include <QImage>
#include <functional>

class Camera;
class CameraFrame;
class PhotoBox;
class QLabel;
class QPushButton;

// Takes a courier's photo with the webcam: a live image on the left, the
// captured frame on the right. Opened by the courier card, "Importa foto"
// hands the captured frame to the card's photo.
class TfrmWebCam : public QDialog {
    Q_OBJECT
public:
    explicit TfrmWebCam(QWidget* owner = nullptr);
    ~TfrmWebCam() override;

    // Creates the window over the card and shows it modally; "Importa foto"
    // hands the captured frame to `importPhoto`.
    static void open(QWidget* owner, std::function<void(const QImage&)> importPhoto);
    void importInto(std::function<void(const QImage&)> importPhoto) { m_import = std::move(importPhoto); }

    Camera* camera() const { return camCamera; }

public Q_SLOTS:
    void btnAccendiClick();
    void btnSpegniClick();
    void btnCatturaClick();
    void btnSalvaFotogrammaClick();
    void btnImportaFotoClick();
    void btnCloseClick();
    // Escape and the system's close request end the window as "Annulla" does.
    void reject() override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void showFrame(const CameraFrame& frame);
    void switchOff();

    PhotoBox* imgCamera;
    PhotoBox* imgTarget;
    PhotoBox* imgBianco;
    QPushButton* btnAccendi;
    QPushButton* btnSpegni;
    QPushButton* btnCattura;
    QPushButton* btnSalvaFotogramma;
    QPushButton* btnImportaFoto;
    QPushButton* btnClose;
    Camera* camCamera;
    std::function<void(const QImage&)> m_import;
};
