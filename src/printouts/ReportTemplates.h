#pragma once
// The four report templates of the program, each built afresh for the window
// that holds its own copy.
#include "report/ReportModel.h"

#include <memory>

namespace ReportTemplates {
// "Riepilogo dati": the lists of the find and summary windows (A4 landscape).
std::unique_ptr<TReport> list();
// "Scheda Consegna": the delivery card on paper.
std::unique_ptr<TReport> delivery();
// "Scheda corriere": the courier card; the preview and the print window differ
// in one caption only.
enum class CourierCopy { Preview, Print };
std::unique_ptr<TReport> courier(CourierCopy copy);
// "Scheda informativa": the customer card for preview, paper and PDF.
std::unique_ptr<TReport> customer();

// The stored pictures of the templates.
QImage customerLogo();   // the yellow folder of the customer card
QImage courierFallback(); // the euro-sign logo that stands in for a photo that cannot be copied
} // namespace ReportTemplates
