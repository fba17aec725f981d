#include "archive/ui/AttachEntry.h"

// Placeholder until the attached-files window lands.
namespace AttachEntry {
void openAttachments(QWidget*, const QString&) {}
} // namespace AttachEntry
