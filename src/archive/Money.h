#pragma once
#include <QString>
#include <QStringView>

// Amounts of money are whole euro cents everywhere (qint64): prices, totals,
// delivery fees and the cash a courier brings back are added as integers and
// never pass through floating point.
namespace Money {

// The largest amount a price or total may hold: 9.999.999,99 euro.
constexpr qint64 kMaxCents = 999999999;

// "18,50", "0,80", "1.234,50": Italian, two decimals, thousands with a dot.
QString text(qint64 cents);
// "1234,50": the same without thousands separators, for lines read by programs.
QString plain(qint64 cents);

// Reads an amount as people write it: "5,50", "5,5", "5", "1.234,50",
// "1234,50", "5.50" (a dot followed by one or two digits is a decimal point;
// followed by three it separates thousands), with an optional "€" before and
// blanks around. False for anything else, a negative amount, more than two
// decimals or more than kMaxCents.
bool parse(QStringView text, qint64* cents);

} // namespace Money
