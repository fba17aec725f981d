// The courier's day: the numbers per courier for a range of order dates,
// the deliveries behind each number, the cash brought back, the orders per
// hour, the spreadsheet.
#include "archive/PaymentText.h"
#include "archive/ShortText.h"
#include "search/CourierDay.h"
#include "search/CourierDayReport.h"
#include "support/CourierDayFixture.h"
#include "support/Doubles.h"
#include "support/SearchFixtures.h"

#include <QFile>
#include <cstring>
#include <QProcess>
#include <QtTest>

using CourierDay::Count;

namespace {
// One row per courier, in the summary's order; the total row is not included, and cashDaySums
// appends it itself.
QList<QStringList> table(const CourierDay::Summary& summary)
{
    QList<QStringList> rows;
    for (const CourierDay::Courier& c : summary.couriers)
        rows.append(CourierDay::tableRow(c));
    return rows;
}

// The archive positions of the deliveries read back, in their order.
QList<qint64> positions(const QList<CourierSlip::Delivery>& deliveries)
{
    QList<qint64> out;
    for (const auto& d : deliveries)
        out.append(d.position);
    return out;
}
} // namespace

class TestCourierDay : public QObject {
    Q_OBJECT
private slots:
    void tableForRange_data();
    void tableForRange();
    void deliveriesBehindNumbers_data();
    void deliveriesBehindNumbers();
    void cashFromThePayment_data();
    void cashFromThePayment();
    void cashDaySums();
    void paymentBytesReadAsTheText();
    void ordersPerHour();
    void cliPrintsTheTable();
    void spreadsheetEscapesAndTotals();
};

void TestCourierDay::tableForRange_data()
{
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QDate>("to");
    // Each row holds the courier's label and then the counts; totals are the sums of Taken,
    // Delivered and UnderWay. Example for three days: 5 + 1 + 1 + 3 = 10 taken, 2 + 0 + 0 + 1 = 3
    // delivered, 3 + 1 + 1 + 1 = 6 under way. One name with two mobiles gives two rows, each
    // labelled with its mobile.
    QTest::addColumn<QList<QStringList>>("expected");
    QTest::addColumn<QList<int>>("totals");
    QTest::newRow("today") << QDate(2024, 3, 15) << QDate(2024, 3, 15) << CourierDayFixture::todayTable()
                           << QList<int>{8, 2, 5};
    QTest::newRow("three days") << QDate(2024, 3, 14) << QDate(2024, 3, 16)
                                << QList<QStringList>{{"Esposito Luca (3471111111)", "5", "2", "3", "0,00", "2"},
                                                      {"Esposito Luca (3472222222)", "1", "0", "1", "0,00", "0"},
                                                      {"Esposito Lucia", "1", "0", "1", "0,00", "0"},
                                                      {"Russo Marco", "3", "1", "1", "0,00", "1"}}
                                << QList<int>{10, 3, 6};
    // Alone on its day, the courier needs no mobile to be told apart.
    QTest::newRow("the day before") << QDate(2024, 3, 14) << QDate(2024, 3, 14)
                                    << QList<QStringList>{{"Esposito Luca", "1", "0", "1", "0,00", "0"}}
                                    << QList<int>{1, 0, 1};
    // A range with no orders gives no rows and zero totals.
    QTest::newRow("no orders") << QDate(2024, 3, 17) << QDate(2024, 3, 31) << QList<QStringList>{}
                               << QList<int>{0, 0, 0};
}

void TestCourierDay::tableForRange()
{
    QFETCH(QDate, from);
    QFETCH(QDate, to);
    QFETCH(QList<QStringList>, expected);
    QFETCH(QList<int>, totals);
    TestWorld world;
    // The fixture is written afresh into each row's TestWorld folder; the range includes both
    // ends.
    CourierDayFixture::write();
    const CourierDay::Summary summary = CourierDay::compute(from, to);
    QCOMPARE(table(summary), expected);
    QCOMPARE((QList<int>{summary.total(Count::Taken), summary.total(Count::Delivered), summary.total(Count::UnderWay)}),
             totals);
}

void TestCourierDay::deliveriesBehindNumbers_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("which");
    QTest::addColumn<QList<qint64>>("expected");
    // row indexes the courier rows; the index just past the last courier is the total row, and
    // beyond it the list is empty.
    QTest::newRow("first Luca taken") << 0 << int(Count::Taken) << QList<qint64>{1, 2, 4};
    QTest::newRow("first Luca delivered") << 0 << int(Count::Delivered) << QList<qint64>{4};
    QTest::newRow("first Luca under way") << 0 << int(Count::UnderWay) << QList<qint64>{1, 2};
    QTest::newRow("second Luca taken") << 1 << int(Count::Taken) << QList<qint64>{3};
    // Taken counts more than delivered plus under way here, so taken is not their sum.
    QTest::newRow("Russo taken, damaged included") << 3 << int(Count::Taken) << QList<qint64>{7, 8, 9};
    QTest::newRow("total under way") << 4 << int(Count::UnderWay) << QList<qint64>{1, 2, 3, 7, 10};
    QTest::newRow("total delivered") << 4 << int(Count::Delivered) << QList<qint64>{4, 8};
    QTest::newRow("past the total") << 5 << int(Count::Taken) << QList<qint64>{};
}

void TestCourierDay::deliveriesBehindNumbers()
{
    QFETCH(int, row);
    QFETCH(int, which);
    QFETCH(QList<qint64>, expected);
    TestWorld world;
    CourierDayFixture::write();
    const CourierDay::Summary summary = CourierDay::compute(QDate(2024, 3, 15), QDate(2024, 3, 15));
    // The kind is stored as int in the data table and cast back.
    const QList<qint64> listed = summary.list(row, Count(which));
    QCOMPARE(listed, expected);
    // Read back from the archive, in the same order.
    QCOMPARE(positions(CourierDay::deliveries(listed)), expected);
}

// One delivered delivery a row: what its payment text adds to the cash and
// whether it counts as "importo non indicato". The stored bytes are sifted
// before decoding; these rows hold that sifting to the payment text's reader.
void TestCourierDay::cashFromThePayment_data()
{
    QTest::addColumn<QString>("payment");
    QTest::addColumn<QString>("terminato");
    QTest::addColumn<qint64>("cents");    // in the cash
    QTest::addColumn<bool>("cash");       // listed behind the cash
    QTest::addColumn<bool>("noAmount");
    // The accepted form starts with the euro sign and one blank, then the amount with a comma and
    // two decimals, dot-grouped thousands, at most 9.999.999,99, then " - " and the way of
    // payment. Example: "1.234,50" gives 123450 cents.
    const QString euro = QStringLiteral("€ ");
    const QString yes = QStringLiteral("Sì");
    // Only cash and card on delivery, in any case, go into the cash.
    QTest::newRow("cash") << euro + "18,50 - contanti" << yes << qint64(1850) << true << false;
    QTest::newRow("card on delivery, capitals") << euro + "18,50 - Carta alla consegna" << yes << qint64(1850) << true << false;
    QTest::newRow("thousands") << euro + "1.234,50 - contanti" << yes << qint64(123450) << true << false;
    QTest::newRow("largest amount") << euro + "9.999.999,99 - contanti" << yes << qint64(999999999) << true << false;
    QTest::newRow("nothing to collect") << euro + "0,00 - contanti" << yes << qint64(0) << true << false;
    QTest::newRow("no-break space before") << QStringLiteral("\u00A0€ 18,50 - contanti") << yes << qint64(1850) << true
                                           << false;
    // An amount with another way of payment, or with none, counts as neither cash nor "importo non
    // indicato".
    QTest::newRow("paid on-line") << euro + "18,50 - pagato on-line" << yes << qint64(0) << false << false;
    QTest::newRow("another way of payment") << euro + "18,50 - buono pasto" << yes << qint64(0) << false << false;
    QTest::newRow("no way of payment") << euro + "18,50" << yes << qint64(0) << false << false;
    QTest::newRow("no way, no-break space after") << QStringLiteral("€ 18,50\u00A0") << yes << qint64(0) << false << false;
    // An undelivered delivery adds nothing, whatever its payment text.
    QTest::newRow("under way") << euro + "18,50 - contanti" << QStringLiteral("No") << qint64(0) << false << false;
    QTest::newRow("free text") << QStringLiteral("18 euro alla consegna") << yes << qint64(0) << false << true;
    QTest::newRow("nothing written") << QString() << yes << qint64(0) << false << true;
    // A dash with nothing after it, or any break from the fixed form, gives "importo non
    // indicato".
    QTest::newRow("dash without a way") << euro + "18,50 - " << yes << qint64(0) << false << true;
    QTest::newRow("no dash") << euro + "18,50 contanti" << yes << qint64(0) << false << true;
    QTest::newRow("no blank after the euro") << QStringLiteral("€18,50 - contanti") << yes << qint64(0) << false << true;
    QTest::newRow("decimal point") << euro + "18.50 - contanti" << yes << qint64(0) << false << true;
    QTest::newRow("one decimal") << euro + "18,5 - contanti" << yes << qint64(0) << false << true;
    QTest::newRow("thousands without a dot") << euro + "1234,50 - contanti" << yes << qint64(0) << false << true;
    QTest::newRow("over the largest amount") << euro + "10.000.000,00 - contanti" << yes << qint64(0) << false << true;
    QTest::newRow("no euro sign") << QStringLiteral("18,50 - contanti") << yes << qint64(0) << false << true;
}

void TestCourierDay::cashFromThePayment()
{
    QFETCH(QString, payment);
    QFETCH(QString, terminato);
    QFETCH(qint64, cents);
    QFETCH(bool, cash);
    QFETCH(bool, noAmount);
    TestWorld world;
    // A single delivery, at archive position 1, so each list holds {1} or nothing.
    SearchFixtures::append(ArchiveKind::Deliveries, {{"Data", "20/03/2024"}, {"Tecnico", "Gallo Bruno"},
                                                     {"Tipo", payment}, {"Terminato", terminato}});
    const CourierDay::Summary summary = CourierDay::compute(QDate(2024, 3, 20), QDate(2024, 3, 20));
    QCOMPARE(summary.couriers.size(), 1);
    // cash() is in cents.
    QCOMPARE(summary.couriers[0].cash(), cents);
    QCOMPARE(summary.list(0, Count::Cash), cash ? QList<qint64>{1} : QList<qint64>{});
    QCOMPARE(summary.list(0, Count::NoAmount), noAmount ? QList<qint64>{1} : QList<qint64>{});
}

// The hand-computed cash day: sums in cents per courier and in all, the
// deliveries behind the cash and behind "importo non indicato".
void TestCourierDay::cashDaySums()
{
    TestWorld world;
    CourierDayFixture::writeCashDay();
    const CourierDay::Summary summary = CourierDay::compute(CourierDayFixture::cashDay(), CourierDayFixture::cashDay());
    QList<QStringList> rows = table(summary);
    rows.append(CourierDay::totalRow(summary));
    QCOMPARE(rows, CourierDayFixture::cashDayTable());
    // The summary's cash is the couriers' sum: 123450 + 1850 + 2200 + 700 = 128200.
    QCOMPARE(summary.couriers[0].cash(), qint64(123450));
    QCOMPARE(summary.couriers[1].cash(), qint64(1850 + 2200));
    QCOMPARE(summary.couriers[2].cash(), qint64(700));
    QCOMPARE(summary.cash(), qint64(128200));
    QCOMPARE(summary.list(1, Count::Cash), (QList<qint64>{1, 2}));
    QCOMPARE(summary.list(1, Count::NoAmount), (QList<qint64>{5}));
    // Row 3, just past the three couriers, is the total row, so its lists gather every courier's
    // deliveries.
    QCOMPARE(summary.list(3, Count::Cash), (QList<qint64>{1, 2, 6, 10}));
    QCOMPARE(summary.list(3, Count::NoAmount), (QList<qint64>{5, 8, 9}));
    QCOMPARE(summary.total(Count::NoAmount), 3);
}

// The pass reads each payment on its stored bytes; across texts near the
// fixed form (every edge of the amount, the separator, the way of payment,
// blanks and stray characters around) it must give what the card's own
// reader gives for the decoded text.
void TestCourierDay::paymentBytesReadAsTheText()
{
    // Every concatenation of one piece from each list below is tried, up to 6 * 5 * 19 * 9 * 13 *
    // 5 = 333450 texts before the length limit.
    const QList<QByteArray> before = {"", " ", "\xA0", "\x01", "\xA0\x01", "x"};
    const QList<QByteArray> euro = {"\x80 ", "\x80", "\x80  ", "E ", "\x80\xA0"};
    const QList<QByteArray> amounts = {"18,50", "0,00", "0,5", "00,50", "05,00", "1.234,50", "1234,50", "12.345,67",
                                       "123.456,78", "1.23,50", "1.2345,00", "9.999.999,99", "10.000.000,00",
                                       "999.999.999.999.999.999,99", "18.50", "18,505", ",50", "18,", "1.000.000,0"};
    const QList<QByteArray> separators = {"", " - ", " -  ", " -", "-", " -\xA0", " \x96 ", "  - ", " - \x01"};
    const QList<QByteArray> methods = {"contanti", "CONTANTI", "Carta alla consegna", "carta  alla consegna",
                                       "pagato on-line", "\xA0contanti", "contanti\n", "contanti\xA0", "pi\xF9 tardi",
                                       "contanti x", "", "\xC0", "c"};
    const QList<QByteArray> after = {"", " ", "\xA0", "\x01", "\xA0 "};
    auto kindOf = [](const PaymentText::Parsed& p) {
        if (!p.hasAmount)
            return CourierDay::Collected::NoAmount;
        return PaymentText::paidOnDelivery(p.method) ? CourierDay::Collected::Cash : CourierDay::Collected::Neither;
    };
    int cases = 0, cash = 0, neither = 0;
    for (const QByteArray& a : before)
        for (const QByteArray& e : euro)
            for (const QByteArray& amount : amounts)
                for (const QByteArray& separator : separators)
                    for (const QByteArray& method : methods)
                        for (const QByteArray& z : after) {
                            const QByteArray text = a + e + amount + separator + method + z;
                            // The field holds at most 50 bytes after its length byte, so longer
                            // texts are skipped.
                            if (text.size() > 50)
                                continue;
                            // One length byte and 50 bytes of text, zeroed so the bytes past the
                            // text are zero.
                            char field[51] = {};
                            field[0] = char(text.size());
                            memcpy(field + 1, text.constData(), size_t(text.size()));
                            // The reference decodes the field to text and parses it; the pass
                            // under test reads the raw bytes of the same field.
                            const PaymentText::Parsed reference = PaymentText::parse(ShortText::load(field, 50));
                            const CourierDay::Collected read = CourierDay::collected(ShortText::bytes(field, 50));
                            const auto expected = kindOf(reference);
                            // On failure the text is shown percent-encoded, with blanks, commas,
                            // dots and dashes left readable.
                            QVERIFY2(read.kind == expected, text.toPercentEncoding(" ,.-").constData());
                            // Cents are compared only for cash; otherwise the pass must report
                            // zero.
                            QCOMPARE(read.cents, expected == CourierDay::Collected::Cash ? reference.cents : 0);
                            ++cases;
                            cash += expected == CourierDay::Collected::Cash;
                            neither += expected == CourierDay::Collected::Neither;
                        }
    // The product reaches every answer, not only "no amount".
    qInfo("%d texts: %d cash, %d with an amount not collected", cases, cash, neither);
    // Thresholds make sure the combinations reach the cash and neither answers, not only "no
    // amount".
    QVERIFY(cases > 100000);
    QVERIFY(cash > 500);
    QVERIFY(neither > 500);
}

void TestCourierDay::ordersPerHour()
{
    TestWorld world;
    CourierDayFixture::write();
    const CourierDay::Summary summary = CourierDay::compute(QDate(2024, 3, 15), QDate(2024, 3, 15));
    // 24 slots indexed by the order hour; on the fixture day 1 + 2 + 1 + 2 + 1 + 1 = 8 orders, as
    // many as taken that day.
    std::array<int, 24> expected{};
    expected[9] = 1;
    expected[10] = 2;
    expected[11] = 1;
    expected[12] = 2;
    expected[13] = 1;
    expected[23] = 1;
    QCOMPARE(summary.perHour, expected);
}

void TestCourierDay::cliPrintsTheTable()
{
    TestWorld world;
    CourierDayFixture::write();
    QProcess cli;
    // The command-line program reads the same folder; each output line is a row with tab-separated
    // cells.
    cli.start(QStringLiteral(VELORAMA_CLI),
              {"--folder", world.folder(), "couriers-day", "--from", "15/03/2024", "--to", "15/03/2024"});
    QVERIFY(cli.waitForFinished(60000));
    QCOMPARE(cli.exitCode(), 0);
    QList<QStringList> printed;
    for (const QString& line : QString::fromUtf8(cli.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        printed.append(line.split(QLatin1Char('\t')));
    QCOMPARE(printed, CourierDayFixture::asCli(CourierDayFixture::todayTable()));

    QProcess bad;
    // A day that does not exist must end with exit code 2 and a message on standard error.
    bad.start(QStringLiteral(VELORAMA_CLI), {"--folder", world.folder(), "couriers-day", "--from", "31/02/2024"});
    QVERIFY(bad.waitForFinished(60000));
    QCOMPARE(bad.exitCode(), 2);
    QVERIFY(QString::fromUtf8(bad.readAllStandardError()).contains(QStringLiteral("--from needs a date dd/mm/yyyy")));
}

void TestCourierDay::spreadsheetEscapesAndTotals()
{
    TestWorld world;
    // A courier name holding characters that HTML must escape.
    SearchFixtures::append(ArchiveKind::Deliveries, {{"Data", "20/03/2024"}, {"Ore", "19"}, {"Minuti", "00"},
                                                     {"Tecnico", "Rossi & Figli <Express>"}, {"CelTec", "3401234567"},
                                                     {"Terminato", "No"}});
    const CourierDay::Summary summary = CourierDay::compute(QDate(2024, 3, 20), QDate(2024, 3, 20));
    const QString path = world.file(QStringLiteral("Giornata_Corrieri.xls"));
    QCOMPARE(CourierDayReport::writeSpreadsheet(path, summary), Export::Result::Written);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    QVERIFY(bytes.contains("<x:Name>Giornata corrieri</x:Name>"));
    // The name appears only escaped inside a table cell.
    QVERIFY(bytes.contains(">Rossi &amp; Figli &lt;Express&gt;</td>"));
    QVERIFY(!bytes.contains("<Express>"));
    QVERIFY(bytes.contains(">3401234567</td>"));
    // Three rows: the header, the one courier and the total.
    QCOMPARE(bytes.count("<tr>"), 3); // header, the courier, the total
    QVERIFY(bytes.contains(">Totale</td>"));
}

QTEST_MAIN(TestCourierDay)
#include "tst_courierday.moc"
