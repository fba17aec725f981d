// The board of deliveries under way: which deliveries it lists, how it groups
// and orders them, the minutes and their thresholds, the window keeping up
// with saves made elsewhere, its commands, and velorama-cli board.
#include "archive/Records.h"
#include "archive/TArchivio.h"
#include "archive/ui/CardProtocol.h"
#include "deliveries/Board.h"
#include "deliveries/OrderSettings.h"
#include "deliveries/ui/TfrmConsegneInCorso.h"
#include "deliveries/ui/TfrmInterventi.h"
#include "platform/Formats.h"
#include "platform/ProgramFolder.h"
#include "search/Search.h"
#include "support/Doubles.h"
#include "printouts/ui/PrintChoiceWindow.h"
#include "support/ModalDialogs.h"
#include "support/ReportDoubles.h"
#include "support/SearchFixtures.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTreeView>
#include <QtTest>

namespace {
using F = TSchedaConsegna;
using SearchFixtures::Fields;

// A complete delivery as the card saves it, ordered on `date` at `time`.
Fields delivery(int n, const QString& courier, const QString& mobile, const QString& date, const QString& time,
                bool delivered = false)
{
    // Each field is stored as the card writes it: "13:50" gives Ore "13", Minuti "50" and Ora
    // "13:50", and the customer's mobile pads n to three digits, so delivery 7 gets "3200000007".
    return {{F::Data, date},
            {F::Ore, time.left(2)},
            {F::Minuti, time.mid(3, 2)},
            {F::Ora, time},
            {F::Utente, QStringLiteral("Cliente %1").arg(n)},
            {F::CelUte, QStringLiteral("3200000%1").arg(n, 3, 10, QLatin1Char('0'))},
            {F::Guasto, QStringLiteral("Prodotti %1").arg(n)},
            {F::Luogo, QStringLiteral("Via %1  Napoli").arg(n)},
            {F::Tipo, QStringLiteral("Contanti")},
            {F::Tecnico, courier},
            {F::CelTec, mobile},
            {F::Terminato, delivered ? YesNo::yes() : YesNo::no()}};
}

// The fixture's order dates and the expected minutes are worked out against this day, so delivery
// 1, ordered at 13:50, is 17 minutes old.
const QString kToday = QStringLiteral("15/03/2024"); // the test clock: 15/03/2024 14:07

// Twelve deliveries, hand-sorted in `expectedBoard`.
QList<Fields> boardFixture()
{
    const QString luca = QStringLiteral("Luca Bianchi");
    const QString anna = QStringLiteral("Anna Verdi");
    // The cases the grouping must handle: 3's courier name differs only in case and blanks and
    // shares 1's mobile; 5 has no mobile and goes to the larger of the two "Luca Bianchi" groups
    // (two against one); 7 is delivered and left out; 8 is from the day before; 9 has no date; 10
    // has a mobile but no name and still counts as without a courier.
    return {
        delivery(1, luca, QStringLiteral("3471111111"), kToday, QStringLiteral("13:50")),
        delivery(2, anna, QStringLiteral("3332222222"), kToday, QStringLiteral("12:30")),
        delivery(3, QStringLiteral(" luca BIANCHI "), QStringLiteral("3471111111"), kToday, QStringLiteral("13:00")),
        delivery(4, luca, QStringLiteral("3479999999"), kToday, QStringLiteral("13:30")), // a namesake
        delivery(5, luca, QString(), kToday, QStringLiteral("13:40")), // joins the namesake with more
        delivery(6, QString(), QString(), kToday, QStringLiteral("14:00")),
        delivery(7, anna, QStringLiteral("3332222222"), kToday, QStringLiteral("11:00"), true), // delivered
        delivery(8, anna, QStringLiteral("3332222222"), QStringLiteral("14/03/2024"), QStringLiteral("23:50")),
        delivery(9, anna, QStringLiteral("3332222222"), QString(), QStringLiteral("12:00")), // no date
        delivery(10, QString(), QStringLiteral("3405555555"), kToday, QStringLiteral("13:00")),
        delivery(11, QString(), QString(), kToday, QStringLiteral("09:00")),
        delivery(12, QStringLiteral("Marco Neri"), QStringLiteral("3403333333"), kToday, QStringLiteral("13:37")),
    };
}

// Builds one delivery line as it is expected in the text: order time, minutes, customer, address,
// products, payment, then n, which is also the archive position because the records are appended
// in order.
QString line(int n, const QString& time, const QString& minutes)
{
    // The first arg fills %1 and %2, and the second fills every %3, so line(8, "14/03/2024 23:50",
    // "857") ends in "Cliente 8\tVia 8  Napoli\tProdotti 8\tContanti\t8". 857 is 10 minutes to
    // midnight plus 847 minutes up to 14:07.
    return QStringLiteral("\t%1\t%2\tCliente %3\tVia %3  Napoli\tProdotti %3\tContanti\t%3").arg(time, minutes).arg(n);
}

// Most loaded first, ties by name (Anna before Luca), the deliveries without
// a courier last although as many; lines by order date and time, no date last.
const QStringList expectedBoard = {
    QStringLiteral("Anna Verdi\t3332222222\t3 consegne"),
    line(8, QStringLiteral("14/03/2024 23:50"), QStringLiteral("857")),
    line(2, QStringLiteral("12:30"), QStringLiteral("97")),
    line(9, QStringLiteral("12:00"), QString()),
    QStringLiteral("Luca Bianchi\t3471111111\t3 consegne"),
    line(3, QStringLiteral("13:00"), QStringLiteral("67")),
    line(5, QStringLiteral("13:40"), QStringLiteral("27")),
    line(1, QStringLiteral("13:50"), QStringLiteral("17")),
    QStringLiteral("Luca Bianchi\t3479999999\t1 consegna"),
    line(4, QStringLiteral("13:30"), QStringLiteral("37")),
    QStringLiteral("Marco Neri\t3403333333\t1 consegna"),
    line(12, QStringLiteral("13:37"), QStringLiteral("30")),
    QStringLiteral("Senza corriere\t\t3 consegne"),
    line(11, QStringLiteral("09:00"), QStringLiteral("307")),
    line(10, QStringLiteral("13:00"), QStringLiteral("67")),
    line(6, QStringLiteral("14:00"), QStringLiteral("7")),
};

// The window's list in the form of Board::textLines.
QStringList windowLines(TfrmConsegneInCorso& board)
{
    // The model is read through its roles rather than through the widgets, so the window can be
    // compared line by line with Board::textLines and with the CLI output.
    const QAbstractItemModel* model = board.model();
    QStringList out;
    for (int row = 0; row < model->rowCount(); ++row) {
        const QModelIndex index = model->index(row, 0);
        // A heading row becomes "name\tmobile\tcount", the same form as the heading strings in
        // expectedBoard.
        if (index.data(TfrmConsegneInCorso::HeadingRole).toBool()) {
            out.append(index.data().toString() + u'\t' + index.data(TfrmConsegneInCorso::MobileRole).toString()
                       + u'\t' + index.data(TfrmConsegneInCorso::CountRole).toString());
            continue;
        }
        // Each column of a delivery row is prefixed with a tab. That prefix is where the leading
        // tab of every line() string comes from.
        QString text;
        for (int column = 0; column < model->columnCount(); ++column)
            text += u'\t' + model->index(row, column).data().toString();
        out.append(text);
    }
    return out;
}

// Gives the model row that shows the delivery at an archive position, skipping headings. Headings
// carry no position of their own.
int rowOf(TfrmConsegneInCorso& board, qint64 position)
{
    const QAbstractItemModel* model = board.model();
    for (int row = 0; row < model->rowCount(); ++row)
        if (!model->index(row, 0).data(TfrmConsegneInCorso::HeadingRole).toBool()
            && model->index(row, 0).data(TfrmConsegneInCorso::PositionRole).toLongLong() == position)
            return row;
    // -1 means the delivery is not on the board, for example because it was marked delivered.
    return -1;
}

QByteArray terminato(qint64 position)
{
    // Reads the stored field straight from the archive file, without going through the board, so
    // the test sees what was really saved.
    TArchivio archive(F::Layout());
    archive.OpenReadOnly();
    // Positions count from 1, like the fixture numbers, while Seek takes a zero-based index:
    // position 4 is record index 3.
    archive.Seek(position - 1);
    Record record(F::Layout());
    archive.ReadRecord(record);
    // Returned as UTF-8 bytes, so the stored "Sì" compares as "S\xC3\xAC".
    return record.text(F::Terminato).toUtf8();
}

QString runCli(const QStringList& arguments, int* exitCode = nullptr)
{
    QProcess cli;
    // VELORAMA_CLI is the path of the command-line program, supplied to the build.
    cli.start(QStringLiteral(VELORAMA_CLI), arguments);
    // Closing standard input keeps a command that reads from it from waiting for input that will
    // never come.
    cli.closeWriteChannel();
    cli.waitForFinished(60000);
    if (exitCode)
        *exitCode = cli.exitCode();
    // Only standard output is returned. An error exit is checked through exitCode, and its output
    // is an empty string.
    return QString::fromUtf8(cli.readAllStandardOutput());
}

bool waitForRefresh(TfrmConsegneInCorso& board, int before)
{
    // The refresh counter has to pass the value taken before the change, and no refresh may still
    // be running. With 0 this waits for the first fill after show().
    return QTest::qWaitFor([&] { return board.refreshCount() > before && !board.isRefreshing(); }, 10000);
}
} // namespace

class TestBoard : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void groupsAndOrders();
    void sameBoardFromEveryPartOfASharedScan();
    void sameBoardFromEveryShareOfTheGrouping_data();
    void sameBoardFromEveryShareOfTheGrouping();
    void lateness_data();
    void lateness();
    void thresholdsFromOrdiniIni_data();
    void thresholdsFromOrdiniIni();
    void windowShowsTheBoardAsTheCliPrintsIt();
    void followsSavesOfOtherWorkstations();
    void consegnataSavesThroughTheCard();
    void doubleClickAndEnterOpenTheCard();
    void whatsAppSendsTheCourierLinkAgain();
    void slipOfTheChosenCourier();
    void ctrlBOpensOneBoardPerCard();
    void looksAsDesigned();
};

// QtTest runs this once, before the first test slot. The fonts and formats it installs stay in
// place for every window and picture that follows.
void TestBoard::initTestCase()
{
    installFontSubstitutions();
    Formats::apply();
}

void TestBoard::groupsAndOrders()
{
    // Each test gets its own TestWorld, with a fresh program folder and the fixed clock, so
    // archives never carry over from one test to the next.
    TestWorld world;
    SearchFixtures::addRecords(ArchiveKind::Deliveries, boardFixture());
    const Board::Snapshot board = Board::Snapshot::read();
    QCOMPARE(Board::textLines(board, world.clock.currentDateTime()), expectedBoard);
    // The group without a courier comes last even though it has as many deliveries (three) as the
    // two busiest couriers.
    QCOMPARE(board.couriers().back().unassigned, true);
    QCOMPARE(board.lineOf(7), -1); // delivered
    // lineOf and position are inverses: the line that holds position 5 reports position 5 back.
    QCOMPARE(board.position(board.lineOf(5)), 5);
}

void TestBoard::sameBoardFromEveryPartOfASharedScan()
{
    // Split into parts of two records, read in windows of one: each thread's
    // deliveries and texts must join in archive order.
    TestWorld world;
    SearchFixtures::addRecords(ArchiveKind::Deliveries, boardFixture());
    // The global setting is saved and put back before the comparison, so a failing QCOMPARE, which
    // returns at once, cannot leave later tests running with the narrow sharing.
    const Search::ScanSharing saved = Search::scanSharing;
    Search::scanSharing = {2, 1};
    const Board::Snapshot board = Board::Snapshot::read();
    Search::scanSharing = saved;
    QCOMPARE(Board::textLines(board, world.clock.currentDateTime()), expectedBoard);
}

void TestBoard::sameBoardFromEveryShareOfTheGrouping_data()
{
    // Each row runs the grouping split across that many shares. All of them must give the single
    // expected board.
    QTest::addColumn<int>("shares");
    QTest::newRow("two") << 2;
    QTest::newRow("three") << 3;
    QTest::newRow("four") << 4;
}

void TestBoard::sameBoardFromEveryShareOfTheGrouping()
{
    // Couriers grouped on several cores, namesakes together: the shares'
    // couriers must merge into the one order, lines and counts unchanged.
    QFETCH(int, shares);
    TestWorld world;
    SearchFixtures::addRecords(ArchiveKind::Deliveries, boardFixture());
    const Board::GroupSharing saved = Board::groupSharing;
    // As with scanSharing above, the setting is restored before comparing, so a failure does not
    // carry it into the next row.
    Board::groupSharing = {1, shares};
    const Board::Snapshot board = Board::Snapshot::read();
    Board::groupSharing = saved;
    QCOMPARE(Board::textLines(board, world.clock.currentDateTime()), expectedBoard);
}

void TestBoard::lateness_data()
{
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("time");
    QTest::addColumn<QString>("minutes");
    QTest::addColumn<int>("lateness");
    // QTest columns hold plain ints, so the enum values are stored cast and cast back in
    // lateness().
    const int onTime = int(Board::Lateness::OnTime), late = int(Board::Lateness::Late),
              serious = int(Board::Lateness::Serious);
    // now: 15/03/2024 14:07; thresholds 30 and 60
    QTest::newRow("just ordered") << kToday << "14:07" << "0" << onTime;
    // The thresholds count as reached: 29 minutes is on time, exactly 30 is late, and exactly 60
    // is serious.
    QTest::newRow("29 minutes") << kToday << "13:38" << "29" << onTime;
    QTest::newRow("30 minutes: late") << kToday << "13:37" << "30" << late;
    QTest::newRow("59 minutes") << kToday << "13:08" << "59" << late;
    QTest::newRow("60 minutes: serious") << kToday << "13:07" << "60" << serious;
    // 2 minutes up to midnight plus 847 minutes after it gives 849.
    QTest::newRow("across midnight") << "14/03/2024" << "23:58" << "849" << serious;
    // 2024 is a leap year, so 29 February to 15 March is 15 days: 15 × 1440 = 21600.
    QTest::newRow("across a month") << "29/02/2024" << "14:07" << "21600" << serious;
    // An order time later than now gives negative minutes, which are shown as they are and still
    // count as on time.
    QTest::newRow("ordered for later") << kToday << "15:00" << "-53" << onTime;
    // A date that is missing or cannot be read, or an hour out of range, leaves the minutes column
    // empty and the delivery on time.
    QTest::newRow("no date") << "" << "13:00" << "" << onTime;
    QTest::newRow("impossible date") << "31/02/2024" << "13:00" << "" << onTime;
    QTest::newRow("hour out of range") << kToday << "25:00" << "" << onTime;
}

void TestBoard::lateness()
{
    QFETCH(QString, date);
    QFETCH(QString, time);
    QFETCH(QString, minutes);
    QFETCH(int, lateness);
    TestWorld world;
    SearchFixtures::addRecords(ArchiveKind::Deliveries,
                               {delivery(1, QStringLiteral("Luca"), QStringLiteral("3471111111"), date, time)});
    const Board::Snapshot board = Board::Snapshot::read();
    QCOMPARE(board.lineCount(), 1);
    const QDateTime now = world.clock.currentDateTime();
    QCOMPARE(board.text(0, Board::Minutes, now), minutes);
    // A fresh TestWorld has no Ordini.ini, so the thresholds here are the defaults of 30 and 60
    // shown by the "no file" row further down.
    QCOMPARE(int(Board::Thresholds::fromSettings().of(board.minutesSince(0, now))), lateness);
}

void TestBoard::thresholdsFromOrdiniIni_data()
{
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<int>("late");
    QTest::addColumn<int>("serious");
    // A null array means no file is written at all. The test tells this apart from an empty file
    // with isNull.
    QTest::newRow("no file") << QByteArray() << 30 << 60;
    QTest::newRow("other sections only") << QByteArray("[Ordini]\r\nOperatore=Giulia\r\n") << 30 << 60;
    QTest::newRow("both set") << QByteArray("[Ordini]\r\nOperatore=Giulia\r\n[Consegne]\r\nMinutiRitardo=20\r\nMinutiGrave=45\r\n")
                              << 20 << 45;
    // Section and key are matched without regard to case and the value is trimmed. Only the late
    // threshold is set, so serious keeps its default of 60.
    QTest::newRow("case and blanks") << QByteArray("[consegne]\nminutiritardo = 15 \n") << 15 << 60;
    // Text that is not a number, and negative minutes, are ignored, so both thresholds fall back
    // to 30 and 60.
    QTest::newRow("not numbers") << QByteArray("[Consegne]\nMinutiRitardo=mezz'ora\nMinutiGrave=-5\n") << 30 << 60;
    // Serious can never be below late: its default of 60 is raised to 90, the late value.
    QTest::newRow("serious below late") << QByteArray("[Consegne]\nMinutiRitardo=90\n") << 90 << 90;
}

void TestBoard::thresholdsFromOrdiniIni()
{
    QFETCH(QByteArray, ini);
    QFETCH(int, late);
    QFETCH(int, serious);
    TestWorld world;
    if (!ini.isNull()) {
        QFile file(OrderSettings::fileName());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(ini);
    }
    const Board::Thresholds thresholds = Board::Thresholds::fromSettings();
    QCOMPARE(thresholds.late, late);
    QCOMPARE(thresholds.serious, serious);
    // Both edges are checked: one minute under late is on time, and exactly the serious value is
    // Serious. With 90/90, 89 is on time and 90 is serious.
    QCOMPARE(thresholds.of(late - 1), Board::Lateness::OnTime);
    QCOMPARE(thresholds.of(serious), Board::Lateness::Serious);
}

void TestBoard::windowShowsTheBoardAsTheCliPrintsIt()
{
    TestWorld world;
    SearchFixtures::addRecords(ArchiveKind::Deliveries, boardFixture());
    // A board with no card behind it. Opening cards is tested separately, with showFor.
    TfrmConsegneInCorso board(nullptr, {});
    QCOMPARE(board.windowTitle(), QStringLiteral("Consegne in corso"));
    board.show();
    QVERIFY(waitForRefresh(board, 0));
    QCOMPARE(windowLines(board), expectedBoard);

    int exitCode = -1;
    // --at pins the CLI to the test clock's moment, so its minutes match the window's.
    const QString printed = runCli({QStringLiteral("--folder"), world.folder(), QStringLiteral("board"),
                                    QStringLiteral("--at"), QStringLiteral("15/03/2024 14:07")},
                                   &exitCode);
    QCOMPARE(exitCode, 0);
    // SkipEmptyParts drops the empty piece after the final newline.
    QCOMPARE(printed.split(u'\n', Qt::SkipEmptyParts), windowLines(board));

    // Minutes past the thresholds are marked for colouring; the others not.
    const QAbstractItemModel* model = board.model();
    // The lateness mark is read from the Minutes cell of the delivery's row, the cell that gets
    // coloured.
    auto latenessAt = [&](qint64 position) {
        return Board::Lateness(model->index(rowOf(board, position), Board::Minutes)
                                   .data(TfrmConsegneInCorso::LatenessRole)
                                   .toInt());
    };
    // At 14:07: delivery 1 (13:50) is 17 minutes old, 4 (13:30) is 37 and 2 (12:30) is 97, one
    // below, one between and one past the default thresholds.
    QCOMPARE(latenessAt(1), Board::Lateness::OnTime);
    QCOMPARE(latenessAt(4), Board::Lateness::Late);
    QCOMPARE(latenessAt(2), Board::Lateness::Serious);

    // A moment that cannot be parsed prints nothing and ends with exit code 2.
    QCOMPARE(runCli({QStringLiteral("--folder"), world.folder(), QStringLiteral("board"), QStringLiteral("--at"),
                     QStringLiteral("ieri")},
                    &exitCode),
             QString());
    QCOMPARE(exitCode, 2);
}

void TestBoard::followsSavesOfOtherWorkstations()
{
    TestWorld world;
    // Sixty couriers of one delivery each, so that the list scrolls.
    QList<Fields> records;
    // Names and mobiles are zero-padded, so name order follows n. Times run 13:01 to 13:59, and n
    // = 60 gets 13:00 because of the % 60.
    for (int n = 1; n <= 60; ++n)
        records.append(delivery(n, QStringLiteral("Corriere %1").arg(n, 2, 10, QLatin1Char('0')),
                                QStringLiteral("34000000%1").arg(n, 2, 10, QLatin1Char('0')), kToday,
                                QStringLiteral("13:%1").arg(n % 60, 2, 10, QLatin1Char('0'))));
    SearchFixtures::addRecords(ArchiveKind::Deliveries, records);
    TfrmConsegneInCorso board(nullptr, {});
    board.show();
    QVERIFY(waitForRefresh(board, 0));
    // Each courier has a heading and one line: 60 × 2 = 120 rows.
    QCOMPARE(board.model()->rowCount(), 120);

    // The first courier's delivery chosen, then the list scrolled away from it.
    QScrollBar* scroll = board.view()->verticalScrollBar();
    QVERIFY(scroll->maximum() > 20);
    // Row 0 is the first courier's heading, so row 1 is that courier's delivery.
    const qint64 chosen = board.model()->index(1, 0).data(TfrmConsegneInCorso::PositionRole).toLongLong();
    QVERIFY(board.selectPosition(chosen));
    scroll->setValue(scroll->maximum() / 2);
    const int scrolled = scroll->value();
    // A bottom edge above 0 means the chosen row is scrolled out of view above the viewport. This
    // is the state the refresh must keep.
    QVERIFY(board.view()->visualRect(board.model()->index(1, 0)).bottom() < 0);

    // Another process appends a delivery for a new courier...
    int refreshes = board.refreshCount();
    QProcess cli;
    cli.start(QStringLiteral(VELORAMA_CLI),
              {QStringLiteral("--folder"), world.folder(), QStringLiteral("append"), QStringLiteral("deliveries")});
    // One JSON record per line on standard input. It becomes position 61, a new courier with its
    // own heading.
    cli.write(R"({"Data":"15/03/2024","Ore":"14","Minuti":"05","Utente":"Nuovo Cliente","Tecnico":"Zeno Blu","CelTec":"3409999999","Terminato":"No"})"
              "\n");
    cli.closeWriteChannel();
    QVERIFY(cli.waitForFinished(60000));
    QCOMPARE(cli.exitCode(), 0);
    QVERIFY(QTest::qWaitFor([&] { return rowOf(board, 61) >= 0; }, 10000));
    QVERIFY(board.refreshCount() > refreshes);
    QCOMPARE(board.selectedPosition(), chosen);
    QCOMPARE(scroll->value(), scrolled);

    // ...and another archive handle overwrites one as delivered. The file
    // keeps its size; its stamp (what the once-a-second look compares, for
    // folders that send no change events) changes all the same.
    const qint64 other = chosen == 1 ? 2 : 1;
    const QString path = ProgramFolder::file(F::Layout().fileName());
    const Board::ArchiveStamp before = Board::ArchiveStamp::of(path);
    SearchFixtures::rewrite(ArchiveKind::Deliveries, other, QStringLiteral("Terminato"), YesNo::yes());
    const Board::ArchiveStamp after = Board::ArchiveStamp::of(path);
    QCOMPARE(after.size, before.size);
    QVERIFY(after != before);
    QVERIFY(QTest::qWaitFor([&] { return rowOf(board, other) < 0; }, 10000));
    // The new courier added two rows and the delivered one took its heading and line away, so the
    // count is again 120.
    QCOMPARE(board.model()->rowCount(), 120);
    QCOMPARE(board.selectedPosition(), chosen);
    QCOMPARE(scroll->value(), scrolled);
}

void TestBoard::consegnataSavesThroughTheCard()
{
    TestWorld world;
    SearchFixtures::addRecords(ArchiveKind::Deliveries, boardFixture());
    TfrmInterventi card;
    card.show();
    // The board opened from the card saves through that card, as the next steps check.
    TfrmConsegneInCorso* board = TfrmConsegneInCorso::showFor(&card);
    QVERIFY(waitForRefresh(*board, 0));
    auto* consegnata = board->findChild<QPushButton*>(QStringLiteral("btnConsegnata"));
    // The button follows the selection. With nothing chosen, or with a heading chosen, there is no
    // delivery to mark.
    QVERIFY(!consegnata->isEnabled()); // nothing chosen yet
    QVERIFY(board->selectPosition(4));
    QVERIFY(consegnata->isEnabled());
    consegnata->click();
    QCOMPARE(terminato(4), QByteArray("S\xC3\xAC"));
    // After saving, the card has moved to the record it wrote.
    QCOMPARE(card.protocol()->position(), 4); // the card shows what it saved
    QCOMPARE(world.messages.unexpected, 0);
    QVERIFY(QTest::qWaitFor([&] { return rowOf(*board, 4) < 0; }, 10000));
    // Luca Bianchi's namesake had only this one: the heading went with it.
    QVERIFY(!windowLines(*board).contains(QStringLiteral("Luca Bianchi\t3479999999\t1 consegna")));
    // Every other record is as it was.
    for (qint64 position : {1, 2, 3, 5, 6, 8})
        QCOMPARE(terminato(position), QByteArray("No"));
}

void TestBoard::doubleClickAndEnterOpenTheCard()
{
    TestWorld world;
    SearchFixtures::addRecords(ArchiveKind::Deliveries, boardFixture());
    TfrmInterventi card;
    card.show();
    TfrmConsegneInCorso* board = TfrmConsegneInCorso::showFor(&card);
    QVERIFY(waitForRefresh(*board, 0));
    QTreeView* view = board->view();

    const QRect cell = view->visualRect(board->model()->index(rowOf(*board, 12), Board::Customer));
    // The single click selects the row first, then the double click on the same cell opens it in
    // the card.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, cell.center());
    QCOMPARE(card.protocol()->position(), 12);
    // The card shows the record's own fields, not only its position.
    QCOMPARE(card.findChild<QLineEdit*>(QStringLiteral("txtUtente"))->text(), QStringLiteral("Cliente 12"));

    QVERIFY(board->selectPosition(9));
    QTest::keyClick(view, Qt::Key_Return);
    QCOMPARE(card.protocol()->position(), 9);

    // A heading opens nothing.
    const QRect heading = view->visualRect(board->model()->index(0, 0));
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, heading.center());
    // The card stays on the record it had. Only the board's chosen courier moves to the heading's.
    QCOMPARE(card.protocol()->position(), 9);
    QCOMPARE(board->selectedCourier()->name, QStringLiteral("Anna Verdi"));
}

void TestBoard::whatsAppSendsTheCourierLinkAgain()
{
    TestWorld world;
    SearchFixtures::addRecords(ArchiveKind::Deliveries, boardFixture());
    TfrmConsegneInCorso board(nullptr, {});
    board.show();
    QVERIFY(waitForRefresh(board, 0));
    auto* whatsApp = board.findChild<QPushButton*>(QStringLiteral("btnWhatsApp"));

    QVERIFY(board.selectPosition(2));
    whatsApp->click();
    QCOMPARE(world.shell.opened.size(), 1);
    // Percent-encoding is decoded first so the phone and customer can be found as plain text.
    const QString link = QUrl::fromPercentEncoding(world.shell.opened.first().toEncoded());
    // The courier's stored mobile is sent with the 39 prefix in front.
    QVERIFY2(link.contains(QStringLiteral("phone=393332222222")), qPrintable(link));
    QVERIFY2(link.contains(QStringLiteral("Cliente 2")), qPrintable(link));

    // Without the courier's mobile the request cannot go: the card's warning.
    QVERIFY(board.selectPosition(6));
    whatsApp->click();
    QCOMPARE(world.shell.opened.size(), 1);
    QCOMPARE(world.messages.lastKind(), Messages::Kind::Warning);
}

void TestBoard::slipOfTheChosenCourier()
{
    TestWorld world;
    SearchFixtures::addRecords(ArchiveKind::Deliveries, boardFixture());
    TfrmConsegneInCorso board(nullptr, {});
    board.show();
    QVERIFY(waitForRefresh(board, 0));
    auto* slip = board.findChild<QPushButton*>(QStringLiteral("btnFoglio"));
    QVERIFY(slip);

    // The namesake with the other mobile: the slip holds that courier's delivery only.
    QVERIFY(board.selectPosition(4));
    QVERIFY(slip->isEnabled());
    // Without the PDF tools only the button's state is checked. The contents of the slip are
    // tested only where the text can be pulled out.
    if (PdfTools::available()) {
        const QString pdf = world.file(QStringLiteral("foglio.pdf"));
        world.dialogs.saveAnswers = {pdf};
        // The answer is queued for the question after saving, so no viewer is started.
        world.messages.answerNext(false); // do not open the file
        // The click opens a modal choice window. The second function runs while it is open and
        // presses its PDF button.
        QVERIFY(whileModal([&] { slip->click(); }, [](QWidget* window) {
            auto* choice = qobject_cast<PrintChoiceWindow*>(window);
            QVERIFY(choice);
            choice->btnPDF->click();
        }));
        const QString text = PdfTools::text(pdf);
        // Cliente 1 belongs to the other "Luca Bianchi" (the one with mobile 3471111111), so
        // finding it would mean the namesakes were mixed up.
        QVERIFY2(text.contains(QStringLiteral("3479999999")) && text.contains(QStringLiteral("Cliente 4"))
                     && !text.contains(QStringLiteral("Cliente 1")),
                 qPrintable(text));
    }

    // The deliveries without a courier have no slip.
    QVERIFY(board.selectPosition(6));
    QVERIFY(!slip->isEnabled());
}

void TestBoard::ctrlBOpensOneBoardPerCard()
{
    TestWorld world;
    TfrmInterventi card;
    card.show();
    // Ctrl+B is a shortcut of the card, so the card must be the active window for the key to reach
    // it.
    QApplication::setActiveWindow(&card);
    QVERIFY(QTest::qWaitForWindowActive(&card));
    auto* command = card.findChild<QAbstractButton*>(QStringLiteral("cmdConsegne"));
    QVERIFY(command);
    QCOMPARE(command->toolTip(), QStringLiteral("Consegne in corso (Ctrl+B)"));

    QTest::keyClick(&card, Qt::Key_B, Qt::ControlModifier);
    QCOMPARE(card.findChildren<TfrmConsegneInCorso*>().size(), 1);
    TfrmConsegneInCorso* board = card.findChild<TfrmConsegneInCorso*>();
    QVERIFY(board->isVisible());
    board->hide();
    command->click();
    // A second call, by the command this time, shows the same hidden board again instead of making
    // another one.
    QCOMPARE(card.findChildren<TfrmConsegneInCorso*>().size(), 1);
    QVERIFY(board->isVisible());
    board->close(); // deleted on close
    // Deletion on close happens later, from the event loop, so the test waits for the child to go
    // away.
    QVERIFY(QTest::qWaitFor([&] { return card.findChildren<TfrmConsegneInCorso*>().isEmpty(); }));
}

void TestBoard::looksAsDesigned()
{
    // Several couriers with late deliveries at 14:07; the picture goes to
    // VELORAMA_SHOTS when set, for looking at.
    TestWorld world;
    const QString today = kToday;
    QList<Fields> records = boardFixture();
    // Two more couriers with five deliveries each take positions 13 to 22, and most of their times
    // fall past the thresholds at 14:07.
    const char* couriers[][2] = {{"Giorgio Esposito", "3478812345"}, {"Sara Colombo", "3351239876"}};
    const char* times[] = {"12:52", "13:21", "13:48", "14:01", "13:05"};
    int n = 13;
    for (const auto& courier : couriers)
        for (const char* time : times)
            records.append(delivery(n++, QString::fromUtf8(courier[0]), QString::fromUtf8(courier[1]), today,
                                    QString::fromLatin1(time)));
    SearchFixtures::addRecords(ArchiveKind::Deliveries, records);
    TfrmConsegneInCorso board(nullptr, {});
    board.show();
    QVERIFY(waitForRefresh(board, 0));
    // Position 15 is Giorgio Esposito's third delivery, at 13:48, so the picture includes a
    // selected row.
    QVERIFY(board.selectPosition(15));
    // A short wait lets pending events run before the window is grabbed.
    QTest::qWait(50);
    const QImage shot = board.grab().toImage();
    QCOMPARE(shot.size(), board.size());
    if (qEnvironmentVariableIsSet("VELORAMA_SHOTS"))
        QVERIFY(shot.save(QDir(qEnvironmentVariable("VELORAMA_SHOTS")).filePath(QStringLiteral("board.png"))));
    // The serious minutes are drawn in red, the late ones in amber.
    auto hasColour = [&](QColor colour) {
        const QRect cells = board.view()->viewport()->geometry();
        const QPoint origin = board.view()->viewport()->mapTo(&board, QPoint(0, 0));
        for (int y = 0; y < cells.height(); y += 2)
            for (int x = 0; x < cells.width(); x += 2)
                if (shot.pixelColor(origin + QPoint(x, y)) == colour)
                    return true;
        return false;
    };
    QVERIFY(hasColour(QColor(0xC6, 0x28, 0x28)));
    QVERIFY(hasColour(QColor(0xF6, 0xB7, 0x3C)));

    // The card's tool strip with the board's command beside the summary's.
    TfrmInterventi card;
    card.show();
    QVERIFY(QTest::qWaitForWindowExposed(&card));
    auto* pending = card.findChild<QAbstractButton*>(QStringLiteral("cmdPendenti"));
    auto* command = card.findChild<QAbstractButton*>(QStringLiteral("cmdConsegne"));
    // The command has the summary's size and sits 40 pixels to the right of it on the tool strip.
    QCOMPARE(command->geometry(), pending->geometry().translated(40, 0));
    if (qEnvironmentVariableIsSet("VELORAMA_SHOTS"))
        QVERIFY(card.grab().save(QDir(qEnvironmentVariable("VELORAMA_SHOTS")).filePath(QStringLiteral("card.png"))));
}

// QTEST_MAIN creates the application object that the windows need and runs every private slot,
// each _data slot feeding the test that shares its name.
QTEST_MAIN(TestBoard)
#include "tst_board.moc"
