/*
 * Writes a card record only when the disk still holds the expected bytes. Each time the caller's
 * confirm agrees to overwrite another workstation's change, it retries with that on-disk version
 * as the new baseline.
 */
#include "archive/GuardedOverwrite.h"

namespace Records {

Overwrite overwrite(const RecordLayout& layout, qint64 position, QByteArrayView expected, const Record& record,
                    const ConfirmOverwrite& confirm)
{
    Q_ASSERT(record.layout().size() == layout.size());
    QByteArray baseline = expected.toByteArray();
    for (;;) {
        Overwrite result{OverwriteOutcome::Gone, {}};
        {
            // The inner scope ends the archive's life before confirm runs, so any question is
            // asked with the file closed.
            TArchivio archive(layout);
            archive.OpenOrCreate();
            result.outcome = archive.WriteRecordIfUnchanged(position - 1, baseline, record.data(), &result.onDisk);
            archive.Close();
        }
        // The loop ends on Written or Gone, without a confirm, or on a "no".
        if (result.outcome != OverwriteOutcome::ChangedMeanwhile || !confirm || !confirm(result.onDisk))
            return result;
        // "Yes" agrees to replace the version the user was told about, and no other.
        baseline = result.onDisk;
    }
}

Overwrite overwrite(ArchiveKind kind, qint64 position, QByteArrayView expected, const Record& record,
                    const ConfirmOverwrite& confirm)
{
    return overwrite(Archives::layout(kind), position, expected, record, confirm);
}

} // namespace Records
