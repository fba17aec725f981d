/*
 * Connects each card's print commands to their printouts. Delivery and courier commands open a
 * modal print dialog on the stack and wait in exec, so the dialog is destroyed as the call
 * returns. Customer commands go straight to CustomerPrintouts. printCourierSlip gives
 * PrintChoiceWindow a build function that reads the courier's deliveries each time an output is
 * chosen.
 */
#include "printouts/ui/PrintEntry.h"

#include "printouts/ui/CourierPrintWindows.h"
#include "printouts/ui/CustomerPrintouts.h"
#include "printouts/ui/PrintChoiceWindow.h"
#include "platform/Clock.h"
#include "printouts/CourierSlip.h"
#include "printouts/ui/TfrmStampaIntervento.h"

namespace PrintEntry {

// The print windows are dialogs created for one use and destroyed when they close.
void printDelivery(QWidget* deliveryCard, const RecordTexts& delivery)
{
    TfrmStampaIntervento window(deliveryCard, delivery);
    window.exec();
}

void previewCourier(QWidget* courierCard, const RecordTexts& courier, const QImage& photo)
{
    TfrmAnteprimaDipendenti window(courierCard, courier, photo);
    window.exec();
}

void printCourier(QWidget* courierCard, const RecordTexts& courier, const QImage& photo)
{
    TfrmStampaDipendenti window(courierCard, courier, photo);
    window.exec();
}

void previewCustomer(QWidget* customerCard, const RecordTexts& customer)
{
    CustomerPrintouts::cmdAnteprimaClick(customerCard, customer);
}

void printCustomer(QWidget* customerCard, const RecordTexts& customer)
{
    CustomerPrintouts::cmdStampaClick(customerCard, customer);
}

void pdfCustomer(QWidget* customerCard, const RecordTexts& customer)
{
    CustomerPrintouts::cmdPDFClick(customerCard, customer);
}

void printCourierSlip(QWidget* owner, const QString& courierName, const QString& courierMobile)
{
    // simplified trims the ends and collapses inner runs of blanks into one, so the selection, the
    // title and the file name all use the same name.
    const QString name = courierName.simplified();
    const QString mobile = courierMobile.trimmed();
    // The cleaned name and mobile are captured by value, so each output builds a new report for
    // the same courier with the current time.
    auto build = [name, mobile] {
        std::unique_ptr<TReport> report = CourierSlip::makeTemplate();
        CourierSlip::fill(*report, name, mobile, CourierSlip::select(name, mobile), Clock::now());
        return report;
    };
    QString fileName = QStringLiteral("Foglio_corriere_") + name + QStringLiteral(".pdf");
    // For example, a name "A  B/C" becomes "A B/C" after simplified, and then the file name
    // becomes "Foglio_corriere_A_B_C.pdf".
    fileName.replace(QLatin1Char(' '), QLatin1Char('_'));
    fileName.replace(QLatin1Char('/'), QLatin1Char('_'));
    PrintChoiceWindow window(owner,
                             PrintChoice::look(QStringLiteral("Foglio del corriere"),
                                               QStringLiteral("Le consegne ancora in corso del corriere ") + name
                                                   + QStringLiteral(", in caratteri grandi, da portare con sé.")),
                             build, fileName);
    window.exec();
}

} // namespace PrintEntry
