#pragma once
#include "validators/CheckResult.h"

// International bank account numbers of the Italian length, 27 characters,
// checked with the modulo-97 test.
namespace Iban {
constexpr int Length = 27;
constexpr int FieldMaxLength = 27;

// The text as the test reads it: blanks removed, upper case, the first
// "IBAN" deleted, the first four characters moved to the end, and every
// letter "A".."Z" replaced by its number 10..35.
QString digitString(const QString& text);

// The remainder modulo 97 of text reduced in chunks of at most nine digits;
// 0 when a carry is not made of digits alone (a character that is neither a
// letter nor a digit was left in the text). A well-formed IBAN gives 1.
int remainder(const QString& text);

// The "Controlla" of the IBAN window, on the text of its field.
CheckResult check(const QString& fieldText);
} // namespace Iban
