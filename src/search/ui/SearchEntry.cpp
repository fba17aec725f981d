#include "search/ui/SearchEntry.h"

// Placeholder until the find and summary windows land.
namespace SearchEntry {
void openFind(QWidget*, ArchiveKind, const QString&) {}
void openPending(QWidget*) {}
void openRecontact(QWidget*) {}
} // namespace SearchEntry
