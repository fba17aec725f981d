#pragma once
#include <QString>
#include <functional>

// One pass over a record file with large positioned reads, shared out among
// the processor's cores: the way every whole-archive search reads. Each part
// is a run of records read window by window into its own buffer; the caller
// sees whole windows and keeps what it needs per part, so no part waits on
// another.
namespace ArchiveScan {

// An archive of at least twice `recordsPerPart` records is split among the
// processor's cores, and each part lets go of the file's pages every
// `windowRecords` records. Tests lower both to split small archives.
struct Sharing {
    qint64 recordsPerPart = 32768;
    // A window that stays in the processor's cache makes the pass as fast as
    // cat; one of several megabytes made it half as slow again.
    qint64 windowRecords = 64; // about 160 KB of deliveries
    // A pass that looks at the records in place (scanInPlace) maps this many
    // at a time, shared out among its parts. Taking a window down stops every
    // core the pass runs on to make it forget the window's pages, so a few
    // large windows cost less than many small ones.
    qint64 mapRecords = 16384; // about 42 MB of deliveries, all parts together
};

// How many parts (and threads) a pass over `count` records takes.
int partsFor(qint64 count, const Sharing& sharing);

// One window of records that arrived: its part (0 <= part < parts), the
// 0-based index of its first record, the records laid end to end, how many.
// Returning false ends that part early.
using Visit = std::function<bool(int part, qint64 firstIndex, const char* records, qint64 count)>;

enum class Outcome {
    Done,       // every record there was has been visited (or a visit stopped its part)
    ReadFailed, // a read failed part way: what arrived before was visited
    NotOpened,  // the file could not be opened (missing, no permission): nothing visited
};

// Reads records [0, count) of the file at path; part 0 runs on the calling
// thread, the others on threads of their own, and all have ended when it
// returns. A file shortened under the pass only ends it early: the records
// that were there are visited, where a memory map would have killed the
// program.
Outcome scan(const QString& path, int recordSize, qint64 count, int parts, qint64 windowRecords,
             const Visit& visit);

// Drops what a part kept from the window it was last given.
using Discard = std::function<void(int part)>;

// The same pass without copying the records out of the system's file cache:
// each window of `windowRecords` records is mapped and looked at in place,
// about half the work of reading it. A file shortened while a window is
// looked at does not kill the program: the missing pages read as zeros,
// `discard` drops what the part kept of that window, the window is read
// again with positioned reads, and the part ends with the records that were
// there, as with `scan`. Where the file cannot be mapped, it is read.
Outcome scanInPlace(const QString& path, int recordSize, qint64 count, int parts, qint64 windowRecords,
                    const Visit& visit, const Discard& discard);

} // namespace ArchiveScan
