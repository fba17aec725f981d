// The products text of an order: read into items, edited and written back with
// free text kept in its place and the record's 250 bytes never exceeded; the
// total and the delivery fee in cents from Listino.pro and Ordini.ini; the
// picker's type-ahead.
#include "deliveries/OrderLines.h"
#include "deliveries/OrderFixtures.h"
#include "support/Doubles.h"

#include <QtTest>

namespace {
// "2|Pizza margherita" for a product item, "|text" for free text.
QStringList itemsOf(const OrderLines& lines)
{
    // Writes the quantity only for product items, so a free-text item reads "|text" with nothing
    // before the bar.
    QStringList out;
    for (const OrderLines::Item& item : lines.items())
        out.append((item.isProduct() ? QString::number(item.quantity) : QString()) + QLatin1Char('|') + item.text);
    return out;
}
} // namespace

// Each *_data slot declares columns and named rows, and QtTest runs the slot of the same name once
// per row, reading the row with QFETCH.
class TestOrderLines : public QObject {
    Q_OBJECT
private slots:
    void parsesAndComposes_data();
    void parsesAndComposes();
    void edits_data();
    void edits();
    void totals_data();
    void totals();
    void typeAhead_data();
    void typeAhead();
};

void TestOrderLines::parsesAndComposes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("known");
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<QString>("composed");

    // Products are written as "quantity x name" and joined by ", ".
    const QString both = QStringLiteral("2 x Pizza margherita, 1 x Birra 33 cl");
    QTest::newRow("products") << both << QStringList() << QStringList{"2|Pizza margherita", "1|Birra 33 cl"} << both;
    // Notes without a quantity stay where they stand as free-text items. "ben cotta,poco sale"
    // stays one item, and its comma without a space is written back unchanged.
    const QString withNotes = QStringLiteral("senza glutine, 2 x Pizza margherita, ben cotta,poco sale, 1 x Acqua");
    QTest::newRow("free text in its place, its own commas kept")
        << withNotes << QStringList() << QStringList{"|senza glutine", "2|Pizza margherita", "|ben cotta,poco sale", "1|Acqua"}
        << withNotes;
    // Neither piece has the "N x" form, so both pieces merge into a single free-text item and the
    // text is kept whole.
    QTest::newRow("typed as today") << "2 pizze margherita, 18 euro" << QStringList()
                                    << QStringList{"|2 pizze margherita, 18 euro"} << "2 pizze margherita, 18 euro";
    // None of these is a product. 0 and 1000 fall outside 1..999, 02 has a leading zero, "3 x" has
    // no name and "xl" is not a lone x. All five pieces become one free-text item.
    QTest::newRow("not a quantity: free text")
        << "0 x Acqua, 1000 x Acqua, 02 x Acqua, 3 x, 4 xl Acqua" << QStringList()
        << QStringList{"|0 x Acqua, 1000 x Acqua, 02 x Acqua, 3 x, 4 xl Acqua"}
        << "0 x Acqua, 1000 x Acqua, 02 x Acqua, 3 x, 4 xl Acqua";
    // 999 is the upper limit. An upper-case X, doubled spaces and a trailing space are accepted,
    // and composing writes the spacing as "2 x".
    QTest::newRow("999 and a loose x") << "999 x Acqua,  2X  Birra 33 cl " << QStringList()
                                       << QStringList{"999|Acqua", "2|Birra 33 cl"} << "999 x Acqua, 2 x Birra 33 cl";
    const QString comma = QStringLiteral("1 x Pizza prosciutto, funghi, 1 x Acqua");
    // With the known name, the part after its comma belongs to the name. Without it, "funghi"
    // becomes free text. Both rows compose to the same string.
    QTest::newRow("a known name with a comma") << comma << QStringList{"Pizza prosciutto, funghi"}
                                               << QStringList{"1|Pizza prosciutto, funghi", "1|Acqua"} << comma;
    QTest::newRow("the same unknown") << comma << QStringList()
                                      << QStringList{"1|Pizza prosciutto", "|funghi", "1|Acqua"} << comma;
    // Empty pieces are dropped, so the trailing ", , " is gone from the composed text.
    QTest::newRow("empty pieces dropped") << "1 x Acqua, , " << QStringList() << QStringList{"1|Acqua"} << "1 x Acqua";
    QTest::newRow("empty") << "" << QStringList() << QStringList() << "";
}

void TestOrderLines::parsesAndComposes()
{
    QFETCH(QString, text);
    QFETCH(QStringList, known);
    QFETCH(QStringList, items);
    QFETCH(QString, composed);
    const OrderLines lines = OrderLines::parse(text, known);
    QCOMPARE(itemsOf(lines), items);
    QCOMPARE(lines.text(), composed);
    // Parsing the composed text must give the same items again.
    QCOMPARE(itemsOf(OrderLines::parse(composed, known)), items); // what is written reads back the same
}

void TestOrderLines::edits_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("edit"); // "add NAME QTY", "set INDEX QTY" or "remove INDEX"
    QTest::addColumn<QString>("after");
    QTest::addColumn<QString>("refused"); // the start of the reason; empty when done

    const QString space = QString::fromUtf8("Non c'è spazio per «");
    const QString quantity = QString::fromUtf8("La quantità di un prodotto va da 1 a 999.");
    // An added product goes after any free text, joined with ", ".
    QTest::newRow("add after free text") << "senza glutine" << "add|Pizza margherita|2"
                                         << "senza glutine, 2 x Pizza margherita" << "";
    // The name matches ignoring case and surrounding spaces. Quantities add, 2 + 3 = 5, and the
    // stored spelling of the name is kept.
    QTest::newRow("add again raises the quantity")
        << "2 x Pizza margherita, ben cotta, 1 x Acqua" << "add| pizza MARGHERITA |3"
        << "5 x Pizza margherita, ben cotta, 1 x Acqua" << "";
    QTest::newRow("add to nothing") << "" << "add|Acqua|1" << "1 x Acqua" << "";
    // Indexes count free-text items too: in [Acqua, ben cotta, Caffè], index 2 is Caffè.
    QTest::newRow("set a quantity") << "1 x Acqua, ben cotta, 1 x Caffè" << "set|2|12"
                                    << "1 x Acqua, ben cotta, 12 x Caffè" << "";
    QTest::newRow("remove keeps free text") << "1 x Acqua, ben cotta, 1 x Caffè" << "remove|0"
                                            << "ben cotta, 1 x Caffè" << "";
    QTest::newRow("remove free text") << "1 x Acqua, ben cotta, 1 x Caffè" << "remove|1" << "1 x Acqua, 1 x Caffè"
                                      << "";
    // 998 + 2 = 1000 exceeds 999, so the add is refused and the text is left unchanged. A quantity
    // of 0 is refused the same way.
    QTest::newRow("quantity over 999") << "998 x Acqua" << "add|Acqua|2" << "998 x Acqua" << quantity;
    QTest::newRow("quantity 0") << "2 x Acqua" << "set|0|0" << "2 x Acqua" << quantity;

    // ", 1 x Birra" takes 11 bytes: 239 before fill the field to 250 exactly.
    const QString fits(239, QLatin1Char('a'));
    const QString overflows(240, QLatin1Char('a'));
    QTest::newRow("up to 250") << fits << "add|Birra|1" << fits + ", 1 x Birra" << "";
    // 240 + 11 = 251 bytes, so the add is refused, and the reason quotes the item in « ».
    QTest::newRow("251 refused") << overflows << "add|Birra|1" << overflows << space + "1 x Birra»";
    // Accented letters are one byte each in the record, two in UTF-8.
    const QString accented = QString(239, QChar(0xE8));
    // 239 accented letters plus 11 bytes for the item still make exactly 250.
    QTest::newRow("accented, up to 250") << accented << "add|Birra|1" << accented + ", 1 x Birra" << "";
    // "9 x Birra, " adds 11 bytes to 239 and already fills 250. Raising 9 to 10 adds one digit,
    // giving 251, so the change is refused.
    QTest::newRow("a longer quantity refused") << "9 x Birra, " + fits << "set|0|10" << "9 x Birra, " + fits
                                               << space + "10 x Birra»";
    // "Caffè" counts 5 bytes, so ", 1 x Caffè" is 11 and the total is exactly 250; in UTF-8 it
    // would be 251.
    QTest::newRow("an accented name counted in bytes")
        << fits << "add|Caffè|1" << fits + ", 1 x Caffè" << "";
}

void TestOrderLines::edits()
{
    QFETCH(QString, before);
    QFETCH(QString, edit);
    QFETCH(QString, after);
    QFETCH(QString, refused);
    OrderLines lines = OrderLines::parse(before);
    const QStringList parts = edit.split(QLatin1Char('|'));
    QString reason;
    // Only add and setQuantity return a reason. After remove, reason stays empty.
    if (parts[0] == QLatin1String("add"))
        reason = lines.add(parts[1], parts[2].toInt());
    else if (parts[0] == QLatin1String("set"))
        reason = lines.setQuantity(parts[1].toInt(), parts[2].toInt());
    else
        lines.remove(parts[1].toInt());
    QCOMPARE(lines.text(), after);
    // Every row, refused or not, must stay within kCapacity as OrderLines::length measures it.
    QVERIFY2(OrderLines::length(lines.text()) <= OrderLines::kCapacity, qPrintable(lines.text()));
    if (refused.isEmpty())
        QCOMPARE(reason, QString());
    else
        QVERIFY2(reason.startsWith(refused), qPrintable(reason));
}

void TestOrderLines::totals_data()
{
    QTest::addColumn<QString>("order");
    // An empty string still writes Ordini.ini with an empty fee. Only "-" leaves the file
    // unwritten.
    QTest::addColumn<QString>("fee"); // as written in Ordini.ini; "-" for no file
    QTest::addColumn<qint64>("cents");
    QTest::addColumn<int>("unpriced");
    QTest::addColumn<QString>("text");

    // Cents are whole numbers, so three waters at 10 cents total exactly 30.
    QTest::newRow("3 x 0,10 is 0,30 exactly") << "3 x Acqua" << "-" << qint64(30) << 0 << "Totale: € 0,30";
    // Margherita is 650 and the beer 300: 2 × 650 + 300 = 1600, plus a 250 fee gives 1850.
    QTest::newRow("with the fee") << "2 x Pizza margherita, 1 x Birra 33 cl" << "2,50" << qint64(1850) << 0
                                  << "Totale: € 18,50 incl. consegna € 2,50";
    QTest::newRow("names trimmed, case alike") << "2 x PIZZA margherita , 1 x birra 33 CL" << "" << qint64(1600) << 0
                                               << "Totale: € 16,00";
    QTest::newRow("no longer on sale still priced") << "1 x Panino vecchio" << "-" << qint64(400) << 0
                                                    << "Totale: € 4,00";
    QTest::newRow("a name with a comma") << "1 x Pizza prosciutto, funghi" << "-" << qint64(850) << 0
                                         << "Totale: € 8,50";
    // Only the margherita is priced here: 650 + 250 fee = 900.
    QTest::newRow("unpriced counted, never guessed")
        << "1 x Pizza margherita, 2 x Tiramisù, ben cotta, 1 x Pizza marinara" << "2,50" << qint64(900) << 3
        << "Totale: € 9,00 incl. consegna € 2,50 · 3 voci senza prezzo";
    // With nothing priced the fee is not added, and the text shows only the unpriced count in the
    // singular.
    QTest::newRow("nothing priced, no fee") << "2 pizze margherita" << "2,50" << qint64(0) << 1
                                            << "1 voce senza prezzo";
    // A fee that does not read is ignored, so the total is the coffee's 120 alone.
    QTest::newRow("unreadable fee") << "1 x Caffè" << "due euro" << qint64(120) << 0 << "Totale: € 1,20";
    // "1.000" reads as 1000 euros. 999 × 650 + 999 × 120 = 769230, and adding 100000 for the fee
    // gives 869230.
    QTest::newRow("large quantities") << "999 x Pizza margherita, 999 x Caffè" << "1.000" << qint64(869230) << 0
                                      << "Totale: € 8.692,30 incl. consegna € 1.000,00";
    QTest::newRow("empty order") << "" << "2,50" << qint64(0) << 0 << "";
}

void TestOrderLines::totals()
{
    QFETCH(QString, order);
    QFETCH(QString, fee);
    QFETCH(qint64, cents);
    QFETCH(int, unpriced);
    QFETCH(QString, text);
    TestWorld world;
    OrderFixtures::writePriceList(OrderFixtures::pizzeria());
    if (fee != QLatin1String("-"))
        QVERIFY(OrderFixtures::writeFee(fee));

    const OrderPrices prices = OrderPrices::read();
    // The names of the price list are passed to parse, so a name with a comma matches whole.
    const OrderTotal total = totalOf(OrderLines::parse(order, prices.names()), prices);
    QCOMPARE(total.cents(), cents);
    QCOMPARE(total.unpricedItems, unpriced);
    QCOMPARE(total.text(), text);
    // onSale() leaves out the off-sale product and the deleted one.
    QCOMPARE(prices.onSale().size(), 7); // neither the one off sale nor the deleted one is offered
}

void TestOrderLines::typeAhead_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("quantity"); // 0: not a quantity the picker takes
    QTest::addColumn<QStringList>("found"); // {"*"}: every product

    // When no quantity is typed, the quantity is 1.
    QTest::newRow("a few letters") << "marg" << 1 << QStringList{"Pizza margherita"};
    QTest::newRow("quantity first") << "2 marg" << 2 << QStringList{"Pizza margherita"};
    // The quantity may be joined to its x, and the words ignore case.
    QTest::newRow("quantity with x") << "12x BIRRA" << 12 << QStringList{"Birra 33 cl"};
    // Each typed word must begin a word of the name: "pi" begins Pizza and "fu" begins funghi.
    QTest::newRow("two word starts") << "pi fu" << 1 << QStringList{"Pizza prosciutto, funghi"};
    // Names that begin with the word come first. "Calzone piccante" matches only on its second
    // word, so it comes last.
    QTest::newRow("names beginning so come first") << "pi" << 1
                                                   << QStringList{"Pizza margherita", "Pizza diavola",
                                                                  "Pizza prosciutto, funghi", "Calzone piccante"};
    QTest::newRow("accents folded") << "caffe" << 1 << QStringList{QString::fromUtf8("Caffè")};
    QTest::newRow("middle of a word is no match") << "argh" << 1 << QStringList();
    // Digits alone are read as the quantity 33, which leaves no words, so every product matches.
    QTest::newRow("digits alone offer everything") << "33" << 33 << QStringList{"*"};
    // "7up" is not a quantity. It becomes a word, no name begins with it, and the quantity stays
    // 1.
    QTest::newRow("digits that begin a name") << "7up" << 1 << QStringList();
    // 1000 exceeds 999, so quantityOk is false, yet "acq" still finds Acqua.
    QTest::newRow("too many") << "1000 acq" << 0 << QStringList{"Acqua"};
}

void TestOrderLines::typeAhead()
{
    QFETCH(QString, typed);
    QFETCH(int, quantity);
    QFETCH(QStringList, found);
    QList<PriceList::Product> products = OrderFixtures::pizzeria();
    // Only products that are on sale and not deleted are searched.
    products.removeIf([](const PriceList::Product& p) { return !p.onSale || p.deleted; });

    const ProductSearch::Query query = ProductSearch::parseQuery(typed);
    QCOMPARE(query.quantityOk, quantity > 0);
    if (quantity > 0)
        QCOMPARE(query.quantity, quantity);
    if (found == QStringList{QStringLiteral("*")}) {
        QCOMPARE(ProductSearch::matching(products, query.words).size(), products.size());
        return;
    }
    QStringList names;
    // matching returns indexes into products, in the order of its result.
    for (qsizetype i : ProductSearch::matching(products, query.words))
        names.append(products[i].name);
    QCOMPARE(names, found);
}

QTEST_GUILESS_MAIN(TestOrderLines)
#include "tst_orderlines.moc"
