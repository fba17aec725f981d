/*
 * Writes the export table as an .xlsx workbook through libxlsxwriter, one row at a time.
 * WorkbookWriter::write reserves a temporary name beside the target and sets up the sheet, the
 * header row and the formats. It then calls the caller's row writer once per row, in ascending
 * order. The row writer pushes cells through a WorkbookRow, which turns each into UTF-8 and hands
 * it to the shared Sink that holds the current row, the column and the first error. The temporary
 * file gets its permissions and replaces the target only if the workbook closed without error and
 * progress did not cancel; each failure or cancel path removes the file.
 */
#include "search/ExportWorkbook.h"

#include "archive/TArchivio.h"
#include "archive/Windows1252.h"
#include "platform/ProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <xlsxwriter.h>

#include <array>
#include <cstdio>

namespace Export {

namespace {

// The UTF-8 bytes of each Windows-1252 byte.
const std::array<std::string, 256>& utf8Table()
{
    // Built once, on first use, as a function-local static, so each byte value is decoded a single
    // time. After that, cell() converts a byte with one lookup.
    static const std::array<std::string, 256> table = [] {
        std::array<std::string, 256> t;
        for (int b = 0; b < 256; ++b) {
            const char c = char(b);
            t[size_t(b)] = Windows1252::decode(&c, 1).toStdString();
        }
        return t;
    }();
    return table;
}

// Column widths in characters: the header and room for the filter button.
double columnWidth(const QString& header)
{
    // At least 10 characters: a 3-character header gives 10, and a 12-character header gives 16.
    return std::max<double>(10, header.size() + 4);
}

} // namespace

// State shared by every cell of one export: the worksheet and its text format, the position
// write() fills next, a UTF-8 buffer reused for each cell, and the first library error, which
// stops every later write.
struct WorkbookRow::Sink {
    lxw_worksheet* sheet = nullptr;
    lxw_format* text = nullptr;
    lxw_row_t row = 0;
    lxw_col_t column = 0;
    std::string utf8;
    lxw_error error = LXW_NO_ERROR;

    void write()
    {
        // An empty cell is not written, but the column still advances so the cells after it keep
        // their places. Once an error is recorded, no further cell is written.
        if (!utf8.empty() && error == LXW_NO_ERROR)
            error = worksheet_write_string(sheet, row, column, utf8.c_str(), text);
        ++column;
    }
};

// Bytes below 0x80 are the same in Windows-1252 and UTF-8 and are copied as they are. Every other
// byte is replaced by its UTF-8 sequence from the table.
void WorkbookRow::cell(QByteArrayView windows1252)
{
    const QByteArrayView bytes = trimmedBytes(windows1252);
    const auto& table = utf8Table();
    std::string& out = m_sink.utf8;
    // Clearing keeps the buffer's capacity, so it is reused from cell to cell.
    out.clear();
    for (char c : bytes) {
        if (uchar(c) < 0x80)
            out.push_back(c);
        else
            out.append(table[uchar(c)]);
    }
    m_sink.write();
}

void WorkbookRow::cell(const QString& text)
{
    m_sink.utf8 = text.trimmed().toStdString();
    m_sink.write();
}

// Friend of WorkbookRow and the only code here that builds a Sink and a WorkbookRow around it.
class WorkbookWriter {
public:
    static Result write(const QString& path, const Sheet& sheet, qint64 rows, const WorkbookRowWriter& writeRow,
                        const Progress& progress)
    {
        // Data rows take indices 1 to rows, after the header at 0, so rows must stay below
        // LXW_ROW_MAX for the last one to fit. A negative count is refused too.
        if (rows < 0 || rows >= LXW_ROW_MAX)
            return Result::Failed;
        // Written beside the target under a temporary name, then put in its place.
        const QFileInfo target(path);
        // QTemporaryFile fills in the XXXXXX to make a unique name, for example .Contatti.xlsx
        // followed by a dot and six characters. Auto-removal is off and the file is closed, so the
        // library can write the workbook under that name.
        QTemporaryFile reserve(target.absoluteDir().filePath(QStringLiteral(".%1.XXXXXX").arg(target.fileName())));
        reserve.setAutoRemove(false);
        if (!reserve.open())
            return Result::Failed;
        const QString partial = reserve.fileName();
        reserve.close();
        const QByteArray partialName = QFile::encodeName(partial);

        lxw_workbook_options options = {};
        options.constant_memory = LXW_TRUE; // each row goes to disk once the next begins
        options.use_zip64 = LXW_TRUE;       // a million rows may pass the plain zip limits
        lxw_workbook* book = workbook_new_opt(partialName.constData(), &options);
        if (!book) {
            QFile::remove(partial);
            return Result::Failed;
        }
        const QByteArray tabName = sheet.worksheetName.left(31).toUtf8();
        WorkbookRow::Sink sink;
        sink.sheet = workbook_add_worksheet(book, tabName.constData());
        lxw_format* header = workbook_add_format(book);
        format_set_bold(header);
        format_set_num_format(header, "@");
        sink.text = workbook_add_format(book);
        format_set_num_format(sink.text, "@"); // text, so that what is typed later stays text too
        // Checked only after the formats are made; if the worksheet could not be added, the book
        // is freed and the reserved file removed.
        if (!sink.sheet) {
            lxw_workbook_free(book);
            QFile::remove(partial);
            return Result::Failed;
        }
        const lxw_col_t columns = lxw_col_t(sheet.columns.size());
        for (lxw_col_t c = 0; c < columns; ++c)
            worksheet_set_column(sink.sheet, c, c, columnWidth(sheet.columns[c].fileHeader), nullptr);
        // Row 0 stays in view while scrolling. The filter spans the header and every data row,
        // from column 0 to the last column.
        worksheet_freeze_panes(sink.sheet, 1, 0);
        worksheet_autofilter(sink.sheet, 0, 0, lxw_row_t(rows), lxw_col_t(columns - 1));
        // The header fills row 0 before any data row. In constant_memory mode the library keeps
        // only the current row, so rows must be written in ascending order.
        for (lxw_col_t c = 0; c < columns; ++c) {
            const QByteArray text = sheet.columns[c].fileHeader.toUtf8();
            worksheet_write_string(sink.sheet, 0, c, text.constData(), header);
        }

        WorkbookRow cells(sink);
        for (qint64 row = 0; row < rows && sink.error == LXW_NO_ERROR; ++row) {
            // Progress is asked before rows 0, 1024, 2048 and so on. A false answer frees the book
            // without closing it.
            if (progress && (row & 1023) == 0 && !progress(row, rows)) {
                lxw_workbook_free(book); // never closed: no workbook is written
                QFile::remove(partial);
                return Result::Cancelled;
            }
            // One more than the row index, because row 0 holds the header; the column starts again
            // at 0 for each row.
            sink.row = lxw_row_t(row + 1);
            sink.column = 0;
            writeRow(row, cells);
        }
        if (sink.error != LXW_NO_ERROR) {
            lxw_workbook_free(book);
            QFile::remove(partial);
            return Result::Failed;
        }
        // Closing is what writes the workbook into the temporary file; before this point nothing
        // usable is on disk.
        if (workbook_close(book) != LXW_NO_ERROR) {
            QFile::remove(partial);
            return Result::Failed;
        }
        // One last call with done equal to total. Cancelling here still discards the finished
        // workbook and leaves the target as it was.
        if (progress && !progress(rows, rows)) {
            QFile::remove(partial);
            return Result::Cancelled;
        }
        // Readable as any file the program writes (the temporary name is private),
        // or as the workbook it replaces.
        QFile::setPermissions(partial, target.exists() ? QFile::permissions(target.absoluteFilePath())
                                                       : QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                             | QFileDevice::ReadUser | QFileDevice::WriteUser
                                                             | QFileDevice::ReadGroup | QFileDevice::ReadOther);
        // rename(2) replaces the old workbook in one step.
        if (std::rename(partialName.constData(), QFile::encodeName(target.absoluteFilePath()).constData()) != 0) {
            // When the rename fails, the target keeps its previous content and only the temporary
            // file is removed.
            QFile::remove(partial);
            return Result::Failed;
        }
        return Result::Written;
    }
};

QString workbookFileName(const Sheet& sheet)
{
    QString name = sheet.fileName;
    // Contatti.xls and CONTATTI.XLS become Contatti.xlsx and CONTATTI.xlsx; a name without .xls
    // simply gets .xlsx added.
    if (name.endsWith(QLatin1String(".xls"), Qt::CaseInsensitive))
        name.chop(4);
    return name + QStringLiteral(".xlsx");
}

QString workbookPath(const Sheet& sheet)
{
    return ProgramFolder::file(workbookFileName(sheet));
}

Result writeWorkbook(const QString& path, const Sheet& sheet, qint64 rows, const WorkbookRowWriter& writeRow,
                     const Progress& progress)
{
    return WorkbookWriter::write(path, sheet, rows, writeRow, progress);
}

Result writeWorkbookArchive(const QString& path, const Sheet& sheet, const Progress& progress)
{
    // The row count comes from the scanner up front. The lambda ignores the row index and takes
    // the next record in archive order, relying on writeWorkbook calling it once per row in
    // ascending order.
    RecordScanner scanner(ProgramFolder::file(sheet.layout->fileName()), sheet.layout->size());
    char scratch[512];
    return writeWorkbook(
        path, sheet, scanner.recordCount(),
        [&](qint64, WorkbookRow& cells) {
            const char* record = scanner.next();
            // With no record left, the row stays empty.
            if (!record)
                return;
            for (const Column& c : sheet.columns)
                cells.cell(cellBytes(record, *sheet.layout, c, scratch));
        },
        progress);
}

} // namespace Export
