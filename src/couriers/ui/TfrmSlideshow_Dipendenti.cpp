/*
 * Runs the courier photo slideshow in a maximised modal dialog. A timer drives each step: it
 * starts when the window is shown and stops when it is hidden. Each tick passes the hidden
 * position label's text to SlideshowStep::advance and gets back the next label, a kind and a
 * position, so that label is the only record of where the show stands between ticks. A Show step
 * loads that photo through CourierPhotos, and the waiting picture stands in when the load gives a
 * null image. A click on the photo, or a left-click release on the panel around it, accepts the
 * dialog and ends exec.
 */
#include "couriers/ui/TfrmSlideshow_Dipendenti.h"

#include "archive/TArchivio.h"
#include "couriers/CourierPhotos.h"
#include "couriers/SlideshowStep.h"
#include "couriers/ui/CourierPictures.h"
#include "couriers/ui/PhotoBox.h"
#include "platform/ui/Messages.h"
#include "widgets/Look.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>
#include <QTimer>

TfrmSlideshow_Dipendenti::TfrmSlideshow_Dipendenti(QWidget* owner)
    : QDialog(owner)
{
    setObjectName(QStringLiteral("frmSlideshow_Dipendenti"));
    setWindowTitle(QStringLiteral(" Slide show foto corrieri"));
    setWindowFlag(Qt::WindowMaximizeButtonHint);

    panContainer = new QWidget(this);
    panContainer->setObjectName(QStringLiteral("panContainer"));
    panContainer->setCursor(Qt::PointingHandCursor);
    panContainer->installEventFilter(this);

    imgFoto = new PhotoBox(panContainer);
    imgFoto->setObjectName(QStringLiteral("imgFoto"));
    imgFoto->setFramed(true);
    connect(imgFoto, &PhotoBox::clicked, this, &QDialog::accept);

    imgBianco = new PhotoBox(this);
    imgBianco->setObjectName(QStringLiteral("imgBianco"));
    imgBianco->setPicture(CourierPictures::waiting());
    imgBianco->hide();

    lblPosizione = new QLabel(this);
    lblPosizione->setObjectName(QStringLiteral("lblPosizione"));
    lblPosizione->hide();

    tmrSlide = new QTimer(this);
    tmrSlide->setObjectName(QStringLiteral("tmrSlide"));
    tmrSlide->setInterval(interval);
    connect(tmrSlide, &QTimer::timeout, this, &TfrmSlideshow_Dipendenti::tmrSlideTimer);
    fitToScreen();
}

void TfrmSlideshow_Dipendenti::open(QWidget* owner)
{
    // The window lives on the stack only for the length of exec, so each call builds a fresh
    // slideshow that starts from the label's empty text and is destroyed when the user closes it.
    TfrmSlideshow_Dipendenti window(owner);
    window.setWindowState(Qt::WindowMaximized);
    window.exec();
}

void TfrmSlideshow_Dipendenti::fitToScreen()
{
    CourierPictures::fitPhotoPanel(this, panContainer, imgFoto);
}

void TfrmSlideshow_Dipendenti::showEvent(QShowEvent* event)
{
    fitToScreen();
    // The waiting picture fills the frame until the first tick, which comes one full interval
    // (6000 ms) after the window is shown.
    imgFoto->setPicture(imgBianco->picture());
    tmrSlide->start();
    QDialog::showEvent(event);
}

void TfrmSlideshow_Dipendenti::hideEvent(QHideEvent* event)
{
    tmrSlide->stop();
    QDialog::hideEvent(event);
}

void TfrmSlideshow_Dipendenti::tmrSlideTimer()
{
    // Ticks that fall while the archive error is on screen are skipped, so
    // that a lasting failure shows one box at a time, not a growing pile.
    if (m_reportingError)
        return;
    SlideshowStep step;
    try {
        // When this throws, step is never assigned and the label keeps its old text, so the next
        // tick retries from the same point.
        step = SlideshowStep::advance(lblPosizione->text());
    } catch (const ArchiveError&) {
        m_reportingError = true;
        Messages::error(this, ArchiveError::message());
        m_reportingError = false;
        return; // the timer stays on: the next tick tries again
    }

    lblPosizione->setText(step.label);
    switch (step.kind) {
    case SlideshowStep::Empty:
        // The timer is stopped before the message box, so no further tick runs while the box is
        // open; done(Rejected) then makes exec in open return.
        tmrSlide->stop();
        Messages::information(this, QStringLiteral("L'archivio non contiene nessuna scheda."));
        done(QDialog::Rejected);
        break;
    case SlideshowStep::Show: {
        const QImage photo = CourierPhotos::load(step.position);
        imgFoto->setPicture(photo.isNull() ? imgBianco->picture() : photo);
        break;
    }
    case SlideshowStep::Wrap:
        break; // the last photo stays one more interval
    }
}

void TfrmSlideshow_Dipendenti::resizeEvent(QResizeEvent* event)
{
    CourierPictures::centrePanel(this, panContainer);
    QDialog::resizeEvent(event);
}

void TfrmSlideshow_Dipendenti::paintEvent(QPaintEvent*)
{
    paintBackdrop(this, QColor(0x46, 0x82, 0xB4));
}

bool TfrmSlideshow_Dipendenti::eventFilter(QObject* watched, QEvent* event)
{
    // Clicks that land on the panel around the photo close the window too; returning true consumes
    // the event so the panel does not also handle it.
    if (watched == panContainer && CourierPictures::isLeftClickRelease(event)) {
        accept();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
