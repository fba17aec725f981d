#pragma once
#include "search/ResultList.h"

#include <QAbstractListModel>
#include <QFont>

// The result list as a model with uniform rows: lines are decoded only when a
// view asks for them, so a list of any length appears at once.
class ResultListModel : public QAbstractListModel {
    Q_OBJECT
public:
    // Every row is this wide, so long lines scroll sideways.
    static constexpr int kItemWidth = 1600;

    explicit ResultListModel(QObject* parent = nullptr);

    void setResults(ResultList results);
    void clear();
    const ResultList& results() const { return m_results; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    // Courier New 12, whatever the list's own style.
    static QFont lineFont();

private:
    ResultList m_results;
    QFont m_font;
    int m_rowHeight;
};
