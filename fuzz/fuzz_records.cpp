// Archive records as a damaged file holds them: every field decoded, turned
// into JSON as dump does, and checked as verify does.
#include "archive/ArchiveCheck.h"
#include "archive/RecordJson.h"
#include "archive/Records.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    const ArchiveKind kinds[] = {ArchiveKind::Deliveries, ArchiveKind::Couriers, ArchiveKind::Customers};
    const ArchiveKind kind = kinds[data[0] % 3];
    ++data;
    --size;
    const RecordLayout& layout = Archives::layout(kind);
    const size_t recordSize = size_t(layout.size());
    Record record(layout);
    qint64 findings = 0;
    const auto ignore = [](const ArchiveCheck::Finding&) {};
    // The check does not depend on which fields a card requires: take them all.
    QList<int> required;
    for (int f = 0; f < layout.fieldCount(); ++f)
        required.append(f);
    qint64 position = 0;
    for (size_t at = 0; at + recordSize <= size; at += recordSize) {
        const char* bytes = reinterpret_cast<const char*>(data + at);
        ++position;
        record.setBytes(QByteArrayView(bytes, qsizetype(recordSize)));
        for (int f = 0; f < layout.fieldCount(); ++f) {
            const QString text = record.text(f);
            if (record.raw(f).size() > layout.capacity(f))
                abort();
            (void)text;
        }
        const QByteArray line = RecordJson::toLine(record, position);
        // What dump writes, append reads back.
        Record again(layout);
        QString error;
        if (!RecordJson::fromLine(line, &again, &error))
            abort();
        findings += ArchiveCheck::checkRecord(kind, required, bytes, position, ignore);
    }
    findings += ArchiveCheck::checkTail(kind, qint64(size), ignore);
    if (findings < 0)
        abort();
    return 0;
}
