#pragma once
#include <QByteArrayView>
#include <QString>

// A text field of capacity N inside a record: a length byte, then N bytes of
// Windows-1252 text of which only the first "length" are significant.
namespace ShortText {
// Leading and trailing characters with codes up to 32 removed.
QString trimmed(const QString& text);
// Stores text (trimmed here as well) into the N + 1 bytes at field: cut to 255
// UTF-16 units, encoded, cut to N bytes. Bytes after the text are zeroed.
void store(char* field, int capacity, const QString& text);
// The significant bytes; a length byte over capacity reads as the capacity.
QByteArrayView bytes(const char* field, int capacity);
// Decoded and trimmed, as every reader uses it.
QString load(const char* field, int capacity);

// Stored bytes without leading and trailing bytes up to 32: the bytes of what
// `load` gives, for comparing without decoding.
inline QByteArrayView trimmedBytes(QByteArrayView b)
{
    qsizetype begin = 0, end = b.size();
    while (begin < end && uchar(b[begin]) <= 32)
        ++begin;
    while (end > begin && uchar(b[end - 1]) <= 32)
        --end;
    return b.sliced(begin, end - begin);
}
} // namespace ShortText
