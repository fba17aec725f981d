#include "validators/ui/ValidatorEntry.h"

// Placeholder until the check windows land.
namespace ValidatorEntry {
void checkCodiceFiscale(QWidget*, const QString&) {}
void checkPartitaIva(QWidget*, const QString&) {}
void checkIban(QWidget*, const QString&) {}
void checkCarta(QWidget*, const QString&) {}
} // namespace ValidatorEntry
