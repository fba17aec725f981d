/*
 * Converts between whole euro cents and amounts written the Italian way. plain formats a cents
 * value with a comma before two decimals, and text adds dots every three digits to what plain
 * returns. parse reads a typed amount back into cents: it splits the input into a whole part and
 * decimals, removes thousands dots through withoutThousands, and rejects more than seven whole
 * digits or a value over kMaxCents.
 */
#include "archive/Money.h"

#include <QList>

namespace Money {

QString plain(qint64 cents)
{
    const bool negative = cents < 0;
    // Negating the smallest qint64 directly would overflow. Adding one before negating and one
    // after keeps the magnitude exact: -5 gives 4 + 1 = 5.
    const quint64 magnitude = negative ? quint64(-(cents + 1)) + 1 : quint64(cents);
    // The cents are padded to two digits, so 1850 gives "18,50" and 5 gives "0,05".
    QString out = QString::number(magnitude / 100) + QLatin1Char(',')
                  + QStringLiteral("%1").arg(magnitude % 100, 2, 10, QLatin1Char('0'));
    return negative ? QLatin1Char('-') + out : out;
}

QString text(qint64 cents)
{
    QString out = plain(cents);
    const int sign = out.startsWith(QLatin1Char('-')) ? 1 : 0;
    // Dots go every three digits leftward from the comma and stop before the first digit or the
    // minus sign. For "1234567,50" the comma is at index 7, so dots go in at 4 and then at 1,
    // giving "1.234.567,50".
    for (qsizetype i = out.indexOf(QLatin1Char(',')) - 3; i > sign; i -= 3)
        out.insert(i, QLatin1Char('.'));
    return out;
}

namespace {

bool allDigits(QStringView s)
{
    if (s.isEmpty())
        return false;
    for (QChar c : s)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

// "1.234.567" -> "1234567"; empty when the dots do not separate thousands.
QString withoutThousands(QStringView whole)
{
    const auto groups = whole.split(QLatin1Char('.'));
    // The first group may hold one to three digits and every later group exactly three, so "12.34"
    // and ".500" both give an empty result.
    if (!allDigits(groups.first()) || groups.first().size() > 3)
        return {};
    QString out = groups.first().toString();
    for (qsizetype i = 1; i < groups.size(); ++i) {
        if (groups[i].size() != 3 || !allDigits(groups[i]))
            return {};
        out += groups[i];
    }
    return out;
}

} // namespace

bool parse(QStringView input, qint64* cents)
{
    QStringView s = input.trimmed();
    if (s.startsWith(QChar(0x20AC)))
        s = s.mid(1).trimmed();
    if (s.isEmpty())
        return false;

    QStringView wholePart = s;
    QStringView decimals;
    // A comma always marks the decimals. Without one, a single dot followed by at most two digits
    // is taken as a decimal point, so "5.50" is 550 cents, while "1.234" falls through as a
    // thousands form.
    const qsizetype comma = s.indexOf(QLatin1Char(','));
    if (comma >= 0) {
        wholePart = s.left(comma);
        decimals = s.mid(comma + 1);
        if (decimals.isEmpty() || decimals.contains(QLatin1Char(',')))
            return false;
    } else {
        const qsizetype dot = s.lastIndexOf(QLatin1Char('.'));
        if (dot >= 0 && s.count(QLatin1Char('.')) == 1 && s.size() - dot - 1 <= 2) {
            wholePart = s.left(dot);
            decimals = s.mid(dot + 1);
            if (decimals.isEmpty())
                return false;
        }
    }
    if (decimals.size() > 2 || (!decimals.isEmpty() && !allDigits(decimals)))
        return false;

    QString whole;
    if (wholePart.contains(QLatin1Char('.')))
        whole = withoutThousands(wholePart);
    else if (allDigits(wholePart))
        whole = wholePart.toString();
    // A minus sign fails allDigits, so negative amounts never reach this point. Seven whole digits
    // at most keeps whole * 100 far from overflow, and kMaxCents then bounds the sum.
    if (whole.isEmpty() || whole.size() > 7)
        return false;

    qint64 value = whole.toLongLong() * 100;
    // One decimal counts tens of cents: "5,5" gives 500 + 50 = 550.
    if (decimals.size() == 1)
        value += decimals.toString().toLongLong() * 10;
    else if (decimals.size() == 2)
        value += decimals.toString().toLongLong();
    if (value > kMaxCents)
        return false;
    *cents = value;
    return true;
}

} // namespace Money
