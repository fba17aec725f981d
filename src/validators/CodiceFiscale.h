#pragma once
#include "validators/CheckResult.h"

#include <QStringView>

// The Italian personal tax code: 16 characters, the last of which is a check
// letter computed from the first 15.
namespace CodiceFiscale {
constexpr int Length = 16;
constexpr int FieldMaxLength = 16;

// The check letter for the first 15 characters of code (upper case), or a
// null QChar when one of them has no value in the conversion tables (a
// character outside "0".."Z") or there are fewer than 15.
QChar checkCharacter(QStringView code);

// The "Controlla" of the codice fiscale window, on the text of its field.
CheckResult check(const QString& fieldText);
} // namespace CodiceFiscale
