/*
 * Makes stored text fit to show: escaped() writes each control character as a visible escape, and
 * blanked() puts a space in its place; both use the same control test.
 */
#include "platform/DisplayText.h"

namespace {
bool isControl(QChar c)
{
    const char16_t u = c.unicode();
    return u < 0x20 || (u >= 0x7f && u <= 0x9f);
}
} // namespace

namespace DisplayText {

QString escaped(const QString& text)
{
    // Text with no control character is returned unchanged, without building a copy.
    qsizetype first = 0;
    while (first < text.size() && !isControl(text.at(first)))
        ++first;
    if (first == text.size())
        return text;
    static const char hex[] = "0123456789abcdef";
    QString out = text.left(first);
    for (qsizetype i = first; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (!isControl(c)) {
            out += c;
            continue;
        }
        const char16_t u = c.unicode();
        switch (u) {
        case '\n': out += QLatin1String("\\n"); break;
        case '\r': out += QLatin1String("\\r"); break;
        case '\t': out += QLatin1String("\\t"); break;
        default:
            if (u < 0x80) {
                out += QLatin1String("\\x");
            } else {
                out += QLatin1String("\\u00");
            }
            out += QLatin1Char(hex[(u >> 4) & 15]);
            out += QLatin1Char(hex[u & 15]);
        }
    }
    return out;
}

QString blanked(const QString& text)
{
    QString out = text;
    for (QChar& c : out)
        if (isControl(c))
            c = QLatin1Char(' ');
    return out;
}

} // namespace DisplayText
