/*
 * Keeps the export grid's cells compactly and serves them to a Qt view. CellStore packs each row's
 * cells as length-prefixed Windows-1252 bytes into blocks of at least 1 MiB and finds a row
 * through one 64-bit word. GridModel fills it from a RecordScanner in slices (beginFill, then
 * fillSome until it returns false), decodes a cell only when it is asked for, and keeps edits in a
 * hash keyed by row and grid column. writeRow gives the export writer the edit where there is one
 * and the stored bytes otherwise.
 */
#include "search/ExportGrid.h"

#include "archive/TArchivio.h"
#include "archive/Windows1252.h"
#include "search/ExportWriter.h"

#include <cstring>

namespace Export {
namespace {
constexpr qsizetype kBlockSize = 1 << 20;

// Row and grid column in one key, the column in the low 8 bits: row 3, column 2 gives 3 × 256 + 2
// = 770.
quint64 editKey(qint64 row, int column)
{
    return (quint64(row) << 8) | quint64(column);
}
} // namespace

CellStore::CellStore(int columns)
    : m_columns(columns)
{
}

// Returns room for a row of up to maximumSize bytes without committing it. When the current block
// cannot take that worst case, it is cut back to its used bytes and a new block of at least 1 MiB
// starts, so a row never spans two blocks.
char* CellStore::reserveRow(qsizetype maximumSize)
{
    if (m_blocks.empty() || m_blockUsed + maximumSize > m_blocks.back().size()) {
        // Trim the full block to what it holds before starting the next.
        if (!m_blocks.empty()) {
            m_blocks.back().resize(m_blockUsed);
            m_blocks.back().squeeze();
        }
        m_blocks.emplace_back(std::max(kBlockSize, maximumSize), Qt::Uninitialized);
        m_blockUsed = 0;
    }
    return m_blocks.back().data() + m_blockUsed;
}

void CellStore::commitRow(char* begin, char* end)
{
    // The row's start is stored before the used count moves on by the row's actual size, so the
    // next row begins right after it rather than after the reserved worst case.
    m_rows.push_back((quint64(m_blocks.size() - 1) << 32) | quint64(m_blockUsed));
    m_blockUsed += end - begin;
}

void CellStore::appendRecord(const Sheet& sheet, const char* record)
{
    // A cell costs one length byte and at most 255 bytes of text, hence 256 reserved per column;
    // longer cells are cut to 255 bytes. The sheet must have as many columns as the store.
    char* const begin = reserveRow(qsizetype(m_columns) * 256);
    char* p = begin;
    char scratch[512];
    for (const Column& c : sheet.columns) {
        const QByteArrayView cell = cellBytes(record, *sheet.layout, c, scratch);
        const qsizetype size = std::min<qsizetype>(cell.size(), 255);
        *p++ = char(uchar(size));
        std::memcpy(p, cell.data(), size_t(size));
        p += size;
    }
    commitRow(begin, p);
}

void CellStore::appendRow(const QList<QByteArray>& cells)
{
    char* const begin = reserveRow(qsizetype(m_columns) * 256);
    char* p = begin;
    for (int i = 0; i < m_columns; ++i) {
        // Cells missing from the list are stored empty; cells beyond the store's columns are
        // ignored.
        const QByteArray cell = cells.value(i);
        const qsizetype size = std::min<qsizetype>(cell.size(), 255);
        *p++ = char(uchar(size));
        std::memcpy(p, cell.constData(), size_t(size));
        p += size;
    }
    commitRow(begin, p);
}

QByteArrayView CellStore::cell(qint64 row, int column) const
{
    const quint64 at = m_rows[size_t(row)];
    const char* p = m_blocks[size_t(at >> 32)].constData() + (at & 0xFFFFFFFFu);
    // Row and column must be in range; each earlier cell is skipped by its length byte and text,
    // so column 2 skips 1 + len0, then 1 + len1 bytes.
    for (int i = 0; i < column; ++i)
        p += 1 + uchar(*p);
    return QByteArrayView(p + 1, uchar(*p));
}

qint64 CellStore::bytesUsed() const
{
    // Capacities, not sizes: room reserved but unused is counted too.
    qint64 total = qint64(m_rows.capacity() * sizeof(quint64));
    for (const QByteArray& b : m_blocks)
        total += b.capacity();
    return total;
}

GridModel::GridModel(const Sheet& sheet, QObject* parent)
    : QAbstractTableModel(parent)
    , m_sheet(sheet)
    , m_cells(int(sheet.columns.size()))
{
}

GridModel::~GridModel() = default;

int GridModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_shownRows);
}

int GridModel::columnCount(const QModelIndex& parent) const
{
    // One more than the sheet's columns, for the position in column 0.
    return parent.isValid() ? 0 : int(m_sheet.columns.size()) + 1;
}

QString GridModel::cellText(int row, int column) const
{
    // Grid numbering runs from 0 to the sheet's column count inclusive; anything outside it, or a
    // row not yet shown, reads as empty.
    if (row < 0 || row >= m_shownRows || column < 0 || column > m_sheet.columns.size())
        return QString();
    // The 1-based position: row 0 shows 1.
    if (column == 0)
        return QString::number(row + 1);
    const auto edit = m_edits.constFind(editKey(row, column));
    if (edit != m_edits.constEnd())
        return *edit;
    const QByteArrayView bytes = m_cells.cell(row, column - 1);
    return Windows1252::decode(bytes.data(), bytes.size());
}

QVariant GridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return QVariant();
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return cellText(index.row(), index.column());
    case Qt::TextAlignmentRole:
        return index.column() == 0 ? QVariant(Qt::AlignCenter)
                                   : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    default:
        return QVariant();
    }
}

bool GridModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    // Only data cells of shown rows take edits, and only through the edit role.
    if (!index.isValid() || role != Qt::EditRole || index.column() == 0 || index.row() >= m_shownRows)
        return false;
    const QString text = value.toString();
    const quint64 key = editKey(index.row(), index.column());
    const QByteArrayView stored = m_cells.cell(index.row(), index.column() - 1);
    // Typing the stored text back drops the edit, so the overlay stays small.
    if (text == Windows1252::decode(stored.data(), stored.size()))
        m_edits.remove(key);
    else
        m_edits.insert(key, text);
    emit dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole});
    return true;
}

Qt::ItemFlags GridModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    // The position is the record's name, not data: it is not exported and not edited.
    if (index.column() == 0)
        return Qt::ItemIsEnabled;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section > m_sheet.columns.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole)
        return section == 0 ? QStringLiteral("N.") : m_sheet.columns[section - 1].gridHeader;
    if (role == Qt::TextAlignmentRole)
        return QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    return QVariant();
}

qint64 GridModel::beginFill()
{
    // Any earlier scanner is dropped first. One that fails to open leaves 0 to fill, and fillSome
    // then returns false at once.
    m_scanner.reset();
    m_toFill = 0;
    try {
        m_scanner = std::make_unique<RecordScanner>(*m_sheet.layout);
        m_toFill = m_scanner->recordCount();
    } catch (const ArchiveError&) {
        m_scanner.reset();
    }
    return m_toFill;
}

bool GridModel::fillSome(qint64 maxRows)
{
    if (!m_scanner)
        return false;
    // Read first, then announce the rows in one insertion.
    const qint64 first = m_cells.rowCount();
    bool more = true;
    try {
        for (qint64 n = 0; n < maxRows; ++n) {
            const char* record = m_scanner->next();
            if (!record) {
                more = false;
                break;
            }
            m_cells.appendRecord(m_sheet, record);
        }
    } catch (const ArchiveError&) {
        more = false;
    }
    // Rows appended before an archive error are kept and announced like the rest.
    const qint64 last = m_cells.rowCount() - 1;
    if (last >= first) {
        // The rows are already stored; they become part of the model here.
        beginInsertRows(QModelIndex(), int(first), int(last));
        m_shownRows = m_cells.rowCount();
        endInsertRows();
    }
    // Filling ends at the end of the archive, on an error, or once the store holds as many rows as
    // the count read at beginFill.
    if (!more || m_cells.rowCount() >= m_toFill)
        m_scanner.reset(); // closes the archive
    return bool(m_scanner);
}

void GridModel::fillAll()
{
    beginFill();
    // Slices of 2^30 rows, so the loop usually ends after one call.
    while (fillSome(1 << 30)) {
    }
}

void GridModel::writeRow(qint64 row, Writer& writer) const
{
    // row is a stored row; columns run in grid numbering so the keys match those of setData.
    for (int column = 1; column <= m_sheet.columns.size(); ++column) {
        const auto edit = m_edits.constFind(editKey(row, column));
        if (edit != m_edits.constEnd())
            writer.writeCell(*edit);
        else
            writer.writeCell(m_cells.cell(row, column - 1));
    }
}

} // namespace Export
