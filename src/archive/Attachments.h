#pragma once
#include <QString>

// Files attached to a card: copies kept in the Documenti_Allegati folder of the
// program folder, each named in one of the card's three slots. A slot holds
// Windows-1252 text of at most kNameCapacity bytes, so a copy is made under a
// name the slot can hold exactly, and the slot names that copy.
namespace Attachments {

inline constexpr int kNameCapacity = 250;

// The folder of attached-file copies, with a trailing separator.
QString folder();
// Creates the folder when missing; false when it cannot be made.
bool ensureFolder();
// Where the copy of that name lives.
QString pathOf(const QString& name);

// True for a name that stays inside the folder: not empty, not "." or "..",
// without separators or NUL. Dots inside a name ("v1..2.txt") are harmless.
bool isPlainFileName(const QString& name);

// The name a chosen file is copied under: characters the slot cannot hold
// (outside Windows-1252, control characters) become "_", blanks at either end
// go, and a name over kNameCapacity is shortened before its extension.
QString storableName(const QString& fileName);

// Copies source to target through a temporary file renamed over the target,
// so that a failed copy never leaves an earlier copy of that name damaged or
// missing.
bool copyInto(const QString& source, const QString& target);

} // namespace Attachments
