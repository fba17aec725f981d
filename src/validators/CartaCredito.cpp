/*
 * Checks a card number typed in a field. The trimmed text must be non-empty, and the digits among
 * its first 20 characters must pass the Luhn test and start with 3 to 6; only then is the kind
 * named. The digits drive the test, while the heading and the two-character prefix passed to kind
 * come from the trimmed text itself.
 */
#include "validators/CartaCredito.h"

#include "archive/ShortText.h"

namespace CartaCredito {

namespace {
const QString emptyWarning = QStringLiteral(
    "Attenzione: immettere il numero di carta di credito prima di premere il pulsante di controllo.");
const QString invalidMessage =
    QStringLiteral("Attenzione: il numero digitato risulta ERRATO!\r\n\r\n"
                   "Non è quindi possibile fornire informazioni relative al tipo di carta di credito.");
} // namespace

QString digitsRead(QStringView text)
{
    QString digits;
    // Other characters are skipped, so "4111-1111" gives "41111111"; anything past character 20 is
    // never read.
    for (QChar c : text.left(DigitsRead))
        if (c >= u'0' && c <= u'9')
            digits += c;
    return digits;
}

bool passesLuhn(QStringView digits)
{
    if (digits.isEmpty())
        return false;
    const qsizetype last = digits.size() - 1;
    int sum = 0;
    bool doubled = true; // the digit just before the check digit is doubled
    for (qsizetype i = last - 1; i >= 0; --i, doubled = !doubled) {
        int value = digits[i].unicode() - u'0';
        if (doubled) {
            value *= 2;
            // Subtracting 9 adds up the two digits of the doubled value: 8 doubles to 16, counted
            // as 7.
            if (value > 9)
                value -= 9;
        }
        sum += value;
    }
    // Example: for 79927398713 the ten digits before the check digit sum to 67, so the check digit
    // must be (10 - 7) % 10 = 3, and it is; the outer % 10 turns a needed 10 into 0.
    return digits[last].unicode() - u'0' == (10 - sum % 10) % 10;
}

QString kind(QChar firstDigit, QStringView leading)
{
    switch (firstDigit.unicode()) {
    case u'3': {
        const QStringView two = leading.left(2);
        for (const char* prefix : {"30", "36", "38"})
            if (two == QLatin1String(prefix))
                return QStringLiteral("Diner's Club / Carte Blanche");
        for (const char* prefix : {"34", "37"})
            if (two == QLatin1String(prefix))
                return QStringLiteral("American Express");
        for (const char* prefix : {"31", "33", "35"})
            if (two == QLatin1String(prefix))
                return QStringLiteral("JCB");
        return QString();
    }
    case u'4':
        return QStringLiteral("Visa");
    case u'5':
        return QStringLiteral("MasterCard");
    case u'6':
        return QStringLiteral("Discover");
    default:
        return QString();
    }
}

CheckResult check(const QString& fieldText)
{
    const QString text = ShortText::trimmed(fieldText);
    if (text.isEmpty())
        return {CheckResult::Outcome::KeepOpen, emptyWarning};
    const QString digits = digitsRead(text);
    if (!passesLuhn(digits))
        return {CheckResult::Outcome::Invalid, invalidMessage};
    // digits is not empty here, because passesLuhn fails on no digits.
    const QChar first = digits[0];
    if (first < u'3' || first > u'6')
        return {CheckResult::Outcome::Invalid, invalidMessage};

    const QString heading =
        QStringLiteral("Il numero di carta di credito ") + text + QStringLiteral(" risulta valido.\r\n\r\n");
    // leading is the trimmed text, so for "371..." the first two characters "37" give American
    // Express.
    const QString cardKind = kind(first, text);
    // A sound number starting with 32 or 39 belongs to no kind we know; the
    // operator is still told that the number itself is valid.
    if (cardKind.isEmpty())
        return {CheckResult::Outcome::Valid,
                heading + QStringLiteral("Non è possibile determinare il tipo di carta di credito.")};
    return {CheckResult::Outcome::Valid,
            heading + QStringLiteral("La carta di credito è del tipo ") + cardKind + QLatin1Char('.')};
}

} // namespace CartaCredito
