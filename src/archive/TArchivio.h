#pragma once
#include "archive/RecordLayout.h"

#include <QByteArray>
#include <QString>
#include <exception>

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
    // An existing file is never truncated.
    void OpenOrCreate();
    qint64 RecordCount() const;
    void Seek(qint64 record);          // 0..RecordCount()
    qint64 Position() const { return m_position; }
    bool AtEnd() const { return m_position >= RecordCount(); }
    void ReadRecord(Record& record);
    void ReadRecord(char* buffer);
    void WriteRecord(const Record& record);
    void WriteRecord(const char* buffer);
    void Close();

    // Adds a record at the end and returns its 1-based position. The file is
    // locked from counting to writing, so copies of the program sharing the
    // folder never write two new records into one slot.
    qint64 Append(const Record& record);

    const QString& path() const { return m_path; }
    int recordSize() const { return m_recordSize; }
    bool isOpen() const { return m_fd >= 0; }
    int handle() const { return m_fd; }

private:
    void requireOpen() const;

    QString m_path;
    int m_recordSize;
    int m_fd = -1;
    qint64 m_position = 0;
};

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
