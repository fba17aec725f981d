#include "report/ui/ReportOutput.h"

#include "platform/Printer.h"
#include "report/ReportRenderer.h"
#include "report/ui/ReportPreview.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPrinter>
#include <QProgressDialog>

namespace ReportOutput {

namespace {
constexpr qint64 quietMs = 500; // a print quicker than this shows no progress

// The progress of a print that takes long: shown once the pages have taken
// half a second, kept up to date, with "Annulla" to stop; the program's
// windows repaint meanwhile.
class PrintProgress {
public:
    PrintProgress(QWidget* parent, const QString& documentName)
        : m_parent(parent), m_documentName(documentName)
    {
        m_clock.start();
    }

    bool step(int done, int total)
    {
        if (!m_dialog && m_clock.elapsed() >= quietMs) {
            m_dialog = std::make_unique<QProgressDialog>(
                QString::fromUtf8("Stampa di \"%1\" in corso...").arg(m_documentName), QStringLiteral("Annulla"), 0,
                total, m_parent);
            m_dialog->setWindowTitle(QStringLiteral(" Stampa"));
            m_dialog->setWindowModality(Qt::ApplicationModal);
            m_dialog->setMinimumDuration(0);
            m_dialog->setAutoClose(false);
            m_dialog->setAutoReset(false);
            m_dialog->show();
        }
        if (!m_dialog)
            return true;
        // Redrawn now and then, not after every page: each redraw costs a page's time.
        if (m_lastUpdate.isValid() && m_lastUpdate.elapsed() < 50 && done < total)
            return !m_dialog->wasCanceled();
        m_lastUpdate.start();
        m_dialog->setLabelText(QString::fromUtf8("Stampa di \"%1\" in corso: pagina %2 di %3.")
                                   .arg(m_documentName)
                                   .arg(done)
                                   .arg(total));
        m_dialog->setValue(done);
        QApplication::processEvents();
        return !m_dialog->wasCanceled();
    }

    bool shown() const { return m_dialog != nullptr; }
    QProgressDialog* dialog() const { return m_dialog.get(); }

private:
    QWidget* m_parent;
    QString m_documentName;
    QElapsedTimer m_clock;
    QElapsedTimer m_lastUpdate;
    std::unique_ptr<QProgressDialog> m_dialog;
};
} // namespace

bool Print(const TReport& report, QWidget* parent)
{
    if (!report.isPrepared() || report.pageCount() == 0)
        throw ReportError(QString::fromUtf8("Il documento \"%1\" non è stato preparato.").arg(report.name()));
    Printer::Job job;
    job.documentName = report.name();
    job.layout = report.firstPageLayout();
    job.pageCount = report.pageCount();
    bool cancelled = false;
    try {
        const bool sent = Printer::instance().print(parent, job, [&](QPagedPaintDevice& device, const QList<int>& pages) {
            PrintProgress progress(parent, report.name());
            ReportRenderer::renderPages(device, report, pages, [&](int done, int total) {
                if (progress.step(done, total))
                    return true;
                cancelled = true;
                // Asked before the pages are closed, so that a print system that
                // can drop a job does not send the pages drawn so far.
                if (auto* printer = dynamic_cast<QPrinter*>(&device))
                    printer->abort();
                return false;
            });
        });
        return sent && !cancelled;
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
