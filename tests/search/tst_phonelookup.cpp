// The lookup of regular customers by telephone number: the comparison key,
// and the pass over the customer archive with its mobile, home and office
// telephones.
#include "search/PhoneLookup.h"
#include "search/Search.h"
#include "support/Doubles.h"
#include "support/SearchFixtures.h"

#include <QtTest>

namespace {
using Positions = QList<qint64>;

// Six customers whose numbers are written the many ways people write them.
void writeCustomers()
{
    using H = QHash<QString, QString>;
    // Positions follow this order of writing, starting at 1: Rossi 1, Bianchi 2, Verdi 3, Neri 4,
    // Gialli 5, Blu 6. The expected lists in customers_data depend on this order.
    SearchFixtures::append(ArchiveKind::Customers, H{{"Cliente", "Rossi Mario"}, {"TelCel", "3471112222"}});
    SearchFixtures::append(ArchiveKind::Customers,
                           H{{"Cliente", "Bianchi Eva"}, {"TelCel", "3330000001"}, {"TelCasa", "+39 06 1234567"}});
    SearchFixtures::append(ArchiveKind::Customers,
                           H{{"Cliente", "Verdi Luca"}, {"TelCel", "3390000002"}, {"TelUff", "0039 347 111 2222"}});
    SearchFixtures::append(ArchiveKind::Customers, H{{"Cliente", "Neri Anna"}, {"TelCel", "3931234567"}});
    // "39 393 1234567" has twelve digits beginning with 39. Its key is 3931234567, the same as
    // Neri's bare mobile.
    SearchFixtures::append(ArchiveKind::Customers, H{{"Cliente", "Gialli Ugo"}, {"TelCel", "39 393 1234567"}});
    SearchFixtures::append(ArchiveKind::Customers,
                           H{{"Cliente", "Blu Sara"}, {"TelCel", "3200000003"}, {"TelCasa", "06/1234567"}});
}
} // namespace

class TestPhoneLookup : public QObject {
    Q_OBJECT
private slots:
    // The shared windows set near the end of customers() must not carry over into the next row or
    // test.
    void cleanup() { Search::scanSharing = {}; }
    void key_data();
    void key();
    void customers_data();
    void customers();
};

void TestPhoneLookup::key_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("key");
    QTest::newRow("mobile") << "3471112222" << "3471112222";
    QTest::newRow("blanks around and inside") << "  347 111 2222 " << "3471112222";
    QTest::newRow("+39") << "+39 347 111 2222" << "3471112222";
    QTest::newRow("+39 joined") << "+393471112222" << "3471112222";
    QTest::newRow("0039") << "00393471112222" << "3471112222";
    QTest::newRow("0039 landline") << "0039 06 1234567" << "061234567";
    // A bare 39 goes when ten digits follow it, as here, or when a 0 follows it (next row). A
    // ten-digit number that begins with 393 keeps all its digits.
    QTest::newRow("39 and 12 digits") << "393471112222" << "3471112222";
    QTest::newRow("39 then 0") << "39061234567" << "061234567";
    QTest::newRow("mobile starting 393 stays") << "3931234567" << "3931234567";
    QTest::newRow("39 before a 393 mobile") << "393931234567" << "3931234567";
    QTest::newRow("+39 before a short number") << "+39 31234567" << "31234567";
    // Only one leading prefix is removed: 0039 goes, and the 39 after it stays part of the key.
    QTest::newRow("only one prefix goes") << "0039 39 3471112222" << "393471112222";
    QTest::newRow("signs and brackets") << "(081) 123.45-67" << "0811234567";
    QTest::newRow("other country") << "+1 212 555 0100" << "12125550100";
    QTest::newRow("landline with 0") << "061234567" << "061234567";
    QTest::newRow("39 alone") << "39" << "39";
    // Nothing is left once the prefix is removed, so the key is empty, like the keys for blanks
    // and letters.
    QTest::newRow("prefix alone") << "0039" << "";
    QTest::newRow("empty") << "" << "";
    QTest::newRow("blanks") << "   " << "";
    QTest::newRow("letters") << "casa" << "";
}

void TestPhoneLookup::key()
{
    QFETCH(QString, number);
    QFETCH(QString, key);
    QCOMPARE(PhoneLookup::key(number), key);
    // isNumber has to agree with key: it is true just when the key is not empty.
    QCOMPARE(PhoneLookup::isNumber(number), !key.isEmpty());
}

void TestPhoneLookup::customers_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<Positions>("expected");
    QTest::newRow("mobile and an office 0039") << "3471112222" << Positions{1, 3};
    QTest::newRow("typed with +39") << "+39 347 111 2222" << Positions{1, 3};
    QTest::newRow("home numbers, +39 and slash") << "0612 34567" << Positions{2, 6};
    QTest::newRow("393 mobile, bare and with 39") << "3931234567" << Positions{4, 5};
    QTest::newRow("one match") << "3330000001" << Positions{2};
    QTest::newRow("none") << "3470000000" << Positions{};
    // Nine of Rossi's ten digits match nothing, so a whole key is compared, not a beginning of
    // one.
    QTest::newRow("a part is not a match") << "347111222" << Positions{};
    // "0039" has an empty key, so it lists nobody, even though every customer's number reduces to
    // something.
    QTest::newRow("no number") << "0039" << Positions{};
}

void TestPhoneLookup::customers()
{
    QFETCH(QString, number);
    QFETCH(Positions, expected);
    TestWorld world;
    writeCustomers();
    QCOMPARE(PhoneLookup::customers(number), expected);
    // The same when the pass is shared out among threads in small windows.
    Search::scanSharing = {2, 1};
    QCOMPARE(PhoneLookup::customers(number), expected);
}

QTEST_GUILESS_MAIN(TestPhoneLookup)
#include "tst_phonelookup.moc"
