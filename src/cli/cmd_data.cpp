// dump, append and verify: the archives as text, for backups, scripts and checks.
#include "cli/Command.h"

#include "archive/ArchiveCheck.h"
#include "archive/JsonAppend.h"
#include "archive/RecordJson.h"
#include "archive/ShortText.h"
#include "archive/TArchivio.h"
#include "couriers/CourierCard.h"
#include "customers/CustomerCard.h"
#include "deliveries/DeliveryCard.h"
#include "platform/DisplayText.h"
#include "platform/ProgramFolder.h"

#include <QFileInfo>
#include <cstdio>

namespace {
// Prints the usage error itself on an unknown name, so callers only need to return ExitUsage.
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
    // The text stream is flushed first because the records go straight to stdout through fwrite,
    // and earlier buffered text must come before them.
    context.out.flush();
    const RecordLayout& layout = Archives::layout(kind);
    RecordScanner scanner(layout, RecordScanner::Missing::Empty);
    Record record(layout);
    QByteArray chunk;
    // next() gives layout.size() bytes per record and null at the end.
    while (const char* bytes = scanner.next()) {
        record.setBytes(QByteArrayView(bytes, layout.size()));
        chunk += RecordJson::toLine(record, scanner.position());
        chunk += '\n';
        // Lines build up in memory and are written once the buffer passes 1 MiB, so large archives
        // are not held whole.
        if (chunk.size() > (1 << 20)) {
            std::fwrite(chunk.constData(), 1, size_t(chunk.size()), stdout);
            chunk.clear();
        }
    }
    // Writes whatever remains, which may be nothing.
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

    // One batch under the archive's lock: a bad line or a failed write leaves
    // the archive as it was, and positions are printed only once all is on disk.
    TArchivio archive(layout);
    archive.OpenOrCreate();
    const JsonAppend::Outcome outcome = JsonAppend::append(context.in, archive, layout);
    // The archive is closed before the outcome is examined, whatever the status.
    archive.Close();
    if (outcome.status == JsonAppend::Outcome::BadInput) {
        context.err << "velorama-cli: " << outcome.error << "; nothing written\n";
        return ExitUsage;
    }
    // A read error also prints nothing on standard output; positions are printed only on success.
    if (outcome.status == JsonAppend::Outcome::ReadError) {
        context.err << "velorama-cli: " << outcome.error << '\n';
        return ExitUsage;
    }
    // The appended positions are consecutive from outcome.first; a count of zero prints nothing.
    for (qint64 i = 0; i < outcome.count; ++i)
        context.out << outcome.first + i << '\n';
    return ExitOk;
}

// The card of each archive says which fields Save never stores empty.
const Card::Description& cardOf(ArchiveKind kind)
{
    switch (kind) {
    case ArchiveKind::Deliveries: return DeliveryCard::description();
    case ArchiveKind::Couriers: return CourierCard::description();
    // Customers falls through to the return after the switch, so the function returns a
    // description for every kind.
    case ArchiveKind::Customers: break;
    }
    return CustomerCard::description();
}

qint64 verifyArchive(CliContext& context, ArchiveKind kind)
{
    const QString name = Archives::name(kind);
    // Returns the number of findings, each printed as archive name, position, field and escaped
    // problem.
    return ArchiveCheck::checkFile(kind, cardOf(kind).requiredFields(),
                                   ProgramFolder::file(Archives::layout(kind).fileName()),
                                   [&](const ArchiveCheck::Finding& finding) {
                                       context.out << name << ' ' << finding.position << ' ' << finding.field << ' '
                                                   << DisplayText::escaped(finding.problem) << '\n';
                                   });
}

int verify(CliContext& context)
{
    QList<ArchiveKind> kinds;
    for (const QString& arg : context.args) {
        ArchiveKind kind;
        // An unknown name stops the command before any archive is checked.
        if (!archiveArgument(context, arg, &kind))
            return ExitUsage;
        kinds.append(kind);
    }
    // With no arguments, all three archives are checked in this order.
    if (kinds.isEmpty())
        kinds = {ArchiveKind::Deliveries, ArchiveKind::Couriers, ArchiveKind::Customers};
    qint64 findings = 0;
    for (ArchiveKind kind : kinds)
        findings += verifyArchive(context, kind);
    // The exit is ExitNegative when any archive has at least one finding.
    return findings == 0 ? ExitOk : ExitNegative;
}
} // namespace

// The usage strings are padded so the descriptions line up under each other.
VELORAMA_COMMAND("dump", "dump ARCHIVE                 print every record as JSON Lines", dump);
VELORAMA_COMMAND("append", "append ARCHIVE               append JSON Lines from standard input", append);
VELORAMA_COMMAND("verify", "verify [ARCHIVE ...]         report damaged or incomplete records", verify);
