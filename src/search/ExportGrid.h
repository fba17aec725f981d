#pragma once
#include "search/ExportSheet.h"

#include <QAbstractTableModel>
#include <QByteArray>
#include <QHash>
#include <memory>
#include <vector>

class RecordScanner;

namespace Export {
class Writer;

// The cells of the export grid as Windows-1252 bytes, packed row after row in
// large blocks: each cell is a length byte and its text (no cell is longer
// than 255 bytes). A row is found through one offset, a cell by walking the
// row's length bytes. This keeps a grid of the whole archive far smaller than
// the archive itself.
class CellStore {
public:
    explicit CellStore(int columns);
    int columnCount() const { return m_columns; }
    qint64 rowCount() const { return qint64(m_rows.size()); }
    // Appends a row from a stored record.
    void appendRecord(const Sheet& sheet, const char* record);
    // Appends a row of cells (at most 255 bytes each are kept).
    void appendRow(const QList<QByteArray>& cells);
    QByteArrayView cell(qint64 row, int column) const;
    // Bytes held, for the benchmarks.
    qint64 bytesUsed() const;

private:
    char* reserveRow(qsizetype maximumSize);
    void commitRow(char* begin, char* end);

    int m_columns;
    std::vector<QByteArray> m_blocks;
    qsizetype m_blockUsed = 0;
    std::vector<quint64> m_rows; // block index << 32 | offset in block
};

// The grid of an export window: column 0 is the record's position, the
// others the exported columns. Cells are editable; an edit lives in a small
// overlay and is what the export writes, while the archive is never touched.
class GridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit GridModel(const Sheet& sheet, QObject* parent = nullptr);
    ~GridModel() override;

    const Sheet& sheet() const { return m_sheet; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // The text of a cell as the grid shows it (grid column numbering).
    QString cellText(int row, int column) const;

    // Filling from the archive, a slice at a time so that a window can keep
    // painting and show progress in between. begin() opens the archive
    // (creating it when missing) and returns its record count; fillSome()
    // adds up to maxRows rows and returns false when filling is over, at the
    // end or because the archive could not be read (rows so far are kept).
    qint64 beginFill();
    bool fillSome(qint64 maxRows);
    bool filling() const { return bool(m_scanner); }
    qint64 recordsToFill() const { return m_toFill; }
    // Fills the whole archive in one go.
    void fillAll();

    // The data cells of one row, as the export file takes them.
    void writeRow(qint64 row, Writer& writer) const;

    qint64 editedCells() const { return m_edits.size(); }
    qint64 bytesUsed() const { return m_cells.bytesUsed(); }

private:
    const Sheet& m_sheet;
    CellStore m_cells;
    qint64 m_shownRows = 0; // rows the model has announced
    QHash<quint64, QString> m_edits; // row << 8 | grid column
    std::unique_ptr<RecordScanner> m_scanner;
    qint64 m_toFill = 0;
};

} // namespace Export
