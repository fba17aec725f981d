// A customer's last orders: which deliveries are the customer's (name and
// mobile as the card holds them), the newest ten in order, the fields each
// line shows, with the pass whole and split among threads.
#include "archive/Records.h"
#include "archive/TArchivio.h"
#include "deliveries/LastOrders.h"
#include "search/Search.h"
#include "support/Doubles.h"
#include "support/SearchFixtures.h"

#include <QtTest>

namespace {
using F = TSchedaConsegna;

// "name|mobile|dd/mm/yyyy|hh|mm", one delivery each, appended in this order.
void addDeliveries(const QStringList& deliveries)
{
    // Each delivery line must split into at least five pieces at '|'. The records are handed over
    // in one batch, so their archive positions follow the list, counting from 1.
    QList<SearchFixtures::Fields> records;
    for (const QString& line : deliveries) {
        const QStringList v = line.split(QLatin1Char('|'));
        // Guasto is "prodotti N", where N is the record's own 1-based position; the third line
        // gets "prodotti 3". Terminato is no on every record.
        records.append({{F::Utente, v[0]}, {F::CelUte, v[1]}, {F::Data, v[2]}, {F::Ore, v[3]}, {F::Minuti, v[4]},
                        {F::Guasto, QStringLiteral("prodotti %1").arg(records.size() + 1)},
                        {F::Terminato, YesNo::no()}});
    }
    SearchFixtures::addRecords(ArchiveKind::Deliveries, records);
}

// Keeps the order that find returns, so comparing with an expected list checks both which orders
// were chosen and their sequence.
QList<qint64> positions(const QList<LastOrders::Order>& orders)
{
    QList<qint64> out;
    for (const LastOrders::Order& o : orders)
        out.append(o.position);
    return out;
}

// Twelve orders of one customer over twelve days, appended oldest first,
// with a stranger's order between each two.
QStringList twelveDays()
{
    QStringList list;
    for (int day = 1; day <= 12; ++day) {
        // The day is padded to two digits ("01"). Day d puts Mario Rossi at position 2d−1 and Anna
        // Verdi at 2d, so Mario holds 1, 3, …, 23.
        list.append(QStringLiteral("Mario Rossi|3471112222|%1/03/2024|20|15").arg(day, 2, 10, QLatin1Char('0')));
        list.append(QStringLiteral("Anna Verdi|3339998888|%1/03/2024|20|15").arg(day, 2, 10, QLatin1Char('0')));
    }
    return list;
}
} // namespace

class TestLastOrders : public QObject {
    Q_OBJECT
private slots:
    void selection_data();
    void selection();
    void orderShowsItsFields();
    void unreadableArchiveIsAnError();
};

void TestLastOrders::selection_data()
{
    QTest::addColumn<QStringList>("deliveries");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("mobile");
    QTest::addColumn<QList<qint64>>("expected");

    // Mario's twelve orders are at 1, 3, …, 23. The newest ten are days 12 down to 3, positions 23
    // down to 5. Days 1 and 2 (positions 1 and 3) drop out, and no even position, which is Anna's,
    // appears.
    QTest::newRow("more than ten: the newest ten, others' excluded")
        << twelveDays() << "Mario Rossi" << "3471112222"
        << QList<qint64>{23, 21, 19, 17, 15, 13, 11, 9, 7, 5};
    // Newest first: 1 (5 Mar 2024 09:00), 3 (08:59 the same day), 2 (4 Mar 23:59), 4 (1 Dec 2023),
    // 5 (5 Mar 2023). Comparing the dd/mm/yyyy text would put 5 before 4, so dates must be
    // compared by year, then month, then day.
    QTest::newRow("by date and time, not by position")
        << QStringList{"Mario Rossi|3471112222|05/03/2024|09|00", "Mario Rossi|3471112222|04/03/2024|23|59",
                       "Mario Rossi|3471112222|05/03/2024|08|59", "Mario Rossi|3471112222|01/12/2023|21|00",
                       "Mario Rossi|3471112222|05/03/2023|22|00"}
        << "Mario Rossi" << "3471112222" << QList<qint64>{1, 3, 2, 4, 5};
    // Positions 1, 2 and 4 share 5 Mar 20:15 and come out as 4, 2, 1, with the older 3 (4 Mar)
    // last: a tie goes to the record appended later.
    QTest::newRow("same minute: the later position first")
        << QStringList{"Mario Rossi|3471112222|05/03/2024|20|15", "Mario Rossi|3471112222|05/03/2024|20|15",
                       "Mario Rossi|3471112222|04/03/2024|20|15", "Mario Rossi|3471112222|05/03/2024|20|15"}
        << "Mario Rossi" << "3471112222" << QList<qint64>{4, 2, 1, 3};
    // Outer blanks of the card's name are dropped and case is ignored, so positions 1 and 2 match.
    // The inner double space of 3 and the longer name of 4 do not match: words are not re-spaced,
    // and the match is whole, not a prefix.
    QTest::newRow("name in blanks and other case")
        << QStringList{"Mario Rossi|3471112222|05/03/2024|20|15", "MARIO ROSSI|3471112222|06/03/2024|20|15",
                       "Mario  Rossi|3471112222|07/03/2024|20|15", "Mario Rossini|3471112222|08/03/2024|20|15"}
        << "  mario rossi " << "3471112222" << QList<qint64>{2, 1};
    // Case folding covers accented capitals (ò/Ò, è/È), but accents are not stripped, so "Nicolo
    // Enea" at 3 stays out. The empty mobile makes this a name-only search.
    QTest::newRow("accented capitals")
        << QStringList{QString::fromUtf8("Nicolò Ènea|3471112222|05/03/2024|20|15"),
                       QString::fromUtf8("NICOLÒ ÈNEA|3471112222|06/03/2024|20|15"),
                       "Nicolo Enea|3471112222|07/03/2024|20|15"}
        << QString::fromUtf8("nicolò ènea") << "" << QList<qint64>{2, 1};
    // Only the digits of the card's mobile count, so " 347 111-2222 " becomes 3471112222. Position
    // 2 has an extra trailing 0 and is rejected, so the digits must match whole.
    QTest::newRow("mobile compared as digits")
        << QStringList{"Mario Rossi|3471112222|05/03/2024|20|15", "Mario Rossi|34711122220|06/03/2024|20|15"}
        << "Mario Rossi" << " 347 111-2222 " << QList<qint64>{1};
    QTest::newRow("both on the card: both must match")
        << QStringList{"Mario Rossi|3471112222|05/03/2024|20|15", "Mario Rossi|3330000000|06/03/2024|20|15",
                       "Anna Verdi|3471112222|07/03/2024|20|15"}
        << "Mario Rossi" << "3471112222" << QList<qint64>{1};
    QTest::newRow("name only: every mobile")
        << QStringList{"Mario Rossi|3471112222|05/03/2024|20|15", "Mario Rossi|3330000000|06/03/2024|20|15",
                       "Anna Verdi|3471112222|07/03/2024|20|15"}
        << "Mario Rossi" << "" << QList<qint64>{2, 1};
    // A name made only of blanks counts as no name, so the mobile alone selects Anna's 7 Mar order
    // (3) and Mario's 5 Mar order (1).
    QTest::newRow("mobile only: every name")
        << QStringList{"Mario Rossi|3471112222|05/03/2024|20|15", "Mario Rossi|3330000000|06/03/2024|20|15",
                       "Anna Verdi|3471112222|07/03/2024|20|15"}
        << "   " << "3471112222" << QList<qint64>{3, 1};
    // With neither a name nor a mobile nothing is listed, even though the archive holds a matching
    // record.
    QTest::newRow("no customer on the card")
        << QStringList{"Mario Rossi|3471112222|05/03/2024|20|15"} << " " << "" << QList<qint64>{};
    QTest::newRow("nobody by that name") << twelveDays() << "Luca Bianchi" << "" << QList<qint64>{};
    // No record is added, so no archive file is written; the last check in selection relies on
    // this.
    QTest::newRow("empty archive") << QStringList{} << "Mario Rossi" << "3471112222" << QList<qint64>{};
    // Position 1 has an unpadded date and position 3 an hour of 25. Both sort after the valid 2020
    // order at 2, and between them the later position, 3, comes first, as for equal times.
    QTest::newRow("a damaged date sorts last")
        << QStringList{"Mario Rossi|3471112222|5/3/2024|20|15", "Mario Rossi|3471112222|01/01/2020|00|00",
                       "Mario Rossi|3471112222|05/03/2024|25|15"}
        << "Mario Rossi" << "" << QList<qint64>{2, 3, 1};
}

void TestLastOrders::selection()
{
    QFETCH(QStringList, deliveries);
    QFETCH(QString, name);
    QFETCH(QString, mobile);
    QFETCH(QList<qint64>, expected);
    TestWorld world;
    if (!deliveries.isEmpty())
        addDeliveries(deliveries);
    // Name and mobile are passed exactly as the row gives them, blanks included; find does the
    // trimming and the comparison.
    const LastOrders::Customer customer{name, mobile};
    QCOMPARE(positions(LastOrders::find(customer)), expected);

    // Split among threads in windows of two records, each part keeping its
    // own newest: the same ten once joined.
    const Search::ScanSharing saved = Search::scanSharing;
    // scanSharing is a global setting. It is saved here and restored before comparing, because a
    // failing QCOMPARE returns at once and would otherwise leave the small parts set for later
    // rows. With parts of three records, each part's own newest orders must join into the same
    // ten, in the same tie order, as the whole pass.
    Search::scanSharing = {.recordsPerPart = 3, .windowRecords = 2};
    const QList<qint64> split = positions(LastOrders::find(customer));
    Search::scanSharing = saved;
    QCOMPARE(split, expected);
    // After two calls to find, the archive file exists exactly when deliveries were added, so find
    // does not create it for the empty-archive row.
    QVERIFY(!QFile::exists(world.file(F::Layout().fileName())) == deliveries.isEmpty());
}

void TestLastOrders::orderShowsItsFields()
{
    TestWorld world;
    // Two records of one customer. The second has only name, date, time and Terminato, so the
    // newer order carries no mobile, products or place.
    SearchFixtures::addRecords(
        ArchiveKind::Deliveries,
        {{{F::Utente, QStringLiteral("Bar Centrale")}, {F::CelUte, QStringLiteral("3331234567")},
          {F::Data, QStringLiteral("05/03/2024")}, {F::Ore, QStringLiteral("20")}, {F::Minuti, QStringLiteral("05")},
          {F::Guasto, QStringLiteral("2 pizze margherita")}, {F::Luogo, QString::fromUtf8("Via Roma 12, città")},
          {F::Tipo, QStringLiteral("18 euro alla consegna")}, {F::Tecnico, QStringLiteral("Luca Bianchi")},
          {F::Terminato, YesNo::yes()}},
         {{F::Utente, QStringLiteral("Bar Centrale")}, {F::Data, QStringLiteral("06/03/2024")},
          {F::Ore, QStringLiteral("12")}, {F::Minuti, QStringLiteral("30")}, {F::Terminato, YesNo::no()}}});
    // The query is lowercase and has no mobile. The 6 Mar record, position 2, comes first, so the
    // fully filled 5 Mar order is orders[1].
    const QList<LastOrders::Order> orders = LastOrders::find({QStringLiteral("bar centrale"), QString()});
    QCOMPARE(orders.size(), 2);
    QCOMPARE(orders[1].position, 1);
    QCOMPARE(orders[1].data, QStringLiteral("05/03/2024"));
    // ora joins Ore and Minuti as hh:mm: "20" and "05" give "20:05".
    QCOMPARE(orders[1].ora, QStringLiteral("20:05"));
    QCOMPARE(orders[1].guasto, QStringLiteral("2 pizze margherita"));
    QCOMPARE(orders[1].luogo, QString::fromUtf8("Via Roma 12, città"));
    QCOMPARE(orders[1].tipo, QStringLiteral("18 euro alla consegna"));
    QCOMPARE(orders[1].tecnico, QStringLiteral("Luca Bianchi"));
    // delivered follows Terminato: yes for position 1, no for position 2.
    QVERIFY(orders[1].delivered);
    QVERIFY(!orders[0].delivered);
}

void TestLastOrders::unreadableArchiveIsAnError()
{
    // A folder where the archive should be: it opens, but no read succeeds (also for root).
    TestWorld world;
    // mkdir must succeed; otherwise no directory would stand where the archive goes and the test
    // would prove nothing.
    QVERIFY(QDir().mkdir(world.file(F::Layout().fileName())));
    // Unlike the empty-archive row, an archive that cannot be read does not give an empty list:
    // find throws ArchiveError.
    QVERIFY_THROWS_EXCEPTION(ArchiveError, LastOrders::find({QStringLiteral("Mario Rossi"), QString()}));
}

// QTEST_MAIN supplies main(). The .moc include is needed because the Q_OBJECT class is declared in
// this .cpp.
QTEST_MAIN(TestLastOrders)
#include "tst_lastorders.moc"
