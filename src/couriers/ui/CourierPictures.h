#pragma once
#include <QImage>

class QEvent;
class QPainter;
class QWidget;

// The fixed pictures of the courier windows, drawn from their SVG sources.
namespace CourierPictures {
QImage waiting();          // the slideshow's "Avvio Slide Show / Attendere..."
QImage webcam();           // the webcam window's live image before the first frame
QImage camera();           // the webcam window's captured image before a capture

// The zoom and slideshow windows: a photo panel filling the screen but for a
// margin, centred in the maximised window, closed by a click on the photo.
void fitPhotoPanel(QWidget* window, QWidget* panel, QWidget* photo);
void centrePanel(QWidget* window, QWidget* panel);
bool isLeftClickRelease(const QEvent* event);
} // namespace CourierPictures
