#include "printouts/ui/PrintEntry.h"

#include "printouts/ui/CourierPrintWindows.h"
#include "printouts/ui/CustomerPrintouts.h"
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

} // namespace PrintEntry
