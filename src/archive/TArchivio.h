#pragma once
#include "archive/RecordLayout.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <exception>
#include <sys/types.h>

// The one failure of archive access. Windows catch it at the end of a user
// action and show message() in an error box; the card stays as it was.
class ArchiveError : public std::exception {
public:
    explicit ArchiveError(QString detail = QString()) : m_detail(std::move(detail)) {}
    const char* what() const noexcept override { return "archive error"; }
    // What went wrong underneath, for the command-line tool; never shown in windows.
    const QString& detail() const { return m_detail; }
    // The text every window shows.
    static QString message();

private:
    QString m_detail;
};

// What a guarded overwrite found at the record it was asked to replace.
enum class OverwriteOutcome {
    Written,          // the record still held the bytes the caller had read: now it holds the new ones
    ChangedMeanwhile, // another writer changed it since it was read: nothing written
    Gone,             // the file no longer reaches that record (it was shortened): nothing written
};

// One archive file of fixed-size records, opened for one user action and closed
// again. Records are addressed by 0-based number here; the user sees number + 1.
class TArchivio {
public:
    TArchivio(QString path, int recordSize);
    // The archive of that layout in the program folder.
    explicit TArchivio(const RecordLayout& layout);
    ~TArchivio();
    TArchivio(const TArchivio&) = delete;
    TArchivio& operator=(const TArchivio&) = delete;

    // Opens the file for reading and writing, creating it empty when missing.
    // An existing file is never truncated. Anything but a regular file (a
    // named pipe, a folder, a device) is refused at once.
    void OpenOrCreate();
    // Opens the file for reading only; a missing file reads as an empty
    // archive and is not created.
    void OpenReadOnly();
    qint64 RecordCount() const;
    void Seek(qint64 record);          // 0..RecordCount()
    qint64 Position() const { return m_position; }
    bool AtEnd() const { return m_position >= RecordCount(); }
    // Reads the record at the position, whole: writers lock the file while
    // writing and this waits for them.
    void ReadRecord(Record& record);
    void ReadRecord(char* buffer);
    // Writes the record at the current position. Over an existing record the
    // file ends up holding either the whole old record or the whole new one:
    // on a failed write the old bytes are put back before the error is thrown.
    // At the end it is an append (see Append). Either way the file is locked
    // while writing, so the write never lands inside another copy's guarded
    // overwrite (see WriteRecordIfUnchanged). The record is flushed to disk
    // before this returns.
    void WriteRecord(const Record& record);
    void WriteRecord(const char* buffer);
    // Overwrites 0-based `record` only if it still holds `expected`, the bytes
    // the caller read there before the user changed them: copies of the program
    // sharing the folder never overwrite each other's changes unknowingly.
    // Comparing and writing happen under the lock appends take. `onDisk`, when
    // given, receives the record as it stands afterwards: the new bytes when
    // Written, the other writer's version when ChangedMeanwhile, nothing when
    // Gone. The position ends after the record when Written and stays put
    // otherwise. A file that cannot be read or written throws ArchiveError, and
    // an overwrite leaves the whole old record or the whole new one.
    OverwriteOutcome WriteRecordIfUnchanged(qint64 record, QByteArrayView expected, const char* buffer,
                                            QByteArray* onDisk = nullptr);
    void Close();

    // Adds a record at the end and returns its 1-based position. The file is
    // locked from counting to writing, so copies of the program sharing the
    // folder never write two new records into one slot. A failed append leaves
    // the file as it was.
    qint64 Append(const Record& record);

    const QString& path() const { return m_path; }
    int recordSize() const { return m_recordSize; }
    bool isOpen() const { return m_fd >= 0; }
    int handle() const { return m_fd; }

private:
    friend class AppendBatch;
    void requireOpen() const;
    void requireWritable() const;
    void overwriteLocked(qint64 offset, const char* buffer, const QByteArray& old);

    QString m_path;
    int m_recordSize;
    int m_fd = -1;
    bool m_missing = false; // opened read-only and absent: an empty archive
    qint64 m_position = 0;
};

// Records added at the end of an open archive as one batch: the file is locked
// from the first record to commit(), and the batch lands whole or not at all.
// Until commit() nothing counts as written; a failed write, a throw or the
// destructor without commit() truncate the file back to where it was.
class AppendBatch {
public:
    explicit AppendBatch(TArchivio& archive);
    ~AppendBatch();
    AppendBatch(const AppendBatch&) = delete;
    AppendBatch& operator=(const AppendBatch&) = delete;

    void add(const Record& record);
    void add(const char* bytes);
    // Writes what is still buffered and flushes the file to disk.
    void commit();
    void rollback();

    qint64 firstPosition() const { return m_first + 1; } // 1-based
    qint64 count() const { return m_count; }

private:
    void flushBuffer();
    void failed(int error);
    void unlock();

    TArchivio& m_archive;
    int m_fd;
    bool m_locked = false;
    bool m_open = true;
    qint64 m_first = 0;      // 0-based record number of the batch's first record
    qint64 m_oldSize = 0;    // file length before the batch
    QByteArray m_oldTail;    // a partial last record the batch writes over
    QByteArray m_buffer;
    qsizetype m_bufferLimit = 0;
    qint64 m_count = 0;
    qint64 m_written = 0;    // records already on the file
};

// The low-level write every archive write goes through; tests swap it for a
// device that fails half-way.
namespace ArchiveIo {
using Pwrite = ssize_t (*)(int fd, const void* buffer, size_t size, off_t offset);
Pwrite setPwrite(Pwrite function); // returns the previous one; nullptr restores ::pwrite
} // namespace ArchiveIo

// Whether scans that would create a missing archive read it as empty instead.
// The command-line tool's read commands switch it on so that they never write;
// the windows keep creating the archive on their first scan.
namespace ArchiveOpening {
void setReadOnlyScans(bool readOnly);
bool readOnlyScans();
} // namespace ArchiveOpening

// Whole-archive reading in large blocks: one sequential pass that never holds
// more than one block of the file in memory.
class RecordScanner {
public:
    enum class Missing { Create, Empty };
    // Opens the archive; a missing file is created (as every scan of the
    // windows does) or, with Missing::Empty, read as an empty archive.
    RecordScanner(QString path, int recordSize, Missing missing = Missing::Create);
    explicit RecordScanner(const RecordLayout& layout, Missing missing = Missing::Create);
    ~RecordScanner();
    RecordScanner(const RecordScanner&) = delete;
    RecordScanner& operator=(const RecordScanner&) = delete;

    qint64 recordCount() const { return m_count; }
    qint64 fileSize() const { return m_fileSize; }
    // The next whole record, or nullptr at the end. Valid until the next call.
    const char* next();
    // 1-based position of the record next() returned last.
    qint64 position() const { return m_position; }

private:
    void refill();

    int m_fd = -1;
    int m_recordSize;
    qint64 m_count = 0;
    qint64 m_fileSize = 0;
    qint64 m_position = 0;
    QByteArray m_block;
    qsizetype m_blockRecords = 0;
    qsizetype m_blockIndex = 0;
};
