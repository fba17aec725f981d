/*
 * Reads, writes and checks the program's single password, kept scrambled as hex in an INI store in
 * the program folder. The store is parsed line by line by a small INI reader that ignores case in
 * section and key names. It is rewritten whole through a save file that is renamed into place. The
 * password is scrambled with a 16-bit key that moves on after every byte, so each byte's encoding
 * depends on every byte before it. storedForm decides what is compared and what is kept; current,
 * check and change build on read and unscramble, and on storedForm, scramble and write.
 */
#include "app/PasswordStore.h"

#include "archive/ShortText.h"
#include "platform/ProgramFolder.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

// The scrambler's three constants. Every store ever shipped was written with
// them: changing one locks every installation out.
constexpr quint16 kStartKey = 0x4C1D;
constexpr quint16 kMultiplier = 0x3A7B;
constexpr quint16 kIncrement = 0x1F93;

quint16 advance(quint16 key, quint8 scrambled)
{
    // The sum and product are taken in 32 bits and cut back to 16, so the key stays within quint16
    // and wraps around instead of saturating.
    return quint16((quint32(scrambled) + key) * kMultiplier + kIncrement);
}

// Returns the value of one hex digit in either case, for example 'c' gives 12, or -1 for anything
// else, including non-Latin characters.
int hexDigit(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    return -1;
}

const QByteArray kSection = "Accesso";
const QByteArray kKey = "Valore";

// One line of INI text, split the way the Windows profile functions read it.
struct IniLine {
    enum Kind { Other, Section, Entry } kind = Other;
    QByteArray name;  // section name or key, trimmed
    QByteArray value; // entry value, trimmed
};

// A line starting with '[' is a section only when a ']' follows at index 1 or later. Anything else
// after '[' is treated as Other, so it neither opens nor closes a section. For example, "  Valore
// = \"AB12\" " gives Entry "Valore" with value AB12. A line with '=' at index 0 has no key and
// stays Other.
IniLine parseLine(const QByteArray& raw)
{
    IniLine line;
    const QByteArray text = raw.trimmed();
    if (text.startsWith('[')) {
        const int end = text.indexOf(']');
        if (end > 0) {
            line.kind = IniLine::Section;
            line.name = text.mid(1, end - 1).trimmed();
        }
        return line;
    }
    // Comment lines are dropped before the '=' search, so a commented-out "Valore=" is never read.
    if (text.startsWith(';'))
        return line;
    const int equals = text.indexOf('=');
    if (equals > 0) {
        line.kind = IniLine::Entry;
        line.name = text.left(equals).trimmed();
        line.value = text.mid(equals + 1).trimmed();
        if (line.value.size() >= 2 && line.value.startsWith('"') && line.value.endsWith('"'))
            line.value = line.value.mid(1, line.value.size() - 2);
    }
    return line;
}

bool sameName(const QByteArray& a, const QByteArray& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

QList<QByteArray> splitLines(const QByteArray& content)
{
    // For example "a\r\nb\r\n" splits into "a\r", "b\r" and "". The carriage returns are chopped
    // and the trailing empty piece is removed, which leaves "a" and "b". Without that removal,
    // every rewrite would add one blank line at the end.
    QList<QByteArray> lines = content.split('\n');
    for (QByteArray& line : lines) {
        if (line.endsWith('\r'))
            line.chop(1);
    }
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

} // namespace

namespace Password {

QString storedForm(const QString& typed)
{
    QString text = ShortText::trimmed(typed);
    // Only ASCII a-z are raised. QString::toUpper would also change accented letters, and the
    // stored form would then no longer match a store written this way.
    for (QChar& c : text) {
        if (c.unicode() >= 'a' && c.unicode() <= 'z')
            c = QChar(c.unicode() - 'a' + 'A');
    }
    return text;
}

QString scramble(const QString& plain)
{
    static const char digits[] = "0123456789ABCDEF";
    QString hex;
    hex.reserve(plain.size() * 2);
    quint16 key = kStartKey;
    for (const QChar c : plain) {
        // Only the low byte of each character is used, which is why unstorable refuses codes above
        // 255.
        const quint8 s = quint8(c.unicode() & 0xFF) ^ quint8(key >> 8);
        hex += QLatin1Char(digits[s >> 4]);
        hex += QLatin1Char(digits[s & 0xF]);
        key = advance(key, s);
    }
    return hex;
}

std::optional<QString> unscramble(const QString& hex)
{
    QString plain;
    plain.reserve(hex.size() / 2);
    quint16 key = kStartKey;
    for (qsizetype i = 0; i + 1 < hex.size(); i += 2) {
        const int high = hexDigit(hex.at(i));
        const int low = hexDigit(hex.at(i + 1));
        if (high < 0 || low < 0)
            return std::nullopt;
        // hexDigit also accepts lower-case digits, so hand-edited lower-case hex still reads back
        // to the same text.
        const quint8 s = quint8(high * 16 + low);
        plain += QChar(char16_t(s ^ quint8(key >> 8)));
        key = advance(key, s);
    }
    return plain;
}

Unstorable unstorable(const QString& stored)
{
    if (stored.size() > 255)
        return Unstorable::TooLong;
    for (const QChar c : stored) {
        if (c.unicode() > 255)
            return Unstorable::BadCharacter;
    }
    return Unstorable::None;
}

} // namespace Password

namespace PasswordStore {

QString fileName()
{
    return ProgramFolder::file(QString::fromLatin1(ProgramFolder::passwordStoreName));
}

// Every section named Accesso counts, because inSection is recomputed at each header. The first
// Valore found in any of them wins. A missing file gives an empty value, and unscramble turns that
// into an empty password.
std::optional<QString> read()
{
    QFile file(fileName());
    if (!file.exists())
        return QString();
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    bool inSection = false;
    for (const QByteArray& raw : splitLines(file.readAll())) {
        const IniLine line = parseLine(raw);
        if (line.kind == IniLine::Section)
            inSection = sameName(line.name, kSection);
        else if (inSection && line.kind == IniLine::Entry && sameName(line.name, kKey))
            return QString::fromLatin1(line.value);
    }
    // readAll does not signal failure by itself, so the device error is checked after the loop. A
    // read that fails part way thus gives nothing rather than an empty value.
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return QString();
}

bool write(const QString& value)
{
    const QString path = fileName();
    QList<QByteArray> lines;
    {
        QFile existing(path);
        if (existing.exists()) {
            if (!existing.open(QIODevice::ReadOnly))
                return false;
            lines = splitLines(existing.readAll());
        }
    }
    const QByteArray entry = kKey + '=' + value.toLatin1();

    // Replace the key inside the section, or add it after the section's last
    // entry, or add the section at the end.
    int sectionStart = -1;
    int insertAt = -1;
    bool done = false;
    // Only the first Accesso section is used: the next header after it ends the loop. Blank lines
    // do not move insertAt. So in "[Accesso]", "Altro=1", "", "[X]" the entry goes at index 2,
    // directly after Altro and before the blank line.
    for (int i = 0; i < lines.size() && !done; ++i) {
        const IniLine line = parseLine(lines.at(i));
        if (line.kind == IniLine::Section) {
            if (sectionStart >= 0)
                break;
            if (sameName(line.name, kSection)) {
                sectionStart = i;
                insertAt = i + 1;
            }
        } else if (sectionStart >= 0) {
            if (line.kind == IniLine::Entry && sameName(line.name, kKey)) {
                // The whole line is replaced, so a key spelled "valore" comes back as "Valore".
                // Any quotes around the old value go with it.
                lines[i] = entry;
                done = true;
            } else if (!lines.at(i).trimmed().isEmpty()) {
                insertAt = i + 1;
            }
        }
    }
    if (!done) {
        if (sectionStart >= 0) {
            lines.insert(insertAt, entry);
        } else {
            if (!lines.isEmpty() && !lines.last().trimmed().isEmpty())
                lines.append(QByteArray());
            lines.append('[' + kSection + ']');
            lines.append(entry);
        }
    }

    QByteArray content;
    for (const QByteArray& line : lines)
        content += line + "\r\n";

    // Written aside and renamed into place: a failure leaves the old store whole.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (file.write(content) != content.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

// An existing store is left as it is, even one that does not unscramble.
void ensureExists()
{
    if (QFileInfo::exists(fileName()))
        return;
    // A folder that cannot be written (a read-only medium) simply stays without
    // a store; login then reports a wrong password, as for any missing store.
    write(Password::scramble(Password::storedForm(QString::fromUtf16(Password::firstAccess))));
}

std::optional<QString> current()
{
    const std::optional<QString> value = read();
    if (!value)
        return std::nullopt;
    const std::optional<QString> plain = Password::unscramble(*value);
    if (!plain)
        return std::nullopt;
    return ShortText::trimmed(*plain);
}

LoginResult check(const QString& typed)
{
    const std::optional<QString> stored = current();
    if (!stored)
        return LoginResult::ReadError;
    // Both sides are in stored form, so "GiraSole" typed matches a store holding "GIRASOLE".
    return *stored == Password::storedForm(typed) ? LoginResult::Correct : LoginResult::Wrong;
}

ChangeResult change(const QString& oldTyped, const QString& newTyped, const QString& confirmTyped)
{
    const std::optional<QString> stored = current();
    if (!stored)
        return ChangeResult::Error;
    if (*stored != Password::storedForm(oldTyped))
        return ChangeResult::WrongOld;
    // The confirmation is compared after trimming but before raising to capitals, so "abc" against
    // "ABC" gives NotConfirmed.
    if (ShortText::trimmed(newTyped) != ShortText::trimmed(confirmTyped))
        return ChangeResult::NotConfirmed;
    const QString newStored = Password::storedForm(newTyped);
    // Length and characters are checked on the stored form, after trimming. Spaces at the ends do
    // not count toward the 255 limit.
    switch (Password::unstorable(newStored)) {
    case Password::Unstorable::TooLong:
        return ChangeResult::TooLong;
    case Password::Unstorable::BadCharacter:
        return ChangeResult::BadCharacter;
    case Password::Unstorable::None:
        break;
    }
    return write(Password::scramble(newStored)) ? ChangeResult::Changed : ChangeResult::Error;
}

} // namespace PasswordStore
