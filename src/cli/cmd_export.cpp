// velorama-cli export: the spreadsheet file the export window writes from an
// unedited grid, streamed from the archive.
#include "cli/Command.h"

#include "search/ExportWriter.h"

#include <QFileInfo>

namespace {

int runExport(CliContext& context)
{
    const QStringList& args = context.args;
    QString output = context.output;
    if (args.size() != 1)
        return usageError(context, args.isEmpty() ? QStringLiteral("which archive?")
                                                  : QStringLiteral("unexpected arguments: ") + args.join(' '));
    ArchiveKind kind;
    if (!Archives::fromName(args[0], &kind) || !Export::hasSheet(kind))
        return usageError(context, QStringLiteral("only deliveries and customers can be exported: ") + args[0]);

    const Export::Sheet& sheet = Export::sheet(kind);
    if (output.isEmpty())
        output = Export::defaultPath(sheet);
    const Export::Result result = Export::writeArchive(output, sheet);
    if (result != Export::Result::Written) {
        context.err << "velorama-cli: cannot write " << QFileInfo(output).absoluteFilePath() << '\n';
        return ExitUsage;
    }
    return ExitOk;
}

} // namespace

VELORAMA_COMMAND_INFO({.name = "export",
                       .usage = "export deliveries|customers [--output FILE]",
                       .run = runExport,
                       .writesOutput = true});
