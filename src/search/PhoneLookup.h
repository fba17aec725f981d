#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

// Finding regular customers by a telephone number: the number the operator
// types or the exchange hands over is compared with each customer's mobile,
// home and office telephone as digits only, without the Italian prefix, so
// that "+39 347 111 2222", "00393471112222" and "3471112222" are one number.
namespace PhoneLookup {

// The comparison key: the digits of the number, without a leading "0039" or
// "+39"; a leading "39" goes too where the whole number has 11 digits or more
// or a "0" follows it (so the mobile "3931234567" stays as it is). Works on
// Windows-1252 bytes (a record's field) or on text.
QByteArray key(QByteArrayView number);
QString key(const QString& number);

// Whether the text holds a number to look up (its key is not empty).
bool isNumber(const QString& text);

// Whether the customer record (raw bytes of its layout) has that key in its
// mobile, home or office telephone. An empty key matches nothing.
bool matches(const char* customerRecord, QByteArrayView key);

// The 1-based positions in Contatti.pro of the customers with that number, in
// archive order; none for a text that is no number. One pass over the archive
// shared out among the cores; safe to run off the window thread. Throws
// ArchiveError.
QList<qint64> customers(const QString& number);

} // namespace PhoneLookup
