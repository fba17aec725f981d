// velorama-cli find: the lines the find window lists for the same filters.
#include "cli/Command.h"
#include "archive/TArchivio.h"
#include "platform/DisplayText.h"
#include "search/Search.h"

namespace {

// Every record field of the three archives can be named as a filter; the
// archive's own find window says which of them it compares.
const QStringList& recordFieldNames()
{
    // The list is built once, on the first call. A name shared by several layouts is kept once, in
    // the order first met across deliveries, couriers and customers.
    static const QStringList names = [] {
        QStringList all;
        for (ArchiveKind kind : {ArchiveKind::Deliveries, ArchiveKind::Couriers, ArchiveKind::Customers}) {
            const RecordLayout& layout = Archives::layout(kind);
            for (int field = 0; field < layout.fieldCount(); ++field)
                if (!all.contains(layout.name(field)))
                    all.append(layout.name(field));
        }
        return all;
    }();
    return names;
}

QList<QCommandLineOption> findOptions()
{
    QList<QCommandLineOption> options;
    // Each field name becomes an option taking TEXT, hidden from --help. The parser therefore
    // accepts a filter for any archive, and runFind decides which ones the chosen archive
    // compares.
    for (const QString& name : recordFieldNames()) {
        QCommandLineOption option(name, QStringLiteral("the text the find field of ") + name + QStringLiteral(" holds"),
                                  QStringLiteral("TEXT"));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        options.append(option);
    }
    return options;
}

void printLines(CliContext& context, const ResultList& lines)
{
    for (qsizetype i = 0; i < lines.size(); ++i)
        context.out << DisplayText::escaped(lines.line(i)) << '\n';
}

// Usage errors come before any archive is scanned: first the archive name, then a stray second
// argument, then each filter option.
int runFind(CliContext& context)
{
    if (context.args.isEmpty())
        return usageError(context, QStringLiteral("find needs an archive"));
    ArchiveKind archive;
    if (!Archives::fromName(context.args[0], &archive))
        return usageError(context, QStringLiteral("unknown archive: ") + context.args[0]);
    const FindSetup& setup = FindSetup::of(archive);

    if (context.args.size() > 1)
        return usageError(context, QStringLiteral("unexpected argument: ") + context.args[1]);

    Search::FilterTexts texts;
    // One flag per find field, indexed like setup.fields and texts.
    std::array<bool, 10> given{};
    // QCommandLineParser lists an option's name once for each time it was given, which is what
    // lets the duplicate check below catch --name a --name b.
    for (const QString& name : context.options.optionNames()) {
        if (!recordFieldNames().contains(name))
            continue; // an option every command takes
        const QString option = QStringLiteral("--") + name;
        const FindField* field = setup.fieldNamed(name);
        // A field of another archive that this find window does not compare is refused, with the
        // list of the filters this window has.
        if (!field) {
            QStringList names;
            for (const FindField& f : setup.fields)
                names.append(setup.recordFieldName(f));
            return usageError(context, QStringLiteral("the %1 find window has no filter %2 (filters: %3)")
                                           .arg(context.args[0], option, names.join(QLatin1Char(' '))));
        }
        // The field's offset in setup.fields: the third entry gives index 2.
        const size_t index = size_t(field - setup.fields.data());
        if (given[index])
            return usageError(context, option + QStringLiteral(" given twice"));
        given[index] = true;
        // Only the single value given is kept, since a second occurrence is refused before
        // reaching here.
        texts[index] = context.options.values(name).constFirst();
    }
    ArchiveOpening::setReadOnlyScans(true);
    // Fields left out keep what FilterTexts holds by default. An empty result prints nothing and
    // still returns ExitOk.
    printLines(context, Search::find(setup, Search::filterFor(setup, texts)));
    return ExitOk;
}

} // namespace

VELORAMA_COMMAND_INFO({.name = "find",
                       .usage = "find ARCHIVE [--FIELD TEXT ...]",
                       .run = runFind,
                       .options = findOptions});

