// The JSON Lines append reads from standard input, through the same line
// reader and record filling; the first byte picks the archive.
#include "archive/JsonAppend.h"
#include "archive/RecordJson.h"
#include "archive/Records.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    const ArchiveKind kinds[] = {ArchiveKind::Deliveries, ArchiveKind::Couriers, ArchiveKind::Customers};
    const RecordLayout& layout = Archives::layout(kinds[data[0] % 3]);
    ++data;
    --size;
    FILE* input = size > 0 ? fmemopen(const_cast<uint8_t*>(data), size, "rb") : fmemopen(nullptr, 1, "rb");
    if (!input)
        abort();
    Record record(layout);
    QString error;
    qint64 records = 0;
    JsonAppend::forEachRecord(input, record, [&](const Record& r) {
        ++records;
        // Every record taken fits its layout and reads back through dump's JSON.
        if (r.bytes().size() != layout.size())
            abort();
        Record again(layout);
        QString why;
        if (!RecordJson::fromLine(RecordJson::toLine(r, records), &again, &why))
            abort();
        for (int f = 0; f < layout.fieldCount(); ++f)
            if (again.text(f) != r.text(f))
                abort();
    }, &error);
    std::fclose(input);
    return 0;
}
