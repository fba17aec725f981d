/*
 * Builds the three-output printing dialog on top of PrintDialogFrame. The constructor adds
 * "Anteprima" and "PDF" beside the frame's "Annulla" and "Stampa". Each output button calls
 * prepared, which runs the Build function and prepares a new report, then hands it to the
 * previewer, the printer or the PDF export. A failure shows an error box and stops that action.
 * The dialog closes only after a print that was sent or after a PDF export.
 */
#include "printouts/ui/PrintChoiceWindow.h"

#include "archive/OutputGuard.h"
#include "archive/TArchivio.h"
#include "platform/ProgramFolder.h"
#include "platform/Shell.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/Messages.h"
#include "printouts/ui/PrintFailure.h"
#include "report/ReportPdf.h"
#include "report/ui/ReportOutput.h"

#include <QGuiApplication>
#include <QPushButton>

namespace PrintChoice {
PrintDialogFrame::Look look(const QString& title, const QString& explanation)
{
    PrintDialogFrame::Look look;
    look.caption = QLatin1Char(' ') + title;
    look.heading = title;
    look.explanation = explanation;
    look.instruction = QStringLiteral(
        "Premere Anteprima per vedere le pagine, Stampa per stamparle, PDF per salvarle in un file, "
        "oppure Annulla.");
    look.figure = QStringLiteral(":/printouts/figura.svg");
    look.actionPicture = QStringLiteral(":/printouts/stampante.svg");
    look.actionCaption = QStringLiteral("Stampa");
    // Four buttons of width 76 with 8 px gaps: Annulla spans x 18 to 94, Anteprima 102 to 178,
    // Stampa 186 to 262 and PDF 270 to 346, all at y 243.
    look.buttonWidth = 76;
    look.actionLeft = 186;
    return look;
}
} // namespace PrintChoice

PrintChoiceWindow::PrintChoiceWindow(QWidget* owner, const Look& look, Build build, QString pdfName)
    : PrintDialogFrame(owner, look)
    , m_build(std::move(build))
    , m_pdfName(std::move(pdfName))
{
    setObjectName(QStringLiteral("PrintChoiceWindow"));
    btnAnteprima = new QPushButton(QStringLiteral("Anteprima"), this);
    btnAnteprima->setObjectName(QStringLiteral("btnAnteprima"));
    btnAnteprima->setGeometry(102, 243, 76, 28);
    btnPDF = new QPushButton(QStringLiteral("PDF"), this);
    btnPDF->setObjectName(QStringLiteral("btnPDF"));
    btnPDF->setGeometry(270, 243, 76, 28);
    for (QPushButton* button : {btnAnteprima, btnPDF}) {
        button->setCursor(Qt::PointingHandCursor);
        // The two new buttons copy the frame's button style so all four look alike. Turning
        // autoDefault off keeps Enter on the frame's default button, Stampa.
        button->setStyleSheet(btnStampa->styleSheet());
        button->setAutoDefault(false);
    }
    connect(btnAnnulla, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnAnteprima, &QPushButton::clicked, this, &PrintChoiceWindow::btnAnteprimaClick);
    connect(btnStampa, &QPushButton::clicked, this, &PrintChoiceWindow::btnStampaClick);
    connect(btnPDF, &QPushButton::clicked, this, &PrintChoiceWindow::btnPDFClick);
}

// action carries a PrintFailure::Action as an int and is cast back for the message. The wait
// cursor is restored on success and on both caught errors, each time before any message box. A
// nullptr tells the caller that the failure was already reported.
std::unique_ptr<TReport> PrintChoiceWindow::prepared(int action)
{
    try {
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        std::unique_ptr<TReport> report = m_build();
        report->PrepareReport();
        QGuiApplication::restoreOverrideCursor();
        return report;
    } catch (const ReportError& error) {
        QGuiApplication::restoreOverrideCursor();
        PrintFailure::show(this, PrintFailure::Action(action), error);
    } catch (const ArchiveError&) {
        QGuiApplication::restoreOverrideCursor();
        Messages::error(this, ArchiveError::message());
    }
    return nullptr;
}

void PrintChoiceWindow::btnAnteprimaClick()
{
    std::unique_ptr<TReport> report = prepared(int(PrintFailure::Action::Preview));
    if (!report)
        return;
    try {
        // The dialog stays open after the preview, so the user may still print or export.
        ReportOutput::ShowReport(*report, this);
    } catch (const ReportError& error) {
        PrintFailure::show(this, PrintFailure::Action::Preview, error);
    }
}

void PrintChoiceWindow::btnStampaClick()
{
    std::unique_ptr<TReport> report = prepared(int(PrintFailure::Action::Print));
    if (!report)
        return;
    try {
        // If Print returns false, for example from a cancelled printer dialog, the dialog stays
        // open.
        if (ReportOutput::Print(*report, this))
            accept();
    } catch (const ReportError& error) {
        PrintFailure::show(this, PrintFailure::Action::Print, error);
    }
}

void PrintChoiceWindow::btnPDFClick()
{
    const QString target = FileDialogs::instance().save(
        this, {.title = QStringLiteral(" Salva in PDF"),
               .filter = QStringLiteral("Documenti PDF (*.pdf)"),
               .folder = ProgramFolder::path(),
               .proposedName = m_pdfName});
    // An empty path means the save dialog was cancelled.
    if (target.isEmpty())
        return;
    if (const OutputGuard::Verdict verdict = OutputGuard::check(target); verdict.refused) {
        Messages::error(this, verdict.windowMessage());
        return;
    }
    // The report is built only after a path is chosen and accepted by the guard, so the archive is
    // read at that moment.
    std::unique_ptr<TReport> report = prepared(int(PrintFailure::Action::Pdf));
    if (!report)
        return;
    try {
        PdfExportOptions options;
        options.fileName = target;
        options.title = report->name();
        options.subject = report->name();
        options.creator = QStringLiteral("Velorama");
        ReportPdf::Export(*report, options);
    } catch (const ReportError& error) {
        PrintFailure::show(this, PrintFailure::Action::Pdf, error);
        return;
    }
    if (Messages::question(this, QString::fromUtf8("L'esportazione in PDF è terminata con successo.\r\n\r\n"
                                                   "Si vuole aprire il file?")))
        TMisc::Open(QLatin1Char('"') + target + QLatin1Char('"'));
    // The dialog closes whether or not the user chose to open the file.
    accept();
}
