#pragma once
#include "archive/Records.h"

#include <QByteArray>
#include <QString>
#include <vector>

// The fixed-width text line that stands for one record in a find or summary
// list. Lines are built straight from a record's Windows-1252 bytes: the code
// page has one byte per character, so column widths are byte counts.
enum class LineKind {
    Delivery,  // date, customer, mobile, place, courier
    Courier,   // name, mobile, job title, department, availability
    Customer,  // name, contact, occupation, products, notes
    Recontact, // the customer line with the pending questions in place of the notes
};

namespace ResultLines {
LineKind forArchive(ArchiveKind archive);
// Where in a record the fields of its line start.
std::vector<int> fieldOffsets(LineKind kind);
// The longest line a record of that kind can give, in bytes.
qsizetype maxLength(LineKind kind);
// Writes the line of a whole record at out, which has room for maxLength
// bytes; returns its length.
qsizetype write(LineKind kind, const char* record, char* out);
// Appends the line of a whole record (raw bytes of its layout) to out.
void append(LineKind kind, const char* record, QByteArray& out);
QByteArray bytes(LineKind kind, const char* record);
QString text(LineKind kind, const char* record);
} // namespace ResultLines
