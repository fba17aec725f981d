#include "search/Search.h"

#include "archive/ShortText.h"
#include "archive/TArchivio.h"
#include "archive/Windows1252.h"
#include "platform/ProgramFolder.h"

#include <QFile>
#include <QThread>

#include <cstring>
#include <fcntl.h>
#include <string.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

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

QByteArrayView trimmedBytes(QByteArrayView b)
{
    qsizetype begin = 0, end = b.size();
    while (begin < end && uchar(b[begin]) <= 32)
        ++begin;
    while (end > begin && uchar(b[end - 1]) <= 32)
        --end;
    return b.sliced(begin, end - begin);
}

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

// The archive's records in place: the file mapped into memory, so that a scan
// reads only the bytes of the fields it looks at instead of copying every
// record, and can be shared out among the processor's cores. Empty when the
// file cannot be mapped; the caller then reads it record by record.
class MappedArchive {
public:
    MappedArchive(const QString& path, int recordSize, qint64 count)
    {
        if (count <= 0)
            return;
        const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            return;
        struct stat info;
        if (::fstat(fd, &info) == 0 && info.st_size >= count * recordSize) {
            m_size = size_t(count * recordSize);
            void* data = ::mmap(nullptr, m_size, PROT_READ, MAP_SHARED, fd, 0);
            if (data != MAP_FAILED) {
                m_data = static_cast<const char*>(data);
                ::madvise(data, m_size, MADV_SEQUENTIAL);
            }
        }
        ::close(fd);
    }
    ~MappedArchive()
    {
        if (m_data)
            ::munmap(const_cast<char*>(m_data), m_size);
    }
    MappedArchive(const MappedArchive&) = delete;
    MappedArchive& operator=(const MappedArchive&) = delete;
    const char* data() const { return m_data; }
    // Done with the bytes [from, to): their pages leave this process (they stay
    // in the system's file cache), so that a scan holds a window of the file,
    // never the whole file.
    void release(qint64 from, qint64 to) const
    {
        static const qint64 page = ::sysconf(_SC_PAGESIZE);
        const qint64 begin = from / page * page;
        const qint64 end = to / page * page;
        if (end > begin)
            ::madvise(const_cast<char*>(m_data) + begin, size_t(end - begin), MADV_DONTNEED);
    }

    // About to read the bytes [from, to): their pages are mapped in one go,
    // which costs the system far less than a fault every few pages.
    void prepare(qint64 from, qint64 to) const
    {
#ifdef MADV_POPULATE_READ
        static const qint64 page = ::sysconf(_SC_PAGESIZE);
        const qint64 begin = from / page * page;
        if (to > begin)
            ::madvise(const_cast<char*>(m_data) + begin, size_t(to - begin), MADV_POPULATE_READ);
#else
        Q_UNUSED(from);
        Q_UNUSED(to);
#endif
    }

private:
    const char* m_data = nullptr;
    size_t m_size = 0;
};


// One pass over an archive (created empty when missing): appends to `out`
// the line of every record `chosen` accepts, in archive order. A large
// archive is split into as many parts as there are cores, each scanned by its
// own thread into its own list; the lists are then joined in order. Throws
// ArchiveError when the archive cannot be read (lines so far stay in out).
// `touched` are the offsets of the fields the pass reads: they are asked of
// the memory a few records ahead, so that the records' scattered fields
// arrive while earlier ones are being read.
template <class Choose>
void scanArchive(const RecordLayout& layout, LineKind kind, const Choose& chosen, std::vector<int> touched,
                 ResultList& out)
{
    for (int offset : ResultLines::fieldOffsets(kind))
        touched.push_back(offset);
    constexpr qint64 ahead = 4;
    RecordScanner scanner(layout); // opens (or creates) it, and counts its records
    const qint64 count = scanner.recordCount();
    const MappedArchive mapped(ProgramFolder::file(layout.fileName()), layout.size(), count);
    if (!mapped.data()) {
        while (const char* record = scanner.next())
            if (chosen(record))
                out.append(kind, record, scanner.position());
        return;
    }
    const int recordSize = layout.size();
    // Below two parts' worth one core does it all: a thread would cost more than it saves.
    const Search::ScanSharing sharing = Search::scanSharing;
    const qint64 window = std::max<qint64>(1, sharing.windowRecords);
    const qint64 parts = std::clamp<qint64>(count / std::max<qint64>(1, sharing.recordsPerPart), 1,
                                            std::max(1, QThread::idealThreadCount()));
    std::vector<ResultList> lists(size_t(parts - 1)); // part 0 goes straight into out
    auto scanPart = [&](qint64 part) {
        const qint64 first = count * part / parts;
        const qint64 end = count * (part + 1) / parts;
        ResultList& lines = part == 0 ? out : lists[size_t(part - 1)];
        for (qint64 start = first; start < end; start += window) {
            const qint64 stop = std::min(end, start + window);
            mapped.prepare(start * recordSize, stop * recordSize);
            const char* record = mapped.data() + start * recordSize;
            for (qint64 index = start; index < stop; ++index, record += recordSize) {
                if (index + ahead < end)
                    for (int offset : touched)
                        __builtin_prefetch(record + ahead * recordSize + offset);
                if (chosen(record))
                    lines.append(kind, record, index + 1);
            }
            mapped.release(start * recordSize, stop * recordSize);
        }
    };
    std::vector<std::thread> helpers;
    for (qint64 part = 1; part < parts; ++part)
        helpers.emplace_back(scanPart, part);
    scanPart(0);
    for (std::thread& helper : helpers)
        helper.join();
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

std::vector<int> RecordFilter::offsets() const
{
    std::vector<int> out;
    for (const Term& t : m_terms)
        out.push_back(t.offset);
    return out;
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
                [&filter](const char* record) { return filter.matches(record); }, filter.offsets(), result);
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
    const std::vector<int> touched{setup.archive == ArchiveKind::Deliveries
                                       ? TSchedaConsegna::Layout().offset(TSchedaConsegna::Terminato)
                                       : TSchedaCliente::Layout().offset(TSchedaCliente::Ricontatta)};
    scanArchive(Archives::layout(setup.archive), setup.lineKind, selected, touched, out);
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
