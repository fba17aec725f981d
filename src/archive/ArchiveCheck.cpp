/*
 * Checks archive files record by record and reports each problem through the caller's callback,
 * returning how many were reported. checkFile walks the file with a RecordScanner, checks every
 * whole record, then checks the tail left over when the file size is not a multiple of the record
 * size.
 */
#include "archive/ArchiveCheck.h"

#include "archive/TArchivio.h"

namespace ArchiveCheck {

qint64 checkRecord(ArchiveKind kind, const RequiredFields& required, const char* bytes, qint64 position,
                   const Report& report)
{
    const RecordLayout& layout = Archives::layout(kind);
    qint64 findings = 0;
    auto found = [&](int field, const QString& problem) {
        report(Finding{position, layout.name(field), problem});
        ++findings;
    };
    for (int f = 0; f < layout.fieldCount(); ++f) {
        // The first byte of each field is its stored length; with a capacity of 30, a byte of 40
        // is a finding.
        const int length = uchar(bytes[layout.offset(f)]);
        if (length > layout.capacity(f))
            found(f, QStringLiteral("length byte %1 over capacity %2").arg(length).arg(layout.capacity(f)));
    }
    Record record(layout);
    // The record is still decoded after a bad length byte, so one record can report several
    // findings.
    record.setBytes(QByteArrayView(bytes, layout.size()));
    for (int f : Archives::yesNoFields(kind)) {
        const QString value = record.text(f);
        if (value != YesNo::yes() && value != YesNo::no())
            found(f, QStringLiteral("yes/no field holds \"%1\"").arg(value));
    }
    for (int f : required)
        if (record.text(f).isEmpty())
            found(f, QStringLiteral("required field empty"));
    return findings;
}

qint64 checkTail(ArchiveKind kind, qint64 fileSize, const Report& report)
{
    const int size = Archives::layout(kind).size();
    // Example: a record size of 100 and a file of 250 bytes leave a tail of 50, reported at
    // position 250/100+1 = 3, the record after the two whole ones.
    const qint64 tail = fileSize % size;
    if (tail == 0)
        return 0;
    report(Finding{fileSize / size + 1, QStringLiteral("-"),
                   QStringLiteral("partial record: %1 of %2 bytes").arg(tail).arg(size)});
    return 1;
}

qint64 checkFile(ArchiveKind kind, const RequiredFields& required, const QString& path, const Report& report)
{
    const RecordLayout& layout = Archives::layout(kind);
    RecordScanner scanner(path, layout.size(), RecordScanner::Missing::Empty);
    qint64 findings = 0;
    while (const char* bytes = scanner.next())
        findings += checkRecord(kind, required, bytes, scanner.position(), report);
    findings += checkTail(kind, scanner.fileSize(), report);
    return findings;
}

} // namespace ArchiveCheck
