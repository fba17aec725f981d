#pragma once
// " Giornata dei corrieri": for a range of order dates (today when opened),
// each courier's deliveries taken, delivered and still under way, the cash
// the courier brings back and the delivered ones without an amount (the rule
// in the two headings' tooltips), with a total row; a double-click on a
// number lists the deliveries behind it.
// Beside the table, deliveries per courier (delivered and under way stacked)
// and orders per hour of the day. Prints table and charts, exports the table.
//
// The archive is read on the thread pool, so the window never freezes on a
// long range: while it reads, a status text and a busy bar say so, and the
// table, charts, printout and export keep the last complete result. A newer
// range supersedes a reading under way (its result is dropped), and a window
// closed while reading simply never hears of the result.
#include "search/CourierDay.h"

#include <QDialog>
#include <QImage>

class QDateEdit;
class QLabel;
class QProgressBar;
class QPushButton;
class QStandardItemModel;
class QTableView;
class QTableWidget;

class QChart;
class QChartView;

class TfrmGiornataCorrieri : public QDialog {
    Q_OBJECT
public:
    explicit TfrmGiornataCorrieri(QWidget* opener);
    ~TfrmGiornataCorrieri() override;

    // Opens the window modally over the opener, for today.
    static void open(QWidget* opener);

    // The last complete result (empty until the first reading is in).
    const CourierDay::Summary& summary() const { return m_summary; }
    bool hasSummary() const { return m_hasSummary; }
    // A reading of the archive is under way.
    bool isReading() const { return m_reading != 0; }
    // The table as shown: one row a courier (CourierDay::tableRow), the total row last.
    QList<QStringList> tableRows() const;
    QTableView* table() const { return tblCorrieri; }
    QDateEdit* fromField() const { return txtDal; }
    QDateEdit* toField() const { return txtAl; }
    // The two charts drawn as pictures for the printout, `scale` times their size on screen.
    QImage perCourierPicture(qreal scale = 3) const;
    QImage perHourPicture(qreal scale = 3) const;

signals:
    // A reading has come in and the table and charts show it (or it failed
    // and said so): the newest asked for, never a superseded one.
    void summaryReady();

public slots:
    // Reads the archive again, in the background, for the range in the two date fields.
    void btnAggiornaClick();
    // A date field left with another date than the table's: read again.
    void datesEdited();
    void btnStampaClick();
    void btnEsportaClick();
    // The deliveries behind one cell (a numeric column of the table).
    void tblCorrieriDblClick(const QModelIndex& index);

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void fillTable();
    void fillCharts();
    void showList(qsizetype row, CourierDay::Count which);
    // A reading has come in: shown when it is the newest asked for, dropped otherwise.
    void readingDone(quint64 reading, const CourierDay::Summary& summary, bool failed);
    void showReading();

    CourierDay::Summary m_summary;
    bool m_hasSummary = false;
    QDate m_askedFrom; // the range of the newest reading asked for
    QDate m_askedTo;
    quint64 m_lastReading = 0; // numbers the readings asked for
    quint64 m_reading = 0;     // the reading under way whose result will be shown, 0 when none
    QLabel* lblStato = nullptr;
    QProgressBar* barLettura = nullptr;
    QPushButton* btnStampa = nullptr;
    QPushButton* btnEsporta = nullptr;
    QDateEdit* txtDal = nullptr;
    QDateEdit* txtAl = nullptr;
    QPushButton* btnAggiorna = nullptr;
    QLabel* lblPeriodo = nullptr;
    QTableView* tblCorrieri = nullptr;
    QStandardItemModel* m_model = nullptr;
    QChartView* chtCorrieri = nullptr;
    QChartView* chtOre = nullptr;
    bool m_shown = false;
};
