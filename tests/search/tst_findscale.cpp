// Find and summary passes shared out among threads, a window of the archive
// at a time: the same lines, positions and order as one pass, and the sorted
// lists in the order of the line comparison, equal lines in archive order.
#include "search/Search.h"
#include "support/Doubles.h"
#include "support/SearchFixtures.h"

#include <QtTest>
#include <algorithm>
#include <numeric>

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
    Search::scanSharing = {1 << 30, 1 << 30}; // one thread, one window
    const Listed whole = listed(run(what));
    QCOMPARE(whole.lines.size(), lines);
    // Split in parts (as many as there are cores) with windows of a few records.
    for (const Search::ScanSharing sharing : {Search::ScanSharing{10, 3}, Search::ScanSharing{1, 1}, Search::ScanSharing{60, 1000}}) {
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

QTEST_MAIN(TestFindScale)
#include "tst_findscale.moc"
