#include "search/PhoneLookup.h"

#include "archive/Records.h"
#include "archive/ShortText.h"
#include "search/Search.h"

#include <cstring>

namespace {

// A telephone field holds at most 30 bytes; a typed number is cut to this many digits.
constexpr int kMaxDigits = 64;

// Writes the key of `number` into `out` (room for kMaxDigits); returns its length.
int keyInto(QByteArrayView number, char* out)
{
    qsizetype i = 0;
    while (i < number.size() && uchar(number[i]) <= 32)
        ++i;
    const bool plus = i < number.size() && number[i] == '+';
    int length = 0;
    for (; i < number.size() && length < kMaxDigits; ++i)
        if (number[i] >= '0' && number[i] <= '9')
            out[length++] = number[i];

    int drop = 0;
    auto startsWith = [&](const char* prefix, int size) {
        return length >= size && std::memcmp(out, prefix, size_t(size)) == 0;
    };
    if (plus && startsWith("39", 2))
        drop = 2;
    else if (startsWith("0039", 4))
        drop = 4;
    else if (startsWith("39", 2) && (length >= 11 || (length > 2 && out[2] == '0')))
        drop = 2;
    if (drop > 0) {
        std::memmove(out, out + drop, size_t(length - drop));
        length -= drop;
    }
    return length;
}

} // namespace

namespace PhoneLookup {

QByteArray key(QByteArrayView number)
{
    char buffer[kMaxDigits];
    return QByteArray(buffer, keyInto(number, buffer));
}

QString key(const QString& number)
{
    // Only ASCII digits and "+" count, so the Latin-1 bytes of the text will do.
    return QString::fromLatin1(key(QByteArrayView(number.toLatin1())));
}

bool isNumber(const QString& text)
{
    return !key(text).isEmpty();
}

bool matches(const char* record, QByteArrayView wanted)
{
    if (wanted.isEmpty())
        return false;
    using C = TSchedaCliente;
    const RecordLayout& layout = C::Layout();
    for (int field : {int(C::TelCel), int(C::TelCasa), int(C::TelUff)}) {
        const QByteArrayView stored = ShortText::bytes(record + layout.offset(field), layout.capacity(field));
        // A field with fewer bytes than the key has digits can never match.
        if (stored.size() < wanted.size())
            continue;
        char buffer[kMaxDigits];
        const int length = keyInto(stored, buffer);
        if (length == wanted.size() && std::memcmp(buffer, wanted.data(), size_t(length)) == 0)
            return true;
    }
    return false;
}

QList<qint64> customers(const QString& number)
{
    const QByteArray wanted = key(QByteArrayView(number.toLatin1()));
    if (wanted.isEmpty())
        return {};
    const std::vector<qint64> found = Search::positions(
        TSchedaCliente::Layout(), [&wanted](const char* record) { return matches(record, wanted); });
    return QList<qint64>(found.begin(), found.end());
}

} // namespace PhoneLookup
