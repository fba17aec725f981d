/*
 * Runs the courier card's preview and print dialogs. CourierPrintWindow does the shared work: its
 * constructor keeps the card's texts, its photo and its own copy of the courier template.
 * showEvent settles which picture goes on the printout. The action button then fills the template,
 * prepares it and hands it to output, which each subclass sends to the previewer or to the
 * printer. The window closes after the action whether or not the engine failed.
 */
#include "printouts/ui/CourierPrintWindows.h"

#include "platform/ui/Messages.h"
#include "printouts/CardPrintouts.h"
#include "report/ui/ReportOutput.h"

#include <QLabel>
#include <QPushButton>

namespace {
// This is added to the subclass's failure message in the warning box, after two line breaks.
const QString adviceAfterFailure = QStringLiteral("\n\r\n\rSi consiglia di ridurre le dimensioni della foto.");
} // namespace

CourierPrintWindow::CourierPrintWindow(QWidget* courierCard, const RecordTexts& courier, const QImage& photo,
                                       const Look& look, ReportTemplates::CourierCopy copy, QString failureMessage)
    : PrintDialogFrame(courierCard, look)
    , m_courier(courier)
    , m_photo(photo)
    , m_report(ReportTemplates::courier(copy))
    , m_failure(std::move(failureMessage))
{
    // Both labels stay hidden and only hold pictures as pixmaps: imgLogo gets the one chosen in
    // FormShow, and imgTemp gets the fallback loaded just below.
    imgLogo = new QLabel(this);
    imgLogo->setObjectName(QStringLiteral("imgLogo"));
    imgLogo->hide();
    imgTemp = new QLabel(this);
    imgTemp->setObjectName(QStringLiteral("imgTemp"));
    imgTemp->hide();
    m_fallback = ReportTemplates::courierFallback();
    imgTemp->setPixmap(QPixmap::fromImage(m_fallback));

    connect(btnAnnulla, &QPushButton::clicked, this, &CourierPrintWindow::btnAnnullaClick);
    connect(btnStampa, &QPushButton::clicked, this, &CourierPrintWindow::btnStampaClick);
}

CourierPrintWindow::~CourierPrintWindow() = default;

void CourierPrintWindow::showEvent(QShowEvent* event)
{
    // This runs before the base showEvent, which centres the dialog and focuses the action button,
    // so the picture is fixed before the dialog appears.
    FormShow();
    PrintDialogFrame::showEvent(event);
}

void CourierPrintWindow::FormShow()
{
    // The card's current picture, the placeholder photo included; should it
    // not copy, the fixed fallback picture stands in.
    m_logo = m_photo;
    if (m_logo.isNull())
        m_logo = m_fallback;
    imgLogo->setPixmap(QPixmap::fromImage(m_logo));
}

void CourierPrintWindow::btnAnnullaClick()
{
    reject();
}

void CourierPrintWindow::btnStampaClick()
{
    if (m_logo.isNull())
        FormShow(); // pressed before the window was ever shown (a script, a test)
    // Fill, prepare and output share one try, so a ReportError from any of them gives the same
    // warning. Other exceptions are not caught here.
    try {
        CardPrintouts::fillCourier(*m_report, m_courier, m_logo);
        m_report->PrepareReport();
        output();
    } catch (const ReportError&) {
        Messages::warning(this, m_failure + adviceAfterFailure);
    }
    // This is reached after success and after a handled ReportError alike, so one press ends the
    // dialog as accepted.
    accept();
}

namespace {
PrintDialogFrame::Look previewLook()
{
    PrintDialogFrame::Look look;
    look.caption = QStringLiteral(" Anteprima di stampa");
    look.heading = QStringLiteral("Anteprima di stampa");
    look.explanation = QStringLiteral(
        "Questa operazione consente di visualizzare in anteprima i dati che appariranno in stampa.");
    look.instruction = QStringLiteral("Fare clic su Mostra anteprima per visualizzare il documento sullo schermo "
                                      "prima di eseguire la stampa su carta.");
    look.figure = QStringLiteral(":/printouts/figura.svg");
    look.actionPicture = QStringLiteral(":/printouts/anteprima.svg");
    look.actionCaption = QStringLiteral("Mostra anteprima");
    // The buttons are wider than the Look defaults: Annulla spans x 18 to 163 and the action
    // button x 200 to 345.
    look.buttonWidth = 145;
    look.actionLeft = 200;
    return look;
}

PrintDialogFrame::Look printLook()
{
    PrintDialogFrame::Look look;
    look.caption = QStringLiteral(" Stampa scheda");
    look.heading = QStringLiteral("Stampa documento");
    look.explanation = QStringLiteral(
        "Questa operazione provvederà a stampare su carta il documento con i dati immessi nei campi di testo.");
    look.instruction = QStringLiteral("Premere il pulsante Stampa per dare avvio alla stampa su carta oppure "
                                      "premere Annulla per annullare l'operazione.");
    look.figure = QStringLiteral(":/printouts/figura.svg");
    look.actionPicture = QStringLiteral(":/printouts/stampante.svg");
    look.actionCaption = QStringLiteral("Stampa");
    // This is the same geometry as the preview look, so both courier windows lay out alike.
    look.buttonWidth = 145;
    look.actionLeft = 200;
    return look;
}
} // namespace

TfrmAnteprimaDipendenti::TfrmAnteprimaDipendenti(QWidget* courierCard, const RecordTexts& courier,
                                                 const QImage& photo)
    : CourierPrintWindow(courierCard, courier, photo, previewLook(), ReportTemplates::CourierCopy::Preview,
                         QStringLiteral("Attenzione: la visualizzazione dell'anteprima di stampa non è andata a "
                                        "buon fine."))
{
    setObjectName(QStringLiteral("TfrmAnteprimaDipendenti"));
}

void TfrmAnteprimaDipendenti::output()
{
    // The prepared report goes to the on-screen previewer, with this dialog as its parent.
    ReportOutput::ShowReport(repDocumento(), this);
}

TfrmStampaDipendenti::TfrmStampaDipendenti(QWidget* courierCard, const RecordTexts& courier, const QImage& photo)
    : CourierPrintWindow(courierCard, courier, photo, printLook(), ReportTemplates::CourierCopy::Print,
                         QStringLiteral("Attenzione: la stampa della scheda non è andata a buon fine."))
{
    setObjectName(QStringLiteral("TfrmStampaDipendenti"));
}

void TfrmStampaDipendenti::output()
{
    // The return value of Print is not used, so a print cancelled in the printer dialog still
    // closes the window through accept.
    ReportOutput::Print(repDocumento(), this);
}
