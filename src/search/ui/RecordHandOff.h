#pragma once
#include <QString>

class QWidget;

// How a list window hands a chosen record to a card: a full load through the
// card's own loadRecord slot, or the import of a customer or courier into the
// delivery card's controls (which leaves the card's position alone).
namespace RecordHandOff {
bool load(QWidget* card, qint64 position);
// txtUtente, txtCelUte and txtLuogo (address, two blanks, municipality). Throws ArchiveError.
void importCustomer(QWidget* deliveryCard, qint64 position);
// txtTecnico and txtCelTec. Throws ArchiveError.
void importCourier(QWidget* deliveryCard, qint64 position);
// Writes the text of the card's control of that name (an edit field or a label).
void setControlText(QWidget* card, const char* name, const QString& text);
} // namespace RecordHandOff
