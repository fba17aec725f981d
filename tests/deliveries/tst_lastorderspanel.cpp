// The last orders on the delivery card: F8 and the button open the list of
// the customer the card holds, the pass runs behind the card, the list
// follows the card's customer fields whoever fills them, and "Ripeti ordine"
// copies products, place and payment into the card.
#include "archive/Records.h"
#include "archive/ui/CardProtocol.h"
#include "deliveries/OrderFixtures.h"
#include "deliveries/ui/LastOrdersPanel.h"
#include "deliveries/ui/TfrmInterventi.h"
#include "platform/Formats.h"
#include "support/Doubles.h"
#include "support/SearchFixtures.h"
#include "widgets/Look.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QtTest>

namespace {
using F = TSchedaConsegna;

// Searches the card's whole widget tree by object name. In a debug build the assertion stops at
// once and names the missing field, instead of failing later on a null pointer.
QLineEdit* field(QWidget* card, const char* name)
{
    auto* found = card->findChild<QLineEdit*>(QLatin1String(name));
    Q_ASSERT_X(found, "field", name);
    return found;
}

// Mario Rossi ordered on the 1st to the 12th of March at 20:15, "pizze N" to
// "Via Roma N", paid "N euro"; Anna Verdi once between each two.
void addOrders()
{
    // Each day adds Mario first, so his order of day d is at position 2d−1 and Anna's at 2d. Only
    // Mario's 12 March order, his newest, is not delivered, and the list shows it as "No".
    QList<SearchFixtures::Fields> records;
    for (int day = 1; day <= 12; ++day) {
        const QString date = QStringLiteral("%1/03/2024").arg(day, 2, 10, QLatin1Char('0'));
        records.append({{F::Data, date}, {F::Ore, QStringLiteral("20")}, {F::Minuti, QStringLiteral("15")},
                        {F::Utente, QStringLiteral("Mario Rossi")}, {F::CelUte, QStringLiteral("3471112222")},
                        {F::Guasto, QStringLiteral("pizze %1").arg(day)}, {F::Luogo, QStringLiteral("Via Roma %1").arg(day)},
                        {F::Tipo, QStringLiteral("%1 euro").arg(day)}, {F::Tecnico, QStringLiteral("Luca Bianchi")},
                        {F::CelTec, QStringLiteral("3479876543")}, {F::Terminato, YesNo::of(day < 12)}});
        records.append({{F::Data, date}, {F::Ore, QStringLiteral("12")}, {F::Minuti, QStringLiteral("00")},
                        {F::Utente, QStringLiteral("Anna Verdi")}, {F::CelUte, QStringLiteral("3339998888")},
                        {F::Guasto, QStringLiteral("sushi %1").arg(day)}, {F::Luogo, QStringLiteral("Corso Italia 5")},
                        {F::Tipo, QStringLiteral("pagato on line")}, {F::Tecnico, QStringLiteral("Sara Neri")},
                        {F::CelTec, QStringLiteral("3470000000")}, {F::Terminato, YesNo::yes()}});
    }
    SearchFixtures::addRecords(ArchiveKind::Deliveries, records);
}

class Fixture {
public:
    // world and card are members, so both are built before this body runs, and world is destroyed
    // after card. The orders are written only once both exist.
    Fixture()
    {
        addOrders();
        // The pixel positions checked in looksPartOfTheCard hold at this size.
        card.resize(1016, 713);
        card.show();
        // Key clicks go to the focus widget, which needs an active window. active records whether
        // activation came, so a test can check it.
        QApplication::setActiveWindow(&card);
        active = QTest::qWaitForWindowActive(&card);
        panel = card.lastOrders();
    }
    // The card holding Mario Rossi, F8 pressed in the products field, the list shown.
    bool openForMario()
    {
        // Both customer fields are set before the key, so the list is for Mario by name and
        // mobile.
        field(&card, "txtUtente")->setText(QStringLiteral("Mario Rossi"));
        field(&card, "txtCelUte")->setText(QStringLiteral("3471112222"));
        field(&card, "txtGuasto")->setFocus();
        // The spy is made before the key so no emission is missed. If the pass already finished
        // during the key press, count is 1, and waiting for a second signal would fail; hence the
        // count is tested before wait.
        QSignalSpy listed(panel, &LastOrdersPanel::listed);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F8);
        // False when the panel did not open or no list came within five seconds.
        return panel->isVisible() && (listed.count() == 1 || listed.wait(5000));
    }

    TestWorld world;
    TfrmInterventi card;
    LastOrdersPanel* panel = nullptr;
    bool active = false;
};
} // namespace

class TestLastOrdersPanel : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void f8ListsNewestTenBehindTheCard();
    void repeatFillsTheCard_data();
    void repeatFillsTheCard();
    void repeatAsksBeforeReplacingTypedProducts();
    void repeatedPaymentTakesTodaysTotal();
    void followsTheCardsCustomerFields();
    void noCustomerSaysSo();
    void escapeGivesTheKeyboardBack();
    void looksPartOfTheCard();
};

// Applied once, before any test builds a card.
void TestLastOrdersPanel::initTestCase()
{
    installFontSubstitutions();
    Formats::apply();
}

void TestLastOrdersPanel::f8ListsNewestTenBehindTheCard()
{
    Fixture f;
    QVERIFY(f.active);
    QVERIFY(!f.panel->isVisible());
    auto* button = f.card.findChild<QAbstractButton*>(QStringLiteral("btnUltimiOrdini"));
    QVERIFY(button);
    QCOMPARE(button->toolTip(), QStringLiteral("Ultimi ordini (F8)"));

    // A lowercase name and no mobile: a name-only search that matches all twelve of Mario's
    // orders.
    field(&f.card, "txtUtente")->setText(QStringLiteral("mario rossi"));
    field(&f.card, "txtGuasto")->setFocus();
    QSignalSpy listed(f.panel, &LastOrdersPanel::listed);
    QTest::keyClick(field(&f.card, "txtGuasto"), Qt::Key_F8);
    // The key returns at once: the pass has not been waited for.
    QVERIFY(f.panel->isVisible());
    QCOMPARE(listed.count(), 0);
    QCOMPARE(f.panel->model()->rowCount(), 0);
    QVERIFY(listed.wait(5000));

    const LastOrdersModel* model = f.panel->model();
    // Twelve orders are cut to ten, from 12 March down to 3 March. Row 0 is the undelivered 12th
    // and row 1 the 11th.
    QCOMPARE(model->rowCount(), 10);
    auto cell = [&](int row, int column) { return model->index(row, column).data().toString(); };
    QCOMPARE(cell(0, LastOrdersModel::Data), QStringLiteral("12/03/2024"));
    QCOMPARE(cell(0, LastOrdersModel::Ora), QStringLiteral("20:15"));
    QCOMPARE(cell(0, LastOrdersModel::Prodotti), QStringLiteral("pizze 12"));
    QCOMPARE(cell(0, LastOrdersModel::Luogo), QStringLiteral("Via Roma 12"));
    QCOMPARE(cell(0, LastOrdersModel::Corriere), QStringLiteral("Luca Bianchi"));
    QCOMPARE(cell(0, LastOrdersModel::Consegnata), QStringLiteral("No"));
    QCOMPARE(cell(1, LastOrdersModel::Consegnata), QString::fromUtf8("Sì"));
    QCOMPARE(cell(9, LastOrdersModel::Data), QStringLiteral("03/03/2024"));
    // When the list arrives, the keyboard moves to it with the newest line current, so Enter at
    // once repeats the newest order.
    QCOMPARE(QApplication::focusWidget(), f.panel->list());
    QCOMPARE(f.panel->list()->currentIndex().row(), 0);

    // F8 from inside the list closes it; the button opens it again.
    QTest::keyClick(f.panel->list(), Qt::Key_F8);
    QVERIFY(!f.panel->isVisible());
    // Closing gives the focus back to the field where F8 was pressed.
    QCOMPARE(QApplication::focusWidget(), field(&f.card, "txtGuasto"));
    button->click();
    QVERIFY(f.panel->isVisible());
    // The button runs the pass again: a new listed signal is awaited before the ten rows are
    // counted.
    QVERIFY(listed.wait(5000));
    QCOMPARE(f.panel->model()->rowCount(), 10);
}

void TestLastOrdersPanel::repeatFillsTheCard_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("Enter") << "enter";
    QTest::newRow("double-click") << "double-click";
    QTest::newRow("button") << "button";
}

void TestLastOrdersPanel::repeatFillsTheCard()
{
    QFETCH(QString, how);
    Fixture f;
    QVERIFY(f.openForMario());
    // Place and courier are filled before the repeat, to show what the repeat overwrites and what
    // it leaves alone.
    field(&f.card, "txtLuogo")->setText(QStringLiteral("Via Nuova 1")); // imported with the customer
    field(&f.card, "txtTecnico")->setText(QStringLiteral("Sara Neri"));
    QTableView* list = f.panel->list();
    QTest::keyClick(list, Qt::Key_Down);
    // Two steps down from row 0 (the 12th) reach row 2, the 10th.
    QTest::keyClick(list, Qt::Key_Down); // the third newest: 10 March
    // Enter, a double click and the Ripeti ordine button must each give the same card.
    if (how == QLatin1String("enter")) {
        QTest::keyClick(list, Qt::Key_Return);
    } else if (how == QLatin1String("double-click")) {
        const QRect row = list->visualRect(f.panel->model()->index(2, LastOrdersModel::Prodotti));
        // A single click selects row 2 first, as a real double click begins with one.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row.center());
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, row.center());
    } else {
        f.panel->findChild<QPushButton*>(QStringLiteral("btnRipetiOrdine"))->click();
    }
    // Products, place and payment come from the 10 March order. The typed place is replaced
    // without a question; only typed products make the card ask, as the next test shows.
    QCOMPARE(field(&f.card, "txtGuasto")->text(), QStringLiteral("pizze 10"));
    QCOMPARE(field(&f.card, "txtLuogo")->text(), QStringLiteral("Via Roma 10"));
    QCOMPARE(field(&f.card, "txtTipo")->text(), QStringLiteral("10 euro"));
    // The rest of the card is the current order's.
    QCOMPARE(field(&f.card, "txtUtente")->text(), QStringLiteral("Mario Rossi"));
    // The courier is not copied, and position 0 shows the card is still a new order, not the
    // archived one reopened.
    QCOMPARE(field(&f.card, "txtTecnico")->text(), QStringLiteral("Sara Neri"));
    QCOMPARE(f.card.protocol()->position(), 0);
    QVERIFY(!f.panel->isVisible());
    // The list closes and the keyboard returns to the products field.
    QCOMPARE(QApplication::focusWidget(), field(&f.card, "txtGuasto"));
    QVERIFY(f.world.messages.shown.isEmpty());
}

void TestLastOrdersPanel::repeatAsksBeforeReplacingTypedProducts()
{
    Fixture f;
    field(&f.card, "txtGuasto")->setText(QStringLiteral("1 calzone"));
    QVERIFY(f.openForMario());
    // The message double is told to answer the next question with no.
    f.world.messages.answerNext(false);
    QTest::keyClick(f.panel->list(), Qt::Key_Return);
    QCOMPARE(f.world.messages.texts(), QStringList{QStringLiteral(
        "Sostituire prodotti, luogo di consegna e pagamento della scheda con quelli dell'ordine scelto?")});
    // After the refusal nothing is copied: the payment stays empty and the list stays open for
    // another choice.
    QCOMPARE(field(&f.card, "txtGuasto")->text(), QStringLiteral("1 calzone"));
    QCOMPARE(field(&f.card, "txtTipo")->text(), QString());
    QVERIFY(f.panel->isVisible());

    f.world.messages.answerNext(true);
    // Answered yes, Enter repeats row 0, which is still current: the 12 March order.
    QTest::keyClick(f.panel->list(), Qt::Key_Return);
    QCOMPARE(field(&f.card, "txtGuasto")->text(), QStringLiteral("pizze 12"));
    QCOMPARE(f.world.messages.unexpected, 0);
}

void TestLastOrdersPanel::repeatedPaymentTakesTodaysTotal()
{
    Fixture f;
    // Prices went up since the 13th, when two margheritas cost 11,00.
    OrderFixtures::writePriceList({OrderFixtures::product(QStringLiteral("Pizza margherita"), QStringLiteral("6,50"))});
    // Added after the 24 records of addOrders, so this 13 March order is at position 25 and is
    // Mario's newest.
    SearchFixtures::addRecords(ArchiveKind::Deliveries,
                               {{{F::Data, QStringLiteral("13/03/2024")}, {F::Ore, QStringLiteral("21")},
                                 {F::Minuti, QStringLiteral("00")}, {F::Utente, QStringLiteral("Mario Rossi")},
                                 {F::CelUte, QStringLiteral("3471112222")},
                                 {F::Guasto, QStringLiteral("2 x Pizza margherita")},
                                 {F::Luogo, QStringLiteral("Via Roma 13")},
                                 {F::Tipo, QString::fromUtf8("€ 11,00 - contanti")},
                                 {F::Tecnico, QStringLiteral("Luca Bianchi")},
                                 {F::CelTec, QStringLiteral("3479876543")}, {F::Terminato, YesNo::yes()}}});
    QVERIFY(f.openForMario());
    QTest::keyClick(f.panel->list(), Qt::Key_Return); // the newest, the 13th
    QCOMPARE(field(&f.card, "txtGuasto")->text(), QStringLiteral("2 x Pizza margherita"));
    // The amount is worked out again from today's price list, 2 × 6,50 = 13,00, while the payment
    // method after the dash is kept; orderTotal agrees, in cents.
    QCOMPARE(field(&f.card, "txtTipo")->text(), QString::fromUtf8("€ 13,00 - contanti"));
    QCOMPARE(f.card.orderTotal().cents(), qint64(1300));

    // A payment in the operator's own words is copied as it was.
    QVERIFY(f.openForMario());
    QTest::keyClick(f.panel->list(), Qt::Key_Down);
    f.world.messages.answerNext(true); // replace the products just copied
    QTest::keyClick(f.panel->list(), Qt::Key_Return);
    QCOMPARE(field(&f.card, "txtTipo")->text(), QStringLiteral("12 euro"));
}

void TestLastOrdersPanel::followsTheCardsCustomerFields()
{
    Fixture f;
    QVERIFY(f.openForMario());
    // Mario's newest order heads the list.
    QCOMPARE(f.panel->model()->orders().first().guasto, QStringLiteral("pizze 12"));

    // Another customer arrives by the import, as the lookup by phone also fills it.
    TSchedaCliente anna;
    anna.setText(TSchedaCliente::Cliente, QStringLiteral("Anna Verdi"));
    anna.setText(TSchedaCliente::TelCel, QStringLiteral("3339998888"));
    QSignalSpy listed(f.panel, &LastOrdersPanel::listed);
    // No key is pressed. The import changes the card's customer fields and the open list fills
    // again by itself, so only the listed signal is awaited.
    f.card.importCustomer(anna);
    QVERIFY(listed.wait(5000));
    QCOMPARE(f.panel->model()->rowCount(), 10);
    // Anna also has twelve orders; her newest ten start with sushi 12.
    QCOMPARE(f.panel->model()->orders().first().guasto, QStringLiteral("sushi 12"));

    // Typing a number nobody ordered from: an empty list that says so.
    field(&f.card, "txtUtente")->clear();
    // With the name cleared, only this mobile, which no record holds, decides the search.
    field(&f.card, "txtCelUte")->setText(QStringLiteral("3330000001"));
    QVERIFY(listed.wait(5000));
    QCOMPARE(f.panel->model()->rowCount(), 0);
    auto* status = f.panel->findChild<QLabel*>(QStringLiteral("lblStatoUltimiOrdini"));
    // An empty result shows this label instead of a bare empty table.
    QCOMPARE(status->text(), QStringLiteral("Nessun ordine in archivio per questo cliente."));
    QVERIFY(status->isVisible());
}

void TestLastOrdersPanel::noCustomerSaysSo()
{
    Fixture f;
    // A name of only blanks counts as no customer, as in the selection rows of the other test, and
    // the fresh card has no mobile.
    field(&f.card, "txtUtente")->setText(QStringLiteral("   "));
    QTest::keyClick(field(&f.card, "txtUtente"), Qt::Key_F8);
    // No pass starts: the panel stays closed, the info label says why, and the keyboard stays in
    // the name field.
    QVERIFY(!f.panel->isVisible());
    QCOMPARE(f.card.findChild<QLabel*>(QStringLiteral("panInfo"))->text(), LastOrdersPanel::noCustomerText());
    QCOMPARE(QApplication::focusWidget(), field(&f.card, "txtUtente"));
}

void TestLastOrdersPanel::escapeGivesTheKeyboardBack()
{
    Fixture f;
    QVERIFY(f.openForMario());
    // Esc is pressed in the list, so it closes the panel and does not close the card.
    QTest::keyClick(f.panel->list(), Qt::Key_Escape);
    QVERIFY(!f.panel->isVisible());
    QCOMPARE(QApplication::focusWidget(), field(&f.card, "txtGuasto"));
    // Esc copies nothing: the products field is still empty.
    QCOMPARE(field(&f.card, "txtGuasto")->text(), QString());
    QVERIFY(f.card.isVisible()); // Esc closed the list, not the card
}

void TestLastOrdersPanel::looksPartOfTheCard()
{
    Fixture f;
    field(&f.card, "txtOperatore")->setText(QStringLiteral("Giulia Neri"));
    QVERIFY(f.openForMario());
    // Grabbed with the panel open. The coordinates below are offsets from panContainer's top-left
    // corner at the card size Fixture sets.
    const QImage open = f.card.grab().toImage();
    const QPoint origin = f.card.findChild<QWidget*>(QStringLiteral("panContainer"))->pos();
    auto at = [&](int x, int y) { return open.pixelColor(origin + QPoint(x, y)); };
    QCOMPARE(at(600, 660), QColor(0x30, 0x30, 0xDD)); // the info strip stays in sight
    QVERIFY(at(500, 366 + 16).blue() > at(500, 366 + 16).red() + 40); // the blue title band
    // Row 0 is current after the list arrives, so its line carries the selection colour.
    const QColor selected = at(400, 366 + 38 + 22 + 10); // the newest line, selected
    QCOMPARE(selected, QColor(0xFF, 0xE3, 0x8A));

    // Pictures are written only when this environment variable is set and not empty, so ordinary
    // runs leave no files behind.
    const QByteArray folder = qgetenv("VELORAMA_PNG_DIR");
    if (!folder.isEmpty()) {
        QDir().mkpath(QString::fromLocal8Bit(folder));
        open.save(QString::fromLocal8Bit(folder) + QStringLiteral("/ultimi_ordini.png"));
        // The panel is closed and the card grabbed again for a second picture.
        f.panel->close();
        f.card.grab().save(QString::fromLocal8Bit(folder) + QStringLiteral("/scheda_cliente.png"));
        // Both SVG icons are rendered at 132×132 and saved under "_x6" names.
        for (const char* picture : {"ultimi_ordini", "mappa"})
            svgPixmap(QStringLiteral(":/deliveries/%1.svg").arg(QLatin1String(picture)), QSize(132, 132))
                .save(QString::fromLocal8Bit(folder) + QStringLiteral("/%1_x6.png").arg(QLatin1String(picture)));
    }
}

// QTEST_MAIN supplies main(). The .moc include is needed because the Q_OBJECT class is declared in
// this .cpp.
QTEST_MAIN(TestLastOrdersPanel)
#include "tst_lastorderspanel.moc"
