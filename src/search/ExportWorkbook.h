#pragma once
// "Esporta anche in .xlsx": the export table written as a real workbook beside
// the spreadsheet file (Riepilogo_Vadodivo.xlsx, Contatti.xlsx). The same
// headers as the spreadsheet file, every cell text (leading zeros, runs of
// blanks and accents as they are), the header row bold and frozen, columns as
// wide as their headers and a filter on every column. Rows are streamed into
// the workbook and compressed as they come, so the memory does not grow with
// the archive.
#include "search/ExportWriter.h"

#include <QByteArrayView>
#include <QString>
#include <functional>
#include <string>

namespace Export {

// The cells of one workbook row, in column order.
class WorkbookRow {
public:
    // A cell from Windows-1252 bytes (trimmed, as the spreadsheet file trims).
    void cell(QByteArrayView windows1252);
    // A cell from text (an edited grid cell).
    void cell(const QString& text);

private:
    friend class WorkbookWriter;
    struct Sink;
    explicit WorkbookRow(Sink& sink) : m_sink(sink) {}
    Sink& m_sink;
};

using WorkbookRowWriter = std::function<void(qint64 row, WorkbookRow& cells)>;

// The workbook's name beside the sheet's spreadsheet file, and its program-folder path.
QString workbookFileName(const Sheet& sheet);
QString workbookPath(const Sheet& sheet);

// Writes the workbook at path: into a temporary file beside it, which replaces
// path only once the workbook is complete, so a failed or cancelled export
// leaves the previous file as it was.
Result writeWorkbook(const QString& path, const Sheet& sheet, qint64 rows, const WorkbookRowWriter& writeRow,
                     const Progress& progress = {});

// The workbook of the whole archive, streamed from it in one pass (the
// command-line export). Throws ArchiveError when the archive cannot be read.
Result writeWorkbookArchive(const QString& path, const Sheet& sheet, const Progress& progress = {});

} // namespace Export
