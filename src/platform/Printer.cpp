/*
 * Holds the process-wide choice of printer and turns a print range into page indexes to draw;
 * instance() prefers a test's replacement, then the registered system printer, then a local
 * printer that throws on every job.
 */
#include "platform/Printer.h"

#include <QList>

namespace {
Printer* replacement = nullptr;
Printer* systemPrinter = nullptr;

class NoPrinter final : public Printer {
public:
    bool print(QWidget*, const Job&, const DrawPages&) override
    {
        throw PrinterError(QString::fromUtf8("Nessuna stampante disponibile."));
    }
};
} // namespace

Printer& Printer::instance()
{
    static NoPrinter none;
    if (replacement)
        return *replacement;
    return systemPrinter ? *systemPrinter : none;
}

void Printer::setSystem(Printer* printer)
{
    systemPrinter = printer;
}

void Printer::install(Printer* printer)
{
    replacement = printer;
}

Printer* Printer::installed()
{
    return replacement;
}

QList<int> pagesToPrint(int pageCount, int fromPage, int toPage, int copies, bool collate)
{
    QList<int> chosen;
    if (pageCount <= 0)
        return chosen;
    // Example: 5 pages, from 0 to 9, gives first 1 and last 5; from 4 to 2 is swapped to 2..4.
    int first = fromPage <= 0 ? 1 : std::min(fromPage, pageCount);
    int last = toPage <= 0 ? pageCount : std::min(toPage, pageCount);
    if (last < first)
        std::swap(first, last);
    copies = std::max(1, copies);
    // With 2 copies of pages 1..2, collated gives 0,1,0,1 and uncollated 0,0,1,1.
    if (collate) {
        for (int c = 0; c < copies; ++c)
            for (int p = first; p <= last; ++p)
                chosen.append(p - 1);
    } else {
        for (int p = first; p <= last; ++p)
            for (int c = 0; c < copies; ++c)
                chosen.append(p - 1);
    }
    return chosen;
}
