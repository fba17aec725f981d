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
#include <array>
#include <cstring>
#include <string_view>
#include <sys/stat.h>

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

// Where the gathered fields lie in a delivery record, looked up once.
struct FieldPlace {
    int offset;
    int capacity;
};
const std::array<FieldPlace, Snapshot::FoldedName>& gatheredFields()
{
    static const std::array<FieldPlace, Snapshot::FoldedName> places = [] {
        const RecordLayout& layout = F::Layout();
        const int fields[] = {F::Data, F::Ore, F::Minuti, F::Utente, F::Luogo, F::Guasto, F::Tipo, F::Tecnico, F::CelTec};
        std::array<FieldPlace, Snapshot::FoldedName> out{};
        for (size_t i = 0; i < out.size(); ++i)
            out[i] = {layout.offset(fields[i]), layout.capacity(fields[i])};
        return out;
    }();
    return places;
}

void gather(const char* record, qint64 position, qint32 partIndex, Part& part)
{
    const auto& places = gatheredFields();
    // Built in place: a copy of the entry into the list cost as much as the rest of the gathering.
    Entry& entry = part.entries.emplace_back();
    entry.position = position;
    entry.part = partIndex;
    entry.text = qint64(part.text.size());
    QByteArrayView texts[Snapshot::FoldedName];
    size_t total = 0;
    for (size_t i = 0; i < places.size(); ++i) {
        const char* field = record + places[i].offset;
        // As ShortText::bytes reads it: a length byte over the capacity reads as the capacity.
        texts[i] = ShortText::trimmedBytes(QByteArrayView(field + 1, std::min<int>(uchar(field[0]), places[i].capacity)));
        entry.length[i] = uchar(texts[i].size()); // a field holds at most 255 bytes
        total += size_t(texts[i].size());
    }
    const QByteArrayView name = texts[Snapshot::Tecnico];
    entry.length[Snapshot::FoldedName] = uchar(name.size());
    total += size_t(name.size());
    // The texts laid end to end, then the folded name, written straight into the block.
    const size_t at = part.text.size();
    if (part.text.capacity() < at + total)
        part.text.reserve(std::max(part.text.capacity() * 2, at + total));
    part.text.resize(at + total);
    char* out = part.text.data() + at;
    for (const QByteArrayView& text : texts) {
        std::memcpy(out, text.data(), size_t(text.size()));
        out += text.size();
    }
    char* folded = out;
    for (char c : name)
        *out++ = foldByte(c);
    entry.orderMinute = orderMinute(texts[Snapshot::Data], texts[Snapshot::Ore], texts[Snapshot::Minuti]);
    // Hashed here, on the part's own thread, so that grouping only compares.
    entry.nameHash = std::hash<std::string_view>()(std::string_view(folded, size_t(name.size())));
    const QByteArrayView mobile = texts[Snapshot::CelTec];
    entry.mobileHash = std::hash<std::string_view>()(std::string_view(mobile.data(), size_t(mobile.size())));
}

// Open addressing over precomputed hashes: ids of names or groups, -1 for a
// free slot. Sized for at most `most` keys at half load.
class IdTable {
public:
    explicit IdTable(size_t most)
    {
        size_t size = 16;
        while (size < most * 2)
            size <<= 1;
        m_slots.assign(size, Slot{-1, 0});
        m_mask = size - 1;
    }
    // The id the key has, or the one `make()` gives it when new. `same(id)`
    // tells whether an id whose hash shares the key's upper bits is the key.
    template <class Same, class Make>
    qsizetype find(size_t hash, const Same& same, const Make& make)
    {
        const auto tag = quint32(hash >> 32);
        for (size_t slot = hash & m_mask;; slot = (slot + 1) & m_mask) {
            Slot& s = m_slots[slot];
            if (s.id < 0) {
                s = {qint32(make()), tag};
                return s.id;
            }
            if (s.tag == tag && same(s.id))
                return s.id;
        }
    }

private:
    struct Slot {
        qint32 id;
        quint32 tag;
    };
    std::vector<Slot> m_slots;
    size_t m_mask;
};

// The first bytes of a text as a number that orders as the bytes do.
quint64 prefixOf(std::string_view text)
{
    quint64 prefix = 0;
    for (size_t i = 0; i < 8; ++i)
        prefix = (prefix << 8) | (i < text.size() ? uchar(text[i]) : 0u);
    return prefix;
}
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

QString Snapshot::name(const Courier& courier) const
{
    return courier.unassigned ? QString() : field(m_entries[size_t(courier.nameEntry)], Tecnico);
}

QString Snapshot::mobile(const Courier& courier) const
{
    return courier.unassigned ? QString() : field(m_entries[size_t(courier.mobileEntry)], CelTec);
}

QString Snapshot::title(const Courier& courier) const
{
    return courier.unassigned ? QStringLiteral("Senza corriere") : name(courier);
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
                gather(record, position, qint32(part), parts[size_t(part)]);
        });
    // The entries joined in archive order; each part keeps its own texts.
    Snapshot board;
    size_t entries = 0;
    for (const Part& part : parts)
        entries += part.entries.size();
    board.m_entries.reserve(entries);
    board.m_texts.reserve(parts.size());
    for (Part& part : parts) {
        board.m_entries.insert(board.m_entries.end(), part.entries.begin(), part.entries.end());
        board.m_texts.push_back(std::move(part.text));
        part.entries = {};
    }
    board.group();
    return board;
}

void Snapshot::group()
{
    auto view = [this](const Entry& e, Stored f) { return fieldBytes(e, f); };
    const qsizetype entryCount = qsizetype(m_entries.size());

    // Every delivery gets its group: one for each name and mobile, the
    // deliveries without a mobile set aside until all are counted, the
    // deliveries without a name in the last group.
    struct Group {
        qsizetype name;          // index into names
        std::string_view mobile;
        size_t mobileHash;
        qsizetype mobileEntry;   // the delivery that made it
        qsizetype firstEntry;    // its earliest delivery
        qsizetype count;
        qsizetype start;         // its first slot in m_order
    };
    struct Name {
        std::string_view folded;
        size_t hash;
        qsizetype firstEntry;
        qsizetype bestGroup = -1; // the namesake with the most deliveries, the earliest on a tie
    };
    std::vector<Group> groups;
    std::vector<Name> names;
    groups.reserve(size_t(entryCount));
    names.reserve(size_t(entryCount));
    std::vector<qsizetype> groupOf(size_t(entryCount), -1);
    std::vector<qsizetype> nameOf(size_t(entryCount), -1);
    IdTable nameIndex{size_t(entryCount)};
    IdTable groupIndex{size_t(entryCount)};
    qsizetype unassigned = -1;
    bool blanks = false;

    for (qsizetype i = 0; i < entryCount; ++i) {
        const Entry& e = m_entries[size_t(i)];
        const std::string_view folded = view(e, FoldedName);
        if (folded.empty())
            continue;
        const qsizetype name = nameIndex.find(
            e.nameHash, [&](qsizetype id) { return names[size_t(id)].hash == e.nameHash && names[size_t(id)].folded == folded; },
            [&] {
                names.push_back({folded, e.nameHash, i});
                return qsizetype(names.size() - 1);
            });
        nameOf[size_t(i)] = name;
        const std::string_view mobile = view(e, CelTec);
        if (mobile.empty()) {
            blanks = true;
            continue;
        }
        const size_t key = e.mobileHash ^ (size_t(name) * 0x9E3779B97F4A7C15ull);
        const qsizetype group = groupIndex.find(
            key,
            [&](qsizetype id) {
                const Group& g = groups[size_t(id)];
                return g.name == name && g.mobileHash == e.mobileHash && g.mobile == mobile;
            },
            [&] {
                groups.push_back({name, mobile, e.mobileHash, i, i, 0, 0});
                return qsizetype(groups.size() - 1);
            });
        ++groups[size_t(group)].count;
        groupOf[size_t(i)] = group;
    }
    if (blanks) {
        // Groups are made in the order of their earliest delivery.
        for (qsizetype g = 0; g < qsizetype(groups.size()); ++g) {
            Name& n = names[size_t(groups[size_t(g)].name)];
            if (n.bestGroup < 0 || groups[size_t(g)].count > groups[size_t(n.bestGroup)].count)
                n.bestGroup = g;
        }
        for (qsizetype i = 0; i < entryCount; ++i) {
            if (groupOf[size_t(i)] >= 0 || nameOf[size_t(i)] < 0)
                continue;
            Name& n = names[size_t(nameOf[size_t(i)])];
            if (n.bestGroup < 0) { // no namesake has a mobile: a group of their own
                n.bestGroup = qsizetype(groups.size());
                groups.push_back({nameOf[size_t(i)], {}, 0, i, i, 0, 0});
            }
            Group& g = groups[size_t(n.bestGroup)];
            ++g.count;
            g.firstEntry = std::min(g.firstEntry, i);
            groupOf[size_t(i)] = n.bestGroup;
        }
    }
    for (qsizetype i = 0; i < entryCount; ++i) {
        if (groupOf[size_t(i)] >= 0)
            continue;
        if (unassigned < 0) {
            unassigned = qsizetype(groups.size());
            groups.push_back({-1, {}, 0, i, i, 0, 0});
        }
        ++groups[size_t(unassigned)].count;
        groupOf[size_t(i)] = unassigned;
    }

    // Names ranked once, so that ordering the groups compares numbers.
    // Sorted on their first bytes as a number, the texts compared only on a tie.
    struct NameKey {
        quint64 prefix;
        qsizetype name;
    };
    std::vector<NameKey> byName(names.size());
    for (size_t n = 0; n < names.size(); ++n)
        byName[n] = {prefixOf(names[n].folded), qsizetype(n)};
    std::sort(byName.begin(), byName.end(), [&names](const NameKey& a, const NameKey& b) {
        if (a.prefix != b.prefix)
            return a.prefix < b.prefix;
        return names[size_t(a.name)].folded < names[size_t(b.name)].folded; // unsigned byte order
    });
    std::vector<qsizetype> rank(names.size());
    for (size_t r = 0; r < byName.size(); ++r)
        rank[size_t(byName[r].name)] = qsizetype(r);

    // Sorted on compact keys: most deliveries, then the name, then the mobile.
    struct Key {
        quint64 major;        // fewer deliveries above, then the name's rank
        quint64 mobilePrefix; // decides most ties without reaching for the texts
        qint32 group;
    };
    std::vector<Key> keys;
    keys.reserve(groups.size());
    for (size_t g = 0; g < groups.size(); ++g)
        if (qsizetype(g) != unassigned)
            keys.push_back({(quint64(std::numeric_limits<quint32>::max() - quint32(groups[g].count)) << 32)
                                | quint64(rank[size_t(groups[g].name)]),
                            prefixOf(groups[g].mobile), qint32(g)});
    std::sort(keys.begin(), keys.end(), [&groups](const Key& x, const Key& y) {
        if (x.major != y.major)
            return x.major < y.major;
        if (x.mobilePrefix != y.mobilePrefix)
            return x.mobilePrefix < y.mobilePrefix;
        return groups[size_t(x.group)].mobile < groups[size_t(y.group)].mobile;
    });
    std::vector<qsizetype> byLoad;
    byLoad.reserve(groups.size());
    for (const Key& key : keys)
        byLoad.push_back(key.group);
    if (unassigned >= 0)
        byLoad.push_back(unassigned); // last, however many

    // Each group's slots in board order, filled in archive order, then each
    // group's lines ordered by order time.
    m_couriers.clear();
    m_couriers.reserve(byLoad.size());
    qsizetype next = 0;
    for (qsizetype g : byLoad) {
        Group& group = groups[size_t(g)];
        group.start = next;
        m_couriers.push_back({next, group.count, g == unassigned, group.firstEntry, group.mobileEntry});
        next += group.count;
    }
    m_order.assign(size_t(entryCount), 0);
    std::vector<qsizetype> fill(groups.size());
    for (size_t g = 0; g < groups.size(); ++g)
        fill[g] = groups[g].start;
    for (qsizetype i = 0; i < entryCount; ++i)
        m_order[size_t(fill[size_t(groupOf[size_t(i)])]++)] = i;
    const auto byOrderTime = [this](qsizetype a, qsizetype b) {
        const qint64 x = m_entries[size_t(a)].orderMinute;
        const qint64 y = m_entries[size_t(b)].orderMinute;
        return x < y; // unknown sorts last; equal times keep archive order
    };
    for (const Courier& courier : m_couriers)
        if (courier.count > 1)
            std::stable_sort(m_order.begin() + courier.first, m_order.begin() + courier.first + courier.count,
                             byOrderTime);
}

std::string_view Snapshot::fieldBytes(const Entry& entry, Stored f) const
{
    qint64 at = entry.text;
    for (int i = 0; i < f; ++i)
        at += entry.length[i];
    return std::string_view(m_texts[size_t(entry.part)].data() + at, entry.length[f]);
}

QString Snapshot::field(const Entry& entry, Stored f) const
{
    const std::string_view bytes = fieldBytes(entry, f);
    return Windows1252::decode(bytes.data(), qsizetype(bytes.size()));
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
        out.append(DisplayText::escaped(board.title(courier)) + QLatin1Char('\t')
                   + DisplayText::escaped(board.mobile(courier))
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
