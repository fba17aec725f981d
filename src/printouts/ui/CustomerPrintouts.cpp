/*
 * Runs the customer card's three printouts straight from its buttons, with no dialog of their own.
 * Each one builds a fresh template through prepared, filled with the card's texts and the current
 * time. Paper and preview use the Paper fill, and the PDF uses the Pdf fill. A ReportError from
 * building or from output becomes an error box through PrintFailure.
 */
#include "printouts/ui/CustomerPrintouts.h"

#include "archive/OutputGuard.h"
#include "platform/Clock.h"
#include "platform/ProgramFolder.h"
#include "platform/Shell.h"
#include "platform/ui/Messages.h"
#include "printouts/CardPrintouts.h"
#include "printouts/ReportTemplates.h"
#include "printouts/ui/PrintFailure.h"
#include "report/ReportPdf.h"
#include "report/ui/ReportOutput.h"

namespace CustomerPrintouts {

namespace {
// The card's template, filled and prepared for one output.
std::unique_ptr<TReport> prepared(const RecordTexts& customer, CardPrintouts::CustomerOutput output)
{
    std::unique_ptr<TReport> repScheda = ReportTemplates::customer();
    CardPrintouts::fillCustomer(*repScheda, customer, output, Clock::now());
    repScheda->PrepareReport();
    return repScheda;
}
} // namespace

void cmdAnteprimaClick(QWidget* card, const RecordTexts& customer)
{
    try {
        // The report is a temporary that lives until the end of this statement, so it outlasts
        // ShowReport.
        ReportOutput::ShowReport(*prepared(customer, CardPrintouts::CustomerOutput::Paper), card);
    } catch (const ReportError& error) {
        PrintFailure::show(card, PrintFailure::Action::Preview, error);
    }
}

void cmdStampaClick(QWidget* card, const RecordTexts& customer)
{
    try {
        ReportOutput::Print(*prepared(customer, CardPrintouts::CustomerOutput::Paper), card);
    } catch (const ReportError& error) {
        PrintFailure::show(card, PrintFailure::Action::Print, error);
    }
}

void cmdPDFClick(QWidget* card, const RecordTexts& customer)
{
    const QString target = ProgramFolder::path() + QStringLiteral("Contatto.pdf");
    // The guard is consulted before any report is built, so a refused target returns before any
    // engine work.
    if (const OutputGuard::Verdict verdict = OutputGuard::check(target); verdict.refused) {
        Messages::error(card, verdict.windowMessage());
        return;
    }
    try {
        std::unique_ptr<TReport> repScheda = prepared(customer, CardPrintouts::CustomerOutput::Pdf);
        ReportPdf::Export(*repScheda, CardPrintouts::customerPdfOptions(target));
    } catch (const ReportError& error) {
        PrintFailure::show(card, PrintFailure::Action::Pdf, error);
        // Returning here skips the success question, so the user is asked to open the file only
        // after Export returned normally.
        return;
    }
    if (Messages::question(card, QStringLiteral("L'esportazione della scheda in PDF è terminata con successo.\r\n\r\n"
                                                "Si vuole aprire il file?")))
        TMisc::Open(QLatin1Char('"') + target + QLatin1Char('"'));
}

} // namespace CustomerPrintouts
