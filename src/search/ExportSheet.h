#pragma once
#include "archive/Records.h"

#include <QByteArrayView>
#include <QList>
#include <QString>

// What each export holds: the grid columns the window shows and the file
// columns the spreadsheet gets, one table per archive. Grid column 0 (the
// record's position) is not part of the table: column i here is grid column i + 1.
namespace Export {

struct Column {
    QString gridHeader;
    int gridWidth;
    QString fileHeader;
    int fileWidth;
    int field;        // record field shown in the column
    int secondField;  // joined after a blank (comune and province), or -1
};

struct Sheet {
    ArchiveKind kind;
    QString fileName;       // in the program folder
    QString worksheetName;  // the tab the spreadsheet program shows
    QList<Column> columns;
    const RecordLayout* layout;
};

// Deliveries or customers; couriers have no export.
const Sheet& sheet(ArchiveKind kind);
bool hasSheet(ArchiveKind kind);

// The text of one column for a stored record, as Windows-1252 bytes, trimmed
// (a joined column has each part trimmed, then the whole). The view points
// into the record or into scratch, which must hold 512 bytes.
QByteArrayView cellBytes(const char* record, const RecordLayout& layout, const Column& column,
                         char* scratch);

// Leading and trailing bytes up to 32 removed: the same as trimming the
// decoded text, since those bytes are the same characters in the code page.
QByteArrayView trimmedBytes(QByteArrayView bytes);

} // namespace Export
