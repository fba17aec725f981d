#pragma once
#include "deliveries/LastOrders.h"

#include <QAbstractTableModel>
#include <QFrame>
#include <QPointer>
#include <memory>

class CardProtocol;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QThread;
class QTimer;

// The lines of the last-orders list: newest first, one delivery a row.
class LastOrdersModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { Data, Ora, Prodotti, Luogo, Corriere, Consegnata, ColumnCount };
    using QAbstractTableModel::QAbstractTableModel;

    void setOrders(const QList<LastOrders::Order>& orders);
    const QList<LastOrders::Order>& orders() const { return m_orders; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QList<LastOrders::Order> m_orders;
};

// "Ultimi ordini" on the delivery card: a panel laid over the lower part of
// the card listing the last deliveries of the customer the card holds
// (txtUtente, txtCelUte), whoever filled those fields. The archive pass runs
// on threads of its own, so the card keeps taking typing; while the panel is
// open a change of customer starts a new pass and the old one is dropped.
// "Ripeti ordine" (the button, Enter or a double-click on a line) copies the
// chosen delivery's products, place and payment into the card.
class LastOrdersPanel : public QFrame {
    Q_OBJECT
public:
    LastOrdersPanel(CardProtocol* card, QWidget* parent);
    ~LastOrdersPanel() override;

    // Opens the panel for the card's customer and moves the keyboard to the
    // list; with no customer on the card it stays closed and says so.
    void open();
    // Closes it and gives the keyboard back to the field that had it.
    void close();
    // F8: opens, moves into the open list, or closes it from inside.
    void toggle();
    // Copies the selected delivery into the card; false when none is selected
    // or the operator kept the card's own values.
    bool repeatSelected();

    bool isBusy() const { return m_thread != nullptr; }
    LastOrdersModel* model() { return &m_model; }
    QTableView* list() const { return m_list; }

    static QString caption();      // "Ultimi ordini"
    static QString noCustomerText();

Q_SIGNALS:
    // A line for the card's info strip.
    void notice(const QString& text);
    // An order was copied into the card.
    void repeated();
    // A pass has ended and the list shows its result (for tests and benchmarks).
    void listed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    struct Job;
    LastOrders::Customer customer() const;
    void startScan();
    void stopScan();
    void scanEnded(const std::shared_ptr<Job>& job);
    void showStatus(const QString& text);

    CardProtocol* m_card;
    QLineEdit* m_name;
    QLineEdit* m_mobile;
    LastOrdersModel m_model;
    QLabel* m_title = nullptr;
    QLabel* m_status = nullptr;
    QTableView* m_list = nullptr;
    QPushButton* m_repeat = nullptr;
    QPushButton* m_close = nullptr;
    QTimer* m_rescan = nullptr;
    QThread* m_thread = nullptr;
    std::shared_ptr<Job> m_job;
    QPointer<QWidget> m_returnFocus;
};
