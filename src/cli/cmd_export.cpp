// velorama-cli export: the spreadsheet file the export window writes from an
// unedited grid, streamed from the archive.
#include "cli/Command.h"

#include "archive/OutputGuard.h"
#include "archive/TArchivio.h"
#include "search/ExportWorkbook.h"
#include "search/ExportWriter.h"

#include <QFileInfo>

namespace {

// Each refusal returns ExitUsage, checked in this order: the format, the argument count, the
// archive kind, the output guard, then the write itself. Only a written file gives ExitOk.
int runExport(CliContext& context)
{
    const QStringList& args = context.args;
    QString output = context.output;
    // This is empty when --format is absent. The test below accepts that, and it then means xls,
    // since only xlsx selects the workbook writer.
    const QString format = context.options.value(QStringLiteral("format"));
    if (!format.isEmpty() && format != QLatin1String("xls") && format != QLatin1String("xlsx"))
        return usageError(context, QStringLiteral("--format needs xls or xlsx"));
    const bool workbook = format == QLatin1String("xlsx");
    // Exactly one archive name is needed: none gives the question, and two or more are echoed back
    // joined by spaces.
    if (args.size() != 1)
        return usageError(context, args.isEmpty() ? QStringLiteral("which archive?")
                                                  : QStringLiteral("unexpected arguments: ") + args.join(' '));
    ArchiveKind kind;
    // A valid archive name is still refused when Export::hasSheet says its kind has no sheet.
    if (!Archives::fromName(args[0], &kind) || !Export::hasSheet(kind))
        return usageError(context, QStringLiteral("only deliveries and customers can be exported: ") + args[0]);

    const Export::Sheet& sheet = Export::sheet(kind);
    // Without --output, the sheet supplies the default path, one for each format.
    if (output.isEmpty())
        output = workbook ? Export::workbookPath(sheet) : Export::defaultPath(sheet);
    // The guard is asked before anything is opened or written, so a refused path leaves no file
    // behind.
    if (const OutputGuard::Verdict verdict = OutputGuard::check(output); verdict.refused) {
        context.err << "velorama-cli: " << verdict.cliMessage(output) << '\n';
        return ExitUsage;
    }
    ArchiveOpening::setReadOnlyScans(true);
    const Export::Result result = workbook ? Export::writeWorkbookArchive(output, sheet) : Export::writeArchive(output, sheet);
    // Any result other than Written is reported with the absolute path, so a relative --output
    // shows where it resolved.
    if (result != Export::Result::Written) {
        context.err << "velorama-cli: cannot write " << QFileInfo(output).absoluteFilePath() << '\n';
        return ExitUsage;
    }
    return ExitOk;
}

QList<QCommandLineOption> exportOptions()
{
    return {QCommandLineOption(QStringLiteral("format"), QStringLiteral("xls (the default) or xlsx"),
                               QStringLiteral("FORMAT"))};
}

} // namespace

VELORAMA_COMMAND_INFO({.name = "export",
                       .usage = "export deliveries|customers [--format xls|xlsx] [--output FILE]",
                       .run = runExport,
                       .options = exportOptions,
                       .writesOutput = true});
