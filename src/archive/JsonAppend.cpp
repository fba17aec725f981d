/*
 * Reads JSON lines from a stdio stream into records and appends them to an archive as one batch.
 * forEachRecord splits the input into lines across 64 KiB reads, fills the caller's Record from
 * each non-blank line and passes it to the sink. append gathers them in an AppendBatch and commits
 * only when every line was good, so a single bad line adds nothing.
 */
#include "archive/JsonAppend.h"

#include "archive/RecordJson.h"
#include "archive/TArchivio.h"

#include <cstring>

namespace JsonAppend {

bool forEachRecord(FILE* input, Record& record, const std::function<void(const Record&)>& sink,
                   QString* error)
{
    QByteArray line;
    qint64 lineNumber = 0;
    bool tooLong = false;
    char buffer[65536];
    auto finishLine = [&]() -> bool {
        ++lineNumber;
        if (tooLong) {
            *error = QStringLiteral("line %1: longer than %2 bytes").arg(lineNumber).arg(kMaxLine);
            return false;
        }
        if (line.trimmed().isEmpty())
            return true;
        QString why;
        if (!RecordJson::fromLine(line, &record, &why)) {
            *error = QStringLiteral("line %1: %2").arg(lineNumber).arg(why);
            return false;
        }
        sink(record);
        return true;
    };
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, input)) > 0) {
        const char* p = buffer;
        const char* end = buffer + n;
        while (p < end) {
            const char* newline = static_cast<const char*>(std::memchr(p, '\n', size_t(end - p)));
            const char* stop = newline ? newline : end;
            // Once a line is too long, its remaining bytes up to the newline are skipped, not
            // stored, so the buffer never grows past kMaxLine.
            if (!tooLong) {
                if (line.size() + (stop - p) > kMaxLine)
                    tooLong = true;
                else
                    line.append(p, stop - p);
            }
            // Without a newline the partial line carries over into the next read.
            if (!newline)
                break;
            if (!finishLine())
                return false;
            line.clear();
            tooLong = false;
            p = newline + 1;
        }
    }
    if (std::ferror(input)) {
        *error = QStringLiteral("cannot read standard input");
        return false;
    }
    // A last line without a final newline is still handled, while an input ending in "\n" has no
    // extra empty line.
    if (!line.isEmpty() || tooLong)
        return finishLine();
    return true;
}

Outcome append(FILE* input, TArchivio& archive, const RecordLayout& layout)
{
    Outcome outcome;
    Record record(layout);
    AppendBatch batch(archive);
    QString error;
    if (!forEachRecord(input, record, [&](const Record& r) { batch.add(r); }, &error)) {
        batch.rollback();
        // Every per-line message starts with "line ", so any other message can only be the read
        // error.
        outcome.status = error.startsWith(QLatin1String("line ")) ? Outcome::BadInput : Outcome::ReadError;
        outcome.error = error;
        return outcome;
    }
    batch.commit();
    outcome.first = batch.firstPosition();
    outcome.count = batch.count();
    return outcome;
}

} // namespace JsonAppend
