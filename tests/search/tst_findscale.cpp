// Find and summary passes shared out among threads, a window of the archive
// at a time: the same lines, positions and order as one pass, and the sorted
// lists in the order of the line comparison, equal lines in archive order.
// The list's block storage joined and cut back as a plain list of lines would
// be, and a pass over a file shortened under it.
#include "archive/Records.h"
#include "platform/ProgramFolder.h"
#include "search/Search.h"
#include "support/Doubles.h"
#include "support/SearchFixtures.h"

#include <QtTest>
#include <algorithm>
#include <numeric>
#include <unistd.h>

using SearchFixtures::append;

namespace {
struct Listed {
    QStringList lines;
    QList<qint64> positions;
    bool operator==(const Listed&) const = default;
};

Listed listed(const ResultList& list)
{
    Listed out;
    for (qsizetype i = 0; i < list.size(); ++i) {
        out.lines.append(list.line(i));
        out.positions.append(list.position(i));
    }
    return out;
}

char* toString(const Listed& l)
{
    return qstrdup(qPrintable(QStringLiteral("%1 lines, first %2").arg(l.lines.size()).arg(l.lines.value(0))));
}

ResultList run(const QString& what)
{
    if (what == QLatin1String("pending") || what == QLatin1String("recontact")) {
        ResultList out;
        Search::summary(what == QLatin1String("pending") ? SummarySetup::pending() : SummarySetup::recontact(), out);
        return out;
    }
    const ArchiveKind archive = what.startsWith(QLatin1String("deliveries")) ? ArchiveKind::Deliveries
                                                                              : ArchiveKind::Customers;
    const FindSetup& setup = FindSetup::of(archive);
    Search::FilterTexts texts;
    if (what.endsWith(QLatin1String("filtered")))
        texts[size_t(setup.fieldNamed(archive == ArchiveKind::Deliveries ? u"Utente" : u"Cliente") - setup.fields.data())] =
            QStringLiteral("rossi");
    return Search::find(setup, Search::filterFor(setup, texts));
}
} // namespace

class TestFindScale : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup() { Search::scanSharing = {}; }
    void sharedPassAsOnePass_data();
    void sharedPassAsOnePass();
    void sortedOrder();
    void longListSortedInHalves();
    void blocksJoinedAndCut();
    void fileShortenedUnderThePass();

private:
    std::unique_ptr<TestWorld> m_world;
};

void TestFindScale::initTestCase()
{
    m_world = std::make_unique<TestWorld>();
    // Names that repeat, differ only in case or by an accent, so that the
    // sort meets equal lines and the folding of a-z only.
    const QStringList names{QStringLiteral("Rossi Mario"), QStringLiteral("rossi mario"), QStringLiteral("Bianchi Anna"),
                            QString::fromUtf8("Niccolò Verdi"), QStringLiteral("ROSSI MARIO"), QStringLiteral("Esposito"),
                            QString::fromUtf8("Èrcole Neri"), QStringLiteral("Rossini Gioacchino"),
                            QStringLiteral("abate"), QStringLiteral("Zeta")};
    for (int i = 0; i < 157; ++i) {
        const QString name = names[(i * 7) % names.size()];
        append(ArchiveKind::Deliveries, {{QStringLiteral("Data"), QStringLiteral("%1/03/2024").arg(1 + i % 28, 2, 10, QLatin1Char('0'))},
                                         {QStringLiteral("Utente"), name},
                                         {QStringLiteral("Luogo"), QStringLiteral("Via Roma %1").arg(i % 5)},
                                         {QStringLiteral("Terminato"), i % 3 ? QStringLiteral("No") : QString::fromUtf8("Sì")}});
        append(ArchiveKind::Customers, {{QStringLiteral("Cliente"), name},
                                        {QStringLiteral("Note"), i % 4 ? QStringLiteral("uguale") : QStringLiteral("diversa %1").arg(i)},
                                        {QStringLiteral("Questioni"), QStringLiteral("richiamare")},
                                        {QStringLiteral("Ricontatta"), i % 2 ? QString::fromUtf8("Sì") : QStringLiteral("No")}});
    }
}

void TestFindScale::cleanupTestCase()
{
    m_world.reset();
}

void TestFindScale::sharedPassAsOnePass_data()
{
    QTest::addColumn<QString>("what");
    QTest::addColumn<int>("lines");
    QTest::newRow("every delivery") << "deliveries" << 157;
    QTest::newRow("deliveries of one customer") << "deliveries filtered" << 64;
    QTest::newRow("every customer, sorted") << "customers" << 157;
    QTest::newRow("customers of one name, sorted") << "customers filtered" << 64;
    QTest::newRow("pending deliveries") << "pending" << 104;
    QTest::newRow("customers to recontact, sorted") << "recontact" << 78;
}

void TestFindScale::sharedPassAsOnePass()
{
    QFETCH(QString, what);
    QFETCH(int, lines);
    Search::scanSharing = {1 << 30, 1 << 30, 1 << 30}; // one thread, one window
    const Listed whole = listed(run(what));
    QCOMPARE(whole.lines.size(), lines);
    // Split in parts (as many as there are cores) with windows of a few records.
    for (const Search::ScanSharing sharing : {Search::ScanSharing{10, 3, 3}, Search::ScanSharing{1, 1, 1},
                                              Search::ScanSharing{60, 1000, 1000}, Search::ScanSharing{10, 3, 7}}) {
        Search::scanSharing = sharing;
        QCOMPARE(listed(run(what)), whole);
    }
}

void TestFindScale::sortedOrder()
{
    // Unsorted lines (every delivery), sorted here the plain way.
    Search::scanSharing = {10, 3};
    ResultList all = run(QStringLiteral("deliveries"));
    const Listed unsorted = listed(all);
    std::vector<qsizetype> order(size_t(all.size()));
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](qsizetype a, qsizetype b) { return ResultList::lessByText(all.bytes(a), all.bytes(b)); });
    Listed expected;
    for (qsizetype row : order) {
        expected.lines.append(unsorted.lines[row]);
        expected.positions.append(unsorted.positions[row]);
    }
    all.sortByText();
    QCOMPARE(listed(all), expected);
    // Equal lines are there, in archive order.
    QVERIFY(expected.lines.removeDuplicates() > 0);
}

void TestFindScale::longListSortedInHalves()
{
    // Long enough to be sorted in two halves and merged: lines that agree on
    // their first 32 bytes and more, differ only in case, or end early.
    ResultList list;
    const QByteArray name = "Rossi Mario                 Tel. ";
    for (int i = 0; i < 70000; ++i) {
        QByteArray line = (i % 3 ? name : name.toLower()) + QByteArray::number((i * 7919) % 1000);
        if (i % 11 == 0)
            line.truncate(i % 40);
        if (i % 13 == 0)
            line += "\xe8 coda"; // a character above z
        list.appendLine(line, i + 1);
    }
    std::vector<qsizetype> order(size_t(list.size()));
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](qsizetype a, qsizetype b) { return ResultList::lessByText(list.bytes(a), list.bytes(b)); });
    const Listed unsorted = listed(list);
    Listed expected;
    for (qsizetype row : order) {
        expected.lines.append(unsorted.lines[row]);
        expected.positions.append(unsorted.positions[row]);
    }
    list.sortByText();
    QCOMPARE(listed(list), expected);
}

void TestFindScale::blocksJoinedAndCut()
{
    // Lines of many lengths, enough to fill several blocks, against the same
    // lines in a plain list: appended, joined, cut back and appended again.
    QList<QByteArray> plain;
    QList<qint64> positions;
    auto lineFor = [](int i) {
        QByteArray line = QByteArray::number(i) + ' ' + QByteArray((i * 37) % 900, char('a' + i % 26));
        if (i % 101 == 0)
            line.clear();
        return line;
    };
    ResultList list;
    for (int i = 0; i < 2500; ++i) {
        list.appendLine(lineFor(i), i + 1);
        plain.append(lineFor(i));
        positions.append(i + 1);
    }
    ResultList second;
    for (int i = 2500; i < 6000; ++i) {
        second.appendLine(lineFor(i), i + 1);
        plain.append(lineFor(i));
        positions.append(i + 1);
    }
    list.appendList(second);
    const ResultList copy = list; // shares the blocks: later changes must not reach it
    // The first `rows` lines are the plain list's; the list holds `extra` more.
    auto check = [&](const ResultList& l, qsizetype rows, qsizetype extra = 0) {
        QCOMPARE(l.size(), rows + extra);
        qsizetype bytes = 0;
        for (qsizetype row = 0; row < rows; ++row) {
            QCOMPARE(l.bytes(row).toByteArray(), plain[row]);
            QCOMPARE(l.position(row), positions[row]);
            bytes += plain[row].size();
        }
        for (qsizetype row = rows; row < rows + extra; ++row)
            bytes += l.bytes(row).size();
        QCOMPARE(l.textSize(), bytes);
    };
    check(list, 6000);
    for (qsizetype cut : {qsizetype(5000), qsizetype(2500), qsizetype(1234), qsizetype(1), qsizetype(0)}) {
        list.truncate(cut);
        check(list, cut);
        // What follows the cut overwrites nothing that stays.
        list.appendLine("dopo il taglio", 99999);
        QCOMPARE(list.bytes(cut).toByteArray(), QByteArray("dopo il taglio"));
        QCOMPARE(list.position(cut), 99999);
        check(list, cut, 1);
        list.truncate(cut);
    }
    check(copy, 6000);
}

void TestFindScale::fileShortenedUnderThePass()
{
    // The archive loses its last records while a pass looks at them in place
    // (another workstation cutting back a failed write): the pass ends with
    // the records that are still there, where a memory map would have killed
    // the program.
    const RecordLayout& layout = Archives::layout(ArchiveKind::Deliveries);
    const QString path = ProgramFolder::file(layout.fileName());
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray saved = file.readAll();
    file.close();
    const qint64 records = saved.size() / layout.size();
    QCOMPARE(records, 157);

    struct Case {
        qint64 cutAt;  // the position of the record whose look cuts the file
        qint64 keep;   // how many records the file keeps
        qint64 window; // records mapped at a time
        qint64 found;  // records found: those still there, and those of windows looked at before the cut
    };
    // Cut within the window, at its first record to fewer records than the
    // windows before held, in the one window of the pass (pages past the
    // end go, the last page keeps a zeroed tail), one record short.
    for (const Case c : {Case{50, 45, 40, 45}, Case{41, 20, 40, 40}, Case{120, 100, 157, 100},
                         Case{157, 156, 157, 156}, Case{10, 1, 5, 5}}) {
        Search::scanSharing = {1 << 30, 1 << 30, c.window}; // one part: the cut falls where the case says
        qint64 visited = 0;
        bool cut = false, truncated = false;
        const std::vector<qint64> found = Search::positions(layout, [&](const char* record) {
            if (!cut && ++visited == c.cutAt) {
                cut = true;
                truncated = ::truncate(QFile::encodeName(path).constData(), off_t(c.keep * layout.size())) == 0;
            }
            // Every byte of the record is read, gone from the file or not.
            unsigned sum = 0;
            for (int i = 0; i < layout.size(); ++i)
                sum += uchar(static_cast<const volatile char*>(record)[i]);
            return sum != ~0u;
        });
        QVERIFY(truncated);
        std::vector<qint64> expected(size_t(c.found));
        std::iota(expected.begin(), expected.end(), 1);
        QVERIFY2(found == expected, qPrintable(QStringLiteral("cut at %1: %2 positions found, %3 expected")
                                                   .arg(c.cutAt).arg(found.size()).arg(c.found)));
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(file.write(saved), saved.size());
        file.close();
    }
}

QTEST_MAIN(TestFindScale)
#include "tst_findscale.moc"
