#include "search/ArchiveScan.h"

#include <QFile>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <csignal>
#include <memory>
#include <mutex>
#include <sys/mman.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace ArchiveScan {

namespace {
// The archive opened a second time for the pass's threads, each reading its
// own part with positioned reads.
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
    int descriptor() const { return m_fd; }
    qint64 size() const
    {
        struct stat info;
        return ::fstat(m_fd, &info) == 0 ? qint64(info.st_size) : -1;
    }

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
// The mapped window a thread is looking at. A page of it that the file no
// longer holds (shortened under the pass) raises SIGBUS; the handler puts a
// page of zeros in its place, notes it, and the thread carries on to the end
// of its window, whose records are then thrown away and read again.
struct MapGuard {
    char* volatile begin = nullptr;
    char* volatile end = nullptr;
    volatile sig_atomic_t hit = 0;
};
thread_local MapGuard t_guard;
struct sigaction g_previousBus;
long g_pageSize = 4096;

void onBusError(int signal, siginfo_t* info, void* context)
{
    MapGuard& guard = t_guard;
    char* const at = static_cast<char*>(info->si_addr);
    char* const begin = guard.begin;
    char* const end = guard.end;
    if (begin && at >= begin && at < end) {
        char* const page = begin + (at - begin) / g_pageSize * g_pageSize;
        if (::mmap(page, size_t(end - page), PROT_READ, MAP_FIXED | MAP_PRIVATE | MAP_ANONYMOUS, -1, 0)
            != MAP_FAILED) {
            guard.hit = 1;
            return;
        }
    }
    // Not a page of a pass: whatever the program did before.
    if (g_previousBus.sa_flags & SA_SIGINFO) {
        g_previousBus.sa_sigaction(signal, info, context);
        return;
    }
    if (g_previousBus.sa_handler != SIG_DFL && g_previousBus.sa_handler != SIG_IGN) {
        g_previousBus.sa_handler(signal);
        return;
    }
    // The fault repeats on return and ends the program as it would have.
    ::signal(SIGBUS, SIG_DFL);
}

void installBusHandler()
{
    static std::once_flag once;
    std::call_once(once, [] {
        g_pageSize = ::sysconf(_SC_PAGESIZE);
        struct sigaction action = {};
        action.sa_sigaction = onBusError;
        action.sa_flags = SA_SIGINFO;
        sigemptyset(&action.sa_mask);
        ::sigaction(SIGBUS, &action, &g_previousBus);
    });
}

// One window mapped: the records [first, first + count) of the file, their
// pages asked for in one go. Empty when the file cannot be mapped there or no
// longer holds all of them.
class MappedWindow {
public:
    MappedWindow(int fd, qint64 offset, qint64 size)
    {
        m_start = offset / g_pageSize * g_pageSize;
        m_size = size_t(offset + size - m_start);
        void* data = ::mmap(nullptr, m_size, PROT_READ, MAP_SHARED, fd, off_t(m_start));
        if (data == MAP_FAILED)
            return;
        m_map = static_cast<char*>(data);
#ifdef MADV_POPULATE_READ
        // Fails (EFAULT) when some of the pages are past the file's end.
        if (::madvise(m_map, m_size, MADV_POPULATE_READ) != 0 && errno == EFAULT) {
            ::munmap(m_map, m_size);
            m_map = nullptr;
            return;
        }
#endif
        m_records = m_map + (offset - m_start);
    }
    ~MappedWindow()
    {
        if (m_map)
            ::munmap(m_map, m_size);
    }
    MappedWindow(const MappedWindow&) = delete;
    MappedWindow& operator=(const MappedWindow&) = delete;
    const char* records() const { return m_records; }

    // Looks at the records under the guard; false when a page was missing.
    template <class Look>
    bool guarded(const Look& look) const
    {
        MapGuard& guard = t_guard;
        guard.hit = 0;
        guard.end = m_map + (m_size + size_t(g_pageSize) - 1) / size_t(g_pageSize) * size_t(g_pageSize);
        guard.begin = m_map;
        std::atomic_signal_fence(std::memory_order_seq_cst);
        look();
        std::atomic_signal_fence(std::memory_order_seq_cst);
        guard.begin = nullptr;
        guard.end = nullptr;
        return guard.hit == 0;
    }

private:
    char* m_map = nullptr;
    const char* m_records = nullptr;
    qint64 m_start = 0;
    size_t m_size = 0;
};

// Part 0 on the calling thread, every other part on a thread of its own;
// returns once all are done.
template <class ScanPart>
void runParts(int parts, const ScanPart& scanPart)
{
    std::vector<std::thread> helpers;
    for (int part = 1; part < parts; ++part)
        helpers.emplace_back(scanPart, part);
    scanPart(0);
    for (std::thread& helper : helpers)
        helper.join();
}

} // namespace

int partsFor(qint64 count, const Sharing& sharing)
{
    // Below two parts' worth one core does it all: a thread would cost more than it saves.
    return int(std::clamp<qint64>(count / std::max<qint64>(1, sharing.recordsPerPart), 1,
                                  std::max(1, QThread::idealThreadCount())));
}

Outcome scan(const QString& path, int recordSize, qint64 count, int parts, qint64 windowRecords,
             const Visit& visit)
{
    const ArchiveReader reader(path);
    if (!reader.isOpen())
        return Outcome::NotOpened;
    const qint64 window = std::max<qint64>(1, windowRecords);
    parts = std::max(1, parts);
    std::atomic<bool> failed = false;
    auto scanPart = [&](int part) {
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
            if (records > 0 && !visit(part, start, buffer.get(), records))
                return;
            if (records < wanted)
                return; // the file is shorter than when the pass began
        }
    };
    runParts(parts, scanPart);
    return failed ? Outcome::ReadFailed : Outcome::Done;
}

Outcome scanInPlace(const QString& path, int recordSize, qint64 count, int parts, qint64 windowRecords,
                    const Visit& visit, const Discard& discard)
{
    const ArchiveReader reader(path);
    if (!reader.isOpen())
        return Outcome::NotOpened;
    installBusHandler();
    const qint64 window = std::max<qint64>(1, windowRecords);
    parts = std::max(1, parts);
    std::atomic<bool> failed = false;
    auto scanPart = [&](int part) {
        const qint64 first = count * part / parts;
        const qint64 end = count * (part + 1) / parts;
        std::unique_ptr<char[]> buffer; // only for windows that cannot be mapped
        // Reads the window instead; false when the part ends there.
        auto readWindow = [&](qint64 start, qint64 wanted) {
            if (!buffer)
                buffer.reset(new char[size_t(std::min(window, end - first) * recordSize)]);
            const qint64 got = reader.read(buffer.get(), wanted * recordSize, start * recordSize);
            if (got < 0) {
                failed = true;
                return false;
            }
            const qint64 records = got / recordSize;
            if (records > 0 && !visit(part, start, buffer.get(), records))
                return false;
            return records == wanted; // else the file is shorter than when the pass began
        };
        for (qint64 start = first; start < end; start += window) {
            const qint64 wanted = std::min(end, start + window) - start;
            const MappedWindow map(reader.descriptor(), start * recordSize, wanted * recordSize);
            if (!map.records()) {
                if (!readWindow(start, wanted))
                    return;
                continue;
            }
            bool more = true;
            // A cut that leaves the window's last pages in place only zeroes
            // their tail: the file's size tells.
            if (!map.guarded([&] { more = visit(part, start, map.records(), wanted); })
                || reader.size() < (start + wanted) * recordSize) {
                discard(part);
                readWindow(start, wanted);
                return; // the file was shortened under the pass
            }
            if (!more)
                return;
        }
    };
    runParts(parts, scanPart);
    return failed ? Outcome::ReadFailed : Outcome::Done;
}

} // namespace ArchiveScan
