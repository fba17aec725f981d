#pragma once
// Filling the printout templates. The values come as a plain map from the
// card control's name to its text as it stands (windows read the card's
// controls, velorama-cli reads a record "as onto its card"), so both fill
// the same template the same way. Every value is trimmed here.
#include "report/ReportModel.h"
#include "report/ReportPdf.h"

#include <QDateTime>
#include <QHash>
#include <QImage>
#include <QStringList>

using ControlValues = QHash<QString, QString>;

namespace CardPrintouts {

// "Stampa eseguita in data dd/mm/yyyy alle ore hh:mm:ss"
QString printedAt(const QDateTime& now);

// The delivery card's controls the printout reads; chkTerminato holds "Sì" when ticked.
const QStringList& deliveryControls();
void fillDelivery(TReport& report, const ControlValues& card, const QDateTime& now);

// The courier card's 25 edit fields, in the order the printout fills them.
const QStringList& courierControls();
// Throws ReportError when an object is missing or the photo cannot be taken.
void fillCourier(TReport& report, const ControlValues& card, const QImage& photo);

// The customer card's controls the printout reads.
const QStringList& customerControls();
enum class CustomerOutput { Paper, Pdf }; // Paper also serves the preview
void fillCustomer(TReport& report, const ControlValues& card, CustomerOutput output, const QDateTime& now);
// The options of the customer card's PDF export object, writing to `fileName`.
PdfExportOptions customerPdfOptions(const QString& fileName);

// The list printout: the title, then the lines one by one; the heights of the
// lines box and of its band follow the number of lines.
void fillList(TReport& report, const QString& title, const QStringList& lines);
constexpr double listLineHeight = 12.822; // units per list line

} // namespace CardPrintouts
