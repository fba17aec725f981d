/*
 * Picks the window class for a card's request, gives it the receiver and runs it modally. Each
 * window is a local object, so it is destroyed as soon as exec returns.
 */
#include "search/ui/SearchEntry.h"

#include "search/ui/TfrmRiepilogo.h"
#include "search/ui/TfrmTrova.h"

#include <memory>

namespace SearchEntry {

namespace {
std::unique_ptr<TfrmTrova> findWindow(QWidget* opener, ArchiveKind archive)
{
    // Customers, and any value not listed here, fall through to the customers' window.
    switch (archive) {
    case ArchiveKind::Deliveries: return std::make_unique<TfrmTrovaInterventi>(opener);
    case ArchiveKind::Couriers: return std::make_unique<TfrmTrovaDipendenti>(opener);
    case ArchiveKind::Customers: break;
    }
    return std::make_unique<TfrmTrovaClienti>(opener);
}
} // namespace

void openFind(QWidget* opener, ArchiveKind archive, RecordHandOff::Receiver receiver)
{
    std::unique_ptr<TfrmTrova> window = findWindow(opener, archive);
    window->setReceiver(std::move(receiver));
    window->exec();
}

void openFound(QWidget* opener, ArchiveKind archive, const QList<qint64>& positions,
               RecordHandOff::Receiver receiver)
{
    std::unique_ptr<TfrmTrova> window = findWindow(opener, archive);
    window->setReceiver(std::move(receiver));
    // The window is filled before exec, so a read failure throws out before the window ever shows.
    window->showPositions(positions);
    window->exec();
}

void openPending(QWidget* opener, std::function<bool(qint64)> load)
{
    TfrmPendenti window(opener);
    // Summaries only ever load, so both import callbacks stay empty.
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
