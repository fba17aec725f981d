#include "search/ui/SearchPrint.h"

namespace SearchUi {
void printResultList(QWidget*, const QString&, const QStringList&)
{
    // The list printout is reached here once the report templates are in.
}
} // namespace SearchUi
