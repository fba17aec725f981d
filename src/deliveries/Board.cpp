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
#include <thread>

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
    // deliveries without a name in the last group. Namesakes always share a
    // share (chosen by their name's hash), so each share is grouped on a core
    // of its own and the shares are joined afterwards.
    struct Group {
        qsizetype name;          // index into its share's names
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
    // Names sorted on their first bytes as a number, the texts compared only on a tie.
    struct NameKey {
        quint64 prefix;
        qsizetype name;
    };
    struct Share {
        std::vector<Group> groups;
        std::vector<Name> names;
        std::vector<qint32> groupOf; // of its deliveries, in archive order
        std::vector<NameKey> byName;
        std::vector<qsizetype> rank;  // of each of its names among all names
    };
    const GroupSharing sharing = groupSharing;
    const int shareCount = entryCount < sharing.from ? 1
        : sharing.shares > 0                         ? sharing.shares
                                                     : int(std::clamp(std::thread::hardware_concurrency(), 1u, 4u));
    const auto shareOf = [shareCount](const Entry& e) { return int((e.nameHash >> 29) % unsigned(shareCount)); };
    std::vector<Share> shares(static_cast<size_t>(shareCount));
    const auto byNameOrder = [](const std::vector<Name>& names) {
        return [&names](const NameKey& a, const NameKey& b) {
            if (a.prefix != b.prefix)
                return a.prefix < b.prefix;
            return names[size_t(a.name)].folded < names[size_t(b.name)].folded; // unsigned byte order
        };
    };
    const auto groupShare = [&](int index) {
        Share& share = shares[size_t(index)];
        qsizetype mine = 0;
        for (const Entry& e : m_entries)
            mine += e.length[FoldedName] > 0 && shareOf(e) == index;
        auto& groups = share.groups;
        auto& names = share.names;
        groups.reserve(size_t(mine));
        share.groupOf.reserve(size_t(mine));
        std::vector<qint32> nameOf;
        nameOf.reserve(size_t(mine));
        IdTable nameIndex{size_t(mine)};
        IdTable groupIndex{size_t(mine)};
        bool blanks = false;
        for (qsizetype i = 0; i < entryCount; ++i) {
            const Entry& e = m_entries[size_t(i)];
            if (e.length[FoldedName] == 0 || shareOf(e) != index)
                continue;
            const std::string_view folded = view(e, FoldedName);
            const qsizetype name = nameIndex.find(
                e.nameHash, [&](qsizetype id) { return names[size_t(id)].hash == e.nameHash && names[size_t(id)].folded == folded; },
                [&] {
                    names.push_back({folded, e.nameHash, i});
                    return qsizetype(names.size() - 1);
                });
            nameOf.push_back(qint32(name));
            const std::string_view mobile = view(e, CelTec);
            if (mobile.empty()) {
                blanks = true;
                share.groupOf.push_back(-1);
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
            share.groupOf.push_back(qint32(group));
        }
        if (blanks) {
            // Groups are made in the order of their earliest delivery.
            for (qsizetype g = 0; g < qsizetype(groups.size()); ++g) {
                Name& n = names[size_t(groups[size_t(g)].name)];
                if (n.bestGroup < 0 || groups[size_t(g)].count > groups[size_t(n.bestGroup)].count)
                    n.bestGroup = g;
            }
            qsizetype k = 0;
            for (qsizetype i = 0; i < entryCount; ++i) {
                const Entry& e = m_entries[size_t(i)];
                if (e.length[FoldedName] == 0 || shareOf(e) != index)
                    continue;
                const qsizetype at = k++;
                if (share.groupOf[size_t(at)] >= 0)
                    continue;
                Name& n = names[size_t(nameOf[size_t(at)])];
                if (n.bestGroup < 0) { // no namesake has a mobile: a group of their own
                    n.bestGroup = qsizetype(groups.size());
                    groups.push_back({nameOf[size_t(at)], {}, 0, i, i, 0, 0});
                }
                Group& g = groups[size_t(n.bestGroup)];
                ++g.count;
                g.firstEntry = std::min(g.firstEntry, i);
                share.groupOf[size_t(at)] = qint32(n.bestGroup);
            }
        }
        share.byName.resize(names.size());
        for (size_t n = 0; n < names.size(); ++n)
            share.byName[n] = {prefixOf(names[n].folded), qsizetype(n)};
        std::sort(share.byName.begin(), share.byName.end(), byNameOrder(names));
    };
    // Each share on a core of its own, the first on this thread.
    const auto onEveryShare = [shareCount](const auto& work) {
        std::vector<std::thread> helpers;
        for (int index = 1; index < shareCount; ++index)
            helpers.emplace_back(work, index);
        work(0);
        for (std::thread& helper : helpers)
            helper.join();
    };
    onEveryShare(groupShare);

    // The shares' sorted names merged, so that every name has its rank among all.
    for (Share& share : shares)
        share.rank.resize(share.names.size());
    {
        std::vector<size_t> head(shares.size(), 0);
        for (qsizetype r = 0;; ++r) {
            int best = -1;
            for (int i = 0; i < shareCount; ++i) {
                const Share& share = shares[size_t(i)];
                if (head[size_t(i)] == share.byName.size())
                    continue;
                if (best < 0)
                    best = i;
                else {
                    const NameKey& x = share.byName[head[size_t(i)]];
                    const NameKey& y = shares[size_t(best)].byName[head[size_t(best)]];
                    if (x.prefix < y.prefix
                        || (x.prefix == y.prefix
                            && share.names[size_t(x.name)].folded < shares[size_t(best)].names[size_t(y.name)].folded))
                        best = i;
                }
            }
            if (best < 0)
                break;
            Share& share = shares[size_t(best)];
            share.rank[size_t(share.byName[head[size_t(best)]++].name)] = r;
        }
    }

    // Groups numbered share after share, the deliveries without a name last.
    std::vector<qsizetype> base(shares.size() + 1, 0);
    for (size_t i = 0; i < shares.size(); ++i)
        base[i + 1] = base[i] + qsizetype(shares[i].groups.size());
    const qsizetype named = base.back();
    qsizetype unassignedCount = 0;
    qsizetype unassignedFirst = -1;
    for (qsizetype i = 0; i < entryCount; ++i)
        if (m_entries[size_t(i)].length[FoldedName] == 0) {
            if (unassignedFirst < 0)
                unassignedFirst = i;
            ++unassignedCount;
        }

    // Sorted on compact keys: most deliveries, then the name, then the
    // mobile; each share sorts its own, and the sorted runs are merged.
    struct Key {
        quint64 major;        // fewer deliveries above, then the name's rank
        quint64 mobilePrefix; // decides most ties without reaching for the texts
        qint32 group;         // numbered across the shares
        std::string_view mobile;
    };
    const auto keyOrder = [](const Key& x, const Key& y) {
        if (x.major != y.major)
            return x.major < y.major;
        if (x.mobilePrefix != y.mobilePrefix)
            return x.mobilePrefix < y.mobilePrefix;
        return x.mobile < y.mobile;
    };
    std::vector<std::vector<Key>> keys(shares.size());
    onEveryShare([&](int index) {
        const Share& share = shares[size_t(index)];
        std::vector<Key>& out = keys[size_t(index)];
        out.reserve(share.groups.size());
        for (size_t g = 0; g < share.groups.size(); ++g) {
            const Group& group = share.groups[g];
            out.push_back({(quint64(std::numeric_limits<quint32>::max() - quint32(group.count)) << 32)
                               | quint64(share.rank[size_t(group.name)]),
                           prefixOf(group.mobile), qint32(base[size_t(index)] + qsizetype(g)), group.mobile});
        }
        std::sort(out.begin(), out.end(), keyOrder);
    });
    std::vector<Key> merged = std::move(keys[0]);
    for (size_t i = 1; i < keys.size(); ++i) {
        std::vector<Key> both(merged.size() + keys[i].size());
        std::merge(merged.begin(), merged.end(), keys[i].begin(), keys[i].end(), both.begin(), keyOrder);
        merged = std::move(both);
    }

    // Each group's slots in board order, filled in archive order, then each
    // group's lines ordered by order time.
    const auto groupAt = [&](qint32 g) -> const Group& {
        const size_t share = size_t(std::upper_bound(base.begin(), base.end(), qsizetype(g)) - base.begin()) - 1;
        return shares[share].groups[size_t(g - base[share])];
    };
    std::vector<qsizetype> start(size_t(named + 1));
    m_couriers.clear();
    m_couriers.reserve(merged.size() + 1);
    qsizetype next = 0;
    for (const Key& key : merged) {
        const Group& group = groupAt(key.group);
        start[size_t(key.group)] = next;
        m_couriers.push_back({next, group.count, false, group.firstEntry, group.mobileEntry});
        next += group.count;
    }
    if (unassignedCount > 0) { // last, however many
        start[size_t(named)] = next;
        m_couriers.push_back({next, unassignedCount, true, unassignedFirst, unassignedFirst});
    }
    m_order.assign(size_t(entryCount), 0);
    std::vector<size_t> cursor(shares.size(), 0);
    for (qsizetype i = 0; i < entryCount; ++i) {
        const Entry& e = m_entries[size_t(i)];
        qsizetype g = named;
        if (e.length[FoldedName] > 0) {
            const int share = shareOf(e);
            g = base[size_t(share)] + shares[size_t(share)].groupOf[cursor[size_t(share)]++];
        }
        m_order[size_t(start[size_t(g)]++)] = i;
    }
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
