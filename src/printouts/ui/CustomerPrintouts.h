#pragma once
// The customer card's three printouts: preview, paper and Contatto.pdf. Each
// fills the information-sheet template from the card's texts as they stand on
// screen; the card is the parent of what they show.
#include "archive/RecordTexts.h"

class QWidget;

namespace CustomerPrintouts {
void cmdAnteprimaClick(QWidget* customerCard, const RecordTexts& customer);
void cmdStampaClick(QWidget* customerCard, const RecordTexts& customer);
// Writes Contatto.pdf in the program folder, replacing any earlier one, and
// offers to open it.
void cmdPDFClick(QWidget* customerCard, const RecordTexts& customer);
} // namespace CustomerPrintouts
