#include "archive/TArchivio.h"

#include "platform/ProgramFolder.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
QString systemError()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

int openOrCreate(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    int fd;
    do {
        fd = ::open(name.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0)
        throw ArchiveError(path + QStringLiteral(": ") + systemError());
    return fd;
}

qint64 fileSize(int fd)
{
    struct stat st;
    if (::fstat(fd, &st) != 0)
        throw ArchiveError(systemError());
    return st.st_size;
}

bool fullPread(int fd, char* buffer, qint64 size, qint64 offset)
{
    while (size > 0) {
        const ssize_t n = ::pread(fd, buffer, size_t(size), off_t(offset));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        buffer += n;
        size -= n;
        offset += n;
    }
    return true;
}

bool fullPwrite(int fd, const char* buffer, qint64 size, qint64 offset)
{
    while (size > 0) {
        const ssize_t n = ::pwrite(fd, buffer, size_t(size), off_t(offset));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        buffer += n;
        size -= n;
        offset += n;
    }
    return true;
}

// A whole-file write lock held for the life of the object. Open-file-description
// locks belong to this descriptor only, so two archives open in one process
// exclude each other as two processes do.
class AppendLock {
public:
    explicit AppendLock(int fd)
        : m_fd(fd)
    {
        struct flock lock {};
        lock.l_type = F_WRLCK;
        lock.l_whence = SEEK_SET;
        int rc;
        do {
            rc = ::fcntl(m_fd, F_OFD_SETLKW, &lock);
        } while (rc != 0 && errno == EINTR);
        if (rc != 0) {
            // File systems without lock support: carry on unlocked rather than refuse the order.
            m_fd = -1;
        }
    }
    ~AppendLock()
    {
        if (m_fd < 0)
            return;
        struct flock lock {};
        lock.l_type = F_UNLCK;
        lock.l_whence = SEEK_SET;
        ::fcntl(m_fd, F_OFD_SETLK, &lock);
    }

private:
    int m_fd;
};
} // namespace

QString ArchiveError::message()
{
    return QString::fromUtf8("Attenzione: il sistema non permette di accedere all'archivio.\n\r\n\r"
                             "Accertarsi di possedere i privilegi di scrittura nella cartella di "
                             "installazione del programma.");
}

TArchivio::TArchivio(QString path, int recordSize)
    : m_path(std::move(path))
    , m_recordSize(recordSize)
{
}

TArchivio::TArchivio(const RecordLayout& layout)
    : TArchivio(ProgramFolder::file(layout.fileName()), layout.size())
{
}

TArchivio::~TArchivio()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

void TArchivio::OpenOrCreate()
{
    if (m_fd >= 0)
        Close();
    m_fd = openOrCreate(m_path);
    m_position = 0;
}

void TArchivio::requireOpen() const
{
    if (m_fd < 0)
        throw ArchiveError(QStringLiteral("archive not open"));
}

qint64 TArchivio::RecordCount() const
{
    requireOpen();
    return fileSize(m_fd) / m_recordSize;
}

void TArchivio::Seek(qint64 record)
{
    requireOpen();
    if (record < 0 || record > RecordCount())
        throw ArchiveError(QStringLiteral("seek beyond the end"));
    m_position = record;
}

void TArchivio::ReadRecord(Record& record)
{
    Q_ASSERT(record.layout().size() == m_recordSize);
    ReadRecord(record.data());
}

void TArchivio::ReadRecord(char* buffer)
{
    requireOpen();
    if (m_position >= RecordCount())
        throw ArchiveError(QStringLiteral("read beyond the end"));
    if (!fullPread(m_fd, buffer, m_recordSize, m_position * m_recordSize))
        throw ArchiveError(systemError());
    ++m_position;
}

void TArchivio::WriteRecord(const Record& record)
{
    Q_ASSERT(record.layout().size() == m_recordSize);
    WriteRecord(record.data());
}

void TArchivio::WriteRecord(const char* buffer)
{
    requireOpen();
    if (!fullPwrite(m_fd, buffer, m_recordSize, m_position * m_recordSize))
        throw ArchiveError(systemError());
    ++m_position;
}

qint64 TArchivio::Append(const Record& record)
{
    requireOpen();
    AppendLock lock(m_fd);
    Seek(RecordCount());
    WriteRecord(record);
    return m_position;
}

void TArchivio::Close()
{
    if (m_fd < 0)
        return;
    const int rc = ::close(m_fd);
    m_fd = -1;
    if (rc != 0 && errno != EINTR)
        throw ArchiveError(systemError());
}

RecordScanner::RecordScanner(QString path, int recordSize, Missing missing)
    : m_recordSize(recordSize)
{
    if (missing == Missing::Empty) {
        m_fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
        if (m_fd < 0) {
            if (errno != ENOENT)
                throw ArchiveError(path + QStringLiteral(": ") + systemError());
            return;
        }
    } else {
        m_fd = openOrCreate(path);
    }
    m_fileSize = ::fileSize(m_fd);
    m_count = m_fileSize / m_recordSize;
    ::posix_fadvise(m_fd, 0, 0, POSIX_FADV_SEQUENTIAL);
    // About 1 MiB a read, always whole records.
    m_block.resize(qsizetype(std::max(1, (1 << 20) / m_recordSize)) * m_recordSize);
}

RecordScanner::RecordScanner(const RecordLayout& layout, Missing missing)
    : RecordScanner(ProgramFolder::file(layout.fileName()), layout.size(), missing)
{
}

RecordScanner::~RecordScanner()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

void RecordScanner::refill()
{
    const qint64 remaining = m_count - m_position;
    const qint64 wanted = std::min<qint64>(remaining, m_block.size() / m_recordSize);
    if (!fullPread(m_fd, m_block.data(), wanted * m_recordSize, m_position * m_recordSize))
        throw ArchiveError(systemError());
    m_blockRecords = wanted;
    m_blockIndex = 0;
}

const char* RecordScanner::next()
{
    if (m_position >= m_count)
        return nullptr;
    if (m_blockIndex >= m_blockRecords)
        refill();
    const char* record = m_block.constData() + m_blockIndex * m_recordSize;
    ++m_blockIndex;
    ++m_position;
    return record;
}
