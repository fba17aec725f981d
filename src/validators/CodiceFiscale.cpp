#include "validators/CodiceFiscale.h"

namespace CodiceFiscale {

namespace {
// One value per character from "0" (code 48) to "Z" (code 90). The seven
// punctuation characters between "9" and "A" count 0 in both tables.
constexpr int TableSize = 43;

// Characters in the odd positions 1, 3, ..., 15. A digit and the letter of
// the same rank ("0" and "A", "1" and "B", ...) share their value, which is
// what lets letters stand in for digits in codes that would otherwise clash.
constexpr int oddValues[TableSize] = {
    1, 0, 5, 7, 9, 13, 15, 17, 19, 21,                      // 0-9
    0, 0, 0, 0, 0, 0, 0,                                    // : ; < = > ? @
    1, 0, 5, 7, 9, 13, 15, 17, 19, 21, 2, 4, 18, 20, 11, 3, // A-P
    6, 8, 12, 14, 16, 10, 22, 25, 24, 23,                   // Q-Z
};

// Characters in the even positions 2, 4, ..., 14: a digit its own value, a
// letter its rank from 0 to 25.
constexpr int evenValues[TableSize] = {
    0, 1, 2, 3, 4, 5, 6, 7, 8, 9,                                 // 0-9
    0, 0, 0, 0, 0, 0, 0,                                          // : ; < = > ? @
    0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16,     // A-Q
    17, 18, 19, 20, 21, 22, 23, 24, 25,                           // R-Z
};

const QString lengthWarning =
    QStringLiteral("Attenzione: il codice fiscale deve essere composto da 16 caratteri alfanumerici.");
const QString validMessage = QStringLiteral("Il codice fiscale digitato è VALIDO.");
const QString invalidMessage = QStringLiteral("Attenzione: il codice fiscale digitato è ERRATO.");
} // namespace

QChar checkCharacter(QStringView code)
{
    if (code.size() < Length - 1)
        return QChar();
    int sum = 0;
    for (int i = 0; i < Length - 1; ++i) {
        const int index = int(code[i].unicode()) - '0';
        if (index < 0 || index >= TableSize)
            return QChar(); // no value in the tables: the code cannot be valid
        // i counts from 0, so the odd positions 1, 3, ... are the even i.
        sum += (i % 2 == 0) ? oddValues[index] : evenValues[index];
    }
    return QChar(u'A' + sum % 26);
}

CheckResult check(const QString& fieldText)
{
    const QString code = Validators::upperCased(fieldText);
    if (code.size() != Length)
        return {CheckResult::Outcome::KeepOpen, lengthWarning};
    const QChar expected = checkCharacter(code);
    if (!expected.isNull() && expected == code[Length - 1])
        return {CheckResult::Outcome::Valid, validMessage};
    return {CheckResult::Outcome::Invalid, invalidMessage};
}

} // namespace CodiceFiscale
