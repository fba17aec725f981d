#pragma once
// The products of the price list picked by name for the delivery card's
// "Prodotti ordinati": a few letters find a product, Enter adds it, digits
// typed before the letters give the quantity ("2 marg"). The order's items
// are listed below, their quantities changed with + and -, removed with Del;
// free text typed on the card stays among them as it was. Every accepted
// change is handed to the card at once (textChanged); an item the field has
// no room for is refused here, with the reason, and nothing is added.
#include "deliveries/OrderLines.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class MatchModel;
class OrderModel;

class ProductPicker : public QDialog {
    Q_OBJECT
public:
    ProductPicker(const OrderPrices& prices, const QString& productsText, QWidget* parent = nullptr);
    ~ProductPicker() override;

    // The products text as composed now.
    QString text() const { return m_lines.text(); }
    // The product highlighted among the matches; empty when none.
    QString highlighted() const;
    // The reason the last change was refused; empty after one accepted.
    QString notice() const;

Q_SIGNALS:
    void textChanged(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void search();
    void addHighlighted();
    void moveHighlight(int step);
    void changeQuantity(int step);
    void removeCurrent();
    // Takes an edit's outcome: the reason it was refused, or empty when done.
    void settle(const QString& refused, int currentRow);
    void showTotal();

    OrderPrices m_prices;
    QList<PriceList::Product> m_offered;
    OrderLines m_lines;
    QString m_handed; // the text the card holds from here
    bool m_refused = false;

    QLineEdit* txtCerca = nullptr;
    QTableView* lstProdotti = nullptr;
    QTableView* lstOrdine = nullptr;
    QLabel* lblTotale = nullptr;
    QLabel* lblAvviso = nullptr;
    QPushButton* btnPiu = nullptr;
    QPushButton* btnMeno = nullptr;
    QPushButton* btnRimuovi = nullptr;
    QPushButton* btnChiudi = nullptr;
    MatchModel* m_matches = nullptr;
    OrderModel* m_order = nullptr;
};
