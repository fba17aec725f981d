#include "search/ArchiveScan.h"

#include <QFile>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <memory>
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
    std::vector<std::thread> helpers;
    for (int part = 1; part < parts; ++part)
        helpers.emplace_back(scanPart, part);
    scanPart(0);
    for (std::thread& helper : helpers)
        helper.join();
    return failed ? Outcome::ReadFailed : Outcome::Done;
}

} // namespace ArchiveScan
