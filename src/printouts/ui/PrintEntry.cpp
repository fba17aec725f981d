#include "printouts/ui/PrintEntry.h"

// Placeholder until the printouts land.
namespace PrintEntry {
void printDelivery(QWidget*) {}
void previewCourier(QWidget*) {}
void printCourier(QWidget*) {}
void previewCustomer(QWidget*) {}
void printCustomer(QWidget*) {}
void pdfCustomer(QWidget*) {}
} // namespace PrintEntry
