#pragma once
#include "archive/Records.h"
#include "archive/TArchivio.h"

#include <functional>

// How a list window hands the chosen record back: the card of the list's own
// archive shows it by position, or the delivery card imports a customer or a
// courier into its fields (which leaves the card's position alone). The
// opener says which by filling the receiver.
namespace RecordHandOff {

struct Receiver {
    // The card of the list's archive shows the record at a 1-based position;
    // false when it could not be read.
    std::function<bool(qint64 position)> load;
    // The delivery card takes the customer's or the courier's values.
    std::function<void(const TSchedaCliente& customer)> importCustomer;
    std::function<void(const TSchedaDipendente& courier)> importCourier;
};

// Hands the record of `archive` at a 1-based position to the receiver: a load
// when it loads, else the import it offers for that archive. Reading for an
// import throws ArchiveError.
void handOver(const Receiver& receiver, ArchiveKind archive, qint64 position);

// The record at a 1-based position, read as an import reads it (the archive
// created empty when missing). Throws ArchiveError.
template <class R>
R readRecord(qint64 position)
{
    R record;
    TArchivio archive(R::Layout());
    archive.OpenOrCreate();
    archive.Seek(position - 1);
    archive.ReadRecord(record);
    archive.Close();
    return record;
}

} // namespace RecordHandOff
