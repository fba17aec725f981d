/*
 * Prints list lines on the list template. The QStringList overload wraps its list in a line reader
 * for the general overload. That overload sizes the text box and the band to the line count,
 * paginates, prints, and turns a ReportError into an error box and false.
 */
#include "printouts/ui/ListPrint.h"

#include "printouts/CardPrintouts.h"
#include "printouts/ReportTemplates.h"
#include "printouts/ui/PrintFailure.h"
#include "report/ui/ReportOutput.h"

bool printList(QWidget* owner, const QString& title, const QStringList& lines)
{
    return printList(owner, title, lines.size(), [&lines](qsizetype i) { return lines.at(i); });
}

bool printList(QWidget* owner, const QString& title, qsizetype count, const std::function<QString(qsizetype)>& line)
{
    try {
        // The window's own copy of the template, filled afresh for each print.
        std::unique_ptr<TReport> repRiepilogo = ReportTemplates::list();
        CardPrintouts::fillList(*repRiepilogo, title, {});
        TReportText& box = repRiepilogo->text(QStringLiteral("txtRiepilogo"));
        box.setLineSource(count, line);
        // For example, 40 lines make the box 40 line heights tall, and the MasterData band is 10
        // units taller still.
        const double height = count * CardPrintouts::listLineHeight;
        box.setHeight(height);
        repRiepilogo->band(QStringLiteral("MasterData")).setHeight(height + 10);
        repRiepilogo->PaginateReport();
        return ReportOutput::Print(*repRiepilogo, owner);
    } catch (const ReportError& error) {
        PrintFailure::show(owner, PrintFailure::Action::Print, error);
        return false;
    }
}
