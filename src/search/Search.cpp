#include "search/Search.h"

#include "archive/ShortText.h"
#include "archive/TArchivio.h"
#include "archive/Windows1252.h"
#include "platform/ProgramFolder.h"

#include "search/ArchiveScan.h"

#include <algorithm>
#include <cstring>
#include <string.h>

namespace {

inline char foldByte(char c)
{
    return (c >= 'A' && c <= 'Z') ? char(c + 32) : c;
}

QByteArray foldBytes(QByteArrayView b)
{
    QByteArray out(b.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < b.size(); ++i)
        out[i] = foldByte(b[i]);
    return out;
}

bool encodable(QStringView text)
{
    for (QChar c : text)
        if (!Windows1252::canEncode(c.unicode()))
            return false;
    return true;
}

using ShortText::trimmedBytes;

// Folded copy in a stack buffer, then memmem: fields are at most 255 bytes.
bool containsFolded(QByteArrayView haystack, const QByteArray& needle)
{
    if (needle.size() > haystack.size())
        return false;
    char folded[256];
    for (qsizetype i = 0; i < haystack.size(); ++i)
        folded[i] = foldByte(haystack[i]);
    return ::memmem(folded, size_t(haystack.size()), needle.constData(), size_t(needle.size())) != nullptr;
}

bool fieldEquals(const char* record, const RecordLayout& layout, int field, QByteArrayView value)
{
    return trimmedBytes(ShortText::bytes(record + layout.offset(field), layout.capacity(field))) == value;
}

// Joining the parts' outputs in archive order: lists of lines, or positions.
void joinParts(ResultList& out, std::vector<ResultList>& lists)
{
    if (!lists.empty()) {
        // Room for every row at once; the lines themselves are shared, not copied.
        qsizetype lines = out.size(), bytes = out.textSize();
        for (const ResultList& part : lists) {
            lines += part.size();
            bytes += part.textSize();
        }
        out.reserve(lines, bytes);
    }
    for (ResultList& lines : lists) {
        out.appendList(lines);
        lines = ResultList(); // its memory goes now, not at the end
    }
}

void joinParts(std::vector<qint64>& out, std::vector<std::vector<qint64>>& lists)
{
    for (const std::vector<qint64>& part : lists)
        out.insert(out.end(), part.begin(), part.end());
}

// How much an output holds, and back to that much: a window of records that
// turned out to be gone from the file is dropped again.
qsizetype outputSize(const ResultList& lines) { return lines.size(); }
qsizetype outputSize(const std::vector<qint64>& positions) { return qsizetype(positions.size()); }
void truncateOutput(ResultList& lines, qsizetype size) { lines.truncate(size); }
void truncateOutput(std::vector<qint64>& positions, qsizetype size) { positions.resize(size_t(size)); }

// One pass over an archive (created empty when missing): `add` puts every
// record `chosen` accepts into `out` (its line, or its position), in archive
// order. Each part of the pass fills its own output; these are then joined
// in order. `chosen` runs on several threads at once. The records are looked
// at in place in the system's file cache; `looked` names where in a record
// the fields chosen and add read first start, and these are asked for a few
// records ahead, so that the memory is on its way while the records before
// are looked at. Throws ArchiveError when the archive cannot be read (what
// was found so far stays in out).
template <class Output, class Choose, class Add>
void scanArchive(const RecordLayout& layout, const Choose& chosen, const Add& add, Output& out,
                 const std::vector<int>& looked = {})
{
    RecordScanner scanner(layout); // opens (or creates) it, and counts its records
    const qint64 count = scanner.recordCount();
    const int recordSize = layout.size();
    const Search::ScanSharing sharing = Search::scanSharing;
    const int parts = ArchiveScan::partsFor(count, sharing);
    std::vector<Output> lists(size_t(parts - 1)); // part 0 goes straight into out
    std::vector<qsizetype> windowStart(size_t(parts), 0); // each part's size before its last window
    auto output = [&](int part) -> Output& { return part == 0 ? out : lists[size_t(part - 1)]; };
    const ArchiveScan::Outcome outcome = ArchiveScan::scanInPlace(
        ProgramFolder::file(layout.fileName()), recordSize, count, parts, std::max<qint64>(1, sharing.mapRecords / parts),
        [&](int part, qint64 firstIndex, const char* record, qint64 records) {
            Output& found = output(part);
            windowStart[size_t(part)] = outputSize(found);
            constexpr qint64 kAhead = 6;
            const char* const windowEnd = record + records * recordSize;
            for (qint64 index = firstIndex; index < firstIndex + records; ++index, record += recordSize) {
                if (const char* later = record + kAhead * recordSize; later < windowEnd)
                    for (int offset : looked)
                        __builtin_prefetch(later + offset);
                if (chosen(record))
                    add(found, record, index + 1);
            }
            return true;
        },
        [&](int part) { truncateOutput(output(part), windowStart[size_t(part)]); });
    if (outcome == ArchiveScan::Outcome::NotOpened) {
        while (const char* record = scanner.next())
            if (chosen(record))
                add(out, record, scanner.position());
        return;
    }
    joinParts(out, lists);
    if (outcome == ArchiveScan::Outcome::ReadFailed)
        throw ArchiveError();
}

// Adds the line of a chosen record to a list.
struct AddLine {
    LineKind kind;
    void operator()(ResultList& lines, const char* record, qint64 position) const
    {
        lines.append(kind, record, position);
    }
};

} // namespace

void RecordFilter::add(int recordField, const QString& text)
{
    if (ShortText::trimmed(text).isEmpty())
        return;
    Term t;
    t.offset = m_layout->offset(recordField);
    t.capacity = m_layout->capacity(recordField);
    t.impossible = !encodable(text);
    t.needle = t.impossible ? QByteArray() : foldBytes(Windows1252::encode(text));
    m_terms.push_back(std::move(t));
}

std::vector<int> RecordFilter::fieldOffsets() const
{
    std::vector<int> offsets;
    for (const Term& t : m_terms)
        offsets.push_back(t.offset);
    return offsets;
}

bool RecordFilter::matches(const char* record) const
{
    for (const Term& t : m_terms) {
        if (t.impossible)
            return false;
        const QByteArrayView field = trimmedBytes(ShortText::bytes(record + t.offset, t.capacity));
        if (!containsFolded(field, t.needle))
            return false;
    }
    return true;
}

namespace Search {

ScanSharing scanSharing;

void scanInParts(const RecordLayout& layout, const std::function<void(int parts)>& prepare,
                 const std::function<void(int part, const char* record, qint64 position)>& visit)
{
    RecordScanner scanner(layout); // opens (or creates) it, and counts its records
    const qint64 count = scanner.recordCount();
    const int recordSize = layout.size();
    const Search::ScanSharing sharing = Search::scanSharing;
    const int parts = ArchiveScan::partsFor(count, sharing);
    prepare(parts);
    const ArchiveScan::Outcome outcome = ArchiveScan::scan(
        ProgramFolder::file(layout.fileName()), recordSize, count, parts, std::max<qint64>(1, sharing.windowRecords),
        [&](int part, qint64 firstIndex, const char* record, qint64 records) {
            for (qint64 index = firstIndex; index < firstIndex + records; ++index, record += recordSize)
                visit(part, record, index + 1);
            return true;
        });
    if (outcome == ArchiveScan::Outcome::NotOpened) {
        while (const char* record = scanner.next())
            visit(0, record, scanner.position());
    } else if (outcome == ArchiveScan::Outcome::ReadFailed) {
        throw ArchiveError();
    }
}

RecordFilter filterFor(const FindSetup& setup, const FilterTexts& texts)
{
    RecordFilter filter(Archives::layout(setup.archive));
    for (size_t i = 0; i < setup.fields.size(); ++i)
        filter.add(setup.fields[i].recordField, texts[i]);
    return filter;
}

ResultList find(const FindSetup& setup, const RecordFilter& filter)
{
    ResultList result;
    // With no filter every record becomes a line; with one, most are only
    // looked at in the filtered fields.
    const std::vector<int> looked =
        filter.count() == 0 ? ResultLines::fieldOffsets(setup.lineKind()) : filter.fieldOffsets();
    scanArchive(Archives::layout(setup.archive), [&filter](const char* record) { return filter.matches(record); },
                AddLine{setup.lineKind()}, result, looked);
    if (setup.sorted)
        result.sortByText();
    return result;
}

bool isPending(const char* record)
{
    return fieldEquals(record, TSchedaConsegna::Layout(), TSchedaConsegna::Terminato, "No");
}

bool isToRecontact(const char* record)
{
    return fieldEquals(record, TSchedaCliente::Layout(), TSchedaCliente::Ricontatta, "S\xEC");
}

void summary(const SummarySetup& setup, ResultList& out)
{
    out.clear();
    const auto selected = setup.archive == ArchiveKind::Deliveries ? isPending : isToRecontact;
    struct SortAtEnd {
        ResultList& list;
        bool sorted;
        ~SortAtEnd()
        {
            if (sorted)
                list.sortByText();
        }
    } sortAtEnd{out, setup.sorted};
    const RecordLayout& layout = Archives::layout(setup.archive);
    const int flag = setup.archive == ArchiveKind::Deliveries ? layout.offset(TSchedaConsegna::Terminato)
                                                              : layout.offset(TSchedaCliente::Ricontatta);
    scanArchive(layout, selected, AddLine{setup.lineKind}, out, std::vector<int>{flag});
}

std::vector<qint64> positions(const RecordLayout& layout, const std::function<bool(const char*)>& chosen)
{
    std::vector<qint64> found;
    scanArchive(
        layout, chosen, [](std::vector<qint64>& list, const char*, qint64 position) { list.push_back(position); },
        found);
    return found;
}

} // namespace Search

namespace QuickFind {

QString fold(const QString& text)
{
    QString out = text;
    for (QChar& c : out)
        if (c >= u'A' && c <= u'Z')
            c = QChar(c.unicode() + 32);
    return out;
}

qsizetype next(const ResultList& lines, const QString& text, qsizetype selected, bool repeat)
{
    const qsizetype n = lines.size();
    if (n == 0 || text.isEmpty() || !encodable(text))
        return -1;
    const QByteArray needle = foldBytes(Windows1252::encode(text));
    QByteArray folded;
    auto hit = [&](qsizetype row) {
        const QByteArrayView line = lines.bytes(row);
        if (line.size() < needle.size())
            return false;
        folded = foldBytes(line);
        return folded.contains(needle);
    };
    if (!repeat || selected < 0 || selected >= n) {
        for (qsizetype row = 0; row < n; ++row)
            if (hit(row))
                return row;
        return -1;
    }
    for (qsizetype step = 1; step <= n; ++step) {
        const qsizetype row = (selected + step) % n;
        if (hit(row))
            return row;
    }
    return -1;
}

} // namespace QuickFind
