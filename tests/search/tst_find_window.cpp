// The find windows: filter page, search, result page, quick find, and what a
// double-click hands to the cards.
#include "search/ResultListModel.h"
#include "search/ui/TfrmTrova.h"
#include "archive/TArchivio.h"
#include "platform/Formats.h"
#include "support/Doubles.h"
#include "support/ReadOnlyPath.h"
#include "support/ReportDoubles.h"
#include "support/SearchFixtures.h"

#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QProcess>
#include <QPushButton>
#include <QtTest>

using Fields = QHash<QString, QString>;
using SearchFixtures::append;

namespace {
// Picks the find subclass for the archive and gives it the receiver; the default receiver hands
// nothing on. The switch covers the three kinds only: any other value leaves w null, which
// setReceiver then dereferences.
std::unique_ptr<TfrmTrova> makeWindow(ArchiveKind archive, const RecordHandOff::Receiver& receiver = {})
{
    std::unique_ptr<TfrmTrova> w;
    switch (archive) {
    case ArchiveKind::Deliveries: w = std::make_unique<TfrmTrovaInterventi>(); break;
    case ArchiveKind::Couriers: w = std::make_unique<TfrmTrovaDipendenti>(); break;
    case ArchiveKind::Customers: w = std::make_unique<TfrmTrovaClienti>(); break;
    }
    w->setReceiver(receiver);
    return w;
}

// Defaults to QWidget for checks that need only visibility or geometry. The result is null when no
// child has the name.
template <class T = QWidget>
T* child(QWidget* w, const char* name)
{
    return w->findChild<T*>(QLatin1String(name));
}

// Each key gets the "txt" prefix to form the line edit's name, so {"Reparto", "CENTRO"} fills
// "txtReparto". A key with no such field dereferences null.
void fill(TfrmTrova* w, const Fields& filters)
{
    for (auto it = filters.begin(); it != filters.end(); ++it)
        child<QLineEdit>(w, qPrintable(QStringLiteral("txt") + it.key()))->setText(it.value());
}

// What the user sees in the list, row by row.
QStringList shownLines(TfrmTrova* w)
{
    // Reads each row's display text from the view's model, not from the result list, so the checks
    // compare what is drawn.
    auto* view = child<QListView>(w, "lstRecords");
    QStringList out;
    for (int r = 0; r < view->model()->rowCount(); ++r)
        out.append(view->model()->index(r, 0).data().toString());
    return out;
}

// Single click, then double-click, at the centre of the row's rectangle in the "lstRecords"
// viewport. The row must exist in the model.
void doubleClickRow(TfrmTrova* w, int row)
{
    auto* view = child<QListView>(w, "lstRecords");
    const QRect rect = view->visualRect(view->model()->index(row, 0));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, rect.center());
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, rect.center());
}

void savePng(QWidget* w, const QString& name)
{
    // Screenshots are written only when VELORAMA_PNG_DIR is set and not empty. The result of save
    // is ignored, so a snapshot never makes a test fail.
    const QString dir = qEnvironmentVariable("VELORAMA_PNG_DIR");
    if (!dir.isEmpty())
        w->grab().save(dir + u'/' + name + QStringLiteral(".png"));
}
} // namespace

class TestFindWindow : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void filterPage_data();
    void filterPage();
    void searchShowsResultPage();
    void cliListsWhatTheWindowLists();
    void generatedCouriersAreSorted();
    void archiveFailureKeepsFilterPage();
    void quickFindOnWindow();
    void doubleClickUsesTheClickedRecord_data();
    void doubleClickUsesTheClickedRecord();
    void importCustomerAndCourier();
    void otherModesLoadNothing();
    void printsTheList();
};

void TestFindWindow::initTestCase()
{
    installFontSubstitutions();
}

// The archive is stored as an int and cast back to ArchiveKind in filterPage. The expected
// captions begin with a space.
void TestFindWindow::filterPage_data()
{
    QTest::addColumn<int>("archive");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("first");
    QTest::newRow("deliveries") << int(ArchiveKind::Deliveries) << " Trova schede consegne in archivio" << "txtData";
    QTest::newRow("couriers") << int(ArchiveKind::Couriers) << " Trova schede corrieri in archivio" << "txtDipendente";
    QTest::newRow("customers") << int(ArchiveKind::Customers) << " Trova clienti in archivio" << "txtCliente";
}

// Caption, first focus, each field's highlight and the Enter chain round the ten fields.
void TestFindWindow::filterPage()
{
    QFETCH(int, archive);
    QFETCH(QString, caption);
    QFETCH(QString, first);
    TestWorld world;
    auto w = makeWindow(ArchiveKind(archive));
    w->show();
    // The window is made active and waited on, since QApplication::focusWidget is checked next and
    // focus lands only in the active window.
    QApplication::setActiveWindow(w.get());
    QVERIFY(QTest::qWaitForWindowActive(w.get()));
    QCOMPARE(w->windowTitle(), caption);
    QCOMPARE(w->size(), QSize(862, 560));
    QVERIFY(child(w.get(), "panAvvio")->isVisible());
    QVERIFY(!child(w.get(), "panContainer")->isVisible());
    QVERIFY(!child(w.get(), "lblAttendere")->isVisible());
    // Before any search the count label must show the setup's text for zero records.
    QCOMPARE(child<QLabel>(w.get(), "lblTrovate")->text(), FindSetup::of(ArchiveKind(archive)).countText(0));
    QCOMPARE(QApplication::focusWidget()->objectName(), first);

    const FindSetup& setup = w->setup();
    // Walks the fields in setup order. Each field must have focus, only its own highlight may be
    // visible, and Return must move focus to its enterTarget. The loop therefore assumes each
    // enterTarget is the next field's control, and the last leads back to the first.
    for (const FindField& f : setup.fields) {
        QWidget* field = QApplication::focusWidget();
        QCOMPARE(field->objectName(), QLatin1String(f.control));
        QVERIFY(child(w.get(), f.highlight)->isVisible());
        for (const FindField& other : setup.fields)
            if (&other != &f)
                QVERIFY(!child(w.get(), other.highlight)->isVisible());
        // The highlight lies behind its field.
        QVERIFY(child(w.get(), f.highlight)->geometry().contains(field->geometry()));
        QTest::keyClick(field, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget()->objectName(), QLatin1String(f.enterTarget));
    }
    QCOMPARE(QApplication::focusWidget()->objectName(), first); // round the ten and back
    savePng(w.get(), QStringLiteral("find-filter-") + QString::number(archive));
}

void TestFindWindow::searchShowsResultPage()
{
    TestWorld world;
    append(ArchiveKind::Couriers, {{"Dipendente", "Verdi Anna"}, {"Reparto", "Centro"}, {"Note", "scooter"}});
    append(ArchiveKind::Couriers, {{"Dipendente", "Bianchi Luca"}, {"Reparto", "Centro"}});
    append(ArchiveKind::Couriers, {{"Dipendente", "Abate Carlo"}, {"Reparto", "Nord"}});
    auto w = makeWindow(ArchiveKind::Couriers);
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    // "CENTRO" must match "Centro" whatever the case, and a note of only spaces must filter
    // nothing. Both "Centro" couriers are listed, the one with a note included, so the count is 2.
    fill(w.get(), {{"Reparto", "CENTRO"}, {"Note", "   "}});
    // The wait label shows as soon as the button goes down, before the search.
    QTest::mousePress(child(w.get(), "btnCerca"), Qt::LeftButton);
    QVERIFY(child(w.get(), "lblAttendere")->isVisible());
    QVERIFY(child(w.get(), "panAvvio")->isVisible());
    QTest::mouseRelease(child(w.get(), "btnCerca"), Qt::LeftButton);
    QCOMPARE(child<QLabel>(w.get(), "lblConta")->text(), QStringLiteral("1"));
    QVERIFY(!child(w.get(), "panAvvio")->isVisible());
    QVERIFY(child(w.get(), "panContainer")->isVisible());
    QCOMPARE(child<QLabel>(w.get(), "lblTrovate")->text(), QStringLiteral("Il presente riepilogo contiene 2 schede"));
    const QStringList lines = shownLines(w.get());
    QCOMPARE(lines.size(), 2);
    // Archive order was Verdi, Bianchi; the list must come back sorted.
    QVERIFY(lines[0].startsWith(QStringLiteral("Bianchi Luca")));
    QVERIFY(lines[1].startsWith(QStringLiteral("Verdi Anna")));
    // After a search, focus moves to the quick-find field.
    QCOMPARE(QApplication::focusWidget(), child(w.get(), "txtTrova"));
    auto* view = child<QListView>(w.get(), "lstRecords");
    QCOMPARE(view->model()->index(0, 0).data(Qt::FontRole).value<QFont>().family(), QStringLiteral("Courier New"));
    QCOMPARE(view->model()->index(0, 0).data(Qt::FontRole).value<QFont>().pointSize(), 12);
    // Each row's size hint is 1600 pixels wide, wider than the 801-pixel view checked below.
    QCOMPARE(view->model()->index(0, 0).data(Qt::SizeHintRole).toSize().width(), 1600);
    QCOMPARE(view->geometry().size(), QSize(801, 273));
}

// The same filters in the window and in velorama-cli give the same lines in the same order.
void TestFindWindow::cliListsWhatTheWindowLists()
{
    TestWorld world;
    // The duplicate name checks equal lines, and the accented capital checks sorting with accents.
    // ComuneRes alternates from Salerno, Napoli and so on, and each note takes the count after
    // increment, 1 to 6.
    const char* names[] = {"Rossi Mario", "rossi anna", "Èva Rossi", "Bianchi", "ROSSI ZENO", "Rossi Mario"};
    int i = 0;
    for (const char* name : names)
        append(ArchiveKind::Customers, {{"Cliente", QString::fromUtf8(name)}, {"ComuneRes", i++ % 2 ? "Napoli" : "Salerno"},
                                        {"Note", QStringLiteral("nota %1").arg(i)}});
    auto w = makeWindow(ArchiveKind::Customers);
    w->show();
    // Five of the six names contain "rossi" in some case, and both towns contain "o", so five
    // lines are expected.
    fill(w.get(), {{"Cliente", "rossi"}, {"ComuneRes", "o"}});
    w->btnCercaClick();
    const QStringList windowLines = shownLines(w.get());
    QCOMPARE(windowLines.size(), 5);

    QProcess cli;
    // The tool gets the same folder and filters. Its standard output must equal the window's
    // lines, each ended by a newline, in the same order.
    cli.start(QStringLiteral(VELORAMA_CLI), {"--folder", world.folder(), "find", "customers", "--Cliente", "rossi",
                                             "--ComuneRes", "o"});
    QVERIFY(cli.waitForFinished(60000));
    QCOMPARE(cli.exitCode(), 0);
    QCOMPARE(QString::fromUtf8(cli.readAllStandardOutput()), windowLines.join(u'\n') + u'\n');
}

// Plausible couriers from velorama-cli generate: the window lists them all,
// sorted, as the tool does.
void TestFindWindow::generatedCouriersAreSorted()
{
    TestWorld world;
    QProcess generate;
    // A fixed seed makes the 40 generated couriers the same on every run.
    generate.start(QStringLiteral(VELORAMA_CLI), {"--folder", world.folder(), "generate", "couriers", "40", "--seed", "3"});
    QVERIFY(generate.waitForFinished(60000));
    QCOMPARE(generate.exitCode(), 0);
    auto w = makeWindow(ArchiveKind::Couriers);
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    QTest::mouseClick(child(w.get(), "btnCerca"), Qt::LeftButton);
    const QStringList lines = shownLines(w.get());
    QCOMPARE(lines.size(), 40);
    QCOMPARE(child<QLabel>(w.get(), "lblTrovate")->text(), QStringLiteral("Il presente riepilogo contiene 40 schede"));
    const ResultList& list = w->model()->results();
    // No line may sort before the one above it. Ties, such as equal lines, are allowed.
    for (qsizetype i = 1; i < list.size(); ++i)
        QVERIFY(!ResultList::lessByText(list.bytes(i), list.bytes(i - 1)));
    QProcess cli;
    cli.start(QStringLiteral(VELORAMA_CLI), {"--folder", world.folder(), "find", "couriers"});
    QVERIFY(cli.waitForFinished(60000));
    QCOMPARE(QString::fromUtf8(cli.readAllStandardOutput()), lines.join(u'\n') + u'\n');
    // Selects a row so the snapshot shows a highlighted line.
    w->selectRow(3);
    savePng(w.get(), QStringLiteral("find-results-couriers"));
}

void TestFindWindow::archiveFailureKeepsFilterPage()
{
    TestWorld world;
    // The folder stays read-only while readOnly is in scope. The slot skips when the system
    // refuses the change, with the reason it gives.
    ReadOnlyPath readOnly(world.folder());
    if (!readOnly.ok())
        QSKIP(qPrintable(QStringLiteral("cannot make the folder read-only: ") + readOnly.why()));
    auto w = makeWindow(ArchiveKind::Deliveries);
    w->show();
    w->btnCercaClick();
    // A failed archive access shows exactly one plain message and leaves the window on its filter
    // page with the wait label hidden.
    QCOMPARE(world.messages.shown.size(), 1);
    QCOMPARE(world.messages.lastKind(), Messages::Kind::Plain);
    QCOMPARE(world.messages.lastText(),
             QStringLiteral("Attenzione: il sistema non permette di accedere all'archivio.\n\r\n\r"
                            "Accertarsi di possedere i privilegi di scrittura nella cartella di installazione del programma."));
    QVERIFY(child(w.get(), "panAvvio")->isVisible());
    QVERIFY(!child(w.get(), "panContainer")->isVisible());
    QVERIFY(!child(w.get(), "lblAttendere")->isVisible());
}

void TestFindWindow::quickFindOnWindow()
{
    TestWorld world;
    auto empty = makeWindow(ArchiveKind::Deliveries);
    empty->show();
    empty->btnCercaClick();
    QCOMPARE(child<QLabel>(empty.get(), "lblTrovate")->text(), QStringLiteral("Il presente riepilogo contiene 0 schede"));
    // Quick find on an empty list shows a message instead of searching.
    QTest::mouseClick(child(empty.get(), "btnTrova"), Qt::LeftButton);
    QCOMPARE(world.messages.lastKind(), Messages::Kind::Plain);
    QCOMPARE(world.messages.lastText(), QStringLiteral("Ricerca non applicabile: la lista non contiene nessuna voce."));

    for (const char* name : {"Verdi", "Rossi", "Bianchi", "ROSSINI"})
        append(ArchiveKind::Deliveries, {{"Utente", QLatin1String(name)}});
    auto w = makeWindow(ArchiveKind::Deliveries);
    w->show();
    QApplication::setActiveWindow(w.get());
    QVERIFY(QTest::qWaitForWindowActive(w.get()));
    w->btnCercaClick();
    auto* trova = child<QLineEdit>(w.get(), "txtTrova");
    QTest::keyClicks(trova, QStringLiteral("rossi"));
    // Enter in the field moves focus to "Trova" without pressing it. Enter on "Trova" presses it,
    // and each later click moves to the next matching row, wrapping round: 1, then 3, then back to
    // 1.
    QTest::keyClick(trova, Qt::Key_Return); // Enter leads to "Trova" without pressing it
    QCOMPARE(QApplication::focusWidget(), child(w.get(), "btnTrova"));
    QList<int> steps;
    QTest::keyClick(child(w.get(), "btnTrova"), Qt::Key_Return); // Enter on "Trova" presses it
    steps.append(w->selectedRow());
    for (int i = 0; i < 2; ++i) {
        QTest::mouseClick(child(w.get(), "btnTrova"), Qt::LeftButton);
        steps.append(w->selectedRow());
    }
    QCOMPARE(steps, (QList<int>{1, 3, 1}));
    // The single message is still the one from the empty window, so these quick finds raised none.
    QCOMPARE(world.messages.shown.size(), 1);
    savePng(w.get(), QStringLiteral("find-results"));
}

void TestFindWindow::doubleClickUsesTheClickedRecord_data()
{
    // Each case pairs the row to double-click with the archive position the card must receive.
    QTest::addColumn<int>("row");
    QTest::addColumn<qint64>("position");
    QTest::newRow("first of two identical lines") << 0 << qint64(1);
    QTest::newRow("second of two identical lines") << 1 << qint64(3);
    QTest::newRow("forty-character name") << 2 << qint64(4);
}

// Two orders with the same date, customer, mobile, place and courier are two
// orders: each line leads back to its own record.
void TestFindWindow::doubleClickUsesTheClickedRecord()
{
    QFETCH(int, row);
    QFETCH(qint64, position);
    TestWorld world;
    const Fields order{{"Data", "05/03/2024"}, {"Utente", "Rossi Mario"}, {"CelUte", "333"},
                       {"Luogo", "Via Roma 1"}, {"Tecnico", "Luca"}};
    // Differs from the first order only in "Guasto", which the line does not show. The two sit at
    // positions 1 and 3 with a non-matching order between them.
    Fields second = order;
    second["Guasto"] = QStringLiteral("another order");
    append(ArchiveKind::Deliveries, order);
    append(ArchiveKind::Deliveries, {{"Utente", "Bianchi"}});
    append(ArchiveKind::Deliveries, second);
    const QString longName = QStringLiteral("Rossi Bartolomeo Giangiacomo Della Rovere"); // 41, cut in the line
    // Position 4 holds the name's first 40 characters. Position 5 holds the first 26 plus "
    // altro". The line shows the name from column 27 over 26 characters, so both print the same 26
    // and their lines match.
    append(ArchiveKind::Deliveries, {{"Utente", longName.left(40)}});
    append(ArchiveKind::Deliveries, {{"Utente", longName.left(26) + QStringLiteral(" altro")}});

    StandInCard card;
    auto w = makeWindow(ArchiveKind::Deliveries, card.loader());
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    fill(w.get(), {{"Utente", "rossi"}});
    w->btnCercaClick();
    const QStringList lines = shownLines(w.get());
    // The filter "rossi" leaves positions 1, 3, 4 and 5, in rows 0 to 3.
    QCOMPARE(lines.size(), 4);
    QCOMPARE(lines[0], lines[1]);
    QCOMPARE(lines[2].mid(27, 26), longName.left(26));
    QCOMPARE(lines[2], lines[3]); // the cut makes them alike too
    doubleClickRow(w.get(), row);
    // Exactly one load, of the clicked record's position. After the load the window is hidden and
    // its model emptied.
    QCOMPARE(card.loaded, QList<qint64>{position});
    QVERIFY(!w->isVisible());
    QCOMPARE(w->model()->rowCount(), 0); // closing empties the list
}

void TestFindWindow::importCustomerAndCourier()
{
    TestWorld world;
    append(ArchiveKind::Customers, {{"Cliente", "Esposito Gennaro"}, {"TelCel", "3391234567"},
                                    {"IndirizzoRes", "Via Roma 1"}, {"ComuneRes", "Napoli"}});
    append(ArchiveKind::Couriers, {{"Dipendente", "Neri Paolo"}, {"Cel", "3207654321"}});
    StandInCard card;
    // The card is seeded so the checks below can show which fields an import overwrites and which
    // it keeps.
    card.setText("lblPosizione", QStringLiteral("12"));
    card.setText("txtTecnico", QStringLiteral("old"));

    auto customers = makeWindow(ArchiveKind::Customers, card.importer());
    customers->show();
    customers->btnCercaClick();
    customers->selectRow(0);
    // Return on the selected line hands the record on like a double-click. The customer import
    // fills "txtUtente", "txtCelUte" and "txtLuogo" and leaves "txtTecnico" as it was.
    QTest::keyClick(child(customers.get(), "lstRecords"), Qt::Key_Return); // Enter on a line uses it too
    QCOMPARE(card.text("txtUtente"), QStringLiteral("Esposito Gennaro"));
    QCOMPARE(card.text("txtCelUte"), QStringLiteral("3391234567"));
    QCOMPARE(card.text("txtLuogo"), QStringLiteral("Via Roma 1  Napoli"));
    QCOMPARE(card.text("txtTecnico"), QStringLiteral("old"));

    auto couriers = makeWindow(ArchiveKind::Couriers, card.importer());
    couriers->show();
    couriers->btnCercaClick();
    // The courier import then fills "txtTecnico" and "txtCelTec" on the same card.
    doubleClickRow(couriers.get(), 0);
    QCOMPARE(card.text("txtTecnico"), QStringLiteral("Neri Paolo"));
    QCOMPARE(card.text("txtCelTec"), QStringLiteral("3207654321"));
    // An import leaves the card's position and loads nothing.
    QCOMPARE(card.text("lblPosizione"), QStringLiteral("12"));
    QVERIFY(card.loaded.isEmpty());
    QVERIFY(!couriers->isVisible());
}

void TestFindWindow::otherModesLoadNothing()
{
    TestWorld world;
    append(ArchiveKind::Deliveries, {{"Utente", "Rossi"}});
    append(ArchiveKind::Customers, {{"Cliente", "Rossi"}, {"IndirizzoRes", "Via Po 2"}});
    StandInCard card;
    // A receiver that takes nothing of that archive: deliveries offered only
    // imports, customers offered only a courier import, or nothing at all.
    RecordHandOff::Receiver onlyCourier = card.importer();
    // Keeps only the courier import, so a customer window has nothing to hand on.
    onlyCourier.importCustomer = nullptr;
    // Each case copies its receiver. In every case the double-click must only close the window,
    // and the empty "txtLuogo" shows that no customer import reached the card.
    for (auto [archive, receiver] : {std::pair{ArchiveKind::Deliveries, card.importer()},
                                     std::pair{ArchiveKind::Customers, onlyCourier},
                                     std::pair{ArchiveKind::Customers, RecordHandOff::Receiver()}}) {
        auto w = makeWindow(archive, receiver);
        w->show();
        w->btnCercaClick();
        w->selectRow(0);
        w->lstRecordsDblClick();
        QVERIFY(!w->isVisible());
    }
    QVERIFY(card.loaded.isEmpty());
    QCOMPARE(card.text("txtLuogo"), QString());

    // No line selected: the window just closes.
    auto w = makeWindow(ArchiveKind::Deliveries, card.loader());
    w->show();
    w->btnCercaClick();
    // With no row selected, the double-click closes the window even though the receiver would
    // load.
    w->selectRow(-1);
    w->lstRecordsDblClick();
    QVERIFY(!w->isVisible());
    QVERIFY(card.loaded.isEmpty());
}

// "Stampa" prints the lines as listed, under the window's print title, and
// the window stays open.
void TestFindWindow::printsTheList()
{
    // Skips when the PDF tools are missing, giving their reason.
    if (!PdfTools::available())
        QSKIP(qPrintable(PdfTools::missing()));
    TestWorld world;
    // The printer writes to lista.pdf in the test folder and answers its next dialog with true.
    ScriptedPrinter printer(world.file(QStringLiteral("lista.pdf")));
    printer.answerNext(true);
    // Appended in reverse order, so finding the second name after the first shows the print
    // follows the sorted list.
    append(ArchiveKind::Customers, {{"Cliente", "Zeta Ugo"}, {"Note", "seconda"}});
    append(ArchiveKind::Customers, {{"Cliente", "Alfa Ada"}, {"Note", "prima"}});
    auto w = makeWindow(ArchiveKind::Customers);
    w->show();
    w->btnCercaClick();
    QTest::mouseClick(child(w.get(), "btnStampa"), Qt::LeftButton);
    QCOMPARE(printer.dialogs.size(), 1);
    const QString text = PdfTools::text(printer.pdfPath);
    QVERIFY2(text.contains(QStringLiteral("Riepilogo clienti in archivio")), qPrintable(text));
    const qsizetype first = text.indexOf(QStringLiteral("Alfa Ada"));
    QVERIFY(first >= 0);
    QVERIFY(text.indexOf(QStringLiteral("Zeta Ugo")) > first);
    QVERIFY(w->isVisible());
    // Printing leaves the window open and shows no message.
    QVERIFY(world.messages.shown.isEmpty());
}

// QTEST_MAIN supplies main(). The moc include is needed for the Q_OBJECT class declared in this
// .cpp.
QTEST_MAIN(TestFindWindow)
#include "tst_find_window.moc"
