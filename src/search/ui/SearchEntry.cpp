#include "search/ui/SearchEntry.h"

#include "search/ui/TfrmRiepilogo.h"
#include "search/ui/TfrmTrova.h"

#include <memory>

namespace SearchEntry {

void openFind(QWidget* opener, ArchiveKind archive, const QString& modeWord)
{
    std::unique_ptr<TfrmTrova> window;
    switch (archive) {
    case ArchiveKind::Deliveries: window = std::make_unique<TfrmTrovaInterventi>(opener); break;
    case ArchiveKind::Couriers: window = std::make_unique<TfrmTrovaDipendenti>(opener); break;
    case ArchiveKind::Customers: window = std::make_unique<TfrmTrovaClienti>(opener); break;
    }
    window->setMode(modeWord);
    window->exec();
}

void openPending(QWidget* opener)
{
    TfrmPendenti window(opener);
    window.exec();
}

void openRecontact(QWidget* opener)
{
    TfrmRicontatta window(opener);
    window.exec();
}

} // namespace SearchEntry
