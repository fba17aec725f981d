#pragma once
#include "search/ResultLines.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <vector>

// The lines of a find or summary list in compact storage (blocks of
// Windows-1252 bytes that never move once written), each kept together with
// the 1-based position of the record it stands for: two records may give the
// same line, and the line the user picks must lead back to its own record.
// Lists are joined by sharing their blocks, not by copying the lines.
class ResultList {
public:
    qsizetype size() const { return qsizetype(m_positions.size()); }
    bool isEmpty() const { return m_positions.empty(); }
    qsizetype textSize() const { return m_textSize; } // bytes of all the lines
    void clear();
    void reserve(qsizetype lines, qsizetype bytes);
    // Keeps the first `lines` lines only.
    void truncate(qsizetype lines);

    // Builds the record's line and keeps it with its position.
    void append(LineKind kind, const char* record, qint64 position);
    // A ready line (Windows-1252 bytes).
    void appendLine(QByteArrayView line, qint64 position);
    // The lines of another list after these, in its order.
    void appendList(const ResultList& other);

    QByteArrayView bytes(qsizetype row) const
    {
        const quint64 entry = m_rows[size_t(row)];
        const quint64 start = entry >> kLengthBits;
        return QByteArrayView(m_blocks[size_t(start >> kBlockBits)].constData() + (start & kBlockMask),
                              qsizetype(entry & kLengthMask));
    }
    QString line(qsizetype row) const;
    qint64 position(qsizetype row) const { return m_positions[size_t(row)]; }
    QStringList lines() const;

    // The order of the sorted lists: character by character on the character
    // codes, with only a-z folded to A-Z. Equal lines keep archive order.
    void sortByText();
    static bool lessByText(QByteArrayView a, QByteArrayView b);

private:
    // A row is one number: where its line starts (block, then offset in the
    // block) above its length. A block holds up to 16 MiB, normally 1 MiB.
    static constexpr int kLengthBits = 16;
    static constexpr quint64 kLengthMask = (quint64(1) << kLengthBits) - 1;
    static constexpr int kBlockBits = 24;
    static constexpr quint64 kBlockMask = (quint64(1) << kBlockBits) - 1;
    static constexpr qsizetype kBlockBytes = qsizetype(1) << 20;

    // Room for `bytes` more at the end of the last block (a new block when it
    // is full); returns where they go.
    char* room(qsizetype bytes);
    // Keeps the line of `length` bytes just written into room() with its position.
    void commit(qsizetype length, qint64 position);

    std::vector<QByteArray> m_blocks;
    std::vector<quint64> m_rows;
    std::vector<qint64> m_positions;
    qsizetype m_textSize = 0;
    qsizetype m_reserved = 0; // what the last room() asked for
};
