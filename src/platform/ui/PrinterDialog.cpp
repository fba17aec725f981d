// The system printer behind the Printer seam: the print dialog and QPrinter
// need the print-support module, which only the windows library links.
#include "platform/ui/PrinterDialog.h"

#include "platform/Printer.h"

#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

namespace {
class SystemPrinter final : public Printer {
public:
    bool print(QWidget* parent, const Job& job, const DrawPages& draw) override
    {
        QPrinter printer(QPrinter::HighResolution); // the default printer
        printer.setDocName(job.documentName);
        printer.setPageLayout(job.layout);
        printer.setFromTo(0, 0);

        QPrintDialog dialog(&printer, parent);
        dialog.setWindowTitle(QStringLiteral(" Stampa"));
        dialog.setMinMax(1, std::max(1, job.pageCount));
        dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
        dialog.setOption(QAbstractPrintDialog::PrintCollateCopies, true);
        dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
        dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
        if (dialog.exec() != QDialog::Accepted)
            return false;
        if (!printer.isValid())
            throw PrinterError(QString::fromUtf8("La stampante %1 non è disponibile.").arg(printer.printerName()));

        const bool range = printer.printRange() == QPrinter::PageRange;
        // Where the print system makes the copies itself, each page is sent once.
        const int copies = printer.supportsMultipleCopies() ? 1 : printer.copyCount();
        draw(printer, pagesToPrint(job.pageCount, range ? printer.fromPage() : 0, range ? printer.toPage() : 0,
                                   copies, printer.collateCopies()));
        if (printer.printerState() == QPrinter::Error)
            throw PrinterError(QString::fromUtf8("La stampante %1 ha segnalato un errore.").arg(printer.printerName()));
        return true;
    }
};
} // namespace

void PrinterDialog::registerSystemPrinter()
{
    static SystemPrinter system;
    Printer::setSystem(&system);
}
