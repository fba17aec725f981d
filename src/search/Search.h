#pragma once
#include "search/ArchiveScan.h"
#include "search/FindSetup.h"
#include "search/ResultList.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <functional>
#include <vector>

// The filters of one search: each filled-in filter must occur in its record
// field. Matching works on the records' Windows-1252 bytes as they come from
// the file, so a record is decoded only when it matches and becomes a line.
class RecordFilter {
public:
    explicit RecordFilter(const RecordLayout& layout) : m_layout(&layout) {}

    // A filter that is blank (empty once trimmed) takes no part; otherwise its
    // text, not trimmed, with A-Z lower-cased and nothing else, must be a part
    // of the field's trimmed text lower-cased the same way.
    void add(int recordField, const QString& text);
    int count() const { return int(m_terms.size()); } // filled-in filters
    bool matches(const char* record) const;
    // Where in a record the fields it looks at start.
    std::vector<int> fieldOffsets() const;

private:
    struct Term {
        int offset;
        int capacity;
        QByteArray needle;  // folded
        bool impossible;    // holds a character the record files cannot store
    };
    const RecordLayout* m_layout;
    std::vector<Term> m_terms;
};

namespace Search {
// The filter text of each find field, by the field's index in FindSetup::fields.
using FilterTexts = std::array<QString, 10>;

// One pass over the archive (created empty when missing); the lines of the
// matching records in the window's order. Throws ArchiveError.
ResultList find(const FindSetup& setup, const RecordFilter& filter);
RecordFilter filterFor(const FindSetup& setup, const FilterTexts& texts);

// Summary selection on a record's bytes: Terminato exactly "No", Ricontatta exactly "Sì".
bool isPending(const char* deliveryRecord);
bool isToRecontact(const char* customerRecord);

// Fills out with the summary's lines. A failure part way throws ArchiveError
// and leaves the lines added so far in out (sorted lists are sorted at the end).
void summary(const SummarySetup& setup, ResultList& out);

// The 1-based positions, in archive order, of the records `chosen` accepts,
// in the same pass as find (shared out among the cores, so `chosen` runs on
// several threads at once). A missing archive is created empty, or read as
// empty where scans are read-only. Throws ArchiveError.
std::vector<qint64> positions(const RecordLayout& layout, const std::function<bool(const char*)>& chosen);

// The same pass for callers that gather something else than lines (the
// board of deliveries under way): prepare(parts) is called once, before any
// record; visit(part, record, position) for every record, on the thread of the
// record's part, each part in archive order and part 0 holding the first
// records. A caller keeps one collection per part and joins them in part order.
// Throws ArchiveError when the archive cannot be read.
void scanInParts(const RecordLayout& layout, const std::function<void(int parts)>& prepare,
                 const std::function<void(int part, const char* record, qint64 position)>& visit);

// How a pass shares out a large archive among the cores (see ArchiveScan);
// tests lower it to split small archives.
using ScanSharing = ArchiveScan::Sharing;
extern ScanSharing scanSharing;
} // namespace Search

// The quick find of the result lists.
namespace QuickFind {
// The row "Trova" selects, or -1 when no line holds the text. repeat: the text
// equals the one of the previous "Trova", so the search starts after the
// selected row and wraps round to end on it; otherwise it starts at row 0.
qsizetype next(const ResultList& lines, const QString& text, qsizetype selected, bool repeat);
// s lower-cased A-Z only, as remembered between two presses.
QString fold(const QString& text);
} // namespace QuickFind
