/*
 * Checks an IBAN. The trimmed field must be 27 characters long. remainder then rewrites it as
 * digits through digitString and reduces them modulo 97, and a result of 1 means valid. Any
 * failure inside the reduction yields 0, which check reports as invalid.
 */
#include "validators/Iban.h"

#include "archive/ShortText.h"

namespace Iban {

namespace {
// The carry is at most two digits (below 97), so the carry plus the next chunk never exceeds nine
// digits.
constexpr int ChunkDigits = 9; // every intermediate number fits in nine decimal digits

const QString lengthWarning =
    QStringLiteral("Attenzione: l'IBAN deve essere composto da 27 caratteri alfanumerici.");
const QString validMessage = QStringLiteral("L'IBAN digitato è VALIDO.");
const QString invalidMessage = QStringLiteral("Attenzione: l'IBAN digitato è ERRATO!");

// The carry read as a number, or -1 when it is empty or holds anything but
// digits: a sign or a symbol is never taken as part of a number.
qint64 readCarry(const QString& carry)
{
    if (carry.isEmpty())
        return -1;
    qint64 value = 0;
    for (QChar c : carry) {
        if (c < u'0' || c > u'9')
            return -1;
        value = value * 10 + (c.unicode() - u'0');
    }
    return value;
}
} // namespace

QString digitString(const QString& text)
{
    QString compact = text;
    compact.remove(QLatin1Char(' '));
    compact = Validators::upperCased(compact);
    const qsizetype prefix = compact.indexOf(QLatin1String("IBAN"));
    if (prefix >= 0)
        compact.remove(prefix, 4);
    compact = compact.mid(4) + compact.left(4);

    QString digits;
    // Letters become two digits each, hence twice the size.
    digits.reserve(compact.size() * 2);
    for (QChar c : compact) {
        if (c >= u'A' && c <= u'Z')
            digits += QString::number(c.unicode() - u'A' + 10);
        else
            digits += c;
    }
    return digits;
}

int remainder(const QString& text)
{
    const QString digits = digitString(text);
    QString carry;
    qsizetype next = 0;
    qsizetype chunk = ChunkDigits;
    do {
        carry += digits.mid(next, chunk);
        next += chunk;
        const qint64 value = readCarry(carry);
        // An empty digit string also lands here: the single pass reads an empty carry, which gives
        // -1 and so 0.
        if (value < 0)
            return 0;
        carry = QString::number(value % 97);
        chunk = ChunkDigits - carry.size();
    } while (next < digits.size());
    return carry.toInt();
}

CheckResult check(const QString& fieldText)
{
    const QString text = ShortText::trimmed(fieldText);
    if (text.size() != Length)
        return {CheckResult::Outcome::KeepOpen, lengthWarning};
    if (remainder(text) == 1)
        return {CheckResult::Outcome::Valid, validMessage};
    return {CheckResult::Outcome::Invalid, invalidMessage};
}

} // namespace Iban
