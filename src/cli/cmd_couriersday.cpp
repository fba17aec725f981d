// velorama-cli couriers-day [--from dd/mm/yyyy] [--to dd/mm/yyyy]: the table
// of the courier's day window, one courier a line: the name, then the
// deliveries taken, delivered and under way, then the cash brought back
// (cents written as "1234,50", no thousands dots), separated by tabs.
#include "cli/Command.h"

#include "archive/Money.h"
#include "archive/TArchivio.h"
#include "platform/Clock.h"
#include "platform/DisplayText.h"
#include "search/CourierDay.h"

namespace {

// The option's date, or today when it is not given; invalid when given wrong.
QDate dateOption(const CliContext& context, const QString& name, const QDate& today)
{
    if (!context.options.isSet(name))
        return today;
    return CourierDay::orderDate(context.options.value(name).trimmed());
}

int runCouriersDay(CliContext& context)
{
    if (!context.args.isEmpty())
        return usageError(context, QStringLiteral("couriers-day takes no arguments"));
    const QDate today = Clock::now().date();
    const QDate from = dateOption(context, QStringLiteral("from"), today);
    const QDate to = dateOption(context, QStringLiteral("to"), today);
    if (!from.isValid())
        return usageError(context, QStringLiteral("--from needs a date dd/mm/yyyy"));
    if (!to.isValid())
        return usageError(context, QStringLiteral("--to needs a date dd/mm/yyyy"));
    ArchiveOpening::setReadOnlyScans(true);
    CourierDay::Summary summary;
    try {
        // A range given backwards is meant the other way round, as in the window.
        summary = CourierDay::compute(std::min(from, to), std::max(from, to));
    } catch (const ArchiveError& error) {
        context.err << "velorama-cli: " << (error.detail().isEmpty() ? ArchiveError::message() : error.detail())
                    << '\n';
        return ExitUsage;
    }
    for (const CourierDay::Courier& courier : std::as_const(summary.couriers)) {
        using CourierDay::Count;
        const QStringList row{DisplayText::escaped(courier.label), QString::number(courier.count(Count::Taken)),
                              QString::number(courier.count(Count::Delivered)),
                              QString::number(courier.count(Count::UnderWay)), Money::plain(courier.cash())};
        context.out << row.join(QLatin1Char('\t')) << '\n';
    }
    return ExitOk;
}

QList<QCommandLineOption> couriersDayOptions()
{
    return {QCommandLineOption(QStringLiteral("from"), QStringLiteral("first order date, dd/mm/yyyy (today when not given)"),
                               QStringLiteral("TEXT")),
            QCommandLineOption(QStringLiteral("to"), QStringLiteral("last order date, dd/mm/yyyy (today when not given)"),
                               QStringLiteral("TEXT"))};
}

} // namespace

VELORAMA_COMMAND_INFO({.name = "couriers-day",
                       .usage = "couriers-day [--from dd/mm/yyyy] [--to dd/mm/yyyy]   deliveries taken, delivered, under way and cash per courier",
                       .run = runCouriersDay,
                       .options = couriersDayOptions});
