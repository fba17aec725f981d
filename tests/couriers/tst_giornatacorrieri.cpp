// The courier's day window: its table (the same as velorama-cli couriers-day
// prints), the cash each courier brings back, the list behind a number, the
// charts, the printout and the export.
#include "app/ui/TfrmAvvio.h"
#include "archive/Windows1252.h"
#include "couriers/ui/TfrmDipendenti.h"
#include "couriers/ui/TfrmGiornataCorrieri.h"
#include "printouts/ui/PrintChoiceWindow.h"
#include "support/CourierDayFixture.h"
#include "support/Doubles.h"
#include "support/ModalDialogs.h"
#include "support/ReportDoubles.h"
#include "support/SearchFixtures.h"

#include <QAbstractBarSeries>
#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChartView>
#include <QDateEdit>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTableView>
#include <QThreadPool>
#include <QTableWidget>
#include <QtTest>

class TestGiornataCorrieri : public QObject {
    Q_OBJECT
private slots:
    void tableEqualsCli();
    void cashDay();
    void doubleClickListsTheDeliveries_data();
    void doubleClickListsTheDeliveries();
    void rangeFromTheDateFields();
    void newerRangeSupersedesOlder();
    void closedWhileReading();
    void chartsShowTheNumbers();
    void printsTableAndCharts();
    void exportsTheTable();
    void openedFromCourierCardAndLauncher();
};

namespace {
// The rows are taken by value, so the caller's list is not changed. Adding the total row lets a
// fixture table be compared with the window's table, which ends in a "Totale" row.
QList<QStringList> withTotal(QList<QStringList> rows, const QStringList& total)
{
    rows.append(total);
    return rows;
}

QPushButton* buttonOf(QWidget* window, const char* name)
{
    // The search looks through every descendant of the window, not only its direct children.
    return window->findChild<QPushButton*>(QLatin1String(name));
}

// Runs velorama-cli couriers-day for one day: its lines split at the tabs.
QList<QStringList> cliTable(const QString& folder, const QString& day)
{
    QProcess cli;
    // The tool's path comes from the VELORAMA_CLI macro. It reads the same archive folder for a
    // range whose first and last day are both the given day.
    cli.start(QStringLiteral(VELORAMA_CLI), {"--folder", folder, "couriers-day", "--from", day, "--to", day});
    // A timeout after 60 s or a non-zero exit gives a one-cell table holding a failure text. The
    // comparison that follows then fails and shows that text instead of an empty list.
    if (!cli.waitForFinished(60000) || cli.exitCode() != 0)
        return {{QStringLiteral("velorama-cli failed")}};
    QList<QStringList> printed;
    // Empty lines are skipped, so a trailing newline adds no empty row. Each printed line becomes
    // its tab-separated cells.
    for (const QString& line : QString::fromUtf8(cli.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        printed.append(line.split(QLatin1Char('\t')));
    return printed;
}

// Waits for the reading under way, if any, through the window's own signal.
bool readingDone(TfrmGiornataCorrieri& window)
{
    // Nothing is running, so there is nothing to wait for. Otherwise the spy is attached before
    // waiting, and isReading is checked again after the signal, so no further reading can still be
    // under way.
    if (!window.isReading())
        return true;
    QSignalSpy ready(&window, &TfrmGiornataCorrieri::summaryReady);
    return ready.wait(30000) && !window.isReading();
}

// Shows the cash day in the window (whose archive holds it).
bool showCashDay(TfrmGiornataCorrieri& window)
{
    // Both fields get the same date, so the range is that single day, and the refresh button
    // starts a new reading.
    window.fromField()->setDate(CourierDayFixture::cashDay());
    window.toField()->setDate(CourierDayFixture::cashDay());
    buttonOf(&window, "btnAggiorna")->click();
    return readingDone(window);
}
} // namespace

void TestGiornataCorrieri::tableEqualsCli()
{
    TestWorld world; // today is 15/03/2024
    CourierDayFixture::write();
    TfrmGiornataCorrieri window(nullptr);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Showing the window starts a reading of today, so the table is only compared once that
    // reading is over.
    QVERIFY(readingDone(window));
    QCOMPARE(window.windowTitle(), QStringLiteral(" Giornata dei corrieri"));
    QCOMPARE(window.fromField()->date(), QDate(2024, 3, 15));
    QCOMPARE(window.toField()->date(), QDate(2024, 3, 15));
    QCOMPARE(window.tableRows(), withTotal(CourierDayFixture::todayTable(), {"Totale", "8", "2", "5", "0,00", "2"}));

    // The tool prints no total row, so the window's last row is dropped before asCli turns the
    // rows into the tool's cells. Both sides read the same folder for the same single day.
    QCOMPARE(cliTable(world.folder(), QStringLiteral("15/03/2024")), CourierDayFixture::asCli(window.tableRows().mid(0, window.tableRows().size() - 1)));

    // Screenshots for the review, when asked for.
    const QString shots = qEnvironmentVariable("VELORAMA_SHOTS");
    // Screenshots are saved only when VELORAMA_SHOTS names a folder, which is created if needed.
    // When the variable is unset, nothing is written.
    if (!shots.isEmpty()) {
        QDir().mkpath(shots);
        QVERIFY(window.grab().save(shots + QStringLiteral("/giornata-corrieri.png")));
    }
}

// The hand-computed cash day: the window's cells, the rule on the two new
// headings, the amounts right-aligned, and the same numbers from velorama-cli.
void TestGiornataCorrieri::cashDay()
{
    TestWorld world;
    CourierDayFixture::writeCashDay();
    TfrmGiornataCorrieri window(nullptr);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The reading of today that starts on show must end before showCashDay asks for the cash day.
    QVERIFY(readingDone(window));
    QVERIFY(showCashDay(window));
    QCOMPARE(window.tableRows(), CourierDayFixture::cashDayTable());

    const QAbstractItemModel* model = window.table()->model();
    QCOMPARE(model->headerData(4, Qt::Horizontal).toString(), QStringLiteral("Incasso (€)"));
    // simplified() collapses line breaks and repeated blanks, so the check does not depend on how
    // the heading is wrapped.
    QCOMPARE(model->headerData(5, Qt::Horizontal).toString().simplified(), QStringLiteral("Importo non indicato"));
    const QString cashTip = model->headerData(4, Qt::Horizontal, Qt::ToolTipRole).toString();
    const QString noAmountTip = model->headerData(5, Qt::Horizontal, Qt::ToolTipRole).toString();
    for (const char* said : {"consegne effettuate", "contanti o con carta alla consegna", "on-line"})
        QVERIFY2(cashTip.contains(QLatin1String(said)), said);
    QVERIFY(noAmountTip.contains(QStringLiteral("non entrano nell'incasso")));
    // The loop covers every row, the total row included: amounts are right-aligned and the count
    // beside them is centred.
    for (int row = 0; row < model->rowCount(); ++row) {
        QCOMPARE(model->index(row, 4).data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignRight | Qt::AlignVCenter));
        QCOMPARE(model->index(row, 5).data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignCenter));
    }

    // The tool prints five cells per courier and no total row. Its amounts have no thousands dot
    // (1234,50), unlike the printout and the export below, which show 1.234,50.
    QCOMPARE(cliTable(world.folder(), QStringLiteral("18/03/2024")),
             (QList<QStringList>{{"Fontana Carla", "4", "4", "0", "1234,50"},
                                 {"Gallo Bruno", "5", "4", "1", "40,50"},
                                 {"Greco Dario", "3", "2", "0", "7,00"}}));

    if (const QString shots = qEnvironmentVariable("VELORAMA_SHOTS"); !shots.isEmpty()) {
        QDir().mkpath(shots);
        // A row is selected so the screenshot shows a selected courier.
        window.table()->selectRow(1);
        QTest::qWait(100); // the charts lay their axes out on the next turn of the event loop
        QVERIFY(window.grab().save(shots + QStringLiteral("/giornata-corrieri-incasso.png")));
    }
}

void TestGiornataCorrieri::doubleClickListsTheDeliveries_data()
{
    QTest::addColumn<bool>("cashDay"); // the cash day rather than 15/03
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("heading");
    // Each row gives a cell by table row and column, the delivery numbers the opened list must
    // show, its window title and one of its labels. Row 4 on 15/03 and row 3 on the cash day are
    // the total rows, so they list every courier's deliveries. Cash headings give the sum and the
    // count, with the singular "consegna" for one. The total 1.282,00 is 1.234,50 + 40,50 + 7,00,
    // and the total without an amount is 2 + 1 + 0 = 3.
    QTest::newRow("first Luca under way") << false << 0 << 3 << QStringList{"1", "2"}
                                          << QStringLiteral(" In corso - Esposito Luca (3471111111)")
                                          << QStringLiteral("In corso: 2 - Esposito Luca (3471111111)");
    QTest::newRow("Russo taken") << false << 3 << 1 << QStringList{"7", "8", "9"}
                                 << QStringLiteral(" Prese in carico - Russo Marco")
                                 << QStringLiteral("Prese in carico: 3 - Russo Marco");
    QTest::newRow("total delivered") << false << 4 << 2 << QStringList{"4", "8"}
                                     << QStringLiteral(" Consegnate - tutti i corrieri")
                                     << QStringLiteral("Consegnate: 2 - tutti i corrieri");
    QTest::newRow("Bruno's cash") << true << 1 << 4 << QStringList{"1", "2"} << QStringLiteral(" Incasso (€) - Gallo Bruno")
                                  << QStringLiteral("Incasso: € 40,50 (2 consegne) - Gallo Bruno");
    QTest::newRow("Dario's cash") << true << 2 << 4 << QStringList{"10"} << QStringLiteral(" Incasso (€) - Greco Dario")
                                  << QStringLiteral("Incasso: € 7,00 (1 consegna) - Greco Dario");
    QTest::newRow("all the cash") << true << 3 << 4 << QStringList{"1", "2", "6", "10"}
                                  << QStringLiteral(" Incasso (€) - tutti i corrieri")
                                  << QStringLiteral("Incasso: € 1.282,00 (4 consegne) - tutti i corrieri");
    QTest::newRow("Carla without an amount") << true << 0 << 5 << QStringList{"8", "9"}
                                             << QStringLiteral(" Importo non indicato - Fontana Carla")
                                             << QStringLiteral("Importo non indicato: 2 - Fontana Carla");
    QTest::newRow("all without an amount") << true << 3 << 5 << QStringList{"5", "8", "9"}
                                           << QStringLiteral(" Importo non indicato - tutti i corrieri")
                                           << QStringLiteral("Importo non indicato: 3 - tutti i corrieri");
}

void TestGiornataCorrieri::doubleClickListsTheDeliveries()
{
    QFETCH(bool, cashDay);
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(QStringList, expected);
    QFETCH(QString, caption);
    QFETCH(QString, heading);
    TestWorld world;
    if (cashDay)
        CourierDayFixture::writeCashDay();
    else
        CourierDayFixture::write();
    TfrmGiornataCorrieri window(nullptr);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(readingDone(window));
    if (cashDay)
        QVERIFY(showCashDay(window));
    QStringList listed;
    QString title;
    QStringList labels;
    // whileModal runs the first lambda, which opens the list modally, then the second lambda on
    // that list while it is open. A failing QVERIFY inside the second lambda only leaves the
    // lambda, but the failure is still recorded.
    QVERIFY(whileModal([&] { window.tblCorrieriDblClick(window.table()->model()->index(row, column)); },
                       [&](QWidget* list) {
                           title = list->windowTitle();
                           for (QLabel* label : list->findChildren<QLabel*>())
                               labels.append(label->text());
                           auto* table = list->findChild<QTableWidget*>(QStringLiteral("tblConsegne"));
                           QVERIFY(table);
                           // Only column 0 is read: the numbers of the listed deliveries, in the
                           // order the table shows them.
                           for (int r = 0; r < table->rowCount(); ++r)
                               listed.append(table->item(r, 0)->text());
                       }));
    QCOMPARE(listed, expected);
    QCOMPARE(title, caption);
    // On failure, the message shows every label text joined by '|', so a wrong heading can be seen
    // next to the others.
    QVERIFY2(labels.contains(heading), qPrintable(labels.join(QLatin1Char('|'))));
}

void TestGiornataCorrieri::rangeFromTheDateFields()
{
    TestWorld world;
    CourierDayFixture::write();
    TfrmGiornataCorrieri window(nullptr);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(readingDone(window));
    // Typed backwards: the same range.
    window.fromField()->setDate(QDate(2024, 3, 16));
    window.toField()->setDate(QDate(2024, 3, 14));
    buttonOf(&window, "btnAggiorna")->click();
    QVERIFY(readingDone(window));
    // The window swaps a range typed in reverse, so the range starts at 14/03 even though that
    // date was put in the "to" field.
    QCOMPARE(window.summary().from, QDate(2024, 3, 14));
    QCOMPARE(window.tableRows().first(), (QStringList{"Esposito Luca (3471111111)", "5", "2", "3", "0,00", "2"}));
    QCOMPARE(window.tableRows().last(), (QStringList{"Totale", "10", "3", "6", "0,00", "3"}));
}

// Two ranges asked for one after the other: only the newer one's result is
// shown, the older one's is dropped when it comes in.
void TestGiornataCorrieri::newerRangeSupersedesOlder()
{
    TestWorld world;
    CourierDayFixture::write();
    TfrmGiornataCorrieri window(nullptr);
    QVERIFY(!buttonOf(&window, "btnStampa")->isEnabled()); // nothing to print before a first result
    QVERIFY(!buttonOf(&window, "btnEsporta")->isEnabled());
    window.show(); // reads today, 15/03
    // Right after show, the reading is still under way on the thread pool. Its status text is set
    // and its progress bar is visible.
    QVERIFY(window.isReading());
    QVERIFY(!window.findChild<QLabel*>(QStringLiteral("lblStato"))->text().isEmpty());
    QVERIFY(!window.findChild<QWidget*>(QStringLiteral("barLettura"))->isHidden());
    // The spy is attached before the second click, so a result from either reading would be
    // counted.
    QSignalSpy ready(&window, &TfrmGiornataCorrieri::summaryReady);
    window.fromField()->setDate(QDate(2024, 3, 14));
    window.toField()->setDate(QDate(2024, 3, 14));
    buttonOf(&window, "btnAggiorna")->click(); // before today's result has come in
    if (const QString shots = qEnvironmentVariable("VELORAMA_SHOTS"); !shots.isEmpty()) {
        QDir().mkpath(shots);
        QVERIFY(window.grab().save(shots + QStringLiteral("/giornata-corrieri-lettura.png")));
    }
    // The wait covers the first result to arrive. The pool wait then makes sure the older reading
    // has also ended, and processing events delivers whatever either reading posted before the
    // count is taken.
    QVERIFY(ready.wait(30000));
    QThreadPool::globalInstance()->waitForDone(); // both readings over, both results posted
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    // There must be exactly one signal: the 15/03 result is dropped, not shown and then replaced.
    QCOMPARE(ready.count(), 1);
    QCOMPARE(window.summary().from, QDate(2024, 3, 14));
    QCOMPARE(window.tableRows(),
             withTotal({{"Esposito Luca", "1", "0", "1", "0,00", "0"}}, {"Totale", "1", "0", "1", "0,00", "0"}));
    // Once the newer result is in, the status text is cleared, the bar is hidden, and printing and
    // export become available.
    QVERIFY(window.findChild<QLabel*>(QStringLiteral("lblStato"))->text().isEmpty());
    QVERIFY(window.findChild<QWidget*>(QStringLiteral("barLettura"))->isHidden());
    QVERIFY(buttonOf(&window, "btnStampa")->isEnabled());
    QVERIFY(buttonOf(&window, "btnEsporta")->isEnabled());
}

// The window closed and gone while the archive is read: the result comes in
// to nobody, and nothing breaks.
void TestGiornataCorrieri::closedWhileReading()
{
    TestWorld world;
    CourierDayFixture::write();
    {
        // The window is created on the heap so it can be deleted while its reading is still on the
        // pool.
        auto* window = new TfrmGiornataCorrieri(nullptr);
        window->show();
        QVERIFY(window->isReading());
        window->fromField()->setFocus();
        window->close();
        delete window;
    }
    // Waiting for the pool lets the orphaned reading finish and post its result. Processing events
    // then delivers that result within this test.
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    // The same through the way the program opens it: exec, then closed at once.
    QString caption;
    // open shows the window modally. Closing it from the modal callback while its first reading
    // runs repeats the case above through the program's own path.
    QVERIFY(whileModal([] { TfrmGiornataCorrieri::open(nullptr); },
                       [&](QWidget* day) {
                           caption = day->windowTitle();
                           day->close();
                       }));
    QCOMPARE(caption, QStringLiteral(" Giornata dei corrieri"));
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::processEvents();
}

namespace {
// The values of each bar set of a chart's one series, by set label.
QHash<QString, QList<qreal>> barValues(QChartView* view)
{
    QHash<QString, QList<qreal>> out;
    const auto series = view->chart()->series();
    // The result is empty unless the chart has exactly one series, which is then treated as a bar
    // series.
    if (series.size() != 1)
        return out;
    // Each set label maps to its values in category order.
    for (QBarSet* set : static_cast<QAbstractBarSeries*>(series.first())->barSets()) {
        QList<qreal> values;
        for (int i = 0; i < set->count(); ++i)
            values.append(set->at(i));
        out.insert(set->label(), values);
    }
    return out;
}

QStringList categories(QChartView* view)
{
    // The first category axis found gives the labels. Without one, the result is an empty list.
    for (QAbstractAxis* axis : view->chart()->axes())
        if (auto* category = qobject_cast<QBarCategoryAxis*>(axis))
            return category->categories();
    return {};
}
} // namespace

void TestGiornataCorrieri::chartsShowTheNumbers()
{
    TestWorld world;
    CourierDayFixture::write();
    TfrmGiornataCorrieri window(nullptr);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(readingDone(window));
    auto* perCourier = window.findChild<QChartView*>(QStringLiteral("chtCorrieri"));
    auto* perHour = window.findChild<QChartView*>(QStringLiteral("chtOre"));
    QVERIFY(perCourier && perHour);
    // Bottom to top, so the table's first courier is the top bar.
    QCOMPARE(categories(perCourier), (QStringList{"Russo Marco", "Esposito Lucia", "Esposito Luca (3472222222)",
                                                  "Esposito Luca (3471111111)"}));
    const auto couriers = barValues(perCourier);
    // Values follow the category order above, so the last value belongs to the top bar.
    QCOMPARE(couriers.value("Consegnate"), (QList<qreal>{1, 0, 0, 1}));
    QCOMPARE(couriers.value("In corso"), (QList<qreal>{1, 1, 1, 2}));
    // There are 24 hourly buckets, 0 to 23, and hours that are not listed stay zero. The six set
    // counts add up to 8, matching the day's total of orders taken.
    QList<qreal> hours(24, 0);
    hours[9] = 1, hours[10] = 2, hours[11] = 1, hours[12] = 2, hours[13] = 1, hours[23] = 1;
    QCOMPARE(barValues(perHour).value("Ordini"), hours);
    QCOMPARE(categories(perHour).size(), 24);

    // Twenty couriers more on 20/03: the nine busiest and one bar for the rest.
    for (int c = 1; c <= 20; ++c)
        for (int n = 0; n < c; ++n)
            SearchFixtures::append(ArchiveKind::Deliveries, {{"Data", "20/03/2024"}, {"Ore", "10"}, {"Minuti", "00"},
                                                             {"Tecnico", QStringLiteral("Corriere %1").arg(c, 2, 10, QLatin1Char('0'))},
                                                             {"CelTec", "3400000000"}, {"Terminato", n % 2 ? "Sì" : "No"}});
    // Courier c gets c deliveries, and every odd-indexed one is marked finished, so couriers 12 to
    // 20 are the nine busiest and couriers 1 to 11 share one bar.
    window.fromField()->setDate(QDate(2024, 3, 20));
    window.toField()->setDate(QDate(2024, 3, 20));
    buttonOf(&window, "btnAggiorna")->click();
    QVERIFY(readingDone(window));
    // The table has 20 couriers plus the total row, with no grouping.
    QCOMPARE(window.tableRows().size(), 21); // every courier stays in the table
    const QStringList bars = categories(perCourier);
    QCOMPARE(bars.size(), 10);
    // The bottom bar comes first in the list and holds the grouped couriers. The top bar is the
    // busiest courier.
    QCOMPARE(bars.first(), QStringLiteral("Altri 11 corrieri"));
    QCOMPARE(bars.last(), QStringLiteral("Corriere 20"));
    const auto values = barValues(perCourier);
    // Couriers 1 to 11 have 1 + … + 11 = 11·12/2 = 66 deliveries. The grouped bar's delivered and
    // under-way values must add up to that.
    QCOMPARE(values.value("Consegnate").first() + values.value("In corso").first(), qreal(11 * 12 / 2));

    const QString shots = qEnvironmentVariable("VELORAMA_SHOTS");
    if (!shots.isEmpty()) {
        QTest::qWait(100); // the charts lay their axes out on the next turn of the event loop
        QVERIFY(window.grab().save(shots + QStringLiteral("/giornata-corrieri-molti.png")));
    }
}

namespace {
// The lines of the PDF's text that start with `first`, split at blanks.
QList<QStringList> linesStartingWith(const QString& text, const QString& first)
{
    // Leading blanks are ignored when matching. Runs of blanks count as one, so a two-word courier
    // name becomes two cells.
    QList<QStringList> out;
    for (const QString& line : text.split(QLatin1Char('\n')))
        if (line.trimmed().startsWith(first))
            out.append(line.simplified().split(QLatin1Char(' ')));
    return out;
}

// The export's cells, row by row, header first.
QList<QStringList> exportedCells(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened gives an empty list, so the comparison fails.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // The export is decoded as Windows-1252, so "€" and accented letters compare as Unicode text.
    const QString html = Windows1252::decode(file.readAll());
    static const QRegularExpression cell(QStringLiteral("<td[^>]*>([^<]*)</td>"));
    QList<QStringList> rows;
    // Splitting at "<tr>" leaves the text before the first row in piece 0, which mid(1) drops.
    // Each later piece holds one row, and only cells without nested tags are captured.
    for (const QString& row : html.split(QStringLiteral("<tr>")).mid(1)) {
        QStringList cells;
        for (auto it = cell.globalMatch(row); it.hasNext();)
            cells.append(it.next().captured(1));
        rows.append(cells);
    }
    return rows;
}
} // namespace

void TestGiornataCorrieri::printsTableAndCharts()
{
    // Without the PDF tools the test is skipped, with the message missing() gives.
    if (!PdfTools::available())
        QSKIP(qPrintable(PdfTools::missing()));
    TestWorld world;
    CourierDayFixture::write();
    CourierDayFixture::writeCashDay(); // on another day: 15/03 stays as it was
    TfrmGiornataCorrieri window(nullptr);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(readingDone(window));
    // A non-null per-courier chart picture must be ready before printing, since the page carries
    // the charts as pictures.
    QVERIFY(!window.perCourierPicture().isNull());

    // The next save dialog is answered with the PDF path and the next question with "no". The
    // print choice window is driven to PDF, and the path comes back empty when no modal window
    // appeared.
    auto print = [&](const QString& name) {
        const QString pdf = world.file(name);
        world.dialogs.saveAnswers = {pdf};
        world.messages.answerNext(false);
        const bool shown = whileModal([&] { buttonOf(&window, "btnStampa")->click(); },
                                      [](QWidget* choice) {
                                          QVERIFY(qobject_cast<PrintChoiceWindow*>(choice));
                                          qobject_cast<PrintChoiceWindow*>(choice)->btnPDF->click();
                                      });
        return shown ? pdf : QString();
    };
    const QString pdf = print(QStringLiteral("giornata.pdf"));
    QVERIFY(!pdf.isEmpty());
    // The first save request must have proposed this default file name.
    QCOMPARE(world.dialogs.saveRequests.value(0).proposedName, QStringLiteral("Giornata_Corrieri.pdf"));
    QCOMPARE(PdfTools::pages(pdf), 1);
    const QString text = PdfTools::text(pdf);
    for (const char* expected : {"GIORNATA DEI CORRIERI", "Ordini del 15/03/2024", "Prese in carico", "Consegnate",
                                 "Incasso (€)", "Esposito Luca (3472222222)", "Esposito Lucia", "Russo Marco", "Totale"})
        QVERIFY2(text.contains(QString::fromUtf8(expected)), expected);
    // Exactly one line starts with "Totale", and its cells equal the window's total row for 15/03.
    QCOMPARE(linesStartingWith(text, QStringLiteral("Totale")),
             (QList<QStringList>{{"Totale", "8", "2", "5", "0,00", "2"}}));
    // What the last two columns count is said under the table.
    QVERIFY(text.simplified().contains(QStringLiteral("Importo non indicato: Consegne effettuate")));
    QVERIFY(text.simplified().contains(QStringLiteral("pagati in contanti o con carta alla consegna")));
    // The charts are on the page as pictures.
    QProcess images;
    images.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf});
    QVERIFY(images.waitForFinished(30000));
    const QStringList listing = QString::fromUtf8(images.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // pdfimages -list prints two header lines and then one line per image, so at least four lines
    // means at least two pictures.
    QVERIFY2(listing.size() >= 2 + 2, qPrintable(listing.join(QLatin1Char('\n')))); // two header lines, two pictures

    // The cash day on paper.
    QVERIFY(showCashDay(window));
    QTest::qWait(100); // the charts lay their axes out on the next turn of the event loop
    const QString cashPdf = print(QStringLiteral("incasso.pdf"));
    QVERIFY(!cashPdf.isEmpty());
    QCOMPARE(PdfTools::pages(cashPdf), 1);
    const QString cashText = PdfTools::text(cashPdf);
    // On paper, amounts have a thousands dot. The last cell is the count of deliveries without an
    // amount.
    QCOMPARE(linesStartingWith(cashText, QStringLiteral("Fontana Carla")),
             (QList<QStringList>{{"Fontana", "Carla", "4", "4", "0", "1.234,50", "2"}}));
    QCOMPARE(linesStartingWith(cashText, QStringLiteral("Gallo Bruno")),
             (QList<QStringList>{{"Gallo", "Bruno", "5", "4", "1", "40,50", "1"}}));
    QCOMPARE(linesStartingWith(cashText, QStringLiteral("Totale")),
             (QList<QStringList>{{"Totale", "12", "10", "1", "1.282,00", "3"}}));

    const QString shots = qEnvironmentVariable("VELORAMA_SHOTS");
    if (!shots.isEmpty()) {
        QFile::copy(pdf, shots + QStringLiteral("/giornata-corrieri.pdf"));
        QFile::copy(cashPdf, shots + QStringLiteral("/giornata-corrieri-incasso.pdf"));
    }
}

void TestGiornataCorrieri::exportsTheTable()
{
    TestWorld world;
    CourierDayFixture::write();
    CourierDayFixture::writeCashDay();
    TfrmGiornataCorrieri window(nullptr);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(readingDone(window));
    const QString xls = world.file(QStringLiteral("giornata.xls"));
    world.dialogs.saveAnswers = {xls};
    buttonOf(&window, "btnEsporta")->click();
    QCOMPARE(world.messages.lastText(), QStringLiteral("L'esportazione è terminata con successo."));
    const QList<QStringList> today = exportedCells(xls);
    // The expected count is one header row, four couriers and the total row.
    QCOMPARE(today.size(), 6); // header, four couriers, total
    // The export puts the courier's name and mobile in two columns, so each row has seven cells to
    // the window's six.
    QCOMPARE(today[3], (QStringList{"Esposito Lucia", "3471111111", "1", "0", "1", "0,00", "0"}));

    // The cash day: the courier and the mobile apart, then the window's numbers.
    QVERIFY(showCashDay(window));
    const QString cashXls = world.file(QStringLiteral("incasso.xls"));
    world.dialogs.saveAnswers = {cashXls};
    buttonOf(&window, "btnEsporta")->click();
    QCOMPARE(world.messages.lastText(), QStringLiteral("L'esportazione è terminata con successo."));
    // A courier with no mobile, and the total row, get an empty mobile cell.
    QCOMPARE(exportedCells(cashXls),
             (QList<QStringList>{
                 {"Corriere", "Cellulare", "Prese in carico", "Consegnate", "In corso", "Incasso (€)", "Importo non indicato"},
                 {"Fontana Carla", "3402000002", "4", "4", "0", "1.234,50", "2"},
                 {"Gallo Bruno", "3401000001", "5", "4", "1", "40,50", "1"},
                 {"Greco Dario", "", "3", "2", "0", "7,00", "0"},
                 {"Totale", "", "12", "10", "1", "1.282,00", "3"},
             }));

    // The archive is never an export's target.
    world.dialogs.saveAnswers = {world.file(QStringLiteral("Archivio_Vadodivo.pro"))};
    // The archive's bytes are read before the attempt. The export must end with an error message
    // and leave them unchanged.
    const QByteArray before = [&] {
        QFile a(world.file(QStringLiteral("Archivio_Vadodivo.pro")));
        a.open(QIODevice::ReadOnly);
        return a.readAll();
    }();
    buttonOf(&window, "btnEsporta")->click();
    QCOMPARE(world.messages.lastKind(), Messages::Kind::Error);
    QFile a(world.file(QStringLiteral("Archivio_Vadodivo.pro")));
    QVERIFY(a.open(QIODevice::ReadOnly));
    QCOMPARE(a.readAll(), before);
}

// The courier card's two commands and the launcher's picture in the couriers' column.
void TestGiornataCorrieri::openedFromCourierCardAndLauncher()
{
    TestWorld world;
    CourierDayFixture::write();
    TfrmDipendenti card;
    // The card is given a fixed size so it lays out the same way for the test and for its
    // screenshot.
    card.resize(1016, 713);
    card.show();
    QVERIFY(QTest::qWaitForWindowExposed(&card));
    auto* foglio = card.findChild<QAbstractButton*>(QStringLiteral("cmdFoglio"));
    auto* giornata = card.findChild<QAbstractButton*>(QStringLiteral("cmdGiornata"));
    QVERIFY(foglio && giornata);
    QVERIFY(!foglio->toolTip().isEmpty() && !giornata->toolTip().isEmpty());

    // No name on the card: a warning, no printout.
    foglio->click();
    QCOMPARE(world.messages.lastKind(), Messages::Kind::Warning);
    QVERIFY(world.messages.lastText().startsWith(QStringLiteral("Attenzione:")));

    card.findChild<QLineEdit*>(QStringLiteral("txtDipendente"))->setText(QStringLiteral("Esposito Luca"));
    card.findChild<QLineEdit*>(QStringLiteral("txtCel"))->setText(QStringLiteral("3472222222"));
    const QString pdf = world.file(QStringLiteral("foglio.pdf"));
    world.dialogs.saveAnswers = {pdf};
    world.messages.answerNext(false);
    // After a name and a mobile are entered, the sheet is printed to PDF through the choice
    // window, as in the printout test.
    QVERIFY(whileModal([&] { foglio->click(); },
                       [](QWidget* choice) { qobject_cast<PrintChoiceWindow*>(choice)->btnPDF->click(); }));
    // The text check runs only when the PDF tools are available.
    if (PdfTools::available())
        QVERIFY(PdfTools::text(pdf).contains(QStringLiteral("Totale consegne in corso: 2")));

    QString caption;
    // The card's command opens the day window modally, recognised by its title.
    QVERIFY(whileModal([&] { giornata->click(); }, [&](QWidget* day) { caption = day->windowTitle(); }));
    QCOMPARE(caption, QStringLiteral(" Giornata dei corrieri"));

    TfrmAvvio launcher;
    launcher.resize(TfrmAvvio::panelSize());
    launcher.show();
    QVERIFY(QTest::qWaitForWindowExposed(&launcher));
    auto* fromLauncher = launcher.findChild<QWidget*>(QStringLiteral("imgGiornata"));
    QVERIFY(fromLauncher);
    caption.clear();
    // The launcher's entry is a picture widget rather than a button, so it is reached with a mouse
    // click.
    QVERIFY(whileModal([&] { QTest::mouseClick(fromLauncher, Qt::LeftButton); }, [&](QWidget* day) { caption = day->windowTitle(); }));
    QCOMPARE(caption, QStringLiteral(" Giornata dei corrieri"));

    const QString shots = qEnvironmentVariable("VELORAMA_SHOTS");
    if (!shots.isEmpty()) {
        QVERIFY(card.grab().save(shots + QStringLiteral("/courier-card.png")));
        QVERIFY(launcher.grab().save(shots + QStringLiteral("/launcher.png")));
    }
}

QTEST_MAIN(TestGiornataCorrieri)
#include "tst_giornatacorrieri.moc"
