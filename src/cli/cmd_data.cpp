// dump, append and verify: the archives as text, for backups, scripts and checks.
#include "cli/Command.h"

#include "archive/RecordJson.h"
#include "archive/ShortText.h"
#include "archive/TArchivio.h"
#include "couriers/CourierCard.h"
#include "customers/CustomerCard.h"
#include "deliveries/DeliveryCard.h"
#include "platform/ProgramFolder.h"

#include <QFileInfo>
#include <cstdio>

namespace {
bool archiveArgument(CliContext& context, const QString& text, ArchiveKind* kind)
{
    if (Archives::fromName(text, kind))
        return true;
    usageError(context, QStringLiteral("unknown archive: ") + text);
    return false;
}

int dump(CliContext& context)
{
    ArchiveKind kind;
    if (context.args.size() != 1)
        return usageError(context, QStringLiteral("dump takes one archive"));
    if (!archiveArgument(context, context.args[0], &kind))
        return ExitUsage;
    context.out.flush();
    const RecordLayout& layout = Archives::layout(kind);
    RecordScanner scanner(layout, RecordScanner::Missing::Empty);
    Record record(layout);
    QByteArray chunk;
    while (const char* bytes = scanner.next()) {
        record.setBytes(QByteArrayView(bytes, layout.size()));
        chunk += RecordJson::toLine(record, scanner.position());
        chunk += '\n';
        if (chunk.size() > (1 << 20)) {
            std::fwrite(chunk.constData(), 1, size_t(chunk.size()), stdout);
            chunk.clear();
        }
    }
    std::fwrite(chunk.constData(), 1, size_t(chunk.size()), stdout);
    std::fflush(stdout);
    return ExitOk;
}

int append(CliContext& context)
{
    ArchiveKind kind;
    if (context.args.size() != 1)
        return usageError(context, QStringLiteral("append takes one archive"));
    if (!archiveArgument(context, context.args[0], &kind))
        return ExitUsage;
    const RecordLayout& layout = Archives::layout(kind);

    // Every line is checked before anything is written: a bad line writes nothing.
    QList<QByteArray> records;
    char buffer[65536];
    QByteArray input;
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, context.in)) > 0)
        input.append(buffer, qsizetype(n));
    if (std::ferror(context.in)) {
        context.err << "velorama-cli: cannot read standard input\n";
        return ExitUsage;
    }
    Record record(layout);
    int lineNumber = 0;
    for (const QByteArray& text : input.split('\n')) {
        ++lineNumber;
        if (text.trimmed().isEmpty())
            continue;
        QString error;
        if (!RecordJson::fromLine(text, &record, &error)) {
            context.err << "velorama-cli: line " << lineNumber << ": " << error << "; nothing written\n";
            return ExitUsage;
        }
        records.append(record.bytes());
    }

    TArchivio archive(layout);
    archive.OpenOrCreate();
    for (const QByteArray& bytes : records) {
        record.setBytes(bytes);
        context.out << archive.Append(record) << '\n';
    }
    archive.Close();
    return ExitOk;
}

// The card of each archive says which fields Save never stores empty.
const Card::Description& cardOf(ArchiveKind kind)
{
    switch (kind) {
    case ArchiveKind::Deliveries: return DeliveryCard::description();
    case ArchiveKind::Couriers: return CourierCard::description();
    case ArchiveKind::Customers: break;
    }
    return CustomerCard::description();
}

int verifyArchive(CliContext& context, ArchiveKind kind)
{
    const RecordLayout& layout = Archives::layout(kind);
    const QString name = Archives::name(kind);

    int findings = 0;
    auto report = [&](qint64 position, const QString& field, const QString& problem) {
        context.out << name << ' ' << position << ' ' << field << ' ' << problem << '\n';
        ++findings;
    };

    RecordScanner scanner(layout, RecordScanner::Missing::Empty);
    const QList<int> yesNo = Archives::yesNoFields(kind);
    const QList<int> required = cardOf(kind).requiredFields();
    Record record(layout);
    while (const char* bytes = scanner.next()) {
        const qint64 position = scanner.position();
        for (int f = 0; f < layout.fieldCount(); ++f) {
            const int length = uchar(bytes[layout.offset(f)]);
            if (length > layout.capacity(f))
                report(position, layout.name(f),
                       QStringLiteral("length byte %1 over capacity %2").arg(length).arg(layout.capacity(f)));
        }
        record.setBytes(QByteArrayView(bytes, layout.size()));
        for (int f : yesNo) {
            const QString value = record.text(f);
            if (value != YesNo::yes() && value != YesNo::no())
                report(position, layout.name(f), QStringLiteral("yes/no field holds \"%1\"").arg(value));
        }
        for (int f : required)
            if (record.text(f).isEmpty())
                report(position, layout.name(f), QStringLiteral("required field empty"));
    }
    const qint64 tail = scanner.fileSize() % layout.size();
    if (tail != 0)
        report(scanner.recordCount() + 1, QStringLiteral("-"),
               QStringLiteral("partial record: %1 of %2 bytes").arg(tail).arg(layout.size()));

    return findings;
}

int verify(CliContext& context)
{
    QList<ArchiveKind> kinds;
    for (const QString& arg : context.args) {
        ArchiveKind kind;
        if (!archiveArgument(context, arg, &kind))
            return ExitUsage;
        kinds.append(kind);
    }
    if (kinds.isEmpty())
        kinds = {ArchiveKind::Deliveries, ArchiveKind::Couriers, ArchiveKind::Customers};
    int findings = 0;
    for (ArchiveKind kind : kinds)
        findings += verifyArchive(context, kind);
    return findings == 0 ? ExitOk : ExitNegative;
}
} // namespace

VELORAMA_COMMAND("dump", "dump ARCHIVE                 print every record as JSON Lines", dump);
VELORAMA_COMMAND("append", "append ARCHIVE               append JSON Lines from standard input", append);
VELORAMA_COMMAND("verify", "verify [ARCHIVE ...]         report damaged or incomplete records", verify);
