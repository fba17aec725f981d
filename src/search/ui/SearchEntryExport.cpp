/*
 * Forwards the export request to the export window's opener.
 */
#include "search/ui/SearchEntry.h"

#include "search/ui/TfrmExport.h"

namespace SearchEntry {
void openExport(QWidget* opener, ArchiveKind archive)
{
    openExportWindow(opener, archive);
}
} // namespace SearchEntry
