#include "printouts/ui/PrintEntry.h"

#include "printouts/ui/CourierPrintWindows.h"
#include "printouts/ui/CustomerPrintouts.h"
#include "printouts/ui/TfrmStampaIntervento.h"

namespace PrintEntry {

// The print windows are dialogs created for one use and destroyed when they close.
void printDelivery(QWidget* deliveryCard)
{
    TfrmStampaIntervento window(deliveryCard);
    window.exec();
}

void previewCourier(QWidget* courierCard)
{
    TfrmAnteprimaDipendenti window(courierCard);
    window.exec();
}

void printCourier(QWidget* courierCard)
{
    TfrmStampaDipendenti window(courierCard);
    window.exec();
}

void previewCustomer(QWidget* customerCard)
{
    CustomerPrintouts::cmdAnteprimaClick(customerCard);
}

void printCustomer(QWidget* customerCard)
{
    CustomerPrintouts::cmdStampaClick(customerCard);
}

void pdfCustomer(QWidget* customerCard)
{
    CustomerPrintouts::cmdPDFClick(customerCard);
}

} // namespace PrintEntry
