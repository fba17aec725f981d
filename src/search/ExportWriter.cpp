/*
 * Writes the export as an HTML table in Windows-1252, which spreadsheet programs open as a
 * worksheet. Writer collects every piece in a 1 MiB buffer and hands it to the device only when
 * the next piece would not fit, and at writeTail. After the first failed device write it stops
 * writing, and ok() reports false. writeFile calls writeHead first, then beginRow, the caller's
 * cells and endRow for each row, and finally writeTail. All of it goes into a QSaveFile that is
 * committed only when everything succeeded and progress did not cancel.
 */
#include "search/ExportWriter.h"

#include "archive/TArchivio.h"
#include "archive/Windows1252.h"
#include "platform/ProgramFolder.h"

#include <QSaveFile>

#include <cstring>

namespace Export {
namespace {

constexpr qsizetype kBufferSize = 1 << 20;

// The document up to the point where the worksheet's name goes; writeHead puts the name element
// between kHead and kOptions.
const char kHead[] =
    "<html xmlns:o=\"urn:schemas-microsoft-com:office:office\" "
    "xmlns:x=\"urn:schemas-microsoft-com:office:excel\" "
    "xmlns=\"http://www.w3.org/TR/REC-html40\">"
    "<head>"
    "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\">"
    "<!--[if gte mso 9]><xml>"
    "<x:ExcelWorkbook>"
    "<x:ExcelWorksheets>"
    "<x:ExcelWorksheet>";

// Closes the workbook settings and the head, then opens the table and its first row, which
// writeHead fills with header cells and closes.
const char kOptions[] =
    "<x:WorksheetOptions>"
    "<x:Selected/>"
    "<x:Panes>"
    "<x:Pane>"
    "<x:Number>1</x:Number>"
    "<x:ActiveRow>3</x:ActiveRow>"
    "</x:Pane>"
    "</x:Panes>"
    "<x:ProtectContents>False</x:ProtectContents>"
    "<x:ProtectObjects>False</x:ProtectObjects>"
    "<x:ProtectScenarios>False</x:ProtectScenarios>"
    "</x:WorksheetOptions>"
    "</x:ExcelWorksheet>"
    "</x:ExcelWorksheets>"
    "</x:ExcelWorkbook>"
    "</xml><![endif]-->"
    "</head>"
    "<body>"
    "<table x:str>"
    "<tr>";

// Left open after width=, so that writeHead can append each column's width and the closing >.
const char kHeaderCellOpen[] = "<td style=\"text-align: left; font-weight: bold;\" width=";
// Data cells carry the text-format markers both spreadsheet programs honour,
// so that a mobile number or a partita IVA keeps its leading zeros.
const char kDataCellOpen[] = "<td style=\"text-align: left; mso-number-format:'\\@';\" sdnum=\"1040;0;@\">";
const char kCellClose[] = "</td>";
const char kRowOpen[] = "<tr>";
const char kRowClose[] = "</tr>";
const char kTail[] = "</table></body></html>";

template <size_t N>
constexpr QByteArrayView literal(const char (&text)[N])
{
    // N - 1 leaves out the literal's terminating NUL.
    return QByteArrayView(text, qsizetype(N - 1));
}

} // namespace

Writer::Writer(const Sheet& sheet, QIODevice* device)
    : m_sheet(sheet)
    , m_device(device)
{
    m_buffer.resize(kBufferSize);
}

void Writer::append(const char* bytes, qsizetype size)
{
    // A piece that does not fit first empties the buffer, and a piece larger than the whole buffer
    // then grows it. Example: with 1 MiB minus 10 bytes used, a 20-byte piece flushes the buffer
    // and then lands at offset 0.
    if (m_used + size > m_buffer.size()) {
        flush();
        if (size > m_buffer.size())
            m_buffer.resize(size);
    }
    std::memcpy(m_buffer.data() + m_used, bytes, size_t(size));
    m_used += size;
}

void Writer::flush()
{
    if (m_used == 0)
        return;
    // After the first failure nothing more reaches the device. m_used still resets, so later
    // appends keep cycling through the buffer while ok() stays false.
    if (m_ok && m_device->write(m_buffer.constData(), m_used) != m_used)
        m_ok = false;
    m_used = 0;
}

void Writer::writeHead()
{
    append(literal(kHead));
    append(QByteArrayView("<x:Name>"));
    // The name and the headers are encoded to Windows-1252, matching the charset the head
    // declares.
    append(Windows1252::encode(m_sheet.worksheetName));
    append(QByteArrayView("</x:Name>"));
    append(literal(kOptions));
    for (const Column& c : m_sheet.columns) {
        append(literal(kHeaderCellOpen));
        append(QByteArray::number(c.fileWidth));
        append(">", 1);
        append(Windows1252::encode(c.fileHeader));
        append(literal(kCellClose));
    }
    append(literal(kRowClose));
}

void Writer::beginRow()
{
    append(literal(kRowOpen));
}

void Writer::writeCell(QByteArrayView bytes)
{
    // Trimmed first, so the escaping and copying below see only the significant bytes.
    bytes = trimmedBytes(bytes);
    append(literal(kDataCellOpen));
    // Copy the runs between the three characters HTML gives a meaning to.
    qsizetype runStart = 0;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c != '&' && c != '<' && c != '>')
            continue;
        // Example: A&B<C goes out as A, &amp;, B, &lt;, C, with runStart moving past each escaped
        // byte.
        append(bytes.data() + runStart, i - runStart);
        if (c == '&')
            append(QByteArrayView("&amp;"));
        else if (c == '<')
            append(QByteArrayView("&lt;"));
        else
            append(QByteArrayView("&gt;"));
        runStart = i + 1;
    }
    // This is the run after the last special byte, or the whole cell when there is none. An empty
    // cell still gets its opening and closing tags.
    append(bytes.data() + runStart, bytes.size() - runStart);
    append(literal(kCellClose));
}

void Writer::writeCell(const QString& text)
{
    // Encoded to the file's charset, then trimmed and escaped like any stored cell.
    writeCell(QByteArrayView(Windows1252::encode(text)));
}

void Writer::endRow()
{
    append(literal(kRowClose));
}

void Writer::writeTail()
{
    append(literal(kTail));
    // The final flush sends the last buffered bytes, so ok() tells the whole story only after
    // writeTail.
    flush();
}

QString defaultPath(const Sheet& sheet)
{
    return ProgramFolder::file(sheet.fileName);
}

Result writeFile(const QString& path, const Sheet& sheet, qint64 rows, const RowWriter& writeRow,
                 const Progress& progress)
{
    // QSaveFile writes to a temporary file and puts it in place only on commit(); cancelWriting()
    // drops it, so the previous file stays.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return Result::Failed;
    Writer writer(sheet, &file);
    writer.writeHead();
    // The loop stops at the first failed device write. writeTail and the ok() check below then
    // turn that into Failed.
    for (qint64 row = 0; row < rows && writer.ok(); ++row) {
        if (progress && (row & 1023) == 0 && !progress(row, rows)) {
            file.cancelWriting();
            return Result::Cancelled;
        }
        writer.beginRow();
        writeRow(row, writer);
        writer.endRow();
    }
    writer.writeTail();
    if (!writer.ok()) {
        file.cancelWriting();
        return Result::Failed;
    }
    // A last call with done equal to total comes before commit, so cancelling here still leaves
    // the previous file.
    if (progress && !progress(rows, rows)) {
        file.cancelWriting();
        return Result::Cancelled;
    }
    return file.commit() ? Result::Written : Result::Failed;
}

Result writeArchive(const QString& path, const Sheet& sheet, const Progress& progress)
{
    RecordScanner scanner(ProgramFolder::file(sheet.layout->fileName()), sheet.layout->size());
    char scratch[512];
    return writeFile(
        path, sheet, scanner.recordCount(),
        [&](qint64, Writer& writer) {
            // The row index is ignored; records come in archive order, one per call, and a missing
            // record leaves the row empty.
            const char* record = scanner.next();
            if (!record)
                return;
            for (const Column& c : sheet.columns)
                writer.writeCell(cellBytes(record, *sheet.layout, c, scratch));
        },
        progress);
}

} // namespace Export
