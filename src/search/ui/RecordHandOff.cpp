/*
 * Sends the chosen record to whichever callback the receiver fills: load wins whenever it is set,
 * otherwise the import matching the archive.
 */
#include "search/ui/RecordHandOff.h"

#include "archive/TArchivio.h"

namespace RecordHandOff {

void handOver(const Receiver& receiver, ArchiveKind archive, qint64 position)
{
    if (receiver.load) {
        receiver.load(position);
        return;
    }
    // With no matching import, the choice is dropped.
    if (archive == ArchiveKind::Customers && receiver.importCustomer)
        receiver.importCustomer(readRecord<TSchedaCliente>(position));
    else if (archive == ArchiveKind::Couriers && receiver.importCourier)
        receiver.importCourier(readRecord<TSchedaDipendente>(position));
}

} // namespace RecordHandOff
