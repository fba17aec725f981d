#pragma once
// The board of deliveries under way ("Consegne in corso"): every delivery not
// yet delivered, grouped by courier, most loaded courier first, each line with
// how long ago it was ordered. The window and velorama-cli board both show it.
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Board {

// How late a delivery is, by the minutes since its order.
enum class Lateness { OnTime, Late, Serious };

struct Thresholds {
    int late = 30;    // minutes from which a delivery is late
    int serious = 60; // minutes from which it is seriously late
    // Ordini.ini's [Consegne] MinutiRitardo and MinutiGrave.
    static Thresholds fromSettings();
    // Unknown minutes (an unreadable order date) are never late.
    Lateness of(std::optional<qint64> minutes) const;
};

// The columns of a delivery line, in the order they are shown and printed.
enum Column { Time, Minutes, Customer, Place, Products, Payment, Position, ColumnCount };
QString columnCaption(Column column); // "Ora", "Minuti", "Cliente", ...

// One courier's deliveries on the board. Deliveries belong together when
// their courier's names are equal once trimmed, small and capital letters
// alike, and their courier's mobiles are equal where both are filled: a
// delivery whose mobile is blank joins the most loaded of the namesakes who
// have one (the earliest on a tie). Deliveries without a courier's name form
// their own group, last. The name and mobile are decoded on request
// (Snapshot::name, Snapshot::mobile), as a board may hold many couriers.
struct Courier {
    qsizetype first;      // its first line
    qsizetype count;      // its lines
    bool unassigned;      // the group of deliveries without a courier
    qsizetype nameEntry;  // the earliest of its deliveries, whose spelling of the name it shows
    qsizetype mobileEntry; // a delivery holding its mobile
};

// A courier by what names it: for choosing one on the board and finding it
// again after a refresh, and for the courier's slip.
struct CourierId {
    QString name;   // as the board spells it; empty for the deliveries without a courier
    QString mobile;
    bool unassigned = false;
    bool operator==(const CourierId&) const = default;
};

// "1 consegna", "3 consegne".
QString countText(qsizetype deliveries);

// How the grouping of a large board is shared among the cores: namesakes
// always fall in the same share. Tests lower `from` and fix `shares`.
struct GroupSharing {
    qsizetype from = 4096; // deliveries under way from which the grouping is shared
    int shares = 0;         // 0: one share a core, at most four
};
inline GroupSharing groupSharing;

// One reading of the archive. Lines are numbered 0..lineCount()-1 in the
// board's order: courier by courier, each courier's lines by order date and
// time (unreadable dates last), then by position.
class Snapshot {
public:
    // One pass over the deliveries archive (created empty when missing),
    // shared among the cores. Throws ArchiveError.
    static Snapshot read();

    const std::vector<Courier>& couriers() const { return m_couriers; }
    // The courier's name as the earliest of its deliveries spells it (empty
    // for the deliveries without a courier), its mobile (empty when none of
    // its deliveries holds one), and its heading: "Senza corriere" for the
    // deliveries without a courier, else the name.
    QString name(const Courier& courier) const;
    QString mobile(const Courier& courier) const;
    QString title(const Courier& courier) const;
    CourierId id(const Courier& courier) const { return {name(courier), mobile(courier), courier.unassigned}; }
    qsizetype lineCount() const { return qsizetype(m_order.size()); }
    qint64 position(qsizetype line) const { return stored(line).position; }
    // The line of the delivery at a 1-based position, or -1 when it is not on the board.
    qsizetype lineOf(qint64 position) const;
    // Minutes since the order, as the clock reads `now`: negative for an
    // order dated later; none when the record's date or time is unreadable.
    std::optional<qint64> minutesSince(qsizetype line, const QDateTime& now) const;
    // The text of a column as shown: the order time "hh:mm" (with the date
    // in front when it is not now's day), the minutes, the record's texts,
    // the position.
    QString text(qsizetype line, Column column, const QDateTime& now) const;

    // Storage of one delivery: its texts as the record holds them, trimmed.
    enum Stored { Data, Ore, Minuti, Utente, Luogo, Guasto, Tipo, Tecnico, CelTec, FoldedName, StoredCount };
    struct Entry {
        qint64 position;
        qint64 orderMinute; // minutes since day 0 of the Julian calendar, or kUnknown
        qint64 text;        // offset of its texts in its part's text block
        qint32 part;        // the part of the archive's pass that read it
        size_t nameHash;    // of the folded name and of the mobile, for grouping
        size_t mobileHash;
        unsigned char length[StoredCount];
    };
    static constexpr qint64 kUnknown = std::numeric_limits<qint64>::max();

private:
    const Entry& stored(qsizetype line) const { return m_entries[size_t(m_order[size_t(line)])]; }
    QString field(const Entry& entry, Stored field) const;
    void group();

    std::string_view fieldBytes(const Entry& entry, Stored field) const;
    std::vector<std::string> m_texts; // one text block for each part of the pass
    std::vector<Entry> m_entries;     // archive order
    std::vector<qsizetype> m_order;   // board order -> entry
    std::vector<Courier> m_couriers;
};

// The board as text, for velorama-cli and for comparing with the window: per
// courier a heading "name<TAB>mobile<TAB>count", then each of its lines as
// "<TAB>" followed by the columns joined by tabs. Control characters in the
// texts are shown escaped, as the command-line tool shows them.
QStringList textLines(const Snapshot& board, const QDateTime& now);

// What the watch on the archive compares each second: a change of any of
// these means another save may have landed.
struct ArchiveStamp {
    qint64 size = -1;         // -1 when the file is missing
    qint64 modified = 0;      // nanoseconds
    qint64 changed = 0;       // nanoseconds, status change
    quint64 inode = 0;
    bool operator==(const ArchiveStamp&) const = default;
    static ArchiveStamp of(const QString& path);
};

} // namespace Board
