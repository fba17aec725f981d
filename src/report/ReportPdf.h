#pragma once
// Export of prepared pages to a PDF file: the pages are drawn by the report
// renderer onto a PDF writer, then the document properties the writer cannot
// set (subject, author, viewer preferences, page content left uncompressed)
// are applied before the file is written in one piece.
#include "report/ReportModel.h"

#include <QString>

struct PdfExportOptions {
    QString fileName;            // replaced without a question when it exists
    QString title;
    QString subject;
    QString author;
    QString creator;
    bool compressPageContent = false;
    // Viewer preferences
    bool hideToolbar = false;
    bool hideMenubar = false;
    bool hideWindowControls = false;
    bool fitWindow = false;
    bool centreWindow = false;
    bool noPrintScaling = true;
};

namespace ReportPdf {
// The prepared pages of `report` as PDF bytes.
QByteArray render(const TReport& report, const PdfExportOptions& options);
// Writes the prepared pages of `report` to options.fileName. Throws ReportError
// when the report is not prepared or the file cannot be written; an existing
// file is then left as it was.
void Export(const TReport& report, const PdfExportOptions& options);
} // namespace ReportPdf
