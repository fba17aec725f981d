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
#include <sys/stat.h>
#include <atomic>
#include <cerrno>
#include <memory>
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

// The archive opened a second time for the scan's threads, each reading its
// own part window by window with positioned reads. A file shortened under the
// scan (another workstation's failed append cut back, a tool) only ends the
// read early: the scan lists the records that were there and stops, where a
// memory map of the file would have killed the program.
class ArchiveReader {
public:
    explicit ArchiveReader(const QString& path)
        : m_fd(::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC))
    {
    }
    ~ArchiveReader()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    ArchiveReader(const ArchiveReader&) = delete;
    ArchiveReader& operator=(const ArchiveReader&) = delete;
    bool isOpen() const { return m_fd >= 0; }

    // Reads up to `size` bytes at `offset` into `buffer`; returns how many
    // arrived (fewer at the end of a shortened file), -1 on a read error.
    qint64 read(char* buffer, qint64 size, qint64 offset) const
    {
        qint64 done = 0;
        while (done < size) {
            const ssize_t n = ::pread(m_fd, buffer + done, size_t(size - done), off_t(offset + done));
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0)
                return -1;
            if (n == 0)
                break;
            done += n;
        }
        return done;
    }

private:
    int m_fd;
};

// One pass over an archive (created empty when missing), shared out among
// the cores: a large archive is split into as many consecutive parts as there
// are cores, each read by its own thread window by window. prepare(parts) is
// called once before any record; visit(part, record, position) for every
// record of a part, on that part's thread, in archive order. Throws
// ArchiveError when the archive cannot be read, after every thread has ended.
template <class Prepare, class Visit>
void scanParts(const RecordLayout& layout, const Prepare& prepare, const Visit& visit)
{
    RecordScanner scanner(layout); // opens (or creates) it, and counts its records
    const qint64 count = scanner.recordCount();
    const ArchiveReader reader(ProgramFolder::file(layout.fileName()));
    if (!reader.isOpen()) {
        prepare(1);
        while (const char* record = scanner.next())
            visit(0, record, scanner.position());
        return;
    }
    const int recordSize = layout.size();
    // Below two parts' worth one core does it all: a thread would cost more than it saves.
    const Search::ScanSharing sharing = Search::scanSharing;
    const qint64 window = std::max<qint64>(1, sharing.windowRecords);
    const qint64 parts = std::clamp<qint64>(count / std::max<qint64>(1, sharing.recordsPerPart), 1,
                                            std::max(1, QThread::idealThreadCount()));
    prepare(int(parts));
    std::atomic<bool> failed = false;
    auto scanPart = [&](qint64 part) {
        const qint64 first = count * part / parts;
        const qint64 end = count * (part + 1) / parts;
        if (end <= first)
            return;
        std::unique_ptr<char[]> buffer(new char[size_t(std::min(window, end - first) * recordSize)]);
        for (qint64 start = first; start < end; start += window) {
            const qint64 wanted = std::min(end, start + window) - start;
            const qint64 got = reader.read(buffer.get(), wanted * recordSize, start * recordSize);
            if (got < 0) {
                failed = true;
                return;
            }
            const qint64 records = got / recordSize;
            const char* record = buffer.get();
            for (qint64 index = start; index < start + records; ++index, record += recordSize)
                visit(int(part), static_cast<const char*>(record), index + 1);
            if (records < wanted)
                return; // the file is shorter than when the scan began
        }
    };
    std::vector<std::thread> helpers;
    for (qint64 part = 1; part < parts; ++part)
        helpers.emplace_back(scanPart, part);
    scanPart(0);
    for (std::thread& helper : helpers)
        helper.join();
    if (failed)
        throw ArchiveError();
}

// Appends to `out` the line of every record `chosen` accepts, in archive
// order: each part fills its own list, joined in order at the end. Throws
// ArchiveError when the archive cannot be read (lines so far stay in out).
template <class Choose>
void scanArchive(const RecordLayout& layout, LineKind kind, const Choose& chosen, ResultList& out)
{
    std::vector<ResultList> lists; // part 0 goes straight into out
    auto join = [&] {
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
    };
    try {
        scanParts(
            layout, [&](int parts) { lists.resize(size_t(parts - 1)); },
            [&](int part, const char* record, qint64 position) {
                if (chosen(record))
                    (part == 0 ? out : lists[size_t(part - 1)]).append(kind, record, position);
            });
    } catch (const ArchiveError&) {
        join();
        throw;
    }
    join();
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

void scanInParts(const RecordLayout& layout, const std::function<void(int parts)>& prepare,
                 const std::function<void(int part, const char* record, qint64 position)>& visit)
{
    scanParts(layout, prepare, visit);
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
