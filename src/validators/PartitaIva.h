#pragma once
#include "validators/CheckResult.h"

#include <QStringView>

// The Italian VAT number: 11 digits, the 8th to 10th naming the provincial
// office that issued it, the 11th a check digit.
namespace PartitaIva {
constexpr int Length = 11;
constexpr int FieldMaxLength = 11;

// The check digit (0-9) for the first 10 characters, or -1 when one of them
// is not a digit or there are fewer than 10.
int checkDigit(QStringView number);

// True when number is 11 digits whose last is the check digit of the others.
bool isValid(QStringView number);

// The name of the office with this three-digit code ("001" is "Torino"), or
// an empty string for a code the table does not hold.
QString officeName(QStringView code);

// The "Controlla" of the partita IVA window, on the text of its field.
CheckResult check(const QString& fieldText);
} // namespace PartitaIva
