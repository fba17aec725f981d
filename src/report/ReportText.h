#pragma once
// Text measurement in report units (1/96 inch), the same on every output, so
// that what fits in a box on screen fits on paper and in the PDF.
#include "report/ReportModel.h"

#include <QFont>
#include <QStringList>

namespace ReportText {
constexpr double gapX = 2;  // between a box's side and its text
constexpr double gapY = 1;  // between a box's top and its first line (top alignment)

// The font at its point size as seen by a 96 dpi device.
QFont font(const ReportFont& font);
// The font to set on a painter whose one unit is 1/96 inch, drawing on a device of `deviceDpi`.
QFont fontForDevice(const ReportFont& font, double deviceDpi);
double lineHeight(const ReportFont& font);
double ascent(const ReportFont& font);
double width(const ReportFont& font, const QString& text);
// Breaks each line at blanks so that it fits `width`; a word longer than the width is broken where it must.
QStringList wrap(const QStringList& lines, const ReportFont& font, double width);
// The text with its [DATE] expressions evaluated; other bracketed text is left as it is.
QString evaluate(const QString& text);
} // namespace ReportText
