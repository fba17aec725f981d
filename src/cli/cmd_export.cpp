// velorama-cli export: the spreadsheet file the export window writes from an
// unedited grid, streamed from the archive.
#include "cli/Command.h"

#include "archive/OutputGuard.h"
#include "archive/TArchivio.h"
#include "search/ExportWriter.h"

#include <QFileInfo>

namespace {

int runExport(CliContext& context)
{
    QStringList args = context.args;
    QString output;
    const qsizetype at = args.indexOf(QStringLiteral("--output"));
    if (at >= 0) {
        if (at + 1 >= args.size())
            return usageError(context, QStringLiteral("--output needs a file name"));
        output = args[at + 1];
        args.remove(at, 2);
    }
    if (args.size() != 1)
        return usageError(context, args.isEmpty() ? QStringLiteral("which archive?")
                                                  : QStringLiteral("unexpected arguments: ") + args.join(' '));
    ArchiveKind kind;
    if (!Archives::fromName(args[0], &kind) || !Export::hasSheet(kind))
        return usageError(context, QStringLiteral("only deliveries and customers can be exported: ") + args[0]);

    const Export::Sheet& sheet = Export::sheet(kind);
    if (output.isEmpty())
        output = Export::defaultPath(sheet);
    if (const OutputGuard::Verdict verdict = OutputGuard::check(output); verdict.refused) {
        context.err << "velorama-cli: " << verdict.cliMessage(output) << '\n';
        return ExitUsage;
    }
    ArchiveOpening::setReadOnlyScans(true);
    const Export::Result result = Export::writeArchive(output, sheet);
    if (result != Export::Result::Written) {
        context.err << "velorama-cli: cannot write " << QFileInfo(output).absoluteFilePath() << '\n';
        return ExitUsage;
    }
    return ExitOk;
}

} // namespace

VELORAMA_COMMAND("export", "export deliveries|customers [--output FILE]", runExport);
