/*
 * Serves a ResultList to Qt views: setResults swaps the whole list inside a model reset, and data
 * decodes a row's line only when a view asks, blanked for display, in one monospace font at one
 * uniform size.
 */
#include "search/ResultListModel.h"

#include "platform/DisplayText.h"

#include <QColor>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QSize>

ResultListModel::ResultListModel(QObject* parent)
    : QAbstractListModel(parent)
    , m_font(lineFont())
    , m_rowHeight(QFontMetrics(m_font).height() + 2)
{
}

QFont ResultListModel::lineFont()
{
    QFont font(QStringLiteral("Courier New"), 12);
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    return font;
}

void ResultListModel::setResults(ResultList results)
{
    // The reset around the move makes views drop every row and ask rowCount again.
    beginResetModel();
    m_results = std::move(results);
    endResetModel();
}

void ResultListModel::clear()
{
    setResults(ResultList());
}

int ResultListModel::rowCount(const QModelIndex& parent) const
{
    // A flat list: only the invisible root has children.
    return parent.isValid() ? 0 : int(m_results.size());
}

QVariant ResultListModel::data(const QModelIndex& index, int role) const
{
    // Rows past the list's end give an empty QVariant.
    if (!index.isValid() || index.row() >= m_results.size())
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return DisplayText::blanked(m_results.line(index.row()));
    case Qt::FontRole:
        return m_font;
    case Qt::ForegroundRole:
        return QColor(Qt::black);
    case Qt::SizeHintRole:
        return QSize(kItemWidth, m_rowHeight);
    default:
        return {};
    }
}
