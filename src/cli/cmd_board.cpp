// velorama-cli board: the deliveries under way as the board window shows them,
// courier by courier.
#include "cli/Command.h"
#include "archive/TArchivio.h"
#include "deliveries/Board.h"
#include "platform/Clock.h"

namespace {

// Rejects any positional argument, takes the time from --at or from the clock, then prints the
// board snapshot's text lines one per line.
int runBoard(CliContext& context)
{
    if (!context.args.isEmpty())
        return usageError(context, QStringLiteral("board takes no arguments"));
    QDateTime now = Clock::now();
    if (context.options.isSet(QStringLiteral("at"))) {
        // The text must match "dd/MM/yyyy HH:mm"; anything else gives an invalid time and the
        // usage error below.
        now = QDateTime::fromString(context.options.value(QStringLiteral("at")).trimmed(),
                                    QStringLiteral("dd/MM/yyyy HH:mm"));
        if (!now.isValid())
            return usageError(context, QStringLiteral("--at needs a date and time as dd/mm/yyyy hh:mm"));
    }
    // Read-only scanning is switched on before the snapshot is read.
    ArchiveOpening::setReadOnlyScans(true);
    const Board::Snapshot board = Board::Snapshot::read();
    for (const QString& line : Board::textLines(board, now))
        context.out << line << '\n';
    return ExitOk;
}

QList<QCommandLineOption> boardOptions()
{
    return {QCommandLineOption(QStringLiteral("at"),
                               QStringLiteral("count the minutes to this time, \"dd/mm/yyyy hh:mm\" (now when not given)"),
                               QStringLiteral("TEXT"))};
}

} // namespace

VELORAMA_COMMAND_INFO({.name = "board",
                       .usage = "board [--at \"dd/mm/yyyy hh:mm\"]  the deliveries under way by courier",
                       .run = runBoard,
                       .options = boardOptions});
