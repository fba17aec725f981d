#include "platform/Printer.h"

#include <QList>

namespace {
Printer* replacement = nullptr;
} // namespace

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
    int first = fromPage <= 0 ? 1 : std::min(fromPage, pageCount);
    int last = toPage <= 0 ? pageCount : std::min(toPage, pageCount);
    if (last < first)
        std::swap(first, last);
    copies = std::max(1, copies);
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
