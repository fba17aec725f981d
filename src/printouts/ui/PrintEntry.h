#pragma once
class QWidget;

// How the cards reach their printouts. Each takes the values from the card's
// controls as they stand (saved or not) and never reads an archive.
namespace PrintEntry {
void printDelivery(QWidget* deliveryCard);   // cmdStampa on the delivery card
void previewCourier(QWidget* courierCard);   // cmdAnteprima
void printCourier(QWidget* courierCard);     // cmdStampa
void previewCustomer(QWidget* customerCard); // cmdAnteprima
void printCustomer(QWidget* customerCard);   // cmdStampa
void pdfCustomer(QWidget* customerCard);     // cmdPDF, "Crea PDF"
} // namespace PrintEntry
