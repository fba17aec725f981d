/*
 * Finds a customer's newest deliveries in one pass over the fixed-size delivery records.
 * ArchiveScan splits that pass into parts. A Matcher is prepared once from the customer, with the
 * name trimmed, encoded and case-folded and the mobile reduced to digits. Each record's raw bytes
 * are tested against it, so no record is decoded just to be compared. Each part keeps its own
 * newest-first list of matching records, with their bytes and orderTime. These lists are merged
 * into one list of `count`, and only the survivors are decoded into Order values.
 */
#include "deliveries/LastOrders.h"

#include "archive/Records.h"
#include "archive/ShortText.h"
#include "archive/TArchivio.h"
#include "archive/Windows1252.h"
#include "platform/ProgramFolder.h"
#include "search/ArchiveScan.h"
#include "search/Search.h"

#include <QFileInfo>

#include <algorithm>
#include <array>
#include <vector>

namespace LastOrders {

namespace {
using F = TSchedaConsegna;

// Windows of about 160 KB: each is looked at while the read has just left it
// in the processor's cache, as cat's own buffer is; only two fields of each
// record are read, so the cache, not the looking, sets the pace.
constexpr qint64 kWindowRecords = 64;

// Small and capital letters of the record files' code page alike.
const std::array<char, 256>& foldTable()
{
    // Built once, on first use. Every byte maps to itself except capitals, which move 32 up to
    // their small letters ('M', 77, becomes 'm', 109), plus the four single pairs below.
    static const std::array<char, 256> table = [] {
        std::array<char, 256> t{};
        for (int i = 0; i < 256; ++i)
            t[size_t(i)] = char(i);
        for (int c = 'A'; c <= 'Z'; ++c)
            t[size_t(c)] = char(c + 32);
        for (int c = 0xC0; c <= 0xDE; ++c)
            if (c != 0xD7) // the multiplication sign has no small letter
                t[size_t(c)] = char(c + 32);
        t[0x8A] = char(0x9A); // Š
        t[0x8C] = char(0x9C); // Œ
        t[0x8E] = char(0x9E); // Ž
        t[0x9F] = char(0xFF); // Ÿ
        return t;
    }();
    return table;
}

QByteArray folded(QByteArrayView bytes)
{
    const auto& fold = foldTable();
    QByteArray out(bytes.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < bytes.size(); ++i)
        out[i] = fold[uchar(bytes[i])];
    return out;
}

// Only the field side is folded here; `needle` must already be folded, as the Matcher's name is.
// Texts of different length never match, so the size test returns early.
bool equalsFolded(QByteArrayView field, const QByteArray& needle)
{
    if (field.size() != needle.size())
        return false;
    const auto& fold = foldTable();
    for (qsizetype i = 0; i < field.size(); ++i)
        if (fold[uchar(field[i])] != needle[i])
            return false;
    return true;
}

// Keeps only ASCII digits, in order: "347 111-2222" becomes "3471112222". A text without digits
// gives an empty array.
QByteArray digitsOf(QByteArrayView text)
{
    QByteArray digits;
    for (char c : text)
        if (c >= '0' && c <= '9')
            digits.append(c);
    return digits;
}

// Has the same rule as the byte version, so a mobile typed on the card and one stored in a record
// reduce to the same bytes.
QByteArray digitsOf(const QString& text)
{
    QByteArray digits;
    for (QChar c : text)
        if (c >= u'0' && c <= u'9')
            digits.append(char(c.unicode()));
    return digits;
}

QByteArrayView field(const char* record, int f)
{
    return ShortText::bytes(record + F::Layout().offset(f), F::Layout().capacity(f));
}

// Returns -1 for an empty text or for any byte that is not a digit; "07" gives 7. Callers check
// ranges, so -1 always fails those checks.
int number(QByteArrayView digits)
{
    if (digits.isEmpty())
        return -1;
    int value = 0;
    for (char c : digits) {
        if (c < '0' || c > '9')
            return -1;
        value = value * 10 + (c - '0');
    }
    return value;
}

// Only kept records reach this, so each of the few shown orders is decoded once. The time is Ore
// and Minuti as stored joined by ':', for example "14" and "05" give "14:05", with no padding
// added.
Order decode(const char* record, qint64 position)
{
    const Record view = [&] {
        Record r(F::Layout());
        r.setBytes(QByteArrayView(record, F::Layout().size()));
        return r;
    }();
    Order order;
    order.position = position;
    order.data = view.text(F::Data);
    order.ora = view.text(F::Ore) + QLatin1Char(':') + view.text(F::Minuti);
    order.guasto = view.text(F::Guasto);
    order.luogo = view.text(F::Luogo);
    order.tipo = view.text(F::Tipo);
    order.tecnico = view.text(F::Tecnico);
    order.delivered = view.text(F::Terminato) == YesNo::yes();
    return order;
}

// The newest few of one part of the pass, newest first, with their bytes.
struct Kept {
    // Equals the orderTime value; 0 sorts an unreadable date after every real one.
    quint64 time;
    // Holds the record's 1-based position in the file; it is unique, so two records never tie.
    qint64 position;
    QByteArray record;
    bool newerThan(const Kept& other) const
    {
        return time != other.time ? time > other.time : position > other.position;
    }
};

// `kept` stays sorted newest first and never grows past `count`. A full list rejects a candidate
// that is not newer than its last entry without searching. upper_bound finds the first entry the
// candidate is newer than. For example, with count 3, times [50,40,30] and a candidate at 45, it
// lands at index 1, giving [50,45,40,30]. pop_back then leaves [50,45,40].
void keep(std::vector<Kept>& kept, Kept candidate, int count)
{
    if (int(kept.size()) == count && !candidate.newerThan(kept.back()))
        return;
    const auto at = std::upper_bound(kept.begin(), kept.end(), candidate,
                                     [](const Kept& a, const Kept& b) { return a.newerThan(b); });
    kept.insert(at, std::move(candidate));
    if (int(kept.size()) > count)
        kept.pop_back();
}
} // namespace

// A name of blanks and a mobile with no digits count as empty, as in "  " and "-".
bool Customer::isEmpty() const
{
    return ShortText::trimmed(name).isEmpty() && digitsOf(mobile).isEmpty();
}

// The name is trimmed, encoded and then folded, so it can be compared byte by byte with the folded
// bytes of a record's Utente.
Matcher::Matcher(const Customer& customer)
    : m_name(folded(Windows1252::encode(ShortText::trimmed(customer.name))))
    , m_mobile(digitsOf(customer.mobile))
{
}

// A matcher with neither a name nor a mobile matches no record. Otherwise each criterion it holds
// must pass, and a missing one is not checked.
bool Matcher::matches(const char* record) const
{
    if (isEmpty())
        return false;
    if (!m_name.isEmpty() && !equalsFolded(ShortText::trimmedBytes(field(record, F::Utente)), m_name))
        return false;
    if (!m_mobile.isEmpty()) {
        const QByteArrayView stored = ShortText::trimmedBytes(field(record, F::CelUte));
        // The card stores digits only, so the plain comparison nearly always decides.
        if (stored != m_mobile && digitsOf(stored) != m_mobile)
            return false;
    }
    return true;
}

// The value reads as the digits yyyymmddhhmm, so a later year, month, day, hour or minute always
// gives a larger number, and the largest possible value fits in 64 bits. Each part is checked only
// against its own range, so a day 31 is accepted in any month. A date that is not dd/mm/yyyy, or
// an hour or minute that is missing or out of range, gives 0.
quint64 orderTime(const char* record)
{
    const QByteArrayView date = ShortText::trimmedBytes(field(record, F::Data));
    if (date.size() != 10 || date[2] != '/' || date[5] != '/')
        return 0;
    const int day = number(date.sliced(0, 2)), month = number(date.sliced(3, 2)), year = number(date.sliced(6, 4));
    const int hour = number(ShortText::trimmedBytes(field(record, F::Ore)));
    const int minute = number(ShortText::trimmedBytes(field(record, F::Minuti)));
    if (day < 1 || day > 31 || month < 1 || month > 12 || year < 0 || hour < 0 || hour > 23 || minute < 0
        || minute > 59)
        return 0;
    return ((quint64(year) * 100 + quint64(month)) * 100 + quint64(day)) * 10000 + quint64(hour) * 100
        + quint64(minute);
}

// An empty customer or a count of zero or less returns nothing before any file access. The record
// count is the file size divided by the record size, so a trailing partial record is never read.
QList<Order> find(const Customer& customer, const std::atomic<bool>* stop, int count)
{
    const Matcher matcher(customer);
    if (matcher.isEmpty() || count <= 0)
        return {};
    const QString path = ProgramFolder::file(F::Layout().fileName());
    const int recordSize = F::Layout().size();
    const qint64 records = QFileInfo(path).size() / recordSize;
    if (records <= 0)
        return {};
    const ArchiveScan::Sharing sharing = Search::scanSharing;
    const int parts = ArchiveScan::partsFor(records, sharing);
    // Has one list per part, and each callback writes only `kept[part]`, so the parts need no lock
    // between them.
    std::vector<std::vector<Kept>> kept(static_cast<size_t>(parts));
    const ArchiveScan::Outcome outcome = ArchiveScan::scan(
        path, recordSize, records, parts, std::min<qint64>(sharing.windowRecords, kWindowRecords),
        [&](int part, qint64 firstIndex, const char* record, qint64 n) {
            std::vector<Kept>& mine = kept[size_t(part)];
            for (qint64 index = firstIndex; index < firstIndex + n; ++index, record += recordSize)
                if (matcher.matches(record))
                    keep(mine, {orderTime(record), index + 1, QByteArray(record, recordSize)}, count);
            // Returning false asks the scan to stop. The flag is read with relaxed order because
            // only its own value matters here.
            return !(stop && stop->load(std::memory_order_relaxed));
        });
    if (outcome == ArchiveScan::Outcome::ReadFailed)
        throw ArchiveError(QStringLiteral("read failed: %1").arg(path));
    // An archive that cannot be opened is an error only while it still exists. One that has
    // vanished since it was measured has no orders.
    if (outcome == ArchiveScan::Outcome::NotOpened) {
        if (QFileInfo::exists(path))
            throw ArchiveError(QStringLiteral("cannot open: %1").arg(path));
        return {}; // gone since it was measured
    }

    // Every part list is already trimmed to `count`. Feeding all of them through keep yields the
    // newest `count` overall, in the same order a single list would give.
    std::vector<Kept> newest;
    for (std::vector<Kept>& part : kept)
        for (Kept& k : part)
            keep(newest, std::move(k), count);
    QList<Order> orders;
    orders.reserve(qsizetype(newest.size()));
    for (const Kept& k : newest)
        orders.append(decode(k.record.constData(), k.position));
    return orders;
}

} // namespace LastOrders
