#include "search/ui/SearchEntry.h"

// Placeholder until the export windows land.
namespace SearchEntry {
void openExport(QWidget*, ArchiveKind) {}
} // namespace SearchEntry
