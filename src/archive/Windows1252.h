#pragma once
#include <QByteArray>
#include <QString>
#include <QStringView>

// The single-byte code page of the record files and the exports. Characters it
// cannot represent (and lone halves of surrogate pairs) become "?".
namespace Windows1252 {
QByteArray encode(QStringView text);
QString decode(const char* bytes, qsizetype length);
inline QString decode(const QByteArray& bytes) { return decode(bytes.constData(), bytes.size()); }
// The code page byte for one UTF-16 unit, or 0 when there is none (NUL maps to 0 too).
char byteFor(char16_t unit);
bool canEncode(char16_t unit);
} // namespace Windows1252
