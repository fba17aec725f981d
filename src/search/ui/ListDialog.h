#pragma once
#include "search/ResultList.h"
#include "search/ui/RecordHandOff.h"

#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QListView;
class QPushButton;
class ResultListModel;

namespace SearchUi {
class Picture;

// What the find windows' result page and the two summaries share: the list
// of result lines, the quick find "Trova", the printout "Stampa", "Chiudi",
// and handing the chosen record back to a card.
class ListDialog : public QDialog {
    Q_OBJECT
public:
    // The list's model (each line with its record's position).
    ResultListModel* model() const { return m_model; }
    QStringList lines() const;
    int selectedRow() const; // -1 when none
    void selectRow(int row);

    // Where the chosen record goes (see RecordHandOff); the opener fills it.
    void setReceiver(RecordHandOff::Receiver receiver) { m_receiver = std::move(receiver); }
    const RecordHandOff::Receiver& receiver() const { return m_receiver; }

public Q_SLOTS:
    void btnTrovaClick();
    void btnStampaClick();
    void btnChiudiClick() { close(); }
    // Uses the record of the selected line and closes the window.
    void lstRecordsDblClick();
    // Uses the record of that line (a double-click on it) and closes the window.
    void useRow(int row);

protected:
    ListDialog(QWidget* opener, const QString& caption, const QString& heading, const QString& hint,
               const QString& printTitle, bool countLabel);

    // Hands the record at that 1-based position to the receiver.
    virtual void useRecord(qint64 position) = 0;

    void setResults(ResultList results);
    void emptyQuickFind();

    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void done(int result) override;

    QWidget* m_resultPage;
    QLineEdit* m_txtTrova;
    QPushButton* m_btnTrova;
    QListView* m_lstRecords;
    QLabel* m_lblRigo03;
    QPushButton* m_btnChiudi;
    QPushButton* m_btnStampa;
    QLabel* m_lblTrovate = nullptr;
    ResultListModel* m_model;

private:
    RecordHandOff::Receiver m_receiver;
    QString m_printTitle;
    QString m_remembered; // the folded text of the last "Trova"
};

} // namespace SearchUi
