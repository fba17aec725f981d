#pragma once
#include <QString>

class QWidget;

// How a card opens the attached-files window: modeWord is "interventi",
// "dipendenti" or "clienti"; the window reads and, on "Applica e chiudi",
// writes the card's six hidden labels lblFile01 ... lblDesc03.
namespace AttachEntry {
void openAttachments(QWidget* card, const QString& modeWord);
} // namespace AttachEntry
