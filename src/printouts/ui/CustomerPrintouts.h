#pragma once
// The customer card's three printouts: preview, paper and Contatto.pdf. Each
// fills the information-sheet template from the card as it stands on screen.
class QWidget;

namespace CustomerPrintouts {
void cmdAnteprimaClick(QWidget* customerCard);
void cmdStampaClick(QWidget* customerCard);
// Writes Contatto.pdf in the program folder, replacing any earlier one, and
// offers to open it.
void cmdPDFClick(QWidget* customerCard);
} // namespace CustomerPrintouts
