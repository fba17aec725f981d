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
// The courier's slip: the deliveries under way of the courier with this name
// and mobile (a blank mobile matches any), read from the archive when an
// output is chosen; preview, print or PDF in a dialog over `owner`.
void printCourierSlip(QWidget* owner, const QString& courierName, const QString& courierMobile);
} // namespace PrintEntry
