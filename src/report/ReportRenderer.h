#pragma once
// The one drawing of prepared pages, used by the preview, the printer and the
// PDF file alike.
#include "report/ReportModel.h"

#include <functional>

class QPainter;
class QPagedPaintDevice;

namespace ReportRenderer {
// Draws one page. The painter's origin must be the top-left corner of the
// printable area; `deviceDpi` is the resolution of the device it paints on.
void renderPage(QPainter& painter, const PreparedPage& page, double deviceDpi);

// Draws the pages chosen (0-based indexes) onto a device whose page layout is
// set by the caller; starts a new device page between them. Throws ReportError
// when the device cannot be painted on.
void renderPages(QPagedPaintDevice& device, const QList<PreparedPage>& pages, const QList<int>& which);

// Told after each page drawn how many of how many are done; returns false to
// stop drawing.
using Progress = std::function<bool(int done, int total)>;

// The same, laying each page out only when it is drawn and dropping it after,
// so that the memory is that of one page whatever the length of the report.
// Returns false when `progress` stopped it; the painter is ended then too.
bool renderPages(QPagedPaintDevice& device, const TReport& report, const QList<int>& which,
                 const Progress& progress = {});

// Writes every page of a paginated report to a PDF file as the printer would
// receive it (1200 dpi), one page at a time. The file appears only once it is
// whole: when `progress` stops the writing, or the file cannot be written (a
// ReportError), no file is left and an existing one is kept. Returns false
// when stopped.
bool writePdf(const TReport& report, const QString& fileName, const Progress& progress = {});
} // namespace ReportRenderer
