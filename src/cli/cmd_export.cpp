// velorama-cli export: the spreadsheet file the export window writes from an
// unedited grid, streamed from the archive.
#include "cli/Command.h"

#include "search/ExportWorkbook.h"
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
    bool workbook = false;
    const qsizetype formatAt = args.indexOf(QStringLiteral("--format"));
    if (formatAt >= 0) {
        if (formatAt + 1 >= args.size() || (args[formatAt + 1] != QLatin1String("xls") && args[formatAt + 1] != QLatin1String("xlsx")))
            return usageError(context, QStringLiteral("--format needs xls or xlsx"));
        workbook = args[formatAt + 1] == QLatin1String("xlsx");
        args.remove(formatAt, 2);
    }
    if (args.size() != 1)
        return usageError(context, args.isEmpty() ? QStringLiteral("which archive?")
                                                  : QStringLiteral("unexpected arguments: ") + args.join(' '));
    ArchiveKind kind;
    if (!Archives::fromName(args[0], &kind) || !Export::hasSheet(kind))
        return usageError(context, QStringLiteral("only deliveries and customers can be exported: ") + args[0]);

    const Export::Sheet& sheet = Export::sheet(kind);
    if (output.isEmpty())
        output = workbook ? Export::workbookPath(sheet) : Export::defaultPath(sheet);
    const Export::Result result = workbook ? Export::writeWorkbookArchive(output, sheet) : Export::writeArchive(output, sheet);
    if (result != Export::Result::Written) {
        context.err << "velorama-cli: cannot write " << QFileInfo(output).absoluteFilePath() << '\n';
        return ExitUsage;
    }
    return ExitOk;
}

} // namespace

VELORAMA_COMMAND("export", "export deliveries|customers [--format xls|xlsx] [--output FILE]", runExport);
