#pragma once
// The two outputs of a prepared report that need the windowing system: the
// print dialog with the printer, and the preview window. Export to PDF is in
// report/ReportPdf.h.
#include "report/ReportModel.h"

class QWidget;

namespace ReportOutput {
// Shows the print dialog (default printer preselected; printer, copies and
// pages to choose) and prints the prepared pages. Returns false when the user
// cancelled: nothing is printed. Throws ReportError when the report is not
// prepared or the printer refuses the pages.
// The report may be only paginated: the pages are then laid out one at a time
// as they go to the printer. A print that takes over half a second shows its
// progress with "Annulla"; stopping it there drops the job and returns false.
bool Print(const TReport& report, QWidget* parent);

// Shows the prepared report in the preview window, modally, with the buttons
// of the report's preview options; returns when the window is closed.
void ShowReport(const TReport& report, QWidget* parent);
} // namespace ReportOutput
