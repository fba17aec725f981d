/*
 * Checks an Italian partita IVA and names the office that issued it. check upper-cases the field
 * text and, on a wrong length, returns a warning that keeps the window open. Otherwise it asks
 * isValid, which compares the 11th digit with the one checkDigit computes from the first ten. Only
 * for a valid number does officeName turn digits 8 to 10 into a name from the offices table, with
 * codes 120 and 121 folded onto its last two entries.
 */
#include "validators/PartitaIva.h"

namespace PartitaIva {

namespace {
// Offices 001 to 102 in order; 120 and 121 are later codes of the second
// offices of Bologna and Naples.
const char* const offices[] = {
    "Torino", "Vercelli", "Novara", "Cuneo", "Asti", "Alessandria", "Aosta", "Imperia",
    "Savona", "Genova 1", "La Spezia", "Varese", "Como", "Sondrio", "Milano 1", "Bergamo",
    "Brescia 1", "Pavia", "Cremona", "Mantova", "Bolzano", "Trento", "Verona", "Vicenza",
    "Belluno", "Treviso", "Venezia", "Padova", "Rovigo", "Udine", "Gorizia", "Trieste",
    "Piacenza", "Parma", "Reggio Emilia", "Modena", "Bologna 1", "Ferrara", "Ravenna", "Forlì",
    "Pesaro", "Ancona", "Macerata", "Ascoli Piceno", "Massa Carrara", "Lucca", "Pistoia", "Firenze 1",
    "Livorno", "Pisa", "Arezzo", "Siena", "Grosseto", "Perugia", "Terni", "Viterbo",
    "Rieti", "Roma 1", "Latina", "Frosinone", "Caserta", "Benevento", "Napoli 1", "Avellino",
    "Salerno", "Aquila", "Teramo", "Pescara", "Chieti", "Campobasso", "Foggia", "Bari",
    "Taranto", "Brindisi", "Lecce", "Potenza", "Matera", "Cosenza", "Catanzaro", "Reggio Calabria",
    "Trapani", "Palermo", "Messina", "Agrigento", "Caltanissetta", "Enna", "Catania", "Ragusa",
    "Siracusa", "Sassari", "Nuoro", "Cagliari", "Pordenone", "Isernia", "Oristano", "Monza (Milano 2)",
    "Prato (Firenze 2)", "Brescia 2", "Chiavari (Genova 2)", "Roma 2", "Bologna 2", "Napoli 2",
};
// Counted from the table itself, so the bound in officeName follows it; the static_assert stops
// the build if an entry is added or lost, since 120 and 121 are mapped onto entries 101 and 102.
constexpr int numberedOffices = int(sizeof offices / sizeof offices[0]);
static_assert(numberedOffices == 102);

// Only ASCII '0' to '9' count, as the arithmetic below subtracts u'0'.
bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// Paired with KeepOpen in check, so the window stays open for a correction.
const QString lengthWarning =
    QStringLiteral("Attenzione: la partita IVA deve essere composta da 11 caratteri numerici.");
const QString invalidMessage =
    QStringLiteral("Attenzione: il numero di partita IVA digitato risulta ERRATO!\r\n\r\n"
                   "Non è quindi possibile fornire informazioni relative all'Ufficio IVA che lo ha rilasciato.");
const QString validHeading = QStringLiteral("Il numero di partita IVA digitato risulta VALIDO.\r\n\r\n");
} // namespace

int checkDigit(QStringView number)
{
    if (number.size() < Length - 1)
        return -1;
    int sum = 0;
    // Only the first ten characters are read, so a longer string is accepted here; it is isValid
    // that insists on exactly 11.
    for (int i = 0; i < Length - 1; ++i) {
        if (!isDigit(number[i]))
            return -1;
        const int digit = number[i].unicode() - u'0';
        // Even indices are positions 1, 3, 5… counted from 1 and add as they are; the others add
        // the digit sum of their double, so 7 gives 14, which adds 1 + 4 = 5.
        if (i % 2 == 0) {
            sum += digit; // positions 1, 3, 5, 7, 9
        } else {
            const int doubled = 2 * digit; // positions 2, 4, ...: the digits of the double
            sum += doubled / 10 + doubled % 10;
        }
    }
    // Example: 1234567890 gives 1+3+5+7+9 = 25 plus 4+8+3+7+0 = 22, total 47, so the check digit
    // is (10 - 7) % 10 = 3; a total ending in 0 gives 0, not 10.
    return (10 - sum % 10) % 10;
}

bool isValid(QStringView number)
{
    // The last character is tested here because checkDigit never reads it; a non-digit among the
    // first ten makes checkDigit return -1, which the next line rejects.
    if (number.size() != Length || !isDigit(number[Length - 1]))
        return false;
    const int expected = checkDigit(number);
    return expected >= 0 && expected == number[Length - 1].unicode() - u'0';
}

QString officeName(QStringView code)
{
    if (code.size() != 3 || !isDigit(code[0]) || !isDigit(code[1]) || !isDigit(code[2]))
        return QString();
    int number = code.toInt();
    // Example: "120" becomes 101 and names Bologna 2, "121" becomes 102 and names Napoli 2; "000"
    // and anything from 103 up give an empty string.
    if (number == 120 || number == 121)
        number -= 19; // 101 and 102
    if (number < 1 || number > numberedOffices)
        return QString();
    return QString::fromUtf8(offices[number - 1]);
}

CheckResult check(const QString& fieldText)
{
    const QString number = Validators::upperCased(fieldText);
    if (number.size() != Length)
        return {CheckResult::Outcome::KeepOpen, lengthWarning};
    if (!isValid(number))
        return {CheckResult::Outcome::Invalid, invalidMessage};
    // Indices 7 to 9 are the 8th to 10th digits, all known to be digits once isValid has passed.
    const QString office = officeName(QStringView(number).mid(7, 3));
    // A number can be well formed and still carry an office code nobody
    // issues; say so rather than name an empty office.
    if (office.isEmpty())
        return {CheckResult::Outcome::Valid,
                validHeading + QStringLiteral("L'Ufficio IVA che lo ha rilasciato non è noto.")};
    return {CheckResult::Outcome::Valid,
            validHeading + QStringLiteral("E' stato rilasciato dall'Ufficio IVA del Comune di ") + office
                + QLatin1Char('.')};
}

} // namespace PartitaIva
