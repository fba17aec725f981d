#pragma once
#include "validators/CheckResult.h"

#include <QStringView>

// Payment card numbers: the Luhn test, and the kind of card told by the
// leading digits.
namespace CartaCredito {
constexpr int FieldMaxLength = 30;
constexpr int DigitsRead = 20; // digits are taken from this many leading characters

// The digits "0".."9" among the first 20 characters of text, in order.
QString digitsRead(QStringView text);

// The Luhn test on digits (all characters "0".."9"): the last is the check
// digit of the others. No digits fail; a single digit passes only if it is 0.
bool passesLuhn(QStringView digits);

// The kind of card, or an empty string when the leading digits name none.
// firstDigit is the first digit read; leading the first two characters of
// the trimmed text, which tell the kinds beginning with 3 apart.
QString kind(QChar firstDigit, QStringView leading);

// The "Controlla" of the credit card window, on the text of its field.
CheckResult check(const QString& fieldText);
} // namespace CartaCredito
