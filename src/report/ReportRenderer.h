#pragma once
// The one drawing of prepared pages, used by the preview, the printer and the
// PDF file alike.
#include "report/ReportModel.h"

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
} // namespace ReportRenderer
