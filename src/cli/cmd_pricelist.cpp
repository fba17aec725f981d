// velorama-cli price-list [--all] [--import FILE]: the shop's products, one a
// line (name, category, price, separated by tabs), or a CSV list loaded into
// Listino.pro.
#include "cli/Command.h"

#include "archive/Money.h"
#include "archive/RecordLayout.h"
#include "archive/TArchivio.h"
#include "deliveries/PriceList.h"
#include "platform/DisplayText.h"

#include <QFile>
#include <QFileInfo>

namespace {

// A shop's list is a few hundred lines; anything this large is not one.
constexpr qint64 kMaxImportBytes = 16 << 20;

// Prints the error's detail, or the general archive message when it has none, and returns
// ExitUsage.
int archiveFailure(CliContext& context, const ArchiveError& error)
{
    context.err << "velorama-cli: " << (error.detail().isEmpty() ? ArchiveError::message() : error.detail()) << '\n';
    return ExitUsage;
}

// The path must name a regular file that opens. The size limit is checked next, before any byte is
// read, and both refusals name the file.
int importFile(CliContext& context, const QString& path)
{
    QFile file(path);
    const QFileInfo info(path);
    if (!info.isFile() || !file.open(QIODevice::ReadOnly)) {
        context.err << "velorama-cli: cannot read " << info.absoluteFilePath() << '\n';
        return ExitUsage;
    }
    // The limit is 16 << 20, which is 16777216 bytes; a file of exactly that size is still read.
    if (file.size() > kMaxImportBytes) {
        context.err << "velorama-cli: " << info.fileName() << " is too large for a price list; nothing imported\n";
        return ExitUsage;
    }
    const QByteArray bytes = file.readAll();
    PriceList::Imported imported;
    try {
        // Only the ArchiveError from importCsv is caught here; a parse failure comes back in
        // imported.parsed instead.
        imported = PriceList::importCsv(bytes);
    } catch (const ArchiveError& error) {
        return archiveFailure(context, error);
    }
    if (!imported.parsed.ok()) {
        // The message names the file and the line that parsed.errorLine reports.
        context.err << "velorama-cli: " << info.fileName() << ", line " << imported.parsed.errorLine << ": "
                    << imported.parsed.error << " Nothing imported.\n";
        return ExitUsage;
    }
    // The total adds both counts: 3 new and 2 updated print 5 products imported (3 new, 2
    // updated).
    context.out << imported.added + imported.updated << " products imported (" << imported.added << " new, "
                << imported.updated << " updated)\n";
    return ExitOk;
}

// --import and --all exclude each other, and only the listing path sets read-only scans before
// reading.
int runPriceList(CliContext& context)
{
    if (!context.args.isEmpty())
        return usageError(context, QStringLiteral("price-list takes no arguments"));
    const bool all = context.options.isSet(QStringLiteral("all"));
    if (context.options.isSet(QStringLiteral("import"))) {
        if (all)
            return usageError(context, QStringLiteral("--all lists; it does not go with --import"));
        return importFile(context, context.options.value(QStringLiteral("import")));
    }
    ArchiveOpening::setReadOnlyScans(true);
    QList<PriceList::Product> products;
    try {
        // --all lists every product; without it, only the ones on sale are listed.
        products = all ? PriceList::read() : PriceList::onSale();
    } catch (const ArchiveError& error) {
        return archiveFailure(context, error);
    }
    // Each product is one tab-separated line: the escaped name and category, then Money::plain of
    // its cents.
    for (const PriceList::Product& p : std::as_const(products)) {
        context.out << DisplayText::escaped(p.name) << '\t' << DisplayText::escaped(p.category) << '\t'
                    << Money::plain(p.cents);
        // The fourth column appears only with --all.
        if (all)
            context.out << '\t' << YesNo::of(p.onSale);
        context.out << '\n';
    }
    return ExitOk;
}

QList<QCommandLineOption> priceListOptions()
{
    return {QCommandLineOption(QStringLiteral("all"),
                               QStringLiteral("also the products not on sale, with a fourth column S\u00ec or No")),
            QCommandLineOption(QStringLiteral("import"),
                               QStringLiteral("load a CSV list, name;category;price a line (UTF-8 or Windows-1252)"),
                               QStringLiteral("FILE"))};
}

} // namespace

VELORAMA_COMMAND_INFO({.name = "price-list",
                       .usage = "price-list [--all] [--import FILE.csv]   the products on sale, or a CSV list loaded",
                       .run = runPriceList,
                       .options = priceListOptions});
