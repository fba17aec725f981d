#pragma once
#include "archive/RecordLayout.h"

#include <QByteArray>
#include <QString>
#include <cstdio>
#include <functional>

class TArchivio;

// JSON Lines into an archive, one line at a time: memory stays flat whatever
// the length of the input.
namespace JsonAppend {

// Longest line taken; a record's JSON is a few kilobytes at most.
inline constexpr qsizetype kMaxLine = 1 << 20;

// Reads input line by line; every non-blank line is parsed into record and
// handed to sink. Stops at the first bad line with *error set to
// "line N: why" and returns false; false with "cannot read standard input"
// when reading fails.
bool forEachRecord(FILE* input, Record& record, const std::function<void(const Record&)>& sink,
                   QString* error);

struct Outcome {
    enum Status { Written, BadInput, ReadError } status = Written;
    QString error;         // for BadInput and ReadError
    qint64 first = 0;      // 1-based position of the first record written
    qint64 count = 0;      // records written
};

// Appends every record of input to the open archive as one batch under its
// lock: all of them or, on a bad line or an input error, none. A failed write
// throws ArchiveError with the archive as it was.
Outcome append(FILE* input, TArchivio& archive, const RecordLayout& layout);

} // namespace JsonAppend
