#pragma once
#include <QString>

class QWidget;

// How the cards open the check windows: a fresh modal window owned by the
// opener, its input field holding the trimmed value. Nothing is returned and
// the card's field is never changed.
namespace ValidatorEntry {
void checkCodiceFiscale(QWidget* opener, const QString& value);
void checkPartitaIva(QWidget* opener, const QString& value);
void checkIban(QWidget* opener, const QString& value);
void checkCarta(QWidget* opener, const QString& value);
} // namespace ValidatorEntry
