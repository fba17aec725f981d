#pragma once
// The look the windows share: pictures drawn from SVG, the gradient backdrops,
// the cards' fonts, fixed borders and where a window appears.
#include <QColor>
#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPixmap>

class QFrame;
class QSvgRenderer;
class QWidget;

// An SVG picture drawn at a size, sharp on high-density screens.
QPixmap svgPixmap(const QString& resource, const QSize& size, qreal devicePixelRatio = 1.0,
                  QPainter::RenderHints hints = QPainter::Antialiasing | QPainter::SmoothPixmapTransform
                                              | QPainter::TextAntialiasing);
// Draws the picture as large as the box takes it, in its own proportions, centred.
void drawSvgFitted(QPainter& painter, QSvgRenderer& renderer, const QRectF& box);

// The windows' backdrop: a vertical gradient from `top` at the top edge to
// `bottom` at `height`.
QLinearGradient backdropGradient(const QColor& top, int height, const QColor& bottom = Qt::white);
// Fills the whole widget with that gradient; called from its paint event.
void paintBackdrop(QWidget* widget, const QColor& top, const QColor& bottom = Qt::white);

// The fonts of the cards' fields and captions.
namespace CardLook {
QFont fieldFont();
// For cards whose narrow fields must show their longest values whole: a date
// in "Data nascita", a 26-character e-mail, a 27-character IBAN.
QFont compactFieldFont();
QFont labelFont();
} // namespace CardLook

// Fixed border, title bar without buttons.
void setFixedBorder(QWidget* window, const QSize& clientSize);
void centerOnScreen(QWidget* window);
// Centred on the window that opened it, or on the screen when that is hidden.
void centerOn(QWidget* window, const QWidget* opener);

// The yellow rectangle behind an edit field, shown only while the field has
// the focus. The rectangle is created around the field's geometry.
QFrame* addFocusHighlight(QWidget* field, const QString& objectName, int margin = 4);

// A white band across the top of a window with the product logo centred in it.
QWidget* addLogoBand(QWidget* window, int width, int height);

// The look of the buttons and fields of the start-up and help windows.
QString shellStyleSheet();
