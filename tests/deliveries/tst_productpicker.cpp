// The product picker on the delivery card: type-ahead with the quantity first,
// Up/Down/Enter, quantities and removal, the 250-character refusal, and the
// card's products, total and payment following it; the payment in the fixed
// form stored in Windows-1252 and read back.
#include "archive/PaymentText.h"
#include "archive/Records.h"
#include "archive/TArchivio.h"
#include "archive/ui/CardProtocol.h"
#include "deliveries/OrderFixtures.h"
#include "deliveries/ui/ProductPicker.h"
#include "deliveries/ui/TfrmInterventi.h"
#include "platform/Formats.h"
#include "platform/ProgramFolder.h"
#include "support/Doubles.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTableView>
#include <QtTest>

namespace {
using F = TSchedaConsegna;

template <class T = QLineEdit>
T* control(QWidget* window, const char* name)
{
    T* found = window->findChild<T*>(QLatin1String(name));
    Q_ASSERT_X(found, "control", name);
    return found;
}

QString text(QWidget* window, const char* name)
{
    return CardProtocol::textOf(control<QWidget>(window, name));
}

void showActive(QWidget* card)
{
    card->show();
    QApplication::setActiveWindow(card);
    QVERIFY(QTest::qWaitForWindowActive(card));
}

// A shop with its list and a delivery fee of 2,50.
void openShop()
{
    OrderFixtures::writePriceList(OrderFixtures::pizzeria());
    QVERIFY(OrderFixtures::writeFee(QStringLiteral("2,50")));
}

// F4 from the products field; the picker it opens.
ProductPicker* openPicker(TfrmInterventi* card)
{
    control(card, "txtGuasto")->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F4);
    if (!card->productPicker())
        return nullptr;
    if (!QTest::qWaitForWindowExposed(card->productPicker()))
        return nullptr;
    return card->productPicker();
}

void typeIn(ProductPicker* picker, const QString& typed)
{
    QLineEdit* search = control(picker, "txtCerca");
    search->clear();
    QTest::keyClicks(search, typed);
}

void choose(TfrmInterventi* card, const QString& method)
{
    auto* menu = control<QMenu>(card, "mnuPagamento");
    for (QAction* action : menu->actions())
        if (action->text() == method)
            action->trigger();
}

QByteArray recordBytes(qint64 position)
{
    QFile file(ProgramFolder::file(F::Layout().fileName()));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    file.seek((position - 1) * F::Layout().size());
    return file.read(F::Layout().size());
}

void savePng(QWidget* window, const QString& name)
{
    const QByteArray folder = qgetenv("VELORAMA_PNG_DIR");
    if (!folder.isEmpty())
        window->grab().save(QString::fromLocal8Bit(folder) + QLatin1Char('/') + name);
}
} // namespace

class TestProductPicker : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        installFontSubstitutions();
        Formats::apply();
    }
    void picksByName();
    void refusesWhatDoesNotFit();
    void paymentFollowsTheTotal();
    void paymentStoredAndReadBack();
};

void TestProductPicker::picksByName()
{
    TestWorld world;
    openShop();
    TfrmInterventi card;
    showActive(&card);
    QLineEdit* products = control(&card, "txtGuasto");
    products->setFocus();
    QTest::keyClicks(products, QStringLiteral("senza glutine"));

    QCOMPARE(control<QAbstractButton>(&card, "btnProdotti")->toolTip(), QStringLiteral("Prodotti dal listino (F4)"));
    ProductPicker* picker = openPicker(&card);
    QVERIFY(picker);
    QCOMPARE(QApplication::focusWidget(), control(picker, "txtCerca"));
    typeIn(picker, QStringLiteral("2 marg"));
    QCOMPARE(picker->highlighted(), QStringLiteral("Pizza margherita"));
    QTest::keyClick(control(picker, "txtCerca"), Qt::Key_Enter);
    QCOMPARE(products->text(), QStringLiteral("senza glutine, 2 x Pizza margherita"));
    QCOMPARE(text(picker, "txtCerca"), QString()); // ready for the next one
    QCOMPARE(text(&card, "lblTotale"), QString::fromUtf8("Totale: € 15,50 incl. consegna € 2,50 · 1 voce senza prezzo"));

    // Up and Down move in the matches; Enter adds the highlighted one.
    typeIn(picker, QStringLiteral("pi"));
    QTest::keyClick(control(picker, "txtCerca"), Qt::Key_Down);
    QTest::keyClick(control(picker, "txtCerca"), Qt::Key_Down);
    QCOMPARE(picker->highlighted(), QStringLiteral("Pizza prosciutto, funghi"));
    QTest::keyClick(control(picker, "txtCerca"), Qt::Key_Up);
    QCOMPARE(picker->highlighted(), QStringLiteral("Pizza diavola"));
    QTest::keyClick(control(picker, "txtCerca"), Qt::Key_Return);
    typeIn(picker, QStringLiteral("birra"));
    QTest::keyClick(control(picker, "txtCerca"), Qt::Key_Return);
    typeIn(picker, QStringLiteral("1 marg"));
    QTest::keyClick(control(picker, "txtCerca"), Qt::Key_Return); // one more of one already there
    QCOMPARE(products->text(),
             QStringLiteral("senza glutine, 3 x Pizza margherita, 1 x Pizza diavola, 1 x Birra 33 cl"));
    QCOMPARE(text(picker, "lblTotale"), QString::fromUtf8("Totale: € 32,50 incl. consegna € 2,50 · 1 voce senza prezzo"));

    // In the order's list: + and - change the quantity, Del takes the item away.
    auto* order = control<QTableView>(picker, "lstOrdine");
    order->setFocus();
    order->setCurrentIndex(order->model()->index(3, 0));
    QTest::keyClick(order, Qt::Key_Plus);
    QTest::keyClick(order, Qt::Key_Plus);
    QCOMPARE(products->text(),
             QStringLiteral("senza glutine, 3 x Pizza margherita, 1 x Pizza diavola, 3 x Birra 33 cl"));
    order->setCurrentIndex(order->model()->index(1, 0));
    QTest::keyClick(order, Qt::Key_Minus);
    QTest::keyClick(order, Qt::Key_Minus);
    QTest::keyClick(order, Qt::Key_Minus); // the last one stays: Del removes
    order->setCurrentIndex(order->model()->index(2, 0));
    QTest::keyClick(order, Qt::Key_Delete);
    QCOMPARE(products->text(), QStringLiteral("senza glutine, 1 x Pizza margherita, 3 x Birra 33 cl"));
    QCOMPARE(text(&card, "lblTotale"), QString::fromUtf8("Totale: € 18,00 incl. consegna € 2,50 · 1 voce senza prezzo"));
    savePng(picker, QStringLiteral("picker_open.png"));

    // Esc closes; the text stays on the card and the products field has the focus.
    QTest::keyClick(control(picker, "txtCerca"), Qt::Key_Escape);
    QTRY_VERIFY(!card.productPicker());
    QCOMPARE(products->text(), QStringLiteral("senza glutine, 1 x Pizza margherita, 3 x Birra 33 cl"));
    QTRY_COMPARE(QApplication::focusWidget(), products);

    // Opened again it reads the field as typed since, free text included.
    products->setText(products->text() + QStringLiteral(", citofono rotto"));
    picker = openPicker(&card);
    QVERIFY(picker);
    QCOMPARE(control<QTableView>(picker, "lstOrdine")->model()->rowCount(), 4);
    typeIn(picker, QStringLiteral("caffe"));
    QTest::keyClick(control(picker, "txtCerca"), Qt::Key_Enter);
    QCOMPARE(products->text(),
             QString::fromUtf8("senza glutine, 1 x Pizza margherita, 3 x Birra 33 cl, citofono rotto, 1 x Caffè"));
    picker->close();
}

void TestProductPicker::refusesWhatDoesNotFit()
{
    TestWorld world;
    openShop();
    TfrmInterventi card;
    showActive(&card);
    // 240 characters: ", 1 x Birra 33 cl" would make 257.
    const QString full = QStringLiteral("1 x Acqua, ") + QString(229, QLatin1Char('n'));
    QLineEdit* products = control(&card, "txtGuasto");
    products->setText(full);
    ProductPicker* picker = openPicker(&card);
    QVERIFY(picker);
    typeIn(picker, QStringLiteral("birra"));
    QTest::keyClick(control(picker, "txtCerca"), Qt::Key_Enter);
    const QString refusal = QString::fromUtf8(
        "Non c'è spazio per «1 x Birra 33 cl»: i prodotti ordinati possono occupare al massimo 250 caratteri.");
    QCOMPARE(picker->notice(), refusal);
    QVERIFY(control<QLabel>(picker, "lblAvviso")->isVisible());
    QCOMPARE(text(picker, "lblAvviso"), refusal);
    QCOMPARE(products->text(), full);
    QCOMPARE(text(picker, "txtCerca"), QStringLiteral("birra")); // kept, to shorten the order and try again

    // Room made by a removal: the same Enter adds it and the notice goes.
    auto* order = control<QTableView>(picker, "lstOrdine");
    order->setFocus();
    order->setCurrentIndex(order->model()->index(1, 0));
    QTest::keyClick(order, Qt::Key_Delete);
    QTest::keyClick(control(picker, "txtCerca"), Qt::Key_Enter);
    QCOMPARE(products->text(), QStringLiteral("1 x Acqua, 1 x Birra 33 cl"));
    QCOMPARE(picker->notice(), QString());

    // A quantity over 999 and a name the list does not have are said so too.
    typeIn(picker, QStringLiteral("1000 acq"));
    QTest::keyClick(control(picker, "txtCerca"), Qt::Key_Enter);
    QCOMPARE(picker->notice(), QString::fromUtf8("La quantità di un prodotto va da 1 a 999."));
    typeIn(picker, QStringLiteral("lasagne"));
    QTest::keyClick(control(picker, "txtCerca"), Qt::Key_Enter);
    QCOMPARE(picker->notice(), QString::fromUtf8("Nessun prodotto del listino corrisponde a «lasagne»."));
    QCOMPARE(products->text(), QStringLiteral("1 x Acqua, 1 x Birra 33 cl"));
    picker->close();
}

void TestProductPicker::paymentFollowsTheTotal()
{
    TestWorld world;
    openShop();
    TfrmInterventi card;
    showActive(&card);
    QLineEdit* products = control(&card, "txtGuasto");
    QLineEdit* payment = control(&card, "txtTipo");

    // Alt+Down in the payment opens the ways of payment.
    payment->setFocus();
    QTest::keyClick(payment, Qt::Key_Down, Qt::AltModifier);
    QTRY_VERIFY(control<QMenu>(&card, "mnuPagamento")->isVisible());
    control<QMenu>(&card, "mnuPagamento")->hide();

    // Chosen before any product: the way alone, no amount guessed.
    choose(&card, QStringLiteral("contanti"));
    QCOMPARE(payment->text(), QStringLiteral("contanti"));

    ProductPicker* picker = openPicker(&card);
    QVERIFY(picker);
    typeIn(picker, QStringLiteral("2 marg"));
    QTest::keyClick(control(picker, "txtCerca"), Qt::Key_Enter);
    // The way alone takes the amount as soon as there is one.
    QCOMPARE(payment->text(), QString::fromUtf8("€ 15,50 - contanti"));
    choose(&card, QStringLiteral("carta alla consegna"));
    QCOMPARE(payment->text(), QString::fromUtf8("€ 15,50 - carta alla consegna"));
    typeIn(picker, QStringLiteral("birra"));
    QTest::keyClick(control(picker, "txtCerca"), Qt::Key_Enter);
    QCOMPARE(payment->text(), QString::fromUtf8("€ 18,50 - carta alla consegna"));
    picker->close();
    QTRY_VERIFY(!card.productPicker());

    choose(&card, QStringLiteral("contanti"));
    QCOMPARE(payment->text(), QString::fromUtf8("€ 18,50 - contanti"));
    QCOMPARE(text(&card, "lblTotale"), QString::fromUtf8("Totale: € 18,50 incl. consegna € 2,50"));
    savePng(&card, QStringLiteral("card_picked.png"));

    // Typed on the card: the amount follows as well.
    products->setFocus();
    products->end(false);
    QTest::keyClicks(products, QStringLiteral(", 3 x acqua"));
    QCOMPARE(payment->text(), QString::fromUtf8("€ 18,80 - contanti"));
    // Removing every priced product leaves the way without an amount.
    products->selectAll();
    QTest::keyClicks(products, QStringLiteral("2 pizze"));
    QCOMPARE(payment->text(), QStringLiteral("contanti"));
    // and priced products again give it back its amount.
    products->selectAll();
    QTest::keyClicks(products, QStringLiteral("1 x Birra 33 cl"));
    QCOMPARE(payment->text(), QString::fromUtf8("€ 5,50 - contanti"));

    // The operator's own payment text is never touched.
    payment->setText(QStringLiteral("18 euro, resto da 50"));
    products->selectAll();
    QTest::keyClicks(products, QStringLiteral("1 x Acqua"));
    QCOMPARE(payment->text(), QStringLiteral("18 euro, resto da 50"));

    // Another way too long for the field's 50 characters is refused.
    const QString longWay = QStringLiteral("buono pasto aziendale con ricevuta intestata");
    QVERIFY(!card.choosePayment(longWay));
    QCOMPARE(world.messages.lastText(),
             QString::fromUtf8("Il pagamento può contenere al massimo 50 caratteri: «€ 2,60 - %1» non entra. "
                               "Indicare una modalità di pagamento più breve.")
                 .arg(longWay));
    QCOMPARE(payment->text(), QStringLiteral("18 euro, resto da 50"));
    QVERIFY(card.choosePayment(QStringLiteral("buono pasto")));
    QCOMPARE(payment->text(), QString::fromUtf8("€ 2,60 - buono pasto"));
}

void TestProductPicker::paymentStoredAndReadBack()
{
    TestWorld world;
    openShop();
    {
        // An order taken when the margherita cost less: showing it rewrites nothing.
        TArchivio archive(F::Layout());
        archive.OpenOrCreate();
        F old;
        old.setText(F::Data, QStringLiteral("05/03/2024"));
        old.setText(F::Guasto, QStringLiteral("2 x Pizza margherita"));
        old.setText(F::Tipo, QString::fromUtf8("€ 14,00 - contanti"));
        archive.Append(old);
        archive.Close();
    }
    TfrmInterventi card;
    showActive(&card);
    QVERIFY(card.loadRecord(1));
    QCOMPARE(text(&card, "txtTipo"), QString::fromUtf8("€ 14,00 - contanti"));
    QCOMPARE(text(&card, "lblTotale"), QString::fromUtf8("Totale: € 15,50 incl. consegna € 2,50"));

    control<QAbstractButton>(&card, "cmdNuovo")->click();
    QCOMPARE(text(&card, "lblTotale"), QString());
    control(&card, "txtUtente")->setText(QStringLiteral("Bar Centrale"));
    control(&card, "txtCelUte")->setText(QStringLiteral("3331234567"));
    control(&card, "txtLuogo")->setText(QStringLiteral("Via Roma 12"));
    control(&card, "txtTecnico")->setText(QStringLiteral("Luca Bianchi"));
    control(&card, "txtCelTec")->setText(QStringLiteral("3479876543"));
    ProductPicker* picker = openPicker(&card);
    QVERIFY(picker);
    typeIn(picker, QStringLiteral("2 marg"));
    QTest::keyClick(control(picker, "txtCerca"), Qt::Key_Enter);
    typeIn(picker, QStringLiteral("birra"));
    QTest::keyClick(control(picker, "txtCerca"), Qt::Key_Enter);
    picker->close();
    choose(&card, QStringLiteral("contanti"));
    control<QAbstractButton>(&card, "cmdSalva")->click();
    QCOMPARE(world.messages.lastText(), QString::fromUtf8("La scheda corrente è stata inserita in archivio."));

    F stored;
    stored.setBytes(recordBytes(2));
    QCOMPARE(stored.raw(F::Tipo), QByteArrayView("\x80 18,50 - contanti")); // the euro sign is byte 0x80
    QCOMPARE(stored.raw(F::Guasto), QByteArrayView("2 x Pizza margherita, 1 x Birra 33 cl"));
    QCOMPARE(recordBytes(1).size(), F::Layout().size());
    QVERIFY(card.loadRecord(1));
    QVERIFY(card.loadRecord(2));
    QCOMPARE(text(&card, "txtTipo"), QString::fromUtf8("€ 18,50 - contanti"));
    QCOMPARE(PaymentText::parse(text(&card, "txtTipo")).cents, 1850);
}

QTEST_MAIN(TestProductPicker)
#include "tst_productpicker.moc"
