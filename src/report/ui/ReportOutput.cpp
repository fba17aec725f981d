#include "report/ui/ReportOutput.h"

#include "platform/Printer.h"
#include "report/ReportRenderer.h"
#include "report/ui/ReportPreview.h"

namespace ReportOutput {

bool Print(const TReport& report, QWidget* parent)
{
    if (!report.isPrepared() || report.preparedPages().isEmpty())
        throw ReportError(QString::fromUtf8("Il documento \"%1\" non è stato preparato.").arg(report.name()));
    Printer::Job job;
    job.documentName = report.name();
    job.layout = report.preparedPages().first().layout;
    job.pageCount = int(report.preparedPages().size());
    try {
        return Printer::instance().print(parent, job, [&report](QPagedPaintDevice& device, const QList<int>& pages) {
            ReportRenderer::renderPages(device, report.preparedPages(), pages);
        });
    } catch (const PrinterError& e) {
        throw ReportError(e.message());
    }
}

void ShowReport(const TReport& report, QWidget* parent)
{
    if (!report.isPrepared() || report.preparedPages().isEmpty())
        throw ReportError(QString::fromUtf8("Il documento \"%1\" non è stato preparato.").arg(report.name()));
    ReportPreview preview(report, parent);
    preview.exec();
}

} // namespace ReportOutput
