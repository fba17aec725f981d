#pragma once
#include "search/ResultLines.h"

#include <QString>
#include <array>

// What the three find windows have in common is one mechanism; what differs is
// this table, shared by the windows and the command-line tool.
struct FindField {
    const char* caption;     // UTF-8, shown above the field
    const char* control;     // the filter field's object name
    int recordField;         // the record field it is compared with
    const char* highlight;   // the rectangle shown behind it while it has the focus
    const char* enterTarget; // the field Enter moves to
};

struct FindSetup {
    ArchiveKind archive;
    const char* windowClass;  // "TfrmTrovaInterventi" ...
    const char* caption;      // window caption (UTF-8)
    bool sorted;              // courier and customer lists are sorted by text
    const char* countSuffix;  // after "schede" in the count label
    const char* printTitle;
    std::array<FindField, 10> fields; // in tab order, two columns row by row
    int fullWidthFrom;        // fields from this index span both columns (10: none)

    LineKind lineKind() const { return ResultLines::forArchive(archive); }
    QString countText(qsizetype lines) const;
    // The field whose record field has that name, or nullptr.
    const FindField* fieldNamed(QStringView recordFieldName) const;
    QString recordFieldName(const FindField& field) const;

    static const FindSetup& of(ArchiveKind archive);
};

// The two summary lists.
struct SummarySetup {
    ArchiveKind archive;
    const char* windowClass;  // "TfrmPendenti", "TfrmRicontatta"
    const char* caption;
    const char* heading;      // the banner text
    const char* printTitle;
    LineKind lineKind;
    bool sorted;

    static const SummarySetup& pending();
    static const SummarySetup& recontact();
};
