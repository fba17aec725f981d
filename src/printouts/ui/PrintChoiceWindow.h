#pragma once
// The small printing dialog of the printouts that offer all three outputs
// (the courier's slip, the courier's day): "Anteprima", "Stampa" and "PDF"
// beside "Annulla". The report is built afresh for each output, from the
// archive as it is at that moment.
#include "printouts/ui/PrintDialogFrame.h"
#include "report/ReportModel.h"

#include <functional>
#include <memory>

class PrintChoiceWindow : public PrintDialogFrame {
    Q_OBJECT
public:
    // Builds the filled template; may throw ReportError or ArchiveError.
    using Build = std::function<std::unique_ptr<TReport>()>;

    PrintChoiceWindow(QWidget* owner, const Look& look, Build build, QString pdfName);

    QPushButton* btnAnteprima = nullptr;
    QPushButton* btnPDF = nullptr;

public slots:
    void btnAnteprimaClick();
    void btnStampaClick();
    // Asks where to write the PDF (the program folder and pdfName offered).
    void btnPDFClick();

private:
    std::unique_ptr<TReport> prepared(int action);

    Build m_build;
    QString m_pdfName;
};

namespace PrintChoice {
// The look of the dialog for a printout named `title` ("Foglio del corriere").
PrintDialogFrame::Look look(const QString& title, const QString& explanation);
} // namespace PrintChoice
