#pragma once
// How the cards reach their printouts. Each takes the card's texts as they
// stand (saved or not), never reads an archive, and shows its windows over
// the card.
#include "archive/RecordTexts.h"

#include <QImage>

class QWidget;

namespace PrintEntry {
void printDelivery(QWidget* deliveryCard, const RecordTexts& delivery); // cmdStampa on the delivery card
// cmdAnteprima and cmdStampa on the courier card, with the picture it shows.
void previewCourier(QWidget* courierCard, const RecordTexts& courier, const QImage& photo);
void printCourier(QWidget* courierCard, const RecordTexts& courier, const QImage& photo);
void previewCustomer(QWidget* customerCard, const RecordTexts& customer); // cmdAnteprima
void printCustomer(QWidget* customerCard, const RecordTexts& customer);   // cmdStampa
void pdfCustomer(QWidget* customerCard, const RecordTexts& customer);     // cmdPDF, "Crea PDF"
} // namespace PrintEntry
