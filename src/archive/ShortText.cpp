/*
 * Stores and loads the length-prefixed Windows-1252 text fields of a record. Text is trimmed both
 * when it is stored and when it is loaded.
 */
#include "archive/ShortText.h"

#include "archive/Windows1252.h"

#include <cstring>

namespace ShortText {

QString trimmed(const QString& text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text[begin].unicode() <= 32)
        ++begin;
    while (end > begin && text[end - 1].unicode() <= 32)
        --end;
    // The input is returned as it is when nothing needs trimming.
    return (begin == 0 && end == text.size()) ? text : text.mid(begin, end - begin);
}

void store(char* field, int capacity, const QString& text)
{
    const QString clean = trimmed(text);
    // The text is cut to 255 UTF-16 units before encoding and to the capacity after it, so the
    // length always fits the single length byte. A 300-character name stored in a 50-byte field
    // keeps its first 50 bytes.
    const QByteArray encoded = Windows1252::encode(QStringView(clean).left(255));
    const int length = int(std::min<qsizetype>(encoded.size(), capacity));
    field[0] = char(uchar(length));
    std::memcpy(field + 1, encoded.constData(), size_t(length));
    // Zeroing the rest of the field means storing the same text twice produces identical bytes.
    std::memset(field + 1 + length, 0, size_t(capacity - length));
}

QByteArrayView bytes(const char* field, int capacity)
{
    const int length = std::min<int>(uchar(field[0]), capacity);
    return QByteArrayView(field + 1, length);
}

QString load(const char* field, int capacity)
{
    const QByteArrayView b = bytes(field, capacity);
    return trimmed(Windows1252::decode(b.data(), b.size()));
}

} // namespace ShortText
