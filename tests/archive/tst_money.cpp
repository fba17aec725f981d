// Amounts in euro cents: how they are written, how people's writing of them
// reads, and the payment text's fixed form written and read back.
#include "archive/Money.h"
#include "archive/PaymentText.h"

#include <QtTest>

// Each slot pair follows QtTest's data-driven form: the _data slot declares named columns and
// rows, and the matching slot runs once per row, fetching the columns by name and type.
class TestMoney : public QObject {
    Q_OBJECT
private slots:
    void writes_data()
    {
        QTest::addColumn<qint64>("cents");
        // The text column is the grouped form, with a dot every three digits and a comma before
        // the cents; plain is the same amount without grouping, e.g. 123450 cents gives "1.234,50"
        // and "1234,50".
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("plain");
        QTest::newRow("zero") << qint64(0) << "0,00" << "0,00";
        QTest::newRow("cents only") << qint64(80) << "0,80" << "0,80";
        QTest::newRow("one digit cents") << qint64(505) << "5,05" << "5,05";
        QTest::newRow("hundreds") << qint64(99999) << "999,99" << "999,99";
        QTest::newRow("thousands") << qint64(123450) << "1.234,50" << "1234,50";
        // The largest amount must write as "9.999.999,99", which is the same bound that makes
        // "10.000.000,00" fail in reads_data.
        QTest::newRow("millions") << Money::kMaxCents << "9.999.999,99" << "9999999,99";
    }
    void writes()
    {
        QFETCH(qint64, cents);
        QFETCH(QString, text);
        QFETCH(QString, plain);
        QCOMPARE(Money::text(cents), text);
        QCOMPARE(Money::plain(cents), plain);
        // Starting at -1 means a parse that reported success without storing would fail the
        // comparison; both written forms must read back to the same cents.
        qint64 back = -1;
        QVERIFY(Money::parse(text, &back));
        QCOMPARE(back, cents);
        QVERIFY(Money::parse(plain, &back));
        QCOMPARE(back, cents);
    }

    void reads_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<qint64>("cents");
        QTest::newRow("whole") << "5" << true << qint64(500);
        QTest::newRow("one decimal") << "5,5" << true << qint64(550);
        // A lone dot is expected to act as a decimal point when two digits follow ("5.50" is 550)
        // and as a thousands separator when three follow ("1.500" is 150000).
        QTest::newRow("dot decimal") << "5.50" << true << qint64(550);
        QTest::newRow("dot thousands") << "1.500" << true << qint64(150000);
        // The euro sign and surrounding blanks are accepted on input, unlike in the payment text's
        // fixed form.
        QTest::newRow("euro and blanks") << QString::fromUtf8(" € 12,00 ") << true << qint64(1200);
        QTest::newRow("leading zero") << "0,99" << true << qint64(99);
        QTest::newRow("empty") << "" << false << qint64(0);
        QTest::newRow("three decimals") << "1,234" << false << qint64(0);
        QTest::newRow("negative") << "-1,00" << false << qint64(0);
        QTest::newRow("letters") << "5 euro" << false << qint64(0);
        QTest::newRow("bad grouping") << "12.34.56" << false << qint64(0);
        QTest::newRow("two commas") << "1,2,3" << false << qint64(0);
        QTest::newRow("comma only") << "5," << false << qint64(0);
        QTest::newRow("too large") << "10.000.000,00" << false << qint64(0);
    }
    void reads()
    {
        QFETCH(QString, text);
        QFETCH(bool, ok);
        QFETCH(qint64, cents);
        // Negative input is rejected, so -1 can never be a correct result; failing rows check that
        // the output keeps it.
        qint64 got = -1;
        QCOMPARE(Money::parse(text, &got), ok);
        if (ok)
            QCOMPARE(got, cents);
        else
            QCOMPARE(got, qint64(-1)); // untouched on failure
    }

    void paymentText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("hasAmount");
        QTest::addColumn<qint64>("cents");
        QTest::addColumn<QString>("method");
        QTest::addColumn<bool>("atDoor");
        const QString euro = QString::fromUtf8("€");
        // The fixed form is the euro sign, one blank, the grouped amount with two decimals, then
        // optionally " - " and a method.
        QTest::newRow("cash") << euro + " 18,50 - contanti" << true << qint64(1850) << "contanti" << true;
        QTest::newRow("card") << euro + " 7,00 - carta alla consegna" << true << qint64(700)
                              << "carta alla consegna" << true;
        QTest::newRow("online") << euro + " 22,90 - pagato on-line" << true << qint64(2290) << "pagato on-line"
                                << false;
        QTest::newRow("other method") << euro + " 5,00 - buoni pasto" << true << qint64(500) << "buoni pasto"
                                      << false;
        QTest::newRow("no method") << euro + " 9,90" << true << qint64(990) << "" << false;
        QTest::newRow("thousands") << euro + " 1.250,00 - contanti" << true << qint64(125000) << "contanti"
                                   << true;
        QTest::newRow("cents only") << euro + " 0,50 - contanti" << true << qint64(50) << "contanti" << true;
        // Free text, never read as an amount.
        QTest::newRow("free text") << "18 euro alla consegna" << false << qint64(0) << "" << false;
        // These rows show the fixed form is stricter than Money::parse: the sign with one blank,
        // exactly two decimals, dot grouping, no leading zero and a method after the dash are all
        // required.
        QTest::newRow("no euro sign") << "18,50 - contanti" << false << qint64(0) << "" << false;
        QTest::newRow("one decimal") << euro + " 18,5 - contanti" << false << qint64(0) << "" << false;
        QTest::newRow("ungrouped thousands") << euro + " 1250,00 - contanti" << false << qint64(0) << "" << false;
        QTest::newRow("leading zero") << euro + " 018,50" << false << qint64(0) << "" << false;
        QTest::newRow("no blank after sign") << euro + "18,50 - contanti" << false << qint64(0) << "" << false;
        QTest::newRow("dash without method") << euro + " 18,50 - " << false << qint64(0) << "" << false;
    }
    void paymentText()
    {
        QFETCH(QString, text);
        QFETCH(bool, hasAmount);
        QFETCH(qint64, cents);
        QFETCH(QString, method);
        QFETCH(bool, atDoor);
        const PaymentText::Parsed parsed = PaymentText::parse(text);
        QCOMPARE(parsed.hasAmount, hasAmount);
        // Rejected rows check only hasAmount.
        if (!hasAmount)
            return;
        QCOMPARE(parsed.cents, cents);
        QCOMPARE(parsed.method, method);
        QCOMPARE(PaymentText::paidOnDelivery(parsed.method), atDoor);
        // Composing from the parsed parts must give back the trimmed input exactly, so the form
        // round-trips; "€ 9,90" with an empty method composes without a dash.
        QCOMPARE(PaymentText::compose(parsed.cents, parsed.method), text.trimmed());
    }

    // Method matching ignores case and surrounding blanks, an empty method is not paid on
    // delivery, and compose writes the method trimmed.
    void paymentMethodsCaseAlike()
    {
        QVERIFY(PaymentText::paidOnDelivery(QStringLiteral("  Contanti ")));
        QVERIFY(PaymentText::paidOnDelivery(QStringLiteral("CARTA ALLA CONSEGNA")));
        QVERIFY(!PaymentText::paidOnDelivery(QString()));
        QCOMPARE(PaymentText::methods().size(), 3);
        QCOMPARE(PaymentText::compose(1850, QStringLiteral("  contanti ")), QString::fromUtf8("€ 18,50 - contanti"));
    }
};

// QTEST_GUILESS_MAIN supplies main with a QCoreApplication; the moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestMoney)
#include "tst_money.moc"
