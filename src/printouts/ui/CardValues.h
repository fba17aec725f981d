#pragma once
// What a printout reads from a card window: the text of named controls as they
// stand on screen (saved or not) and, for couriers, the picture shown.
#include "printouts/CardPrintouts.h"

#include <QImage>

class QWidget;

namespace CardValues {
// The text of each named control of `card`: an edit field's text, a drop-down
// edit's text, "Sì" or "No" for a check box, a label's text. A control the
// card does not have reads as empty.
ControlValues read(const QWidget* card, const QStringList& controls);
// The picture held by the named picture control; a null image when there is none.
QImage picture(const QWidget* card, const QString& control);
} // namespace CardValues
