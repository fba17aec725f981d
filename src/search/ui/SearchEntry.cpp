#include "search/ui/SearchEntry.h"

// Placeholder until the find, summary and export windows land.
namespace SearchEntry {
void openFind(QWidget*, ArchiveKind, const QString&) {}
void openPending(QWidget*) {}
void openRecontact(QWidget*) {}
void openExport(QWidget*, ArchiveKind) {}
} // namespace SearchEntry
