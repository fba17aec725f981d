// The two summary windows: what they list, quick find, and the load on a double-click.
#include "search/ResultListModel.h"
#include "search/ui/TfrmRiepilogo.h"
#include "platform/Formats.h"
#include "support/Doubles.h"
#include "support/SearchFixtures.h"

#include <QLabel>
#include <QListView>
#include <QProcess>
#include <QPushButton>
#include <QtTest>

using SearchFixtures::append;

namespace {
// This returns column 0 of every row of the lstRecords view, that is, the text the model gives
// each line. It dereferences the view without a check, so the window must have that child.
QStringList shownLines(QWidget* w)
{
    auto* view = w->findChild<QListView*>(QStringLiteral("lstRecords"));
    QStringList out;
    for (int r = 0; r < view->model()->rowCount(); ++r)
        out.append(view->model()->index(r, 0).data().toString());
    return out;
}

// The single click makes the row current before the double-click. Both go to the centre of the
// row's rectangle.
void doubleClickRow(QWidget* w, int row)
{
    auto* view = w->findChild<QListView*>(QStringLiteral("lstRecords"));
    // visualRect is in viewport coordinates, which is why the events are sent to viewport() and
    // not to the view.
    const QRect rect = view->visualRect(view->model()->index(row, 0));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, rect.center());
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, rect.center());
}

void savePng(QWidget* w, const QString& name)
{
    // A picture is written only when VELORAMA_PNG_DIR is set. Otherwise the function does nothing.
    const QString dir = qEnvironmentVariable("VELORAMA_PNG_DIR");
    if (!dir.isEmpty())
        w->grab().save(dir + u'/' + name + QStringLiteral(".png"));
}

// This is the value that marks a delivery as done or a customer to recontact. Matching is exact,
// so the lower-case "sì" and "" are treated as not set.
const QString yes = QString::fromUtf8("Sì");
} // namespace

class TestSummaries : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { installFontSubstitutions(); }
    void pendingList();
    void deliveredOrderLeavesTheList();
    void allDeliveredThenTrova();
    void generatedDeliveries();
    void recontactList();
    void identicalLinesLoadTheClickedRecord_data();
    void identicalLinesLoadTheClickedRecord();
};

void TestSummaries::pendingList()
{
    TestWorld world;
    append(ArchiveKind::Deliveries, {{"Data", "05/03/2024"}, {"Utente", "Rossi"}, {"Tecnico", "Luca"}, {"Terminato", "No"}});
    append(ArchiveKind::Deliveries, {{"Utente", "Bianchi"}, {"Terminato", yes}});
    append(ArchiveKind::Deliveries, {{"Utente", "Abate"}, {"Terminato", "No"}});
    // An empty Terminato is not listed either. Only Rossi and Abate, which hold "No", appear.
    append(ArchiveKind::Deliveries, {{"Utente", "Verdi"}, {"Terminato", ""}});
    TfrmPendenti w;
    w.show();
    // The window is made active and awaited so that the focus check below sees the window's own
    // focus widget.
    QApplication::setActiveWindow(&w);
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QCOMPARE(w.windowTitle(), QStringLiteral(" Riepilogo consegne in corso"));
    const QStringList lines = shownLines(&w);
    QCOMPARE(lines.size(), 2);
    QVERIFY(lines[0].contains(QStringLiteral("Cliente: Rossi ")));   // archive order, not sorted
    QVERIFY(lines[1].contains(QStringLiteral("Cliente: Abate ")));
    QVERIFY(lines[0].endsWith(QStringLiteral("Corriere: Luca")));
    QCOMPARE(QApplication::focusWidget(), w.findChild<QWidget*>(QStringLiteral("txtTrova")));
    // This window has no lblTrovate label.
    QVERIFY(!w.findChild<QLabel*>(QStringLiteral("lblTrovate")));
    QCOMPARE(w.findChild<QLabel*>(QStringLiteral("lblRigo03"))->text(),
             QStringLiteral("Fare doppio clic su una voce in elenco per richiamare la scheda"));
    savePng(&w, QStringLiteral("summary-pending"));
}

// Saving the card with "Consegna effettuata" ticked writes "Sì": the next
// opening no longer lists it.
void TestSummaries::deliveredOrderLeavesTheList()
{
    TestWorld world;
    append(ArchiveKind::Deliveries, {{"Utente", "Rossi"}, {"Terminato", "No"}});
    append(ArchiveKind::Deliveries, {{"Utente", "Verdi"}, {"Terminato", "No"}});
    {
        TfrmPendenti before;
        before.show();
        QCOMPARE(shownLines(&before).size(), 2);
    }
    // Rossi, at position 1, is marked delivered. A window opened afterwards reads the archive
    // again and lists only Verdi.
    SearchFixtures::rewrite(ArchiveKind::Deliveries, 1, QStringLiteral("Terminato"), yes);
    TfrmPendenti after;
    after.show();
    const QStringList lines = shownLines(&after);
    QCOMPARE(lines.size(), 1);
    QVERIFY(lines[0].contains(QStringLiteral("Verdi")));
}

void TestSummaries::allDeliveredThenTrova()
{
    TestWorld world;
    append(ArchiveKind::Deliveries, {{"Utente", "Rossi"}, {"Terminato", yes}});
    TfrmPendenti w;
    w.show();
    QCOMPARE(shownLines(&w).size(), 0);
    // With an empty list, Trova only shows a plain message.
    QTest::mouseClick(w.findChild<QPushButton*>(QStringLiteral("btnTrova")), Qt::LeftButton);
    QCOMPARE(world.messages.lastKind(), Messages::Kind::Plain);
    QCOMPARE(world.messages.lastText(), QStringLiteral("Ricerca non applicabile: la lista non contiene nessuna voce."));
}

// Plausible deliveries from velorama-cli generate: the window lists exactly
// the undelivered ones, in archive order, as velorama-cli pending does.
void TestSummaries::generatedDeliveries()
{
    TestWorld world;
    QProcess generate;
    // The fixed seed makes the 60 generated deliveries the same on every run.
    generate.start(QStringLiteral(VELORAMA_CLI), {"--folder", world.folder(), "generate", "deliveries", "60", "--seed", "5"});
    QVERIFY(generate.waitForFinished(60000));
    QCOMPARE(generate.exitCode(), 0);
    TfrmPendenti w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    const QStringList lines = shownLines(&w);
    QVERIFY(!lines.isEmpty());
    // At least one generated delivery is delivered and so left out of the list.
    QVERIFY(lines.size() < 60);
    const ResultList& list = w.model()->results();
    // Positions rise strictly from row to row: archive order, no sorting.
    for (qsizetype i = 1; i < list.size(); ++i)
        QVERIFY(list.position(i) > list.position(i - 1));
    QProcess cli;
    cli.start(QStringLiteral(VELORAMA_CLI), {"--folder", world.folder(), "pending"});
    QVERIFY(cli.waitForFinished(60000));
    // The command-line tool prints the same lines, each ending in a newline.
    QCOMPARE(QString::fromUtf8(cli.readAllStandardOutput()), lines.join(u'\n') + u'\n');
    // The second row is selected only for the saved picture.
    w.selectRow(1);
    savePng(&w, QStringLiteral("summary-pending-generated"));
}

void TestSummaries::recontactList()
{
    TestWorld world;
    append(ArchiveKind::Customers, {{"Cliente", "Zanetti Ugo"}, {"Ricontatta", yes}, {"Note", "nota Z"},
                                    {"Questioni", "preventivo catering"}, {"Recapito", "081 555"}});
    // The lower-case "sì" and the empty value are not listed, so only Zanetti and abate remain.
    append(ArchiveKind::Customers, {{"Cliente", "Bianchi Eva"}, {"Ricontatta", QString::fromUtf8("sì")}});
    append(ArchiveKind::Customers, {{"Cliente", "Conte Lia"}, {"Ricontatta", ""}});
    append(ArchiveKind::Customers, {{"Cliente", "abate Rita"}, {"Ricontatta", yes}, {"Note", "nota A"},
                                    {"Questioni", "reclamo consegna"}});
    StandInCard card;
    TfrmRicontatta w;
    w.setReceiver(card.loader());
    w.show();
    QCOMPARE(w.windowTitle(), QStringLiteral(" Riepilogo clienti da ricontattare"));
    const QStringList lines = shownLines(&w);
    QCOMPARE(lines.size(), 2);
    // Sorting folds a-z, so "abate" comes before "Zanetti" even though plain byte order puts 'Z'
    // before 'a'.
    QVERIFY(lines[0].startsWith(QStringLiteral("abate Rita")));  // a-z folded: abate before Zanetti
    QVERIFY(lines[0].endsWith(QStringLiteral("  reclamo consegna")));
    QVERIFY(lines[1].endsWith(QStringLiteral("  preventivo catering")));
    // The notes are never part of a line. Only the name, the contact and the questions are shown.
    QVERIFY(!lines.join(u'\n').contains(QStringLiteral("nota")));
    savePng(&w, QStringLiteral("summary-recontact"));
    // Row 1 is Zanetti, the record at position 1. The window hides once the card is loaded.
    doubleClickRow(&w, 1);
    QCOMPARE(card.loaded, QList<qint64>{1});
    QVERIFY(!w.isVisible());
}

void TestSummaries::identicalLinesLoadTheClickedRecord_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<qint64>("position");
    // Positions 1 and 3 hold the same delivery. Bianchi, at position 2, is delivered and not
    // listed, so row 1 loads position 3.
    QTest::newRow("first") << 0 << qint64(1);
    QTest::newRow("second") << 1 << qint64(3);
}

void TestSummaries::identicalLinesLoadTheClickedRecord()
{
    QFETCH(int, row);
    QFETCH(qint64, position);
    TestWorld world;
    const QHash<QString, QString> order{{"Data", "05/03/2024"}, {"Utente", "Rossi"}, {"CelUte", "333"},
                                        {"Luogo", "Via Roma 1"}, {"Tecnico", "Luca"}, {"Terminato", "No"}};
    append(ArchiveKind::Deliveries, order);
    append(ArchiveKind::Deliveries, {{"Utente", "Bianchi"}, {"Terminato", yes}});
    append(ArchiveKind::Deliveries, order);
    StandInCard card;
    TfrmPendenti w;
    w.setReceiver(card.loader());
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    const QStringList lines = shownLines(&w);
    QCOMPARE(lines.size(), 2);
    // The two lines are identical text, so a double-click must load the record of the row's own
    // position, not the first record with that text.
    QCOMPARE(lines[0], lines[1]);
    doubleClickRow(&w, row);
    QCOMPARE(card.loaded, QList<qint64>{position});
}

QTEST_MAIN(TestSummaries)
#include "tst_summaries.moc"
