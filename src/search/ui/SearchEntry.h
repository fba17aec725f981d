#pragma once
#include "archive/Records.h"
#include "search/ui/RecordHandOff.h"

#include <QList>
#include <QString>

class QWidget;

// How the cards open the find, summary and export windows. Each opens a fresh
// modal dialog owned by the opener and returns when it closes.
namespace SearchEntry {
// The find window of an archive; a double-clicked record goes to the receiver.
void openFind(QWidget* opener, ArchiveKind archive, RecordHandOff::Receiver receiver);
// The find window of an archive opened on its result page with just the
// records at these positions (the customers a telephone lookup found).
// Throws ArchiveError when they cannot be read; the window then stays shut.
void openFound(QWidget* opener, ArchiveKind archive, const QList<qint64>& positions,
               RecordHandOff::Receiver receiver);
// The summaries; a double-clicked record is shown by `load` (its card's loadRecord).
void openPending(QWidget* opener, std::function<bool(qint64)> load);   // deliveries in progress
void openRecontact(QWidget* opener, std::function<bool(qint64)> load); // customers to call back
void openExport(QWidget* opener, ArchiveKind archive); // deliveries or customers
} // namespace SearchEntry
