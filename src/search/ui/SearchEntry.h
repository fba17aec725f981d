#pragma once
#include "archive/Records.h"

#include <QString>

class QWidget;

// How the cards open the find, summary and export windows. Each opens a fresh
// modal dialog owned by the opener and returns when it closes.
namespace SearchEntry {
// modeWord: "interventi", "dipendenti" or "clienti" (the card the window serves).
void openFind(QWidget* opener, ArchiveKind archive, const QString& modeWord);
void openPending(QWidget* opener);    // deliveries in progress
void openRecontact(QWidget* opener);  // customers to call back
void openExport(QWidget* opener, ArchiveKind archive); // deliveries or customers
} // namespace SearchEntry
