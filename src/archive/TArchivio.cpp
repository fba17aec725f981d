/*
 * Gives positioned, lock-guarded access to files of fixed-size records. TArchivio opens one file
 * and reads or overwrites records at a 0-based position. AppendBatch adds records at the end under
 * an exclusive whole-file lock and cuts the file back if anything fails. RecordScanner reads a
 * whole file in blocks of about 1 MiB. Overwrites read the old record under the same exclusive
 * lock, so a failed write can put it back; single reads take a shared lock. A TArchivio must be
 * opened with OpenOrCreate or OpenReadOnly before any record call, and a read-only open of a
 * missing file behaves as an empty archive.
 */
#include "archive/TArchivio.h"

#include "platform/ProgramFolder.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// Process-wide write hook set through ArchiveIo::setPwrite. Null means every write goes straight
// to ::pwrite.
ArchiveIo::Pwrite g_pwrite = nullptr;
// Read by every RecordScanner constructor. When true, no scan creates a missing file.
bool g_readOnlyScans = false;

QString systemError(int error = errno)
{
    // The default argument reads errno at the call. Callers that make other system calls first
    // must save errno and pass it in.
    return QString::fromLocal8Bit(std::strerror(error));
}

ssize_t doPwrite(int fd, const void* buffer, size_t size, off_t offset)
{
    ssize_t n;
    do {
        // Only EINTR is retried. Errors and short counts go back to the caller.
        n = g_pwrite ? g_pwrite(fd, buffer, size, offset) : ::pwrite(fd, buffer, size, offset);
    } while (n < 0 && errno == EINTR);
    return n;
}

// Opens without blocking (a named pipe would wait for a writer forever), then
// refuses anything that is not a regular file. Returns -1 with errno ENOENT
// for a missing file when flags lack O_CREAT.
int openRegular(const QString& path, int flags)
{
    const QByteArray name = QFile::encodeName(path);
    int fd;
    do {
        // O_CLOEXEC keeps the descriptor out of child processes. The 0666 mode only matters when
        // the file is created, and the umask still applies to it.
        fd = ::open(name.constData(), flags | O_CLOEXEC | O_NONBLOCK, 0666);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        // A missing file opened without O_CREAT is not an error here: OpenReadOnly and read-only
        // scans turn the -1 into an empty archive.
        if (errno == ENOENT && !(flags & O_CREAT))
            return -1;
        throw ArchiveError(path + QStringLiteral(": ") + systemError());
    }
    struct stat st;
    if (::fstat(fd, &st) != 0) {
        const int error = errno;
        ::close(fd);
        throw ArchiveError(path + QStringLiteral(": ") + systemError(error));
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        throw ArchiveError(path + QStringLiteral(": not a regular file"));
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

int openOrCreate(const QString& path)
{
    return openRegular(path, O_RDWR | O_CREAT);
}

// The error carries no path, only the system text.
qint64 fileSize(int fd)
{
    struct stat st;
    if (::fstat(fd, &st) != 0)
        throw ArchiveError(systemError());
    return st.st_size;
}

ssize_t doPread(int fd, void* buffer, size_t size, off_t offset)
{
    ssize_t n;
    do {
        n = ::pread(fd, buffer, size, offset);
    } while (n < 0 && errno == EINTR);
    return n;
}

// Moves a whole piece with positioned calls, going on over short counts; an
// end of file or an error stops it.
template <class Byte, class Transfer>
bool whole(Transfer transfer, int fd, Byte* buffer, qint64 size, qint64 offset)
{
    while (size > 0) {
        // `transfer` is doPread or doPwrite. For example, 300 bytes asked and 200 moved leaves 100
        // to move at offset + 200 on the next pass. A return of 0 (end of file) ends the loop with
        // false.
        const ssize_t n = transfer(fd, buffer, size_t(size), off_t(offset));
        if (n <= 0)
            return false;
        buffer += n;
        size -= n;
        offset += n;
    }
    return true;
}

bool fullPread(int fd, char* buffer, qint64 size, qint64 offset)
{
    return whole(doPread, fd, buffer, size, offset);
}

// Used only to put bytes back after a failure: keeps going over short writes.
bool fullPwrite(int fd, const char* buffer, qint64 size, qint64 offset)
{
    return whole(doPwrite, fd, buffer, size, offset);
}

// One write call for a whole piece; a short count is a failure (errno set).
bool writeWhole(int fd, const char* buffer, qint64 size, qint64 offset)
{
    // If 1000 bytes are asked and 600 written, the result is false with errno ENOSPC. The 600
    // bytes stay in the file for the caller to undo.
    const ssize_t n = doPwrite(fd, buffer, size_t(size), off_t(offset));
    if (n == size)
        return true;
    if (n >= 0)
        errno = ENOSPC;
    return false;
}

bool syncData(int fd)
{
    int rc;
    do {
        rc = ::fdatasync(fd);
    } while (rc != 0 && errno == EINTR);
    // File systems that cannot sync (some pipes to devices) report EINVAL: nothing to flush.
    return rc == 0 || errno == EINVAL;
}

bool lockWhole(int fd, short type = F_WRLCK)
{
    // Zero l_start and l_len lock the whole file, including bytes past its current end.
    // Open-file-description locks also exclude two descriptors of the same process, and
    // F_OFD_SETLKW waits until the lock is free.
    struct flock lock {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    int rc;
    do {
        rc = ::fcntl(fd, F_OFD_SETLKW, &lock);
    } while (rc != 0 && errno == EINTR);
    // File systems without lock support: carry on unlocked rather than refuse the order.
    return rc == 0;
}

// Puts an archive back as it was before an append: cut to its whole records,
// then the partial last record it had, if any, written back.
void restoreLength(int fd, qint64 wholeLength, const QByteArray& oldTail)
{
    int rc;
    do {
        // With 100-byte records and an old length of 250, the file is cut to 200, and the 50 tail
        // bytes are written back at 200, giving 250 again.
        rc = ::ftruncate(fd, off_t(wholeLength));
    } while (rc != 0 && errno == EINTR);
    if (!oldTail.isEmpty())
        fullPwrite(fd, oldTail.constData(), oldTail.size(), wholeLength);
    // Failures while restoring are ignored: the caller throws the error that caused the restore.
    syncData(fd);
}

void unlockWhole(int fd)
{
    struct flock lock {};
    lock.l_type = F_UNLCK;
    lock.l_whence = SEEK_SET;
    ::fcntl(fd, F_OFD_SETLK, &lock);
}

// The whole-file lock for the span of one overwrite, or shared for one read.
class WholeFileLock {
public:
    // m_locked is false when locking failed, so the destructor only unlocks a lock it really
    // holds.
    explicit WholeFileLock(int fd, short type = F_WRLCK)
        : m_fd(fd)
        , m_locked(lockWhole(fd, type))
    {
    }
    ~WholeFileLock()
    {
        if (m_locked)
            unlockWhole(m_fd);
    }
    WholeFileLock(const WholeFileLock&) = delete;
    WholeFileLock& operator=(const WholeFileLock&) = delete;

private:
    int m_fd;
    bool m_locked;
};
} // namespace

namespace ArchiveIo {
Pwrite setPwrite(Pwrite function)
{
    // Returning the previous hook lets a test put it back afterwards.
    const Pwrite previous = g_pwrite;
    g_pwrite = function;
    return previous;
}
} // namespace ArchiveIo

namespace ArchiveOpening {
void setReadOnlyScans(bool readOnly)
{
    g_readOnlyScans = readOnly;
}
bool readOnlyScans()
{
    return g_readOnlyScans;
}
} // namespace ArchiveOpening

QString ArchiveError::message()
{
    // The same text is shown for every failure; detail() is not part of it.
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
    // Reopening closes the current descriptor first, and Close can throw.
    if (m_fd >= 0)
        Close();
    m_missing = false;
    m_fd = openOrCreate(m_path);
    m_position = 0;
}

void TArchivio::OpenReadOnly()
{
    if (m_fd >= 0)
        Close();
    m_fd = openRegular(m_path, O_RDONLY);
    // A missing file leaves m_fd at -1 with m_missing set. requireOpen then passes and RecordCount
    // gives 0, but reads and writes throw.
    m_missing = m_fd < 0;
    m_position = 0;
}

void TArchivio::requireOpen() const
{
    // Not open means no descriptor and not a missing read-only file.
    if (m_fd < 0 && !m_missing)
        throw ArchiveError(QStringLiteral("archive not open"));
}

qint64 TArchivio::RecordCount() const
{
    requireOpen();
    if (m_missing)
        return 0;
    // A trailing partial record is not counted: a 250-byte file of 100-byte records holds 2.
    return fileSize(m_fd) / m_recordSize;
}

void TArchivio::Seek(qint64 record)
{
    requireOpen();
    // A position equal to the count is allowed. It is the end, where WriteRecord appends.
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
    if (m_missing)
        throw ArchiveError(QStringLiteral("read beyond the end"));
    // Shared with other readers, never met half-way through another copy's
    // write: a card compares its next Save with exactly these bytes.
    WholeFileLock lock(m_fd, F_RDLCK);
    // The count is taken under the lock, so an append or truncation by another writer has already
    // finished.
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

void TArchivio::requireWritable() const
{
    requireOpen();
    if (m_fd < 0)
        throw ArchiveError(QStringLiteral("archive opened for reading"));
}

void TArchivio::WriteRecord(const char* buffer)
{
    requireWritable();
    // At or past the end the record goes to the file's current end, whatever the position. With 5
    // records the batch's first record is 0-based 5, firstPosition() is 6, and the position ends
    // just after the new record.
    if (m_position >= RecordCount()) {
        AppendBatch batch(*this);
        batch.add(buffer);
        batch.commit();
        m_position = batch.firstPosition();
        return;
    }
    const qint64 offset = m_position * m_recordSize;
    // The exclusive lock covers both reading the old bytes and writing the new ones, so the saved
    // copy is exactly what the write replaces.
    WholeFileLock lock(m_fd);
    QByteArray old(m_recordSize, Qt::Uninitialized);
    if (!fullPread(m_fd, old.data(), m_recordSize, offset))
        throw ArchiveError(systemError());
    overwriteLocked(offset, buffer, old);
    ++m_position;
}

OverwriteOutcome TArchivio::WriteRecordIfUnchanged(qint64 record, QByteArrayView expected, const char* buffer,
                                                   QByteArray* onDisk)
{
    requireWritable();
    if (record < 0)
        throw ArchiveError(QStringLiteral("no record before the first"));
    const qint64 offset = record * m_recordSize;
    WholeFileLock lock(m_fd);
    // The record is checked against the length only after the lock is taken, because another
    // writer may have shortened the file.
    if (record >= RecordCount()) {
        if (onDisk)
            onDisk->clear();
        return OverwriteOutcome::Gone;
    }
    QByteArray current(m_recordSize, Qt::Uninitialized);
    if (!fullPread(m_fd, current.data(), m_recordSize, offset))
        throw ArchiveError(systemError());
    if (QByteArrayView(current) != expected) {
        if (onDisk)
            *onDisk = current;
        return OverwriteOutcome::ChangedMeanwhile;
    }
    overwriteLocked(offset, buffer, current);
    m_position = record + 1;
    if (onDisk)
        *onDisk = QByteArray(buffer, m_recordSize);
    return OverwriteOutcome::Written;
}

// Writes one whole record over `old`, which the caller read under the same lock.
void TArchivio::overwriteLocked(qint64 offset, const char* buffer, const QByteArray& old)
{
    // Both a short or failed write and a failed flush undo the overwrite. errno is saved first,
    // because the repair calls overwrite it.
    if (!writeWhole(m_fd, buffer, m_recordSize, offset) || !syncData(m_fd)) {
        const int error = errno;
        // Put the old record back whole, so that a failed Save changes nothing.
        fullPwrite(m_fd, old.constData(), m_recordSize, offset);
        syncData(m_fd);
        throw ArchiveError(systemError(error));
    }
}

qint64 TArchivio::Append(const Record& record)
{
    // Only openness is checked here; the AppendBatch constructor refuses a read-only archive.
    requireOpen();
    AppendBatch batch(*this);
    batch.add(record);
    batch.commit();
    m_position = batch.firstPosition();
    // The return value is the new record's 1-based number. As a 0-based position, the same value
    // points just after that record.
    return m_position;
}

AppendBatch::AppendBatch(TArchivio& archive)
    : m_archive(archive)
    , m_fd(archive.m_fd)
{
    archive.requireOpen();
    if (m_fd < 0)
        throw ArchiveError(QStringLiteral("archive opened for reading"));
    // The lock is taken before the length is measured, so another copy cannot append between
    // counting and writing. If locking fails, the batch carries on unlocked.
    m_locked = lockWhole(m_fd);
    try {
        m_oldSize = fileSize(m_fd);
    } catch (...) {
        unlock();
        throw;
    }
    const int size = archive.m_recordSize;
    // With 100-byte records and a length of 250, m_first is 2. The 50 tail bytes at offset 200 are
    // saved, because the batch writes over them.
    m_first = m_oldSize / size;
    const qint64 tail = m_oldSize % size;
    if (tail > 0) {
        m_oldTail.resize(tail);
        if (!fullPread(m_fd, m_oldTail.data(), tail, m_first * size)) {
            const int error = errno;
            unlock();
            throw ArchiveError(systemError(error));
        }
    }
    // Written in blocks of about 1 MiB: a batch of any length holds no more.
    m_bufferLimit = qsizetype(std::max(1, (1 << 20) / size)) * size;
    m_buffer.reserve(m_bufferLimit);
}

AppendBatch::~AppendBatch()
{
    // An uncommitted batch is undone on destruction, and rollback does not throw.
    if (m_open)
        rollback();
}

void AppendBatch::add(const Record& record)
{
    Q_ASSERT(record.layout().size() == m_archive.m_recordSize);
    add(record.data());
}

void AppendBatch::add(const char* bytes)
{
    if (!m_open)
        throw ArchiveError(QStringLiteral("append batch closed"));
    // The caller must supply exactly one record's worth of bytes.
    m_buffer.append(bytes, m_archive.m_recordSize);
    ++m_count;
    if (m_buffer.size() >= m_bufferLimit)
        flushBuffer();
}

void AppendBatch::flushBuffer()
{
    if (m_buffer.isEmpty())
        return;
    const int size = m_archive.m_recordSize;
    // Each block goes to the slot after the records already written, that is (m_first + m_written)
    // * size.
    if (!writeWhole(m_fd, m_buffer.constData(), m_buffer.size(), (m_first + m_written) * size))
        failed(errno);
    m_written += m_buffer.size() / size;
    m_buffer.clear();
}

void AppendBatch::commit()
{
    if (!m_open)
        throw ArchiveError(QStringLiteral("append batch closed"));
    flushBuffer();
    // A failed flush undoes the whole batch, even though every block was written.
    if (!syncData(m_fd))
        failed(errno);
    // The batch is marked closed before unlocking, so the destructor does nothing more.
    m_open = false;
    unlock();
}

void AppendBatch::failed(int error)
{
    m_open = false;
    m_buffer.clear();
    // The cut happens even when m_written is 0, because the failing write itself may have left a
    // partial block.
    restoreLength(m_fd, m_first * m_archive.m_recordSize, m_oldTail);
    unlock();
    throw ArchiveError(systemError(error));
}

void AppendBatch::rollback()
{
    if (!m_open)
        return;
    m_open = false;
    m_buffer.clear();
    // Records still in the buffer never reached the file.
    if (m_written > 0)
        restoreLength(m_fd, m_first * m_archive.m_recordSize, m_oldTail);
    unlock();
}

void AppendBatch::unlock()
{
    if (m_locked)
        unlockWhole(m_fd);
    m_locked = false;
}

void TArchivio::Close()
{
    // After Close, a missing read-only archive counts as not open again.
    m_missing = false;
    if (m_fd < 0)
        return;
    const int rc = ::close(m_fd);
    // The descriptor is dropped even when close fails, and EINTR is not reported as an error.
    m_fd = -1;
    if (rc != 0 && errno != EINTR)
        throw ArchiveError(systemError());
}

RecordScanner::RecordScanner(QString path, int recordSize, Missing missing)
    : m_recordSize(recordSize)
{
    // With Missing::Empty or read-only scans in force, a missing file leaves m_fd at -1 and the
    // count at 0, so next() returns nullptr straight away.
    if (missing == Missing::Empty || ArchiveOpening::readOnlyScans()) {
        m_fd = openRegular(path, O_RDONLY);
        if (m_fd < 0)
            return;
    } else {
        m_fd = openOrCreate(path);
    }
    // The scope qualifier calls the file-level helper, not the member fileSize().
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
    // Reads the smaller of what is left and one block. For example, 5000 left with 3495 per block
    // reads 3495, then 1505.
    const qint64 wanted = std::min<qint64>(remaining, m_block.size() / m_recordSize);
    if (!fullPread(m_fd, m_block.data(), wanted * m_recordSize, m_position * m_recordSize))
        throw ArchiveError(systemError());
    m_blockRecords = wanted;
    m_blockIndex = 0;
}

const char* RecordScanner::next()
{
    // The end check comes before any refill, so an empty file is never read.
    if (m_position >= m_count)
        return nullptr;
    if (m_blockIndex >= m_blockRecords)
        refill();
    // Points into m_block, which the next refill overwrites.
    const char* record = m_block.constData() + m_blockIndex * m_recordSize;
    ++m_blockIndex;
    ++m_position;
    return record;
}
