#include "search/ui/SearchEntry.h"

#include "search/ui/TfrmRiepilogo.h"
#include "search/ui/TfrmTrova.h"

#include <memory>

namespace SearchEntry {

void openFind(QWidget* opener, ArchiveKind archive, RecordHandOff::Receiver receiver)
{
    std::unique_ptr<TfrmTrova> window;
    switch (archive) {
    case ArchiveKind::Deliveries: window = std::make_unique<TfrmTrovaInterventi>(opener); break;
    case ArchiveKind::Couriers: window = std::make_unique<TfrmTrovaDipendenti>(opener); break;
    case ArchiveKind::Customers: window = std::make_unique<TfrmTrovaClienti>(opener); break;
    }
    window->setReceiver(std::move(receiver));
    window->exec();
}

void openPending(QWidget* opener, std::function<bool(qint64)> load)
{
    TfrmPendenti window(opener);
    window.setReceiver({.load = std::move(load)});
    window.exec();
}

void openRecontact(QWidget* opener, std::function<bool(qint64)> load)
{
    TfrmRicontatta window(opener);
    window.setReceiver({.load = std::move(load)});
    window.exec();
}

} // namespace SearchEntry
