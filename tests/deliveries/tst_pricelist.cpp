// The price list's writes, its checks, the CSV import, velorama-cli price-list
// and two workstations keeping the list at once.
#include "archive/Money.h"
#include "archive/TArchivio.h"
#include "archive/Windows1252.h"
#include "deliveries/PriceList.h"
#include "platform/ProgramFolder.h"
#include "support/Doubles.h"

#include <QFile>
#include <QProcess>
#include <QtTest>

#include <cerrno>

namespace {

// Builds a product with onSale true unless told otherwise; its position comes from add(), which
// returns it in Saved.
PriceList::Product product(const QString& name, const QString& category, qint64 cents, bool onSale = true)
{
    PriceList::Product p;
    p.name = name;
    p.category = category;
    p.cents = cents;
    p.onSale = onSale;
    return p;
}

// Stops the whole run with qFatal on any outcome other than Written, so the callers can rely on
// the returned position, which starts at 1.
qint64 added(const PriceList::Product& p)
{
    const PriceList::Saved saved = PriceList::add(p);
    if (saved.outcome != PriceList::Saved::Written)
        qFatal("not added: %s", qPrintable(p.name));
    return saved.position;
}

// "name|category|price|onSale" for every product not deleted, in file order.
QStringList listed()
{
    QStringList out;
    // Money::text and YesNo::of render the cents and the flag as the expectations below show them,
    // e.g. 550 as "5,50" and true as "Sì".
    for (const PriceList::Product& p : PriceList::read())
        out.append(QStringLiteral("%1|%2|%3|%4").arg(p.name, p.category, Money::text(p.cents), YesNo::of(p.onSale)));
    return out;
}

// Reads Listino.pro straight from the test world, bypassing PriceList, so tests can compare the
// raw bytes before and after an operation; a missing file reads as empty.
QByteArray fileBytes(const TestWorld& world)
{
    QFile file(world.file(QStringLiteral("Listino.pro")));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Integer division by the fixed record size; deleted products still count, since a removal keeps
// its record in place.
qint64 recordCount(const TestWorld& world)
{
    return fileBytes(world).size() / TSchedaProdotto::Layout().size();
}

// Linear search over entries(); returns a default Entry when no name matches. Entry carries the
// record's bytes as read, which change() and remove() take to notice a save made since.
PriceList::Entry entryNamed(const QString& name)
{
    for (const PriceList::Entry& e : PriceList::entries())
        if (e.product.name == name)
            return e;
    return {};
}

struct Cli {
    int exit = -1;
    QString out;
    QString err;
};

// Runs VELORAMA_CLI with --folder set to the test world; stdin is closed at once so a command that
// reads it can't wait on it, and the wait is capped at 60 seconds.
Cli cli(const TestWorld& world, const QStringList& arguments)
{
    QProcess process;
    process.start(QStringLiteral(VELORAMA_CLI), QStringList{QStringLiteral("--folder"), world.folder()} + arguments);
    process.closeWriteChannel();
    process.waitForFinished(60000);
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

// Installed through ArchiveIo::setPwrite, it makes every archive write fail with ENOSPC, as on a
// full disk.
ssize_t failingPwrite(int, const void*, size_t, off_t)
{
    errno = ENOSPC;
    return -1;
}

// The helper program is looked for next to the test binary; the workstation tests run it as
// separate processes sharing the same folder.
QString helper()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/helper_pricelist");
}

} // namespace

class TestPriceList : public QObject {
    Q_OBJECT
private slots:
    // Checks that add() hands out positions 1, 2, 3 in order, that change and remove keep every
    // product's slot, and that a deleted name can be added again.
    void writesKeepPositions();
    void nameTakenOnAdd();
    void checks_data();
    void checks();
    void changedElsewhereIsAsked();
    void import_data();
    void import();
    void importUpdatesExisting();
    void importFailedWriteLeavesFile();
    void cliListsAndImports();
    void workstationsAddAtOnce();
    void workstationChangeIsNotOverwritten();
};

void TestPriceList::writesKeepPositions()
{
    TestWorld world;
    const qint64 pizza = added(product(QStringLiteral("Pizza margherita"), QStringLiteral("Pizze"), 550));
    const qint64 beer = added(product(QStringLiteral("Birra 33 cl"), QStringLiteral("Bevande"), 300));
    const qint64 cake = added(product(QStringLiteral("Tiramisù"), QStringLiteral("Dolci"), 400, false));
    QCOMPARE((QList<qint64>{pizza, beer, cake}), (QList<qint64>{1, 2, 3}));
    QCOMPARE(listed(), (QStringList{QStringLiteral("Pizza margherita|Pizze|5,50|Sì"),
                                    QStringLiteral("Birra 33 cl|Bevande|3,00|Sì"),
                                    QStringLiteral("Tiramisù|Dolci|4,00|No")}));
    // onSale() keeps only products with onSale true: the tiramisù was added off sale, so 2 of 3.
    QCOMPARE(PriceList::onSale().size(), 2); // what the card's picker offers

    PriceList::Entry entry = entryNamed(QStringLiteral("Birra 33 cl"));
    PriceList::Product changed = entry.product;
    changed.cents = 350;
    // The stored name comes back as "Birra 33 cl media": outer blanks are trimmed and inner runs
    // of blanks become one space.
    changed.name = QStringLiteral("  Birra   33 cl media ");
    QCOMPARE(PriceList::change(beer, entry.bytes, changed).outcome, PriceList::Saved::Written);

    entry = entryNamed(QStringLiteral("Pizza margherita"));
    // entry.bytes must match the record as it is on disk; bytes read just now let the removal go
    // through.
    QCOMPARE(PriceList::remove(pizza, entry.bytes).outcome, PriceList::Saved::Written);
    // The slot stays, marked; positions of the others never move.
    QCOMPARE(recordCount(world), 3);
    TSchedaProdotto record;
    // The first record-sized chunk is position 1, the deleted pizza: its name stays and only
    // Eliminato is set.
    record.setBytes(fileBytes(world).left(TSchedaProdotto::Layout().size()));
    QCOMPARE(record.text(TSchedaProdotto::Eliminato), YesNo::yes());
    QCOMPARE(record.text(TSchedaProdotto::Prodotto), QStringLiteral("Pizza margherita"));
    QCOMPARE(listed(), (QStringList{QStringLiteral("Birra 33 cl media|Bevande|3,50|Sì"),
                                    QStringLiteral("Tiramisù|Dolci|4,00|No")}));
    QCOMPARE(entryNamed(QStringLiteral("Tiramisù")).product.position, 3);

    // A deleted product's name is free again.
    QCOMPARE(added(product(QStringLiteral("pizza MARGHERITA"), QStringLiteral("Pizze"), 600)), 4);
}

// Names are compared without regard to case or extra blanks: " pizza   Margherita " collides with
// "Pizza margherita", and nothing is written.
void TestPriceList::nameTakenOnAdd()
{
    TestWorld world;
    added(product(QStringLiteral("Pizza margherita"), QStringLiteral("Pizze"), 550));
    added(product(QStringLiteral("Birra"), QStringLiteral("Bevande"), 300));
    const QByteArray before = fileBytes(world);
    const PriceList::Saved saved = PriceList::add(product(QStringLiteral(" pizza   Margherita "), QString(), 700));
    QCOMPARE(saved.outcome, PriceList::Saved::NameTaken);
    QCOMPARE(fileBytes(world), before);
    // Changing a product into another's name is refused just the same.
    const PriceList::Entry beer = entryNamed(QStringLiteral("Birra"));
    PriceList::Product renamed = beer.product;
    renamed.name = QStringLiteral("PIZZA MARGHERITA");
    QCOMPARE(PriceList::change(beer.product.position, beer.bytes, renamed).outcome, PriceList::Saved::NameTaken);
    QCOMPARE(fileBytes(world), before);
}

// Each row gives a name and a price text; problem is a prefix of the expected message, and cents
// is what priceProblem stores through its pointer when both are fine.
void TestPriceList::checks_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("price");
    QTest::addColumn<QString>("problem"); // the start of the message, empty when fine
    QTest::addColumn<qint64>("cents");
    // Fifty characters is the longest accepted name; the "name too long" row adds one more to make
    // 51.
    const QString fifty(50, QLatin1Char('p'));
    QTest::newRow("fine") << "Pizza margherita" << "5,50" << "" << qint64(550);
    QTest::newRow("fifty characters") << fifty << "5" << "" << qint64(500);
    QTest::newRow("euro sign, dot") << "Birra" << QString::fromUtf8("€ 3.5") << "" << qint64(350);
    // "1.234,50" gives 123450 cents, with the dot as a thousands separator before a decimal comma,
    // while "€ 3.5" above shows a lone dot taken as the decimal point.
    QTest::newRow("thousands") << "Torta nuziale" << "1.234,50" << "" << qint64(123450);
    QTest::newRow("name empty") << "   " << "5" << QString::fromUtf8("Il nome del prodotto è obbligatorio") << qint64(0);
    QTest::newRow("name too long") << fifty + QLatin1Char('p') << "5"
                                   << QString::fromUtf8("Il nome del prodotto può avere al massimo 50 caratteri (ne ha 51)")
                                   << qint64(0);
    QTest::newRow("comma") << "Pizza, birra" << "5" << QString::fromUtf8("Il nome del prodotto non può contenere virgole")
                           << qint64(0);
    QTest::newRow("price empty") << "Pizza" << " " << QString::fromUtf8("Il prezzo del prodotto è obbligatorio")
                                 << qint64(0);
    QTest::newRow("price unreadable") << "Pizza" << "cinque"
                                      << QString::fromUtf8("Il prezzo \"cinque\" non è un importo valido") << qint64(0);
    QTest::newRow("price negative") << "Pizza" << "-5" << QString::fromUtf8("Il prezzo \"-5\" non è un importo valido")
                                    << qint64(0);
    // Amounts may have at most two decimals, so "5,555" is refused, not rounded.
    QTest::newRow("three decimals") << "Pizza" << "5,555"
                                    << QString::fromUtf8("Il prezzo \"5,555\" non è un importo valido") << qint64(0);
}

// The name check comes first; the price is parsed only when the name is fine, so read stays 0 in
// rows with a name problem.
void TestPriceList::checks()
{
    QFETCH(QString, name);
    QFETCH(QString, price);
    QFETCH(QString, problem);
    QFETCH(qint64, cents);
    qint64 read = 0;
    const QString found = !PriceList::nameProblem(name).isEmpty() ? PriceList::nameProblem(name)
                                                                  : PriceList::priceProblem(price, &read);
    if (problem.isEmpty()) {
        QCOMPARE(found, QString());
        QCOMPARE(read, cents);
    } else {
        QVERIFY2(found.startsWith(problem), qPrintable(found));
    }
}

// The order of steps matters: read the product, save a price change under those bytes as another
// save would, then try a category change still holding the bytes read before it.
void TestPriceList::changedElsewhereIsAsked()
{
    TestWorld world;
    const qint64 position = added(product(QStringLiteral("Calzone"), QStringLiteral("Pizze"), 700));
    const PriceList::Entry mine = entryNamed(QStringLiteral("Calzone"));
    // Another save lands after this one read the product.
    PriceList::Product theirs = mine.product;
    theirs.cents = 750;
    QCOMPARE(PriceList::change(position, mine.bytes, theirs).outcome, PriceList::Saved::Written);

    PriceList::Product ours = mine.product;
    ours.category = QStringLiteral("Specialità");
    QList<qint64> askedAbout;
    // answer(yes) builds the question: it receives the record as it is on disk, notes that
    // version's cents, and returns yes to write over it or no to give up.
    auto answer = [&](bool yes) {
        return [&askedAbout, yes](const QByteArray& onDisk) {
            TSchedaProdotto record;
            record.setBytes(onDisk);
            askedAbout.append(PriceList::fromRecord(record, 1).cents);
            return yes;
        };
    };
    // Declined: the outcome is ChangedMeanwhile and the file keeps the other save's 7,50.
    PriceList::Saved saved = PriceList::change(position, mine.bytes, ours, answer(false));
    QCOMPARE(saved.outcome, PriceList::Saved::ChangedMeanwhile);
    QCOMPARE(askedAbout, QList<qint64>{750}); // the question is about their version
    QCOMPARE(listed(), QStringList{QStringLiteral("Calzone|Pizze|7,50|Sì")});
    // Accepted: our whole product is written over theirs, so the price goes back to 7,00 from the
    // bytes read earlier while the category changes.
    saved = PriceList::change(position, mine.bytes, ours, answer(true));
    QCOMPARE(saved.outcome, PriceList::Saved::Written);
    QCOMPARE(listed(), QStringList{QString::fromUtf8("Calzone|Specialità|7,00|Sì")});
    // Without a question a changed product is only reported.
    QCOMPARE(PriceList::remove(position, mine.bytes).outcome, PriceList::Saved::ChangedMeanwhile);
    QCOMPARE(PriceList::read().size(), 1);
}

void TestPriceList::import_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("errorLine");
    QTest::addColumn<QString>("error"); // part of the message
    QTest::addColumn<QStringList>("expected");

    // The expected list for both encodings; "3" and "4", with or without a euro sign, come out as
    // 3,00 and 4,00.
    const QStringList three{QStringLiteral("Pizza margherita|Pizze|5,50|Sì"), QStringLiteral("Birra 33 cl|Bevande|3,00|Sì"),
                            QString::fromUtf8("Tiramisù|Dolci|4,00|Sì")};
    // The BOM and the header line are skipped; blank and whitespace-only lines add nothing but
    // still count for error line numbers, as the "name twice" row shows.
    QTest::newRow("utf-8, BOM, header, CRLF, blank lines")
        << QByteArray("\xEF\xBB\xBFNome;Categoria;Prezzo\r\nPizza margherita;Pizze;5,50\r\n\r\n"
                      "Birra 33 cl;Bevande;3\r\n  \r\nTiramis\xC3\xB9;Dolci;\xE2\x82\xAC 4,00\r\n")
        << 0 << QString() << three;
    // The same products as Windows-1252 bytes, LF endings, dot decimals and no header must give
    // the same list.
    QTest::newRow("windows-1252, LF, no header")
        << QByteArray("Pizza margherita;Pizze;5.50\nBirra 33 cl;Bevande;3,00\nTiramis\xF9;Dolci;4\n") << 0 << QString()
        << three;
    // A field in double quotes may hold the separator, and a doubled quote inside it stands for
    // one quote.
    QTest::newRow("quoted fields") << QByteArray("\"Pizza \"\"Diavola\"\"\";\"Pizze; rosse\";6,50\n") << 0 << QString()
                                   << QStringList{QStringLiteral("Pizza \"Diavola\"|Pizze; rosse|6,50|Sì")};
    // Only blank lines: no error and nothing added.
    QTest::newRow("empty file") << QByteArray("\r\n\r\n") << 0 << QString() << QStringList();

    // Two valid lines come before each faulty one, so errorLine 3 shows the import stops at the
    // first bad line and loads none of the good ones.
    const QByteArray good("Pizza margherita;Pizze;5,50\r\nBirra;Bevande;3,00\r\n");
    QTest::newRow("two fields") << good + "Tiramisu;4,00\r\n" << 3 << QStringLiteral("servono tre campi")
                                << QStringList();
    QTest::newRow("four fields") << good + "Tiramisu;Dolci;4;x\r\n" << 3 << QStringLiteral("(ce ne sono 4)")
                                 << QStringList();
    QTest::newRow("name empty") << good + " ;Dolci;4\r\n" << 3 << QString::fromUtf8("è obbligatorio") << QStringList();
    // Here the faulty line comes first, so errorLine is 1.
    QTest::newRow("comma in name") << "Pizza, birra;Menu;9\n" + good << 1 << QStringLiteral("virgole") << QStringList();
    QTest::newRow("name too long") << good + QByteArray(51, 'x') + ";Dolci;4\n" << 3 << QStringLiteral("50 caratteri")
                                   << QStringList();
    QTest::newRow("price unreadable") << good + "Tiramisu;Dolci;quattro\n" << 3
                                      << QStringLiteral("\"quattro\" non") << QStringList();
    QTest::newRow("price empty") << good + "Tiramisu;Dolci;\n" << 3 << QStringLiteral("prezzo del prodotto")
                                 << QStringList();
    QTest::newRow("name twice, other case, blank lines counted")
        << good + "\r\n BIRRA ;Bibite;3,50\r\n" << 4 << QString::fromUtf8("compare già alla riga 2") << QStringList();
    QTest::newRow("quote left open") << good + "\"Tiramisu;Dolci;4\n" << 3 << QStringLiteral("virgolette")
                                     << QStringList();
    // A header is recognised only on the first line; later, "Prezzo" is read as a price and
    // refused.
    QTest::newRow("header only first") << good + "Nome;Categoria;Prezzo\n" << 3 << QStringLiteral("\"Prezzo\" non")
                                       << QStringList();
}

// On any error the file is not even created and added + updated is 0; otherwise every expected
// product counts as added, because each world starts empty.
void TestPriceList::import()
{
    QFETCH(QByteArray, file);
    QFETCH(int, errorLine);
    QFETCH(QString, error);
    QFETCH(QStringList, expected);
    TestWorld world;
    const PriceList::Imported imported = PriceList::importCsv(file);
    QCOMPARE(imported.parsed.errorLine, errorLine);
    QVERIFY2(imported.parsed.error.contains(error), qPrintable(imported.parsed.error));
    QCOMPARE(listed(), expected);
    if (errorLine) {
        QVERIFY(!QFile::exists(world.file(QStringLiteral("Listino.pro")))); // nothing loaded, nothing created
        QCOMPARE(imported.added + imported.updated, 0);
    } else {
        QCOMPARE(imported.added, expected.size());
    }
}

void TestPriceList::importUpdatesExisting()
{
    TestWorld world;
    added(product(QStringLiteral("Pizza margherita"), QStringLiteral("Pizze"), 500));
    added(product(QStringLiteral("Birra 33 cl"), QStringLiteral("Bevande"), 300, false));
    // Removing position 1 marks its slot; the import below must not match that deleted record.
    const PriceList::Entry gone = entryNamed(QStringLiteral("Pizza margherita"));
    QCOMPARE(PriceList::remove(1, gone.bytes).outcome, PriceList::Saved::Written);
    added(product(QStringLiteral("Calzone"), QStringLiteral("Pizze"), 700));

    // Names match existing products without regard to case, and the stored name keeps its spelling
    // "Birra 33 cl".
    const PriceList::Imported imported = PriceList::importCsv(
        "birra 33 CL;Bibite;3,50\nPizza margherita;Pizze;5,50\nCalzone;Pizze;7,00\nAcqua;Bibite;1\n");
    QVERIFY(imported.parsed.ok());
    // The beer is updated in place, off sale as it was; the deleted pizza
    // comes back as a new product; the unchanged calzone is not rewritten.
    QCOMPARE(imported.updated, 1);
    QCOMPARE(imported.added, 2);
    QCOMPARE(listed(), (QStringList{QStringLiteral("Birra 33 cl|Bibite|3,50|No"), QStringLiteral("Calzone|Pizze|7,00|Sì"),
                                    QStringLiteral("Pizza margherita|Pizze|5,50|Sì"),
                                    QStringLiteral("Acqua|Bibite|1,00|Sì")}));
    QCOMPARE(entryNamed(QStringLiteral("Birra 33 cl")).product.position, 2);
    // Five records: three added by hand plus the pizza and the water appended by the import; the
    // deleted slot is kept.
    QCOMPARE(recordCount(world), 5);
}

void TestPriceList::importFailedWriteLeavesFile()
{
    TestWorld world;
    added(product(QStringLiteral("Birra"), QStringLiteral("Bevande"), 300));
    const QByteArray before = fileBytes(world);
    // The previous writer is put back before any QVERIFY, so a failed assertion can't leave the
    // failing pwrite in place.
    const ArchiveIo::Pwrite previous = ArchiveIo::setPwrite(failingPwrite);
    bool thrown = false;
    try {
        PriceList::importCsv("Birra;Bevande;3,50\nAcqua;Bevande;1\nCola;Bevande;2\n");
    } catch (const ArchiveError&) {
        thrown = true;
    }
    ArchiveIo::setPwrite(previous);
    QVERIFY(thrown);
    // The update already written is put back with the additions.
    QCOMPARE(fileBytes(world), before);
}

void TestPriceList::cliListsAndImports()
{
    TestWorld world;
    // With no Listino.pro, price-list exits 0, prints nothing and creates no file.
    Cli run = cli(world, {QStringLiteral("price-list")});
    QCOMPARE(run.exit, 0);
    QCOMPARE(run.out, QString());
    QVERIFY(!QFile::exists(world.file(QStringLiteral("Listino.pro")))); // a read creates nothing

    const QString good = world.file(QStringLiteral("menu.csv"));
    QFile file(good);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // A lowercase header, a Windows-1252 byte and "1234,5", which is later listed as 1234,50 with
    // no thousands separator.
    file.write("prodotto;categoria;prezzo\r\nPizza margherita;Pizze;5,50\r\nTiramis\xF9;Dolci;4\r\nTorta;Dolci;1234,5\r\n");
    file.close();
    run = cli(world, {QStringLiteral("price-list"), QStringLiteral("--import"), good});
    QCOMPARE(run.exit, 0);
    QCOMPARE(run.out, QStringLiteral("3 products imported (3 new, 0 updated)\n"));

    const PriceList::Entry cake = entryNamed(QStringLiteral("Torta"));
    PriceList::Product offSale = cake.product;
    offSale.onSale = false;
    QCOMPARE(PriceList::change(cake.product.position, cake.bytes, offSale).outcome, PriceList::Saved::Written);
    // Plain price-list prints only products on sale, tab separated, without the on-sale column;
    // --all adds that column and includes Torta.
    run = cli(world, {QStringLiteral("price-list")});
    QCOMPARE(run.exit, 0);
    QCOMPARE(run.out, QString::fromUtf8("Pizza margherita\tPizze\t5,50\nTiramisù\tDolci\t4,00\n"));
    run = cli(world, {QStringLiteral("price-list"), QStringLiteral("--all")});
    QCOMPARE(run.out, QString::fromUtf8("Pizza margherita\tPizze\t5,50\tSì\nTiramisù\tDolci\t4,00\tSì\n"
                                        "Torta\tDolci\t1234,50\tNo\n"));

    const QString bad = world.file(QStringLiteral("bad.csv"));
    QFile badFile(bad);
    QVERIFY(badFile.open(QIODevice::WriteOnly));
    badFile.write("Acqua;Bibite;1\nCola;Bibite\nAranciata;Bibite;2\n");
    badFile.close();
    const QByteArray before = fileBytes(world);
    run = cli(world, {QStringLiteral("price-list"), QStringLiteral("--import"), bad});
    QCOMPARE(run.exit, 2);
    QCOMPARE(run.out, QString());
    QCOMPARE(run.err.count(QLatin1Char('\n')), 1);
    QVERIFY2(run.err.startsWith(QStringLiteral("velorama-cli: bad.csv, line 2: ")), qPrintable(run.err));
    QCOMPARE(fileBytes(world), before);

    // A missing input file also exits 2.
    run = cli(world, {QStringLiteral("price-list"), QStringLiteral("--import"), world.file(QStringLiteral("none.csv"))});
    QCOMPARE(run.exit, 2);
    // No output lands on the price list.
    run = cli(world, {QStringLiteral("export"), QStringLiteral("deliveries"), QStringLiteral("--output"),
                      world.file(QStringLiteral("Listino.pro"))});
    QCOMPARE(run.exit, 2);
    QCOMPARE(fileBytes(world), before);
}

// Two helper processes each add `each` products under their own prefix plus one shared name,
// Comune; each prints "ready" and waits for the go file, so their adds overlap.
void TestPriceList::workstationsAddAtOnce()
{
    TestWorld world;
    QVERIFY2(QFile::exists(helper()), qPrintable(helper()));
    const QString go = world.file(QStringLiteral("go"));
    const int each = 60;
    QProcess a, b;
    for (auto [process, prefix] : {std::pair{&a, QStringLiteral("Banco")}, std::pair{&b, QStringLiteral("Cassa")}}) {
        process->start(helper(), {QStringLiteral("add"), world.folder(), prefix, QString::number(each), go});
        QVERIFY(process->waitForReadyRead(30000));
        QCOMPARE(process->readLine().trimmed(), QByteArray("ready"));
    }
    // Creating the go file releases both helpers at once; the temporary QFile closes it
    // immediately.
    QFile(go).open(QIODevice::WriteOnly);
    for (QProcess* process : {&a, &b}) {
        QVERIFY(process->waitForFinished(60000));
        QCOMPARE(process->exitCode(), 0);
    }
    const QString said = QString::fromUtf8(a.readAllStandardOutput() + b.readAllStandardOutput());
    // Both workstations tried the same name at once: it is stored once.
    QCOMPARE(said.count(QStringLiteral(" Comune\n")), 2);
    // 60 products from each helper plus a single Comune make 121 writes; the second Comune is
    // reported as taken.
    QCOMPARE(said.count(QStringLiteral("written ")), 2 * each + 1);
    QCOMPARE(said.count(QStringLiteral("taken Comune")), 1);

    const QList<PriceList::Product> products = PriceList::read();
    QCOMPARE(products.size(), 2 * each + 1);
    // Record count equals product count, so the concurrent appends lost no record and stored none
    // twice.
    QCOMPARE(recordCount(world), 2 * each + 1);
    QSet<QString> names;
    for (const PriceList::Product& p : products)
        names.insert(p.name);
    // As many distinct names as products: no workstation overwrote a product of the other.
    QCOMPARE(names.size(), 2 * each + 1);
    for (int i = 1; i <= each; ++i) {
        QVERIFY(names.contains(QStringLiteral("Banco %1").arg(i)));
        QVERIFY(names.contains(QStringLiteral("Cassa %1").arg(i)));
    }
}

void TestPriceList::workstationChangeIsNotOverwritten()
{
    TestWorld world;
    added(product(QStringLiteral("Calzone"), QStringLiteral("Pizze"), 700));
    const PriceList::Entry mine = entryNamed(QStringLiteral("Calzone"));

    QProcess other;
    other.start(helper(), {QStringLiteral("change"), world.folder(), QStringLiteral("Calzone"), QStringLiteral("820")});
    QVERIFY(other.waitForFinished(30000));
    QCOMPARE(other.readAllStandardOutput(), QByteArray("written\n"));

    PriceList::Product ours = mine.product;
    ours.onSale = false;
    int asked = 0;
    // The question is asked exactly once; declining it keeps the other workstation's price of
    // 8,20.
    const PriceList::Saved saved = PriceList::change(mine.product.position, mine.bytes, ours, [&](const QByteArray&) {
        ++asked;
        return false;
    });
    QCOMPARE(asked, 1);
    QCOMPARE(saved.outcome, PriceList::Saved::ChangedMeanwhile);
    QCOMPARE(listed(), QStringList{QStringLiteral("Calzone|Pizze|8,20|Sì")});
}

QTEST_MAIN(TestPriceList)
#include "tst_pricelist.moc"
