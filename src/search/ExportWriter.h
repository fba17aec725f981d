#pragma once
#include "search/ExportSheet.h"

#include <QByteArray>
#include <QString>
#include <functional>

class QIODevice;

namespace Export {

// Writes the spreadsheet file piece by piece into a device: one line of
// Windows-1252 text with no byte-order mark, an HTML table that spreadsheet
// programs open as a worksheet. Output is gathered in a large buffer and
// handed to the device in big writes.
class Writer {
public:
    Writer(const Sheet& sheet, QIODevice* device);

    // Everything up to and including the header row.
    void writeHead();
    void beginRow();
    // One data cell from Windows-1252 bytes; trimmed, "&", "<" and ">" escaped.
    void writeCell(QByteArrayView bytes);
    // One data cell from text (an edited grid cell).
    void writeCell(const QString& text);
    void endRow();
    // Closes the table and the document and flushes the buffer.
    void writeTail();

    // False once a write to the device has failed; later calls do nothing.
    bool ok() const { return m_ok; }

private:
    void append(const char* bytes, qsizetype size);
    void append(QByteArrayView bytes) { append(bytes.data(), bytes.size()); }
    void flush();

    const Sheet& m_sheet;
    QIODevice* m_device;
    QByteArray m_buffer;
    qsizetype m_used = 0;
    bool m_ok = true;
};

enum class Result { Written, Failed, Cancelled };

// Called now and then with the rows done so far; returning false cancels.
using Progress = std::function<bool(qint64 done, qint64 total)>;
// Writes the data cells of one row (beginRow/endRow are done by the caller).
using RowWriter = std::function<void(qint64 row, Writer& writer)>;

// Writes a complete file at path: into a temporary file beside it, which
// replaces path only once everything is written, so a failed or cancelled
// export leaves the previous file as it was.
Result writeFile(const QString& path, const Sheet& sheet, qint64 rows, const RowWriter& writeRow,
                 const Progress& progress = {});

// The file as an unedited grid of the whole archive gives it, streamed from
// the archive in one pass without holding the records (the command-line
// export). Throws ArchiveError when the archive cannot be read; the target is
// then left as it was.
Result writeArchive(const QString& path, const Sheet& sheet, const Progress& progress = {});

// The program-folder path of the sheet's export file.
QString defaultPath(const Sheet& sheet);

} // namespace Export
