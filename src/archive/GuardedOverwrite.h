#pragma once
// Saving a card over its own record when several workstations share the
// program folder: the record is written only if it still holds what the card
// read, and another workstation's change is overwritten only after the user
// has said so. No window here: the caller supplies the question.
#include "archive/Records.h"
#include "archive/TArchivio.h"

#include <QByteArray>
#include <QByteArrayView>
#include <functional>

namespace Records {

struct Overwrite {
    OverwriteOutcome outcome;
    // The record at that position as it stands after the call: the new bytes
    // when Written, the other workstation's version when ChangedMeanwhile,
    // empty when Gone.
    QByteArray onDisk;
};

// Asked when another workstation changed the record since the card read it;
// gets that workstation's version, returns true to overwrite it. It runs with
// the archive closed and unlocked, so it may show a modal question.
using ConfirmOverwrite = std::function<bool(const QByteArray& onDisk)>;

// Overwrites the record at 1-based `position` of the archive with `record`,
// provided it still holds `expected` (the bytes read when the card was
// loaded or last saved). Without `confirm` a changed record is only reported.
// With it, a "yes" writes over the version the question was about, checked
// again under the lock: should yet another change land while the question was
// open, the question is asked again about that one. A "no" writes nothing and
// returns ChangedMeanwhile with the version on disk. Each attempt opens and
// closes the archive. Throws ArchiveError when the file cannot be reached.
Overwrite overwrite(const RecordLayout& layout, qint64 position, QByteArrayView expected, const Record& record,
                    const ConfirmOverwrite& confirm = {});
Overwrite overwrite(ArchiveKind kind, qint64 position, QByteArrayView expected, const Record& record,
                    const ConfirmOverwrite& confirm = {});

} // namespace Records
