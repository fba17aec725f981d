#pragma once
#include <QDate>
#include <QString>
#include <QTime>

// The process-wide formats: dates "dd/mm/yyyy", two-digit 24-hour hours and
// minutes, "," as the decimal separator.
namespace Formats {
void apply();                 // Italian locale for numbers and calendars
QString date(const QDate& date);  // "dd/mm/yyyy"
QString hour(const QTime& time);  // "hh"
QString minute(const QTime& time); // "nn"
} // namespace Formats

// Verdana and Tahoma are drawn with DejaVu Sans, Arial with Liberation Sans,
// Courier New with Liberation Mono.
void installFontSubstitutions();
