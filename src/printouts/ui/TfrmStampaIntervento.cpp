/*
 * Runs the delivery card's print dialog. The constructor keeps the card's texts and its own
 * delivery template. Each press of Stampa fills that template with the texts and the current time,
 * prepares it and prints it.
 */
#include "printouts/ui/TfrmStampaIntervento.h"

#include "platform/Clock.h"
#include "printouts/CardPrintouts.h"
#include "printouts/ReportTemplates.h"
#include "printouts/ui/PrintFailure.h"
#include "report/ui/ReportOutput.h"

#include <QPushButton>

namespace {
PrintDialogFrame::Look look()
{
    PrintDialogFrame::Look look;
    look.caption = QStringLiteral(" Stampa scheda");
    look.heading = QStringLiteral("Stampa scheda");
    look.explanation = QStringLiteral(
        "Questa operazione provvederà a stampare la scheda corrente su carta con i dati immessi dall'utente.");
    look.instruction = QStringLiteral(
        "Premere il pulsante Stampa per dare avvio alla stampa oppure premere Annulla per annullare l'operazione.");
    look.figure = QStringLiteral(":/printouts/figura.svg");
    look.actionPicture = QStringLiteral(":/printouts/stampante.svg");
    look.actionCaption = QStringLiteral("Stampa");
    // These are the Look's default geometry: Annulla spans x 18 to 155 and Stampa x 208 to 345.
    look.buttonWidth = 137;
    look.actionLeft = 208;
    return look;
}
} // namespace

TfrmStampaIntervento::TfrmStampaIntervento(QWidget* deliveryCard, const RecordTexts& delivery)
    : PrintDialogFrame(deliveryCard, look())
    , m_delivery(delivery)
    , m_report(ReportTemplates::delivery())
{
    setObjectName(QStringLiteral("TfrmStampaIntervento"));
    connect(btnAnnulla, &QPushButton::clicked, this, &TfrmStampaIntervento::btnAnnullaClick);
    connect(btnStampa, &QPushButton::clicked, this, &TfrmStampaIntervento::btnStampaClick);
}

TfrmStampaIntervento::~TfrmStampaIntervento() = default;

void TfrmStampaIntervento::btnAnnullaClick()
{
    reject();
}

void TfrmStampaIntervento::btnStampaClick()
{
    try {
        // The same template is refilled on every press, so a second press after a failure fills it
        // again with a fresh time.
        CardPrintouts::fillDelivery(*m_report, m_delivery, Clock::now());
        m_report->PrepareReport();
        ReportOutput::Print(*m_report, this);
    } catch (const ReportError& error) {
        PrintFailure::show(this, PrintFailure::Action::Print, error);
        // After a failure the dialog stays open so Stampa can be pressed again. Once Print
        // returns, whatever it returns, the dialog closes.
        return;
    }
    accept();
}
