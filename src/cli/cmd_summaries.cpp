// velorama-cli pending and recontact: the lines of the two summary windows.
#include "cli/Command.h"
#include "archive/TArchivio.h"
#include "platform/DisplayText.h"
#include "search/Search.h"

namespace {

// The shared body of both commands: it rejects any argument, runs the summary the setup describes
// and prints each resulting line escaped for display, one per line.
int runSummary(CliContext& context, const SummarySetup& setup, const char* name)
{
    if (!context.args.isEmpty())
        return usageError(context, QStringLiteral("%1 takes no arguments").arg(QLatin1String(name)));
    ArchiveOpening::setReadOnlyScans(true);
    ResultList lines;
    Search::summary(setup, lines);
    for (qsizetype i = 0; i < lines.size(); ++i)
        context.out << DisplayText::escaped(lines.line(i)) << '\n';
    return ExitOk;
}

// The two commands differ only in their setup and in the name used in the usage message.
int runPending(CliContext& context) { return runSummary(context, SummarySetup::pending(), "pending"); }
int runRecontact(CliContext& context) { return runSummary(context, SummarySetup::recontact(), "recontact"); }

} // namespace

VELORAMA_COMMAND("pending", "pending", runPending);
VELORAMA_COMMAND("recontact", "recontact", runRecontact);
