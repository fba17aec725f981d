/*
 * Reads and writes the shop's INI-style settings file as plain text, without going through a
 * settings object. decode turns the raw bytes into text as UTF-8 or Windows-1252, and a line
 * scanner then finds sections and key=value entries, matching names regardless of case. valueIn
 * also strips Qt-style quoting and escapes from what findEntry finds. The getters read the file
 * again on each call, so a file that cannot be read gives their defaults. setOperatorName is the
 * only writer: withValue rewrites one entry in the decoded text, and the result is saved in
 * Windows-1252.
 */
#include "deliveries/OrderSettings.h"

#include "archive/Money.h"
#include "archive/ShortText.h"
#include "archive/Windows1252.h"
#include "platform/ProgramFolder.h"

#include <QFile>
#include <QSaveFile>
#include <QStringConverter>
#include <QStringList>

#include <algorithm>

namespace OrderSettings {

namespace {
// Section and key of the remembered operator; the thresholds, fee and WhatsApp prefix name their
// own sections inline.
const QString kSection = QStringLiteral("Ordini");
const QString kKey = QStringLiteral("Operatore");

// "[Name]" on a line of its own, blanks allowed around it.
bool isSection(const QString& line, QString* name)
{
    const QString t = line.trimmed();
    if (t.size() < 2 || !t.startsWith(QLatin1Char('[')) || !t.endsWith(QLatin1Char(']')))
        return false;
    *name = t.mid(1, t.size() - 2).trimmed();
    return true;
}

// "key=value"; comments (";" or "#") and lines without "=" are no entries.
bool isEntry(const QString& line, QString* key, QString* value)
{
    const QString t = line.trimmed();
    if (t.isEmpty() || t.startsWith(QLatin1Char(';')) || t.startsWith(QLatin1Char('#')))
        return false;
    // An "=" at position 0 means no key, so "=5" is not an entry; only the first "=" splits, so
    // "a=b=c" gives key "a" and value "b=c".
    const qsizetype equals = t.indexOf(QLatin1Char('='));
    if (equals <= 0)
        return false;
    *key = t.left(equals).trimmed();
    *value = t.mid(equals + 1).trimmed();
    return true;
}

// A value as Qt's settings wrote it: quoted when it held a comma or blanks at
// its ends, with backslash escapes inside. A bare value is taken as written.
QString unquoted(const QString& value)
{
    if (value.size() < 2 || !value.startsWith(QLatin1Char('"')) || !value.endsWith(QLatin1Char('"')))
        return value;
    const QString inner = value.mid(1, value.size() - 2);
    QString out;
    for (qsizetype i = 0; i < inner.size(); ++i) {
        const QChar c = inner.at(i);
        // A lone backslash at the very end has nothing to escape and is kept as it is.
        if (c != QLatin1Char('\\') || i + 1 == inner.size()) {
            out.append(c);
            continue;
        }
        const QChar next = inner.at(++i);
        switch (next.unicode()) {
        case 't': out.append(QLatin1Char('\t')); break;
        case 'n': out.append(QLatin1Char('\n')); break;
        case 'r': out.append(QLatin1Char('\r')); break;
        case 'x': {
            qsizetype end = i + 1;
            // At most four hex digits follow the x, because the loop stops once end reaches i + 5:
            // "\x00e8abc" takes "00e8" and leaves "abc". i then moves to end - 1, so the outer ++i
            // lands after the digits.
            while (end < inner.size() && end - i <= 4 && QStringLiteral("0123456789abcdefABCDEF").contains(inner.at(end)))
                ++end;
            bool ok = false;
            const uint code = inner.mid(i + 1, end - i - 1).toUInt(&ok, 16);
            if (ok) {
                out.append(QChar(char16_t(code)));
                i = end - 1;
            } else {
                // With no hex digit after it, the empty text fails toUInt and the x itself is
                // kept.
                out.append(next);
            }
            break;
        }
        default: out.append(next); break; // \" \\ and the rest stand for themselves
        }
    }
    return out;
}

bool sameName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Where valueIn finds the key, and its raw value.
bool findEntry(const QString& iniText, const QString& section, const QString& key, QString* value)
{
    QString current;
    // The first entry matching both section and key wins, even when the section appears twice in
    // the file.
    const QStringList lines = iniText.split(QLatin1Char('\n'));
    for (const QString& raw : lines) {
        QString line = raw;
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        QString name, k, v;
        if (isSection(line, &name)) {
            current = name;
        } else if (sameName(current, section) && isEntry(line, &k, &v) && sameName(k, key)) {
            *value = v;
            return true;
        }
    }
    return false;
}

int positiveMinutes(const QString& text, int fallback)
{
    bool ok = false;
    const int minutes = text.trimmed().toInt(&ok);
    return ok && minutes > 0 ? minutes : fallback;
}

QString fileText()
{
    QFile file(fileName());
    // A file that is missing or cannot be read gives empty text, so every key reads as missing and
    // the callers fall back to their defaults.
    return file.open(QIODevice::ReadOnly) ? decode(file.readAll()) : QString();
}
} // namespace

QString fileName()
{
    return ProgramFolder::file(QString::fromLatin1(ProgramFolder::orderSettingsName));
}

QString decode(const QByteArray& bytes)
{
    QByteArray text = bytes;
    if (text.startsWith("\xEF\xBB\xBF"))
        text.remove(0, 3);
    // The decoder is stateless and hasError is checked, so a single invalid UTF-8 sequence sends
    // the whole file to the Windows-1252 decoder.
    auto utf8 = QStringDecoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString decoded = utf8.decode(text);
    if (!utf8.hasError())
        return decoded;
    return Windows1252::decode(text);
}

QString valueIn(const QString& iniText, const QString& section, const QString& key)
{
    QString value;
    return findEntry(iniText, section, key, &value) ? unquoted(value) : QString();
}

QString withValue(const QString& iniText, const QString& section, const QString& key, const QString& value)
{
    // The lines lose their CR and any final empty line, so the result uses CRLF throughout and
    // ends in exactly one CRLF.
    QStringList lines = iniText.split(QLatin1Char('\n'));
    for (QString& line : lines)
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    const QString entry = key + QLatin1Char('=') + value;

    QString current;
    // sectionEnd moves past each non-blank line of a matching section, so a new key goes before
    // trailing blank lines. With "[Ordini]", "A=1", "", "[X]" it ends at 2, and the entry lands
    // between "A=1" and the blank line. When the section appears twice, the last one receives it.
    qsizetype sectionEnd = -1; // the line after the section's last entry
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QString name, k, v;
        if (isSection(lines[i], &name)) {
            current = name;
            if (sameName(current, section))
                sectionEnd = i + 1;
            continue;
        }
        if (!sameName(current, section))
            continue;
        if (isEntry(lines[i], &k, &v) && sameName(k, key)) {
            // Only the first matching entry is replaced, and the value is written bare, without
            // the quoting that unquoted reads.
            lines[i] = entry;
            return lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
        }
        if (!lines[i].trimmed().isEmpty())
            sectionEnd = i + 1;
    }
    if (sectionEnd >= 0) {
        lines.insert(sectionEnd, entry);
    } else {
        if (!lines.isEmpty() && !lines.last().trimmed().isEmpty())
            lines.append(QString());
        lines.append(QLatin1Char('[') + section + QLatin1Char(']'));
        lines.append(entry);
    }
    return lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

QString operatorName()
{
    QFile file(fileName());
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return ShortText::trimmed(valueIn(decode(file.readAll()), kSection, kKey));
}

QPair<int, int> lateThresholdsIn(const QString& iniText)
{
    const QString section = QStringLiteral("Consegne");
    const int late = positiveMinutes(valueIn(iniText, section, QStringLiteral("MinutiRitardo")), defaultLateMinutes);
    const int serious =
        positiveMinutes(valueIn(iniText, section, QStringLiteral("MinutiGrave")), defaultSeriousMinutes);
    // Raising serious to late keeps the second threshold from ever being below the first:
    // MinutiRitardo=40 with MinutiGrave=20 gives {40, 40}.
    return {late, std::max(late, serious)};
}

int lateMinutes()
{
    return lateThresholdsIn(fileText()).first;
}

int seriousMinutes()
{
    return lateThresholdsIn(fileText()).second;
}

qint64 deliveryFeeCentsIn(const QString& iniText)
{
    qint64 cents = 0;
    const QString value = valueIn(iniText, QStringLiteral("Consegne"), QStringLiteral("CostoConsegna"));
    return Money::parse(value, &cents) ? cents : 0;
}

qint64 deliveryFeeCents()
{
    return deliveryFeeCentsIn(fileText());
}

bool setOperatorName(const QString& name)
{
    QString text;
    QFile existing(fileName());
    // When the file cannot be read, text stays empty, and the write creates a file holding only
    // the Ordini section.
    if (existing.open(QIODevice::ReadOnly))
        text = decode(existing.readAll());
    existing.close();
    // One line per value: a line break typed into the name would end it early.
    QString value = ShortText::trimmed(name);
    value.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    // QSaveFile replaces Ordini.ini only on commit, so a failed open or write leaves the old file
    // whole; commit's result is what the caller gets.
    QSaveFile file(fileName());
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(Windows1252::encode(withValue(text, kSection, kKey, value)));
    return file.commit();
}

QString whatsAppPrefixIn(const QString& iniText)
{
    QString value;
    // findEntry is used instead of valueIn so a missing key (default "39") can be told apart from
    // one that is present but empty (empty result).
    if (!findEntry(iniText, QStringLiteral("WhatsApp"), QStringLiteral("PrefissoPredefinito"), &value))
        return QStringLiteral("39");
    // "+39" or "0039" written by hand mean the same prefix.
    QString digits;
    for (QChar c : unquoted(value))
        if (c >= u'0' && c <= u'9')
            digits.append(c);
    // Leading zeros are stripped after the digit filter, so "+39" and "0039" both give "39", and a
    // value made only of zeros gives an empty prefix.
    while (digits.startsWith(QLatin1Char('0')))
        digits.remove(0, 1);
    return digits;
}

QString whatsAppPrefix()
{
    QFile file(fileName());
    if (!file.open(QIODevice::ReadOnly))
        return whatsAppPrefixIn(QString());
    return whatsAppPrefixIn(decode(file.readAll()));
}

} // namespace OrderSettings
