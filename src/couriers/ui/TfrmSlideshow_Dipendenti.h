#pragma once
#include <QDialog>

class PhotoBox;
class QLabel;
class QTimer;

// Shows the photos of all couriers in turn, one every six seconds, until a
// click on the photo closes the window.
class TfrmSlideshow_Dipendenti : public QDialog {
    Q_OBJECT
public:
    explicit TfrmSlideshow_Dipendenti(QWidget* owner = nullptr);

    // Creates the window over the card, maximised, and shows it modally.
    static void open(QWidget* owner);

    static constexpr int interval = 6000; // milliseconds

public Q_SLOTS:
    // One advance step, run by every tick of the timer.
    void tmrSlideTimer();

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fitToScreen();

    QWidget* panContainer;
    PhotoBox* imgFoto;
    PhotoBox* imgBianco;
    QLabel* lblPosizione;
    QTimer* tmrSlide;
    bool m_reportingError = false;
};
