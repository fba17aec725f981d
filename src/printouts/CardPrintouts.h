#pragma once
// Filling the printout templates. The values come as the texts of a record's
// fields (a card gives them as they stand on screen, saved or not; velorama-cli
// gives a stored record's), so both fill the same template the same way.
// Every value is trimmed here.
#include "archive/RecordTexts.h"
#include "report/ReportModel.h"
#include "report/ReportPdf.h"

#include <QDateTime>
#include <QImage>
#include <QStringList>

namespace CardPrintouts {

// "Stampa eseguita in data dd/mm/yyyy alle ore hh:mm:ss"
QString printedAt(const QDateTime& now);

// A delivery; "Consegna effettuata" is printed "Sì" only for a Terminato of "Sì".
void fillDelivery(TReport& report, const RecordTexts& delivery, const QDateTime& now);

// A courier's 25 fields and photo. Throws ReportError when an object is missing
// or the photo cannot be taken.
void fillCourier(TReport& report, const RecordTexts& courier, const QImage& photo);

// A regular customer.
enum class CustomerOutput { Paper, Pdf }; // Paper also serves the preview
void fillCustomer(TReport& report, const RecordTexts& customer, CustomerOutput output, const QDateTime& now);
// The options of the customer card's PDF export object, writing to `fileName`.
PdfExportOptions customerPdfOptions(const QString& fileName);

// The list printout: the title, then the lines one by one; the heights of the
// lines box and of its band follow the number of lines.
void fillList(TReport& report, const QString& title, const QStringList& lines);
constexpr double listLineHeight = 12.822; // units per list line

} // namespace CardPrintouts
