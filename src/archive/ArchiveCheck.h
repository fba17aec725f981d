#pragma once
#include "archive/Records.h"

#include <QString>
#include <functional>

// The integrity check of an archive: length bytes over capacity, yes/no fields
// holding something else, required fields left empty and a partial last record.
namespace ArchiveCheck {

struct Finding {
    qint64 position; // 1-based record position
    QString field;   // field name, "-" for the file as a whole
    QString problem;
};
using Report = std::function<void(const Finding&)>;

// The fields a card never saves empty, in the order it tests them; each card
// describes its own, so the caller brings them.
using RequiredFields = QList<int>;

// Checks one record of that archive's size; returns how many findings it reported.
qint64 checkRecord(ArchiveKind kind, const RequiredFields& required, const char* bytes, qint64 position,
                   const Report& report);

// Checks a file of whole records plus a possible partial tail of fileSize.
// Returns the number of findings.
qint64 checkTail(ArchiveKind kind, qint64 fileSize, const Report& report);

// Checks the archive file at path, read-only; a missing file is an empty
// archive. Throws ArchiveError when it cannot be read or is not a regular file.
qint64 checkFile(ArchiveKind kind, const RequiredFields& required, const QString& path, const Report& report);

} // namespace ArchiveCheck
