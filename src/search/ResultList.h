#pragma once
#include "search/ResultLines.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <vector>

// The lines of a find or summary list in compact storage (one block of
// Windows-1252 bytes), each kept together with the 1-based position of the
// record it stands for: two records may give the same line, and the line the
// user picks must lead back to its own record.
class ResultList {
public:
    qsizetype size() const { return qsizetype(m_positions.size()); }
    bool isEmpty() const { return m_positions.empty(); }
    qsizetype textSize() const { return m_text.size(); } // bytes of all the lines
    void clear();
    void reserve(qsizetype lines, qsizetype bytes);

    // Builds the record's line and keeps it with its position.
    void append(LineKind kind, const char* record, qint64 position);
    // A ready line (Windows-1252 bytes).
    void appendLine(QByteArrayView line, qint64 position);
    // The lines of another list after these, in its order.
    void appendList(const ResultList& other);

    QByteArrayView bytes(qsizetype row) const
    {
        return QByteArrayView(m_text.constData() + m_starts[size_t(row)],
                              m_starts[size_t(row) + 1] - m_starts[size_t(row)]);
    }
    QString line(qsizetype row) const;
    qint64 position(qsizetype row) const { return m_positions[size_t(row)]; }
    QStringList lines() const;

    // The order of the sorted lists: character by character on the character
    // codes, with only a-z folded to A-Z. Equal lines keep archive order.
    void sortByText();
    static bool lessByText(QByteArrayView a, QByteArrayView b);

private:
    QByteArray m_text;
    std::vector<qsizetype> m_starts{0};
    std::vector<qint64> m_positions;
};
