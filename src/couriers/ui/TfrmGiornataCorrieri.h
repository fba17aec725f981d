#pragma once
// " Giornata dei corrieri": for a range of order dates (today when opened),
// each courier's deliveries taken, delivered and still under way, with a
// total row; a double-click on a number lists the deliveries behind it.
// Beside the table, deliveries per courier (delivered and under way stacked)
// and orders per hour of the day. Prints table and charts, exports the table.
#include "search/CourierDay.h"

#include <QDialog>
#include <QImage>

class QDateEdit;
class QLabel;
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

    const CourierDay::Summary& summary() const { return m_summary; }
    // The table as shown: one row a courier (label and the three numbers), the total row last.
    QList<QStringList> tableRows() const;
    QTableView* table() const { return tblCorrieri; }
    QDateEdit* fromField() const { return txtDal; }
    QDateEdit* toField() const { return txtAl; }
    // The two charts drawn as pictures for the printout, `scale` times their size on screen.
    QImage perCourierPicture(qreal scale = 3) const;
    QImage perHourPicture(qreal scale = 3) const;

public slots:
    // Reads the archive again for the range in the two date fields.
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

    CourierDay::Summary m_summary;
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
