// The four checks on their own: real codes pass, systematic corruptions are
// caught, and each verdict carries the exact message its window shows.
#include "validators/CartaCredito.h"
#include "validators/CodiceFiscale.h"
#include "validators/Iban.h"
#include "validators/PartitaIva.h"
#include "validators/TaxCodeCheck.h"

#include <QtTest>

using Outcome = CheckResult::Outcome;
// Lets Outcome be a data column type: QTest::addColumn<Outcome> and QFETCH(Outcome, ...) in
// verdicts need the type registered with the meta-type system.
Q_DECLARE_METATYPE(CheckResult::Outcome)

namespace {
// These are the exact texts of the message boxes. verdicts compares them character for character,
// so the "\r\n\r\n" breaks, the capitals and the accented letters must match exactly what the
// checks return.
const QString cfLength =
    QStringLiteral("Attenzione: il codice fiscale deve essere composto da 16 caratteri alfanumerici.");
const QString cfValid = QStringLiteral("Il codice fiscale digitato \u00e8 VALIDO.");
const QString cfInvalid = QStringLiteral("Attenzione: il codice fiscale digitato \u00e8 ERRATO.");
const QString pivaLength =
    QStringLiteral("Attenzione: la partita IVA deve essere composta da 11 caratteri numerici.");
const QString pivaInvalid = QStringLiteral(
    "Attenzione: il numero di partita IVA digitato risulta ERRATO!\r\n\r\n"
    "Non \u00e8 quindi possibile fornire informazioni relative all'Ufficio IVA che lo ha rilasciato.");
// Builds the valid partita IVA message, with the office name and a closing full stop appended.
// Numbers whose office code names nothing expect pivaValidUnknownOffice instead, as in the "eleven
// zeros" and "office 103" rows.
QString pivaValid(const QString& office)
{
    return QStringLiteral("Il numero di partita IVA digitato risulta VALIDO.\r\n\r\n"
                          "E' stato rilasciato dall'Ufficio IVA del Comune di ")
        + office + QStringLiteral(".");
}
const QString pivaValidUnknownOffice = QStringLiteral(
    "Il numero di partita IVA digitato risulta VALIDO.\r\n\r\n"
    "L'Ufficio IVA che lo ha rilasciato non \u00e8 noto.");
const QString ibanLength =
    QStringLiteral("Attenzione: l'IBAN deve essere composto da 27 caratteri alfanumerici.");
const QString ibanValid = QStringLiteral("L'IBAN digitato \u00e8 VALIDO.");
const QString ibanInvalid = QStringLiteral("Attenzione: l'IBAN digitato \u00e8 ERRATO!");
const QString cardEmpty = QStringLiteral(
    "Attenzione: immettere il numero di carta di credito prima di premere il pulsante di controllo.");
const QString cardInvalid = QStringLiteral(
    "Attenzione: il numero digitato risulta ERRATO!\r\n\r\n"
    "Non \u00e8 quindi possibile fornire informazioni relative al tipo di carta di credito.");
// The valid card message holds the text exactly as handed in, blanks included, not the digits read
// from it. The "card blanks inside" and "card 25 digits" rows depend on this.
QString cardValid(const QString& number, const QString& kind)
{
    return QStringLiteral("Il numero di carta di credito ") + number
        + QStringLiteral(" risulta valido.\r\n\r\nLa carta di credito \u00e8 del tipo ") + kind
        + QStringLiteral(".");
}
// Same opening as cardValid, but for a number that passes while its first two characters name no
// kind, as with the prefixes 32 and 39 or with "3 ".
QString cardValidUnknownKind(const QString& number)
{
    return QStringLiteral("Il numero di carta di credito ") + number
        + QStringLiteral(" risulta valido.\r\n\r\nNon \u00e8 possibile determinare il tipo di carta di credito.");
}

// Valid codes used by verdicts and as the starting points of codiceFiscaleCorruptions. The last
// two check that letters standing in digit places are accepted.
const QStringList realCodiciFiscali = {
    QStringLiteral("RSSMRA85T10A562S"),
    QStringLiteral("MRTMTT25D09F205Z"),
    QStringLiteral("RSSMRA85T10A56NH"), // the last digit replaced by its letter
    QStringLiteral("RSSMRAURTMLARSNL"), // every digit replaced
};
// Valid numbers. partitaIvaSingleDigitChanges changes each digit of each one to every other digit.
const QStringList realPartiteIva = {
    QStringLiteral("00159560366"), QStringLiteral("00488410010"), QStringLiteral("00905811006"),
    QStringLiteral("00743110157"),
};
// The two differ only in characters 3 to 5 ("60X" against "40S"), and both must pass.
const QStringList realIbans = {
    QStringLiteral("IT60X0542811101000000123456"),
    QStringLiteral("IT40S0542811101000000123456"),
};
// Luhn-valid numbers of 14, 15 and 16 digits. luhnCatchesEverySingleDigitError mutates each of
// their digits.
const QStringList realCards = {
    QStringLiteral("4111111111111111"), QStringLiteral("4012888888881881"), QStringLiteral("5555555555554444"),
    QStringLiteral("378282246310005"),  QStringLiteral("30569309025904"),   QStringLiteral("6011111111111117"),
    QStringLiteral("3530111333300000"),
};
// Doubles as a rank table and a replacement set. indexOf gives 0..9 for the digits and 10..35 for
// "A".."Z", and the 36 characters are all the replacements tried.
const QString alphabet = QStringLiteral("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ");
} // namespace

class TestValidatorChecks : public QObject {
    Q_OBJECT
private slots:
    void verdicts_data();
    void verdicts();
    void codiceFiscaleCorruptions();
    void partitaIvaSingleDigitChanges();
    void partitaIvaOffices_data();
    void partitaIvaOffices();
    void ibanSwappedCheckDigits();
    void ibanDigitString();
    void luhnCatchesEverySingleDigitError();
    void cardDigitsRead();
    void taxCodeButtonChoosesCheck_data();
    void taxCodeButtonChoosesCheck();
};

// Each row: the check, the text of the window's field, the verdict and the
// exact message of the box.
void TestValidatorChecks::verdicts_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<Outcome>("outcome");
    QTest::addColumn<QString>("message");
    // KeepOpen is the verdict for a wrong length or an empty field. In the window tests these are
    // exactly the rows where the window stays open for retyping.
    const Outcome ok = Outcome::Valid, bad = Outcome::Invalid, open = Outcome::KeepOpen;

    // Every real code must pass with the plain valid message.
    for (const QString& code : realCodiciFiscali)
        QTest::newRow(qPrintable("cf " + code)) << "cf" << code << ok << cfValid;
    // Lower-case input is judged like upper case.
    QTest::newRow("cf lower case") << "cf" << "rssmra85t10a562s" << ok << cfValid;
    QTest::newRow("cf check letter changed") << "cf" << "RSSMRA85T10A562T" << bad << cfInvalid;
    // A wrong length wins over the content: 15 or 17 characters, or none, give the length message
    // and KeepOpen rather than the invalid message.
    QTest::newRow("cf 15 characters") << "cf" << "RSSMRA85T10A562" << open << cfLength;
    QTest::newRow("cf 17 characters") << "cf" << "RSSMRA85T10A562SX" << open << cfLength;
    QTest::newRow("cf empty") << "cf" << "" << open << cfLength;
    // Characters with no value in the tables can never make a valid code.
    QTest::newRow("cf blank inside") << "cf" << "RSSMRA85 10A562S" << bad << cfInvalid;
    // A hyphen is outside the tables just as a blank is, so the code fails rather than reporting a
    // length error.
    QTest::newRow("cf hyphen") << "cf" << "RSSMRA-5T10A562S" << bad << cfInvalid;
    // An accented capital is also outside the tables.
    QTest::newRow("cf accented") << "cf" << "RSSMR\u00c085T10A562S" << bad << cfInvalid;
    // "[" comes right after "Z" in ASCII, so it must not be read as a letter.
    QTest::newRow("cf above Z") << "cf" << "RSSMRA85T10A562[" << bad << cfInvalid;
    QTest::newRow("cf punctuation counts 0") << "cf" << "RSSMRA85T10A56:@" << bad << cfInvalid;

    // The office comes from the 8th to 10th digits. 00488410010 carries "001" (Torino),
    // 00159560366 carries "036" and 00905811006 carries "100".
    QTest::newRow("piva Torino") << "piva" << "00488410010" << ok << pivaValid("Torino");
    QTest::newRow("piva Modena") << "piva" << "00159560366" << ok << pivaValid("Modena");
    QTest::newRow("piva Roma 2") << "piva" << "00905811006" << ok << pivaValid("Roma 2");
    // The codes "000" and "103" name no office, yet the number still passes: the checksum and the
    // office lookup are judged separately.
    QTest::newRow("piva eleven zeros") << "piva" << "00000000000" << ok << pivaValidUnknownOffice;
    QTest::newRow("piva office 103") << "piva" << "00000001032" << ok << pivaValidUnknownOffice;
    // Only the check digit is changed, and the number becomes invalid.
    QTest::newRow("piva one digit changed") << "piva" << "00488410011" << bad << pivaInvalid;
    // Ten digits, twelve digits and an empty field give the length message. A letter or blank
    // inside 11 characters gives the invalid one, so the length is counted in characters, not
    // digits.
    QTest::newRow("piva ten digits") << "piva" << "0048841001" << open << pivaLength;
    QTest::newRow("piva twelve digits") << "piva" << "004884100100" << open << pivaLength;
    QTest::newRow("piva empty") << "piva" << "" << open << pivaLength;
    QTest::newRow("piva letter") << "piva" << "0048841001A" << bad << pivaInvalid;
    QTest::newRow("piva blank") << "piva" << "0048841 010" << bad << pivaInvalid;
    // Not trimmed: a blank counts toward the length.
    QTest::newRow("piva trailing blank") << "piva" << "0048841001 " << bad << pivaInvalid;

    // Each real IBAN passes with the plain valid message.
    for (const QString& iban : realIbans)
        QTest::newRow(qPrintable("iban " + iban)) << "iban" << iban << ok << ibanValid;
    QTest::newRow("iban lower case") << "iban" << "it60x0542811101000000123456" << ok << ibanValid;
    // Check digits 60 changed to 61 make the code fail.
    QTest::newRow("iban wrong") << "iban" << "IT61X0542811101000000123456" << bad << ibanInvalid;
    // Only exactly 27 characters after trimming pass the length rule. The 26-character code, the
    // 33 with group blanks, the 22 of another country and the empty field all keep the window
    // open.
    QTest::newRow("iban 26") << "iban" << "IT60X054281110100000012345" << open << ibanLength;
    QTest::newRow("iban grouped") << "iban" << "IT60 X054 2811 1010 0000 0123 456" << open << ibanLength;
    QTest::newRow("iban other country") << "iban" << "DE89370400440532013000" << open << ibanLength;
    QTest::newRow("iban empty") << "iban" << "" << open << ibanLength;
    // Leading blanks and the trailing tab are trimmed before the length is counted.
    QTest::newRow("iban trimmed") << "iban" << "  IT60X0542811101000000123456\t" << ok << ibanValid;
    // 27 characters: the 23 after "IBAN" are a correct IBAN of another country.
    QTest::newRow("iban prefix") << "iban" << "IBANGI75NWBK000000007099453" << ok << ibanValid;
    // "IBAN" is deleted wherever it first appears, not only at the start: "AE07" plus the 19
    // characters after "IBAN" form a valid code.
    QTest::newRow("iban prefix inside") << "iban" << "AE07IBAN0331234567890123456" << ok << ibanValid;
    // 27 characters with blanks inside, checked on the 23 without them.
    QTest::newRow("iban blanks") << "iban" << "GI75 NWBK 0000 0000 7099453" << ok << ibanValid;
    // The hyphen counts toward the 27 characters but has no value, so the code fails.
    QTest::newRow("iban hyphen") << "iban" << "IT60-0542811101000000123456" << bad << ibanInvalid;
    // A plus sign where a carry begins would be read as a sign by a lax
    // number reader, and the rest is a correct IBAN: it must still fail.
    QTest::newRow("iban sign in carry") << "iban" << "GI75 +NWBK 0000 00007099453" << bad << ibanInvalid;
    // A minus sign at the same place must fail just like the plus sign.
    QTest::newRow("iban minus in carry") << "iban" << "GI75 -NWBK 0000 00007099453" << bad << ibanInvalid;
    QTest::newRow("iban nothing left") << "iban" << "I                         BAN"
                                       << open << ibanLength; // 29: trimmed length counts
    // With 27 characters the length rule passes. Removing the blanks and "IBAN" leaves nothing,
    // and the remainder of an empty string is 0, not the 1 a valid code needs.
    QTest::newRow("iban only IBAN left") << "iban" << "I                       BAN" << bad << ibanInvalid;
    // An accented letter counts toward the 27 characters but gives an invalid code.
    QTest::newRow("iban accented") << "iban" << "IT60\u00c80542811101000000123456" << bad << ibanInvalid;

    QTest::newRow("card visa") << "card" << "4111111111111111" << ok << cardValid("4111111111111111", "Visa");
    // Changing the last digit breaks the Luhn sum.
    QTest::newRow("card visa last changed") << "card" << "4111111111111112" << bad << cardInvalid;
    QTest::newRow("card mastercard") << "card" << "5555555555554444" << ok
                                     << cardValid("5555555555554444", "MasterCard");
    QTest::newRow("card discover") << "card" << "6011111111111117" << ok
                                   << cardValid("6011111111111117", "Discover");
    QTest::newRow("card amex 37") << "card" << "378282246310005" << ok
                                  << cardValid("378282246310005", "American Express");
    QTest::newRow("card amex 34") << "card" << "343434343434343" << ok
                                  << cardValid("343434343434343", "American Express");
    QTest::newRow("card diners 36") << "card" << "36148900647913" << ok
                                    << cardValid("36148900647913", "Diner's Club / Carte Blanche");
    QTest::newRow("card diners 30") << "card" << "30569309025904" << ok
                                    << cardValid("30569309025904", "Diner's Club / Carte Blanche");
    QTest::newRow("card jcb 35") << "card" << "3530111333300000" << ok << cardValid("3530111333300000", "JCB");
    // The prefixes 32 and 39 pass Luhn but name no kind. The number is still valid and gets the
    // unknown-kind message.
    QTest::newRow("card 32 unknown kind") << "card" << "32123456789012340" << ok
                                          << cardValidUnknownKind("32123456789012340");
    QTest::newRow("card 39 unknown kind") << "card" << "39123456789012345" << ok
                                          << cardValidUnknownKind("39123456789012345");
    // Each of these numbers passes Luhn. For example, "0111111111111119" sums to 30 (seven doubled
    // 1s give 14, seven plain 1s give 7, then 9 and 0). The first digit alone makes them invalid.
    QTest::newRow("card starts 0") << "card" << "0111111111111119" << bad << cardInvalid;
    QTest::newRow("card starts 1") << "card" << "1111111111111117" << bad << cardInvalid;
    QTest::newRow("card starts 2") << "card" << "2111111111111115" << bad << cardInvalid;
    QTest::newRow("card starts 7") << "card" << "7111111111111114" << bad << cardInvalid;
    QTest::newRow("card starts 8") << "card" << "8111111111111112" << bad << cardInvalid;
    QTest::newRow("card starts 9") << "card" << "9111111111111110" << bad << cardInvalid;
    // An empty field and a blanks-only field both give the empty message, so the card text is
    // trimmed before the emptiness test.
    QTest::newRow("card empty") << "card" << "" << open << cardEmpty;
    QTest::newRow("card blanks only") << "card" << "   " << open << cardEmpty;
    QTest::newRow("card single 0") << "card" << "0" << bad << cardInvalid; // passes, but no kind
    QTest::newRow("card single 4") << "card" << "4" << bad << cardInvalid;
    // "ABC" is not empty text, so it gets the invalid message, not the empty one, even though no
    // digits are read from it.
    QTest::newRow("card no digits") << "card" << "ABC" << bad << cardInvalid;
    // The first 20 digits pass; the whole 25 would not. The message shows all 25.
    QTest::newRow("card 25 digits") << "card" << "4111111111111111111512345" << ok
                                    << cardValid("4111111111111111111512345", "Visa");
    // Twenty digits that fail Luhn are invalid.
    QTest::newRow("card 20 digits wrong") << "card" << "41111111111111111114" << bad << cardInvalid;
    // Blanks between groups are skipped when the digits are read, but kept in the message.
    QTest::newRow("card blanks inside") << "card" << "4111 1111 1111 1111" << ok
                                        << cardValid("4111 1111 1111 1111", "Visa");
    // With blanks the first two characters of the text are "3 ": no kind by them.
    QTest::newRow("card 3 then blank") << "card" << "3 78282246310005" << ok
                                       << cardValidUnknownKind("3 78282246310005");
    // Only the first 20 characters are read: the blanks push digits out.
    QTest::newRow("card digit after 20 characters") << "card" << "4111 1111 1111 1111 5" << ok
                                                    << cardValid("4111 1111 1111 1111 5", "Visa");
}

void TestValidatorChecks::verdicts()
{
    QFETCH(QString, kind);
    QFETCH(QString, text);
    QFETCH(Outcome, outcome);
    QFETCH(QString, message);
    CheckResult result;
    // Picks the check by the row's kind. "card" is the fallback branch.
    if (kind == "cf")
        result = CodiceFiscale::check(text);
    else if (kind == "piva")
        result = PartitaIva::check(text);
    else if (kind == "iban")
        result = Iban::check(text);
    else
        result = CartaCredito::check(text);
    QCOMPARE(result.message, message);
    QCOMPARE(result.outcome, outcome);
    // isWarning is true for Invalid and KeepOpen alike; only Valid is not a warning.
    QCOMPARE(result.isWarning(), outcome != Outcome::Valid);
}

// Any single character changed to another is caught, except a digit
// exchanged with the letter of the same rank ("0" and "A", "1" and "B", ...
// "9" and "J"), which count alike in both tables by design.
void TestValidatorChecks::codiceFiscaleCorruptions()
{
    // Each real code yields 16 positions × 35 other characters = 560 variants, 2240 over the four
    // codes.
    for (const QString& code : realCodiciFiscali) {
        QCOMPARE(CodiceFiscale::check(code).outcome, Outcome::Valid);
        for (int position = 0; position < 16; ++position) {
            for (QChar replacement : alphabet) {
                const QChar original = code[position];
                if (replacement == original)
                    continue;
                QString corrupt = code;
                corrupt[position] = replacement;
                // Ranks: digits are 0..9 and "A".."P" are 10..25. "Q".."Z" wrap under % 26 to
                // 0..9, and the ±10 test below never matches those.
                const int a = alphabet.indexOf(original) % 26, b = alphabet.indexOf(replacement) % 26;
                // A change counts as same-rank only when a digit meets the letter ten ranks above
                // it, and never at position 15, the check character itself. For example, "0" (0)
                // against "A" (10) matches, but "0" against "L" (21) does not.
                const bool sameRank = position < 15 && original.isDigit() != replacement.isDigit()
                    && (original.isDigit() ? a == b - 10 : a - 10 == b);
                const Outcome expected = sameRank ? Outcome::Valid : Outcome::Invalid;
                // QFAIL stops at the first misjudged variant and names it, instead of producing
                // 2240 separate comparisons.
                if (CodiceFiscale::check(corrupt).outcome != expected)
                    QFAIL(qPrintable(QStringLiteral("%1 judged wrongly").arg(corrupt)));
            }
        }
    }
    QCOMPARE(CodiceFiscale::check(QStringLiteral("RSSMRA85T10A562S")).outcome, Outcome::Valid);
    // Position 10 holds "0". Turning it into "A" keeps the code valid, while "L" makes it fail.
    QCOMPARE(CodiceFiscale::check(QStringLiteral("RSSMRA85T1AA562S")).outcome, Outcome::Valid); // "0" -> "A"
    QCOMPARE(CodiceFiscale::check(QStringLiteral("RSSMRA85T1LA562S")).outcome, Outcome::Invalid); // "0" -> "L"
}

void TestValidatorChecks::partitaIvaSingleDigitChanges()
{
    // 11 positions × 9 other digits = 99 variants per number. Each one must fail both isValid and
    // check, so the two entry points agree.
    for (const QString& number : realPartiteIva) {
        QVERIFY(PartitaIva::isValid(number));
        for (int position = 0; position < 11; ++position) {
            for (char digit = '0'; digit <= '9'; ++digit) {
                if (number[position] == QLatin1Char(digit))
                    continue;
                QString corrupt = number;
                corrupt[position] = QLatin1Char(digit);
                if (PartitaIva::isValid(corrupt))
                    QFAIL(qPrintable(corrupt + " passed"));
                QCOMPARE(PartitaIva::check(corrupt).outcome, Outcome::Invalid);
            }
        }
    }
}

void TestValidatorChecks::partitaIvaOffices_data()
{
    // Codes 101 and 120 name the same office, as do 102 and 121. Codes 000, 103, 119, 122 and 999
    // name none, and a letter in the code ("1A0") also gives an empty name.
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("office");
    QTest::newRow("001") << "001" << "Torino";
    QTest::newRow("040") << "040" << "Forl\u00ec";
    QTest::newRow("096") << "096" << "Monza (Milano 2)";
    QTest::newRow("099") << "099" << "Chiavari (Genova 2)";
    QTest::newRow("101") << "101" << "Bologna 2";
    QTest::newRow("102") << "102" << "Napoli 2";
    QTest::newRow("120") << "120" << "Bologna 2";
    QTest::newRow("121") << "121" << "Napoli 2";
    QTest::newRow("000") << "000" << "";
    QTest::newRow("103") << "103" << "";
    QTest::newRow("119") << "119" << "";
    QTest::newRow("122") << "122" << "";
    QTest::newRow("999") << "999" << "";
    QTest::newRow("letters") << "1A0" << "";
}

void TestValidatorChecks::partitaIvaOffices()
{
    QFETCH(QString, code);
    QFETCH(QString, office);
    QCOMPARE(PartitaIva::officeName(code), office);
    // A full number is built only for a named office whose middle character is a digit.
    if (office.isEmpty() || !code[1].isDigit())
        return;
    // A valid number carrying the code names the office in the message.
    QString number = QStringLiteral("0123456") + code;
    // Adding the digit value to u'0' turns it into its character.
    number += QChar(u'0' + PartitaIva::checkDigit(number));
    QCOMPARE(PartitaIva::check(number).message, pivaValid(office));
}

void TestValidatorChecks::ibanSwappedCheckDigits()
{
    // Two more valid codes, whose check digits 42 and 94 also differ from each other.
    const QStringList ibans = realIbans + QStringList{QStringLiteral("IT42L1234512345123456789012"),
                                                      QStringLiteral("IT94X0605502100000001234567")};
    for (const QString& iban : ibans) {
        QCOMPARE(Iban::check(iban).outcome, Outcome::Valid);
        QString swapped = iban;
        // Swaps characters 3 and 4, the check digits: "IT60" becomes "IT06".
        std::swap(swapped[2], swapped[3]);
        // If both check digits were equal, the swap would change nothing and the code would stay
        // valid.
        QVERIFY(swapped != iban);
        QCOMPARE(Iban::check(swapped).outcome, Outcome::Invalid);
        QCOMPARE(Iban::check(swapped).message, ibanInvalid);
    }
}

void TestValidatorChecks::ibanDigitString()
{
    // Blanks out, upper case, the first "IBAN" deleted, four characters
    // moved to the end, letters to 10..35.
    QCOMPARE(Iban::digitString(QStringLiteral("it60 x054")), QStringLiteral("33054") + "182960");
    // Only the first "IBAN" is deleted. "IBANAB12IBAN" becomes "AB12IBAN", then "IBANAB12", and
    // the letters convert as I 18, B 11, A 10, N 23, A 10, B 11, followed by 12.
    QCOMPARE(Iban::digitString(QStringLiteral("IBANAB12IBAN")), QStringLiteral("18111023") + "1011" + "12");
    // With fewer than four characters, the letters still convert: "ZZ" gives 35 and 35.
    QCOMPARE(Iban::digitString(QStringLiteral("ZZ")), QStringLiteral("3535"));
    // The chunked reduction agrees with the whole number modulo 97.
    QCOMPARE(Iban::remainder(QStringLiteral("IT60X0542811101000000123456")), 1);
    // With check digits "00" the remainder is 38, and 98 − 38 = 60, the check digits of the real
    // code.
    QCOMPARE(Iban::remainder(QStringLiteral("IT00X0542811101000000123456")), 38);
    // A 22-character code of another country also reduces to 1.
    QCOMPARE(Iban::remainder(QStringLiteral("GB82WEST12345698765432")), 1);
    // An empty string gives 0, which is why the "iban only IBAN left" row fails.
    QCOMPARE(Iban::remainder(QString()), 0);
}

void TestValidatorChecks::luhnCatchesEverySingleDigitError()
{
    // Every digit of every card is changed to every other digit, and none of the results may pass.
    for (const QString& card : realCards) {
        QVERIFY(CartaCredito::passesLuhn(card));
        for (int position = 0; position < card.size(); ++position) {
            for (char digit = '0'; digit <= '9'; ++digit) {
                if (card[position] == QLatin1Char(digit))
                    continue;
                QString corrupt = card;
                corrupt[position] = QLatin1Char(digit);
                if (CartaCredito::passesLuhn(corrupt))
                    QFAIL(qPrintable(corrupt + " passed"));
            }
        }
    }
    // The empty string fails even though its digit sum would be 0, while "0" passes with sum 0 and
    // "5" fails with sum 5.
    QVERIFY(!CartaCredito::passesLuhn(QString()));
    QVERIFY(CartaCredito::passesLuhn(QStringLiteral("0")));
    QVERIFY(!CartaCredito::passesLuhn(QStringLiteral("5")));
    QVERIFY(CartaCredito::passesLuhn(QStringLiteral("18"))); // 1 doubled is 2, expected 8
    QVERIFY(CartaCredito::passesLuhn(QStringLiteral("59"))); // 5 doubled is 10, less 9 is 1
}

void TestValidatorChecks::cardDigitsRead()
{
    // The hyphen and the blanks are dropped.
    QCOMPARE(CartaCredito::digitsRead(QStringLiteral("4111 1111-1111 1111")), QStringLiteral("4111111111111111"));
    // Only the first 20 characters are read, so 25 digits yield 20.
    QCOMPARE(CartaCredito::digitsRead(QStringLiteral("1234567890123456789012345")),
             QStringLiteral("12345678901234567890"));
    // The first 20 characters, "12 34 56 78 90 12 34", hold 14 digits; the trailing "56 78" fall
    // outside.
    QCOMPARE(CartaCredito::digitsRead(QStringLiteral("12 34 56 78 90 12 34 56 78")), QStringLiteral("12345678901234"));
    // kind takes the first character and the first two. Under "3", "39" names no kind, "33" and
    // "31" give JCB, and "38" gives Diners. A "7" gives nothing.
    QCOMPARE(CartaCredito::kind(u'3', u"39"), QString());
    QCOMPARE(CartaCredito::kind(u'3', u"33"), QStringLiteral("JCB"));
    QCOMPARE(CartaCredito::kind(u'3', u"31"), QStringLiteral("JCB"));
    QCOMPARE(CartaCredito::kind(u'3', u"38"), QStringLiteral("Diner's Club / Carte Blanche"));
    QCOMPARE(CartaCredito::kind(u'7', u"71"), QString());
}

// The tax-code button of the courier and the customer card: a code of digits
// alone is a sole trader's partita IVA.
void TestValidatorChecks::taxCodeButtonChoosesCheck_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("partitaIva");
    // Any non-empty value of digits alone, whatever its length, opens the partita IVA window. A
    // single letter or an empty value does not.
    QTest::newRow("eleven digits") << "01234567897" << true;
    QTest::newRow("digits of another length") << "1234" << true;
    QTest::newRow("a tax code") << "RSSMRA80A01H501U" << false;
    QTest::newRow("digits and one letter") << "0123456789X" << false;
    QTest::newRow("empty") << "" << false;
}

void TestValidatorChecks::taxCodeButtonChoosesCheck()
{
    QFETCH(QString, value);
    QFETCH(bool, partitaIva);
    QCOMPARE(TaxCodeCheck::windowFor(value) == TaxCodeCheck::Window::PartitaIva, partitaIva);
}

QTEST_GUILESS_MAIN(TestValidatorChecks)
#include "tst_validator_checks.moc"
