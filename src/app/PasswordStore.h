#pragma once
#include <QString>
#include <optional>

// The one password that opens the program. It is kept scrambled in the INI
// file "unins000.dll" of the program folder (section "Accesso", key "Valore")
// and always stored and compared in capitals.
namespace Password {

// The password a fresh installation opens with; the help text tells the user.
inline constexpr char16_t firstAccess[] = u"girasolemarino";

// Trimmed (codes up to 32 removed at both ends), letters a-z turned into A-Z;
// every other character, accented letters included, is left alone.
QString storedForm(const QString& typed);

// Each character's low byte XOR the key's high byte, as two upper-case hex
// digits; the key then advances with the scrambled byte.
QString scramble(const QString& plain);
// The inverse; nothing when a pair of characters is not a hex number. A last
// single character is ignored.
std::optional<QString> unscramble(const QString& hex);

// Why a new password cannot be kept: the scrambler takes at most 255
// characters, each of code 0-255. Empty when it can be kept.
enum class Unstorable { None, TooLong, BadCharacter };
Unstorable unstorable(const QString& stored);

} // namespace Password

namespace PasswordStore {

QString fileName(); // full path in the program folder

// The "Valore" text; empty when the file or the key is missing. Nothing when
// the file exists but cannot be read.
std::optional<QString> read();
// Writes "Valore" in "Accesso", creating the file or the section, keeping
// every other line. False when the file cannot be written (it is then unchanged).
bool write(const QString& value);
// A missing store is written with the first-access password, so that a
// fresh copy of the program folder opens out of the box.
void ensureExists();

// The password held in the store, unscrambled and trimmed; nothing when the
// store cannot be read or is not hex text.
std::optional<QString> current();

enum class LoginResult { Correct, Wrong, ReadError };
LoginResult check(const QString& typed);

enum class ChangeResult { Changed, WrongOld, NotConfirmed, TooLong, BadCharacter, Error };
ChangeResult change(const QString& oldTyped, const QString& newTyped, const QString& confirmTyped);

} // namespace PasswordStore
