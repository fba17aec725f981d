// velorama-cli find: the lines the find window lists for the same filters.
#include "cli/Command.h"
#include "archive/TArchivio.h"
#include "platform/DisplayText.h"
#include "search/Search.h"

namespace {

void printLines(CliContext& context, const ResultList& lines)
{
    for (qsizetype i = 0; i < lines.size(); ++i)
        context.out << DisplayText::escaped(lines.line(i)) << '\n';
}

int runFind(CliContext& context)
{
    if (context.args.isEmpty())
        return usageError(context, QStringLiteral("find needs an archive"));
    ArchiveKind archive;
    if (!Archives::fromName(context.args[0], &archive))
        return usageError(context, QStringLiteral("unknown archive: ") + context.args[0]);
    const FindSetup& setup = FindSetup::of(archive);

    Search::FilterTexts texts;
    std::array<bool, 10> given{};
    for (qsizetype i = 1; i < context.args.size(); i += 2) {
        const QString& option = context.args[i];
        if (!option.startsWith(QLatin1String("--")))
            return usageError(context, QStringLiteral("unexpected argument: ") + option);
        const FindField* field = setup.fieldNamed(QStringView(option).mid(2));
        if (!field) {
            QStringList names;
            for (const FindField& f : setup.fields)
                names.append(setup.recordFieldName(f));
            return usageError(context, QStringLiteral("the %1 find window has no filter %2 (filters: %3)")
                                           .arg(context.args[0], option, names.join(QLatin1Char(' '))));
        }
        if (i + 1 >= context.args.size())
            return usageError(context, option + QStringLiteral(" needs a text"));
        const size_t index = size_t(field - setup.fields.data());
        if (given[index])
            return usageError(context, option + QStringLiteral(" given twice"));
        given[index] = true;
        texts[index] = context.args[i + 1];
    }
    ArchiveOpening::setReadOnlyScans(true);
    printLines(context, Search::find(setup, Search::filterFor(setup, texts)));
    return ExitOk;
}

} // namespace

VELORAMA_COMMAND("find", "find ARCHIVE [--FIELD TEXT ...]", runFind);

