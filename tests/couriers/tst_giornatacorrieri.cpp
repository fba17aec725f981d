// The courier's day window: its table (the same as velorama-cli couriers-day
// prints), the list behind a number, the charts, the printout and the export.
#include "app/ui/TfrmAvvio.h"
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
#include <QSignalSpy>
#include <QTableView>
#include <QThreadPool>
#include <QTableWidget>
#include <QtTest>

class TestGiornataCorrieri : public QObject {
    Q_OBJECT
private slots:
    void tableEqualsCli();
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
QList<QStringList> withTotal(QList<QStringList> rows, const QStringList& total)
{
    rows.append(total);
    return rows;
}

QPushButton* buttonOf(QWidget* window, const char* name)
{
    return window->findChild<QPushButton*>(QLatin1String(name));
}

// Waits for the reading under way, if any, through the window's own signal.
bool readingDone(TfrmGiornataCorrieri& window)
{
    if (!window.isReading())
        return true;
    QSignalSpy ready(&window, &TfrmGiornataCorrieri::summaryReady);
    return ready.wait(30000) && !window.isReading();
}
} // namespace

void TestGiornataCorrieri::tableEqualsCli()
{
    TestWorld world; // today is 15/03/2024
    CourierDayFixture::write();
    TfrmGiornataCorrieri window(nullptr);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(readingDone(window));
    QCOMPARE(window.windowTitle(), QStringLiteral(" Giornata dei corrieri"));
    QCOMPARE(window.fromField()->date(), QDate(2024, 3, 15));
    QCOMPARE(window.toField()->date(), QDate(2024, 3, 15));
    QCOMPARE(window.tableRows(), withTotal(CourierDayFixture::todayTable(), {"Totale", "8", "2", "5"}));

    QProcess cli;
    cli.start(QStringLiteral(VELORAMA_CLI),
              {"--folder", world.folder(), "couriers-day", "--from", "15/03/2024", "--to", "15/03/2024"});
    QVERIFY(cli.waitForFinished(60000));
    QCOMPARE(cli.exitCode(), 0);
    QList<QStringList> printed;
    for (const QString& line : QString::fromUtf8(cli.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        printed.append(line.split(QLatin1Char('\t')));
    QCOMPARE(printed, window.tableRows().mid(0, window.tableRows().size() - 1));

    // Screenshots for the review, when asked for.
    const QString shots = qEnvironmentVariable("VELORAMA_SHOTS");
    if (!shots.isEmpty()) {
        QDir().mkpath(shots);
        QVERIFY(window.grab().save(shots + QStringLiteral("/giornata-corrieri.png")));
    }
}

void TestGiornataCorrieri::doubleClickListsTheDeliveries_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<QString>("caption");
    QTest::newRow("first Luca under way") << 0 << 3 << QStringList{"1", "2"}
                                          << QStringLiteral(" In corso - Esposito Luca (3471111111)");
    QTest::newRow("Russo taken") << 3 << 1 << QStringList{"7", "8", "9"} << QStringLiteral(" Prese in carico - Russo Marco");
    QTest::newRow("total delivered") << 4 << 2 << QStringList{"4", "8"}
                                     << QStringLiteral(" Consegnate - tutti i corrieri");
}

void TestGiornataCorrieri::doubleClickListsTheDeliveries()
{
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(QStringList, expected);
    QFETCH(QString, caption);
    TestWorld world;
    CourierDayFixture::write();
    TfrmGiornataCorrieri window(nullptr);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(readingDone(window));
    QStringList listed;
    QString title;
    QVERIFY(whileModal([&] { window.tblCorrieriDblClick(window.table()->model()->index(row, column)); },
                       [&](QWidget* list) {
                           title = list->windowTitle();
                           auto* table = list->findChild<QTableWidget*>(QStringLiteral("tblConsegne"));
                           QVERIFY(table);
                           for (int r = 0; r < table->rowCount(); ++r)
                               listed.append(table->item(r, 0)->text());
                       }));
    QCOMPARE(listed, expected);
    QCOMPARE(title, caption);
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
    QCOMPARE(window.summary().from, QDate(2024, 3, 14));
    QCOMPARE(window.tableRows().first(), (QStringList{"Esposito Luca (3471111111)", "5", "2", "3"}));
    QCOMPARE(window.tableRows().last(), (QStringList{"Totale", "10", "3", "6"}));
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
    QVERIFY(window.isReading());
    QVERIFY(!window.findChild<QLabel*>(QStringLiteral("lblStato"))->text().isEmpty());
    QVERIFY(!window.findChild<QWidget*>(QStringLiteral("barLettura"))->isHidden());
    QSignalSpy ready(&window, &TfrmGiornataCorrieri::summaryReady);
    window.fromField()->setDate(QDate(2024, 3, 14));
    window.toField()->setDate(QDate(2024, 3, 14));
    buttonOf(&window, "btnAggiorna")->click(); // before today's result has come in
    if (const QString shots = qEnvironmentVariable("VELORAMA_SHOTS"); !shots.isEmpty()) {
        QDir().mkpath(shots);
        QVERIFY(window.grab().save(shots + QStringLiteral("/giornata-corrieri-lettura.png")));
    }
    QVERIFY(ready.wait(30000));
    QThreadPool::globalInstance()->waitForDone(); // both readings over, both results posted
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    QCOMPARE(ready.count(), 1);
    QCOMPARE(window.summary().from, QDate(2024, 3, 14));
    QCOMPARE(window.tableRows(), withTotal({{"Esposito Luca", "1", "0", "1"}}, {"Totale", "1", "0", "1"}));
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
        auto* window = new TfrmGiornataCorrieri(nullptr);
        window->show();
        QVERIFY(window->isReading());
        window->fromField()->setFocus();
        window->close();
        delete window;
    }
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    // The same through the way the program opens it: exec, then closed at once.
    QString caption;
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
    if (series.size() != 1)
        return out;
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
    QCOMPARE(couriers.value("Consegnate"), (QList<qreal>{1, 0, 0, 1}));
    QCOMPARE(couriers.value("In corso"), (QList<qreal>{1, 1, 1, 2}));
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
    window.fromField()->setDate(QDate(2024, 3, 20));
    window.toField()->setDate(QDate(2024, 3, 20));
    buttonOf(&window, "btnAggiorna")->click();
    QVERIFY(readingDone(window));
    QCOMPARE(window.tableRows().size(), 21); // every courier stays in the table
    const QStringList bars = categories(perCourier);
    QCOMPARE(bars.size(), 10);
    QCOMPARE(bars.first(), QStringLiteral("Altri 11 corrieri"));
    QCOMPARE(bars.last(), QStringLiteral("Corriere 20"));
    const auto values = barValues(perCourier);
    QCOMPARE(values.value("Consegnate").first() + values.value("In corso").first(), qreal(11 * 12 / 2));

    const QString shots = qEnvironmentVariable("VELORAMA_SHOTS");
    if (!shots.isEmpty()) {
        QTest::qWait(100); // the charts lay their axes out on the next turn of the event loop
        QVERIFY(window.grab().save(shots + QStringLiteral("/giornata-corrieri-molti.png")));
    }
}

void TestGiornataCorrieri::printsTableAndCharts()
{
    if (!PdfTools::available())
        QSKIP(qPrintable(PdfTools::missing()));
    TestWorld world;
    CourierDayFixture::write();
    TfrmGiornataCorrieri window(nullptr);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(readingDone(window));
    QVERIFY(!window.perCourierPicture().isNull());

    const QString pdf = world.file(QStringLiteral("giornata.pdf"));
    world.dialogs.saveAnswers = {pdf};
    world.messages.answerNext(false);
    QVERIFY(whileModal([&] { buttonOf(&window, "btnStampa")->click(); },
                       [](QWidget* choice) {
                           QVERIFY(qobject_cast<PrintChoiceWindow*>(choice));
                           qobject_cast<PrintChoiceWindow*>(choice)->btnPDF->click();
                       }));
    QCOMPARE(world.dialogs.saveRequests.value(0).proposedName, QStringLiteral("Giornata_Corrieri.pdf"));
    QCOMPARE(PdfTools::pages(pdf), 1);
    const QString text = PdfTools::text(pdf);
    for (const char* expected : {"GIORNATA DEI CORRIERI", "Ordini del 15/03/2024", "Prese in carico", "Consegnate",
                                 "Esposito Luca (3472222222)", "Esposito Lucia", "Russo Marco", "Totale"})
        QVERIFY2(text.contains(QLatin1String(expected)), expected);
    QStringList totalLine;
    for (const QString& line : text.split(QLatin1Char('\n')))
        if (line.trimmed().startsWith(QStringLiteral("Totale")))
            totalLine = line.simplified().split(QLatin1Char(' '));
    QCOMPARE(totalLine, (QStringList{"Totale", "8", "2", "5"}));
    // The charts are on the page as pictures.
    QProcess images;
    images.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf});
    QVERIFY(images.waitForFinished(30000));
    const QStringList listing = QString::fromUtf8(images.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QVERIFY2(listing.size() >= 2 + 2, qPrintable(listing.join(QLatin1Char('\n')))); // two header lines, two pictures

    const QString shots = qEnvironmentVariable("VELORAMA_SHOTS");
    if (!shots.isEmpty())
        QFile::copy(pdf, shots + QStringLiteral("/giornata-corrieri.pdf"));
}

void TestGiornataCorrieri::exportsTheTable()
{
    TestWorld world;
    CourierDayFixture::write();
    TfrmGiornataCorrieri window(nullptr);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(readingDone(window));
    const QString xls = world.file(QStringLiteral("giornata.xls"));
    world.dialogs.saveAnswers = {xls};
    buttonOf(&window, "btnEsporta")->click();
    QCOMPARE(world.messages.lastText(), QStringLiteral("L'esportazione è terminata con successo."));
    QFile file(xls);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    QCOMPARE(bytes.count("<tr>"), 6); // header, four couriers, total
    QVERIFY(bytes.contains(">Esposito Lucia</td>"));

    // The archive is never an export's target.
    world.dialogs.saveAnswers = {world.file(QStringLiteral("Archivio_Vadodivo.pro"))};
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
    QVERIFY(whileModal([&] { foglio->click(); },
                       [](QWidget* choice) { qobject_cast<PrintChoiceWindow*>(choice)->btnPDF->click(); }));
    if (PdfTools::available())
        QVERIFY(PdfTools::text(pdf).contains(QStringLiteral("Totale consegne in corso: 2")));

    QString caption;
    QVERIFY(whileModal([&] { giornata->click(); }, [&](QWidget* day) { caption = day->windowTitle(); }));
    QCOMPARE(caption, QStringLiteral(" Giornata dei corrieri"));

    TfrmAvvio launcher;
    launcher.resize(TfrmAvvio::panelSize());
    launcher.show();
    QVERIFY(QTest::qWaitForWindowExposed(&launcher));
    auto* fromLauncher = launcher.findChild<QWidget*>(QStringLiteral("imgGiornata"));
    QVERIFY(fromLauncher);
    caption.clear();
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
