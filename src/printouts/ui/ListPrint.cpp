#include "printouts/ui/ListPrint.h"

#include "printouts/CardPrintouts.h"
#include "printouts/ReportTemplates.h"
#include "printouts/ui/PrintFailure.h"
#include "report/ui/ReportOutput.h"

bool printList(QWidget* owner, const QString& title, const QStringList& lines)
{
    try {
        // The window's own copy of the template, filled afresh for each print.
        std::unique_ptr<TReport> repRiepilogo = ReportTemplates::list();
        CardPrintouts::fillList(*repRiepilogo, title, lines);
        repRiepilogo->PrepareReport();
        return ReportOutput::Print(*repRiepilogo, owner);
    } catch (const ReportError& error) {
        PrintFailure::show(owner, PrintFailure::Action::Print, error);
        return false;
    }
}
