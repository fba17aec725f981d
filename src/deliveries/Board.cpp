#include "deliveries/Board.h"

#include "archive/Records.h"
#include "archive/ShortText.h"
#include "archive/TArchivio.h"
#include "archive/Windows1252.h"
#include "deliveries/OrderSettings.h"
#include "platform/DisplayText.h"
#include "platform/ProgramFolder.h"
#include "search/Search.h"

#include <QDate>
#include <QFile>

#include <algorithm>
#include <cstring>
#include <string_view>
#include <sys/stat.h>
#include <unordered_map>

namespace Board {

namespace {
using F = TSchedaConsegna;
using Entry = Snapshot::Entry;

// Small and capital letters alike, in the record files' Windows-1252: A-Z,
// the accented capitals, and Š Œ Ž Ÿ.
inline char foldByte(char c)
{
    const auto u = uchar(c);
    if ((u >= 'A' && u <= 'Z') || (u >= 0xC0 && u <= 0xDE && u != 0xD7))
        return char(u + 32);
    switch (u) {
    case 0x8A: return char(0x9A);
    case 0x8C: return char(0x9C);
    case 0x8E: return char(0x9E);
    case 0x9F: return char(0xFF);
    default: return c;
    }
}

// A whole number of at most `digits` digits, or -1.
int number(QByteArrayView b, qsizetype from, qsizetype length)
{
    if (length <= 0 || from + length > b.size())
        return -1;
    int value = 0;
    for (qsizetype i = from; i < from + length; ++i) {
        const char c = b[i];
        if (c < '0' || c > '9')
            return -1;
        value = value * 10 + (c - '0');
    }
    return value;
}

// "dd/mm/yyyy" and the hour and minute fields, as minutes since the Julian
// calendar's day 0; kUnknown when any of them does not read.
qint64 orderMinute(QByteArrayView date, QByteArrayView hour, QByteArrayView minute)
{
    if (date.size() != 10 || date[2] != '/' || date[5] != '/')
        return Snapshot::kUnknown;
    const int d = number(date, 0, 2), m = number(date, 3, 2), y = number(date, 6, 4);
    const int h = number(hour, 0, hour.size()), n = number(minute, 0, minute.size());
    if (d < 0 || m < 0 || y < 0 || h < 0 || h > 23 || n < 0 || n > 59 || hour.size() > 2 || minute.size() > 2)
        return Snapshot::kUnknown;
    const QDate day(y, m, d);
    if (!day.isValid())
        return Snapshot::kUnknown;
    return day.toJulianDay() * 1440 + h * 60 + n;
}

qint64 minuteOf(const QDateTime& when)
{
    return when.date().toJulianDay() * 1440 + when.time().hour() * 60 + when.time().minute();
}

// What one thread gathers from its part of the archive.
struct Part {
    std::vector<Entry> entries;
    std::string text;
};

void gather(const char* record, qint64 position, Part& part)
{
    const RecordLayout& layout = F::Layout();
    static constexpr int fields[] = {F::Data, F::Ore, F::Minuti, F::Utente, F::Luogo,
                                     F::Guasto, F::Tipo, F::Tecnico, F::CelTec};
    Entry entry;
    entry.position = position;
    entry.text = qint64(part.text.size());
    QByteArrayView texts[std::size(fields)];
    for (size_t i = 0; i < std::size(fields); ++i) {
        const int field = fields[i];
        texts[i] = ShortText::trimmedBytes(ShortText::bytes(record + layout.offset(field), layout.capacity(field)));
        entry.length[i] = uchar(texts[i].size()); // a field holds at most 255 bytes
        part.text.append(texts[i].data(), size_t(texts[i].size()));
    }
    const QByteArrayView name = texts[Snapshot::Tecnico];
    entry.length[Snapshot::FoldedName] = uchar(name.size());
    for (char c : name)
        part.text.push_back(foldByte(c));
    entry.orderMinute = orderMinute(texts[Snapshot::Data], texts[Snapshot::Ore], texts[Snapshot::Minuti]);
    part.entries.push_back(entry);
}

struct PairHash {
    size_t operator()(const std::pair<qsizetype, std::string_view>& key) const
    {
        return std::hash<std::string_view>()(key.second) * 31 + size_t(key.first);
    }
};
} // namespace

Thresholds Thresholds::fromSettings()
{
    return {OrderSettings::lateMinutes(), OrderSettings::seriousMinutes()};
}

Lateness Thresholds::of(std::optional<qint64> minutes) const
{
    if (!minutes)
        return Lateness::OnTime;
    if (*minutes >= serious)
        return Lateness::Serious;
    if (*minutes >= late)
        return Lateness::Late;
    return Lateness::OnTime;
}

QString columnCaption(Column column)
{
    switch (column) {
    case Time: return QStringLiteral("Ora");
    case Minutes: return QStringLiteral("Minuti");
    case Customer: return QStringLiteral("Cliente");
    case Place: return QStringLiteral("Luogo di consegna");
    case Products: return QStringLiteral("Prodotti");
    case Payment: return QStringLiteral("Pagamento");
    case Position: return QStringLiteral("Scheda");
    case ColumnCount: break;
    }
    return QString();
}

QString Courier::title() const
{
    return unassigned ? QStringLiteral("Senza corriere") : name;
}

QString countText(qsizetype deliveries)
{
    return deliveries == 1 ? QStringLiteral("1 consegna") : QStringLiteral("%1 consegne").arg(deliveries);
}

Snapshot Snapshot::read()
{
    std::vector<Part> parts;
    Search::scanInParts(
        F::Layout(), [&parts](int count) { parts.resize(size_t(count)); },
        [&parts](int part, const char* record, qint64 position) {
            if (Search::isPending(record))
                gather(record, position, parts[size_t(part)]);
        });
    Snapshot board;
    size_t entries = 0, bytes = 0;
    for (const Part& part : parts) {
        entries += part.entries.size();
        bytes += part.text.size();
    }
    board.m_entries.reserve(entries);
    board.m_text.reserve(bytes);
    for (Part& part : parts) {
        const qint64 shift = qint64(board.m_text.size());
        for (Entry entry : part.entries) {
            entry.text += shift;
            board.m_entries.push_back(entry);
        }
        board.m_text += part.text;
        part = Part();
    }
    board.group();
    return board;
}

void Snapshot::group()
{
    auto view = [this](const Entry& e, Stored f) {
        qint64 at = e.text;
        for (int i = 0; i < f; ++i)
            at += e.length[i];
        return std::string_view(m_text.data() + at, e.length[f]);
    };

    struct Group {
        qsizetype name;          // index into the namesakes
        std::string_view folded; // the name as compared
        std::string_view mobile;
        qsizetype firstEntry;    // its earliest delivery
        std::vector<qsizetype> entries;
    };
    struct Namesakes {
        std::vector<qsizetype> groups;  // one a mobile
        std::vector<qsizetype> blanks;  // entries without a mobile
    };
    std::vector<Group> groups;
    std::vector<Namesakes> names;
    std::unordered_map<std::string_view, qsizetype> nameIndex;
    std::unordered_map<std::pair<qsizetype, std::string_view>, qsizetype, PairHash> groupIndex;
    std::vector<qsizetype> unassigned;

    for (qsizetype i = 0; i < qsizetype(m_entries.size()); ++i) {
        const Entry& e = m_entries[size_t(i)];
        const std::string_view folded = view(e, FoldedName);
        if (folded.empty()) {
            unassigned.push_back(i);
            continue;
        }
        const auto [name, newName] = nameIndex.try_emplace(folded, qsizetype(names.size()));
        if (newName)
            names.emplace_back();
        const std::string_view mobile = view(e, CelTec);
        if (mobile.empty()) {
            names[size_t(name->second)].blanks.push_back(i);
            continue;
        }
        const auto [group, newGroup] = groupIndex.try_emplace({name->second, mobile}, qsizetype(groups.size()));
        if (newGroup) {
            groups.push_back({name->second, folded, mobile, i, {}});
            names[size_t(name->second)].groups.push_back(group->second);
        }
        groups[size_t(group->second)].entries.push_back(i);
    }
    // Deliveries without a mobile go to the namesake with the most deliveries
    // (the earliest on a tie), or form a group of their own.
    for (qsizetype n = 0; n < qsizetype(names.size()); ++n) {
        Namesakes& namesakes = names[size_t(n)];
        if (namesakes.blanks.empty())
            continue;
        if (namesakes.groups.empty()) {
            const Entry& e = m_entries[size_t(namesakes.blanks.front())];
            groups.push_back({n, view(e, FoldedName), {}, namesakes.blanks.front(), std::move(namesakes.blanks)});
            continue;
        }
        qsizetype chosen = namesakes.groups.front();
        for (qsizetype g : namesakes.groups)
            if (groups[size_t(g)].entries.size() > groups[size_t(chosen)].entries.size())
                chosen = g;
        Group& into = groups[size_t(chosen)];
        into.firstEntry = std::min(into.firstEntry, namesakes.blanks.front());
        into.entries.insert(into.entries.end(), namesakes.blanks.begin(), namesakes.blanks.end());
    }

    std::vector<qsizetype> byLoad(groups.size());
    for (size_t g = 0; g < groups.size(); ++g)
        byLoad[g] = qsizetype(g);
    std::sort(byLoad.begin(), byLoad.end(), [&groups](qsizetype a, qsizetype b) {
        const Group& x = groups[size_t(a)];
        const Group& y = groups[size_t(b)];
        if (x.entries.size() != y.entries.size())
            return x.entries.size() > y.entries.size();
        if (x.folded != y.folded)
            return x.folded < y.folded; // unsigned byte order, as std::string_view compares
        return x.mobile < y.mobile;
    });

    const auto byOrderTime = [this](qsizetype a, qsizetype b) {
        const Entry& x = m_entries[size_t(a)];
        const Entry& y = m_entries[size_t(b)];
        if (x.orderMinute != y.orderMinute)
            return x.orderMinute < y.orderMinute; // unknown sorts last
        return x.position < y.position;
    };
    m_order.clear();
    m_order.reserve(m_entries.size());
    m_couriers.clear();
    m_couriers.reserve(groups.size() + 1);
    auto add = [&](std::vector<qsizetype>& entries, qsizetype firstEntry, std::string_view mobile, bool none) {
        std::sort(entries.begin(), entries.end(), byOrderTime);
        m_couriers.push_back({none ? QString() : field(m_entries[size_t(firstEntry)], Tecnico),
                              Windows1252::decode(mobile.data(), qsizetype(mobile.size())), none,
                              qsizetype(m_order.size()), qsizetype(entries.size())});
        m_order.insert(m_order.end(), entries.begin(), entries.end());
    };
    for (qsizetype g : byLoad) {
        Group& group = groups[size_t(g)];
        add(group.entries, group.firstEntry, group.mobile, false);
    }
    if (!unassigned.empty())
        add(unassigned, unassigned.front(), {}, true);
}

QString Snapshot::field(const Entry& entry, Stored f) const
{
    qint64 at = entry.text;
    for (int i = 0; i < f; ++i)
        at += entry.length[i];
    return Windows1252::decode(m_text.data() + at, entry.length[f]);
}

qsizetype Snapshot::lineOf(qint64 position) const
{
    for (qsizetype line = 0; line < lineCount(); ++line)
        if (stored(line).position == position)
            return line;
    return -1;
}

std::optional<qint64> Snapshot::minutesSince(qsizetype line, const QDateTime& now) const
{
    const Entry& e = stored(line);
    if (e.orderMinute == kUnknown)
        return std::nullopt;
    return minuteOf(now) - e.orderMinute;
}

QString Snapshot::text(qsizetype line, Column column, const QDateTime& now) const
{
    const Entry& e = stored(line);
    switch (column) {
    case Time: {
        const QString time = field(e, Ore) + QLatin1Char(':') + field(e, Minuti);
        const QString date = field(e, Data);
        if (date.isEmpty() || (e.orderMinute != kUnknown && e.orderMinute / 1440 == now.date().toJulianDay()))
            return time;
        return date + QLatin1Char(' ') + time;
    }
    case Minutes: {
        const std::optional<qint64> minutes = minutesSince(line, now);
        return minutes ? QString::number(*minutes) : QString();
    }
    case Customer: return field(e, Utente);
    case Place: return field(e, Luogo);
    case Products: return field(e, Guasto);
    case Payment: return field(e, Tipo);
    case Position: return QString::number(e.position);
    case ColumnCount: break;
    }
    return QString();
}

QStringList textLines(const Snapshot& board, const QDateTime& now)
{
    QStringList out;
    for (const Courier& courier : board.couriers()) {
        out.append(DisplayText::escaped(courier.title()) + QLatin1Char('\t') + DisplayText::escaped(courier.mobile)
                   + QLatin1Char('\t') + countText(courier.count));
        for (qsizetype line = courier.first; line < courier.first + courier.count; ++line) {
            QString text;
            for (int column = 0; column < ColumnCount; ++column)
                text += QLatin1Char('\t') + DisplayText::escaped(board.text(line, Column(column), now));
            out.append(text);
        }
    }
    return out;
}

ArchiveStamp ArchiveStamp::of(const QString& path)
{
    struct stat s;
    if (::stat(QFile::encodeName(path).constData(), &s) != 0)
        return {};
    return {qint64(s.st_size), qint64(s.st_mtim.tv_sec) * 1000000000 + s.st_mtim.tv_nsec,
            qint64(s.st_ctim.tv_sec) * 1000000000 + s.st_ctim.tv_nsec, quint64(s.st_ino)};
}

} // namespace Board
