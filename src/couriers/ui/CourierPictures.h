#pragma once
#include <QColor>
#include <QImage>

class QPainter;
class QWidget;

// The fixed pictures of the courier windows, drawn from their SVG sources.
namespace CourierPictures {
QImage placeholderPhoto(); // a courier carrying boxes: the card's "no photo"
QImage waiting();          // the slideshow's "Avvio Slide Show / Attendere..."
QImage webcam();           // the webcam window's live image before the first frame
QImage camera();           // the webcam window's captured image before a capture

// The windows' background: a vertical gradient from top to white.
void paintGradient(QWidget* window, const QColor& top);
} // namespace CourierPictures
