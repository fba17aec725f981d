#pragma once
// The courier's day on paper and in a spreadsheet: the table of the window
// with its two charts (drawn by the window and handed over as pictures), and
// the same table as a spreadsheet file through the export writer.
#include "search/CourierDay.h"
#include "search/ExportWriter.h"

#include <QDateTime>
#include <QImage>
#include <memory>

namespace CourierDayReport {

// "Giornata dei corrieri", A4 portrait: the heading with the range, the two
// charts one above the other, then the table (continued on further pages when long)
// and its total row, with a note on what the cash and the deliveries without
// an amount count. A null chart leaves its place empty.
std::unique_ptr<TReport> make(const CourierDay::Summary& summary, const QImage& perCourier, const QImage& perHour,
                              const QDateTime& now);

// The range as the window and the printout word it.
QString rangeText(const QDate& from, const QDate& to);

// The spreadsheet's columns: courier, mobile, then the numbers of the window's
// table (taken, delivered, under way, the cash as "1.234,50", without an amount).
const Export::Sheet& sheet();
// One row a courier, then the total row; written whole or not at all.
Export::Result writeSpreadsheet(const QString& path, const CourierDay::Summary& summary);

} // namespace CourierDayReport
