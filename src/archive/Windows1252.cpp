#include "archive/Windows1252.h"

#include <array>

namespace {
// Bytes 0x80-0x9F; 0 marks the five bytes the code page leaves undefined,
// which decode to the C1 control of the same value.
constexpr char16_t kHigh[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

struct Tables {
    std::array<char16_t, 256> toUnicode{};
    Tables()
    {
        for (int b = 0; b < 256; ++b)
            toUnicode[b] = char16_t(b);
        for (int i = 0; i < 32; ++i)
            if (kHigh[i])
                toUnicode[0x80 + i] = kHigh[i];
    }
};

const Tables& tables()
{
    static const Tables t;
    return t;
}

// Returns -1 when the unit has no byte.
int lookup(char16_t unit)
{
    if (unit < 0x80 || (unit >= 0xA0 && unit <= 0xFF))
        return unit;
    if (unit >= 0x80 && unit <= 0x9F)
        return kHigh[unit - 0x80] == 0 ? unit : -1; // undefined bytes round-trip
    for (int i = 0; i < 32; ++i)
        if (kHigh[i] == unit)
            return 0x80 + i;
    return -1;
}
} // namespace

namespace Windows1252 {

QByteArray encode(QStringView text)
{
    QByteArray out;
    out.resize(text.size());
    char* p = out.data();
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i].unicode();
        if (QChar::isHighSurrogate(unit) && i + 1 < text.size() && QChar::isLowSurrogate(text[i + 1].unicode())) {
            // One character outside the code page: one "?", not two.
            *p++ = '?';
            ++i;
            continue;
        }
        const int b = lookup(unit);
        *p++ = b < 0 ? '?' : char(b);
    }
    out.resize(p - out.data());
    return out;
}

QString decode(const char* bytes, qsizetype length)
{
    QString out(length, Qt::Uninitialized);
    QChar* d = out.data();
    const auto& t = tables().toUnicode;
    for (qsizetype i = 0; i < length; ++i)
        d[i] = QChar(t[uchar(bytes[i])]);
    return out;
}

char byteFor(char16_t unit)
{
    const int b = lookup(unit);
    return b < 0 ? 0 : char(b);
}

bool canEncode(char16_t unit)
{
    return lookup(unit) >= 0;
}

} // namespace Windows1252
