#pragma once
#include <QDialog>
#include <QImage>

class PhotoBox;
class QWidget;

// The courier's photo at its real size, as large as the screen allows. A click
// on the photo or around it closes the window.
class TfrmZoom : public QDialog {
    Q_OBJECT
public:
    explicit TfrmZoom(QWidget* owner = nullptr);
    void setPicture(const QImage& picture);

    // Creates the window over owner with a copy of the picture and shows it modally.
    static void showPicture(QWidget* owner, const QImage& picture);

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fitToScreen();

    QWidget* panContainer;
    PhotoBox* imgFoto;
};
