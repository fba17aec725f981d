#include "search/Search.h"

#include "archive/ShortText.h"
#include "archive/TArchivio.h"
#include "archive/Windows1252.h"
#include "platform/ProgramFolder.h"

#include "search/ArchiveScan.h"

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

// One pass over an archive (created empty when missing): appends to `out`
// the line of every record `chosen` accepts, in archive order. Each part of
// the pass fills its own list; the lists are then joined in order. Throws
// ArchiveError when the archive cannot be read (lines so far stay in out).
template <class Choose>
void scanArchive(const RecordLayout& layout, LineKind kind, const Choose& chosen, ResultList& out)
{
    RecordScanner scanner(layout); // opens (or creates) it, and counts its records
    const qint64 count = scanner.recordCount();
    const int recordSize = layout.size();
    const Search::ScanSharing sharing = Search::scanSharing;
    const int parts = ArchiveScan::partsFor(count, sharing);
    std::vector<ResultList> lists(size_t(parts - 1)); // part 0 goes straight into out
    const ArchiveScan::Outcome outcome = ArchiveScan::scan(
        ProgramFolder::file(layout.fileName()), recordSize, count, parts, sharing.windowRecords,
        [&](int part, qint64 firstIndex, const char* record, qint64 records) {
            ResultList& lines = part == 0 ? out : lists[size_t(part - 1)];
            for (qint64 index = firstIndex; index < firstIndex + records; ++index, record += recordSize)
                if (chosen(record))
                    lines.append(kind, record, index + 1);
            return true;
        });
    if (outcome == ArchiveScan::Outcome::NotOpened) {
        while (const char* record = scanner.next())
            if (chosen(record))
                out.append(kind, record, scanner.position());
        return;
    }
    if (!lists.empty()) {
        // Room for every line at once, so that joining does not double the list's memory.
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
    if (outcome == ArchiveScan::Outcome::ReadFailed)
        throw ArchiveError();
}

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
    scanArchive(Archives::layout(setup.archive), setup.lineKind(),
                [&filter](const char* record) { return filter.matches(record); }, result);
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
    scanArchive(Archives::layout(setup.archive), setup.lineKind, selected, out);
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
