#pragma once
// The products of an order as the delivery card's "Prodotti ordinati" holds
// them: items separated by ", ", each either a product picked from the price
// list, "2 x Pizza margherita", or whatever else the operator typed, kept as
// typed and where it was typed. The record holds 250 characters of it in
// Windows-1252; an edit that would not fit is refused whole, never cut.
//
// The order's total is computed from the price list in euro cents: a product
// item whose name is a product of the list (trimmed, small and capital letters
// alike) counts quantity x price; anything else is counted as an item without
// a price and reported, never guessed. The delivery fee of Ordini.ini is added
// once the order has a priced product.
#include "deliveries/PriceList.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

class OrderLines {
public:
    static constexpr int kCapacity = 250; // bytes of the record's products field
    static constexpr int kMaxQuantity = 999;

    struct Item {
        int quantity = 0; // 1..999 for a product; 0 for free text
        QString text;     // the product's name, or the free text as typed
        bool isProduct() const { return quantity > 0; }
        QString composed() const; // "2 x Pizza margherita", or the free text
        bool operator==(const Item&) const = default;
    };

    OrderLines() = default;
    // Reads the field's text. Names in `knownNames` that hold a comma are read
    // as one product ("1 x Pizza prosciutto, funghi") rather than split there.
    static OrderLines parse(const QString& text, const QStringList& knownNames = {});
    // The items joined with ", ".
    QString text() const;
    // How many bytes a text takes in the record (characters Windows-1252
    // cannot hold are one "?" each).
    static int length(const QString& text);

    const QList<Item>& items() const { return m_items; }
    // The product item of that name (trimmed, letters' case alike); -1 if none.
    int indexOf(const QString& name) const;

    // Each edit returns an empty text when done; otherwise the reason it was
    // refused, with the items left as they were.
    // Adds a product; one already there gains the quantity.
    QString add(const QString& name, int quantity = 1);
    // A product item's quantity (1..999).
    QString setQuantity(int index, int quantity);
    void remove(int index);

private:
    QString accept(QList<Item> items, const QString& refusedWhat);
    QList<Item> m_items;
};

// The prices an order's total is computed with: every product of the price
// list not deleted (one no longer on sale still prices an old order) and the
// delivery fee.
class OrderPrices {
public:
    OrderPrices() = default;
    OrderPrices(QList<PriceList::Product> products, qint64 feeCents);
    // Listino.pro and Ordini.ini of the program folder. Throws ArchiveError.
    static OrderPrices read();

    const QList<PriceList::Product>& products() const { return m_products; }
    // Those the picker offers.
    QList<PriceList::Product> onSale() const;
    // The product of that name (trimmed, case alike); nullptr when none.
    const PriceList::Product* find(const QString& name) const;
    QStringList names() const;
    qint64 feeCents() const { return m_feeCents; }

private:
    QList<PriceList::Product> m_products;
    QHash<QString, qsizetype> m_byName;
    qint64 m_feeCents = 0;
};

struct OrderTotal {
    qint64 productsCents = 0;
    qint64 feeCents = 0;   // the delivery fee, once a product is priced
    int pricedItems = 0;
    int unpricedItems = 0; // products not in the list and free text
    qint64 cents() const { return productsCents + feeCents; }
    bool hasTotal() const { return pricedItems > 0; }
    // "Totale: € 18,50 incl. consegna € 2,50 · 2 voci senza prezzo"; only the
    // count when nothing is priced; empty for an empty order.
    QString text() const;
    bool operator==(const OrderTotal&) const = default;
};

OrderTotal totalOf(const OrderLines& lines, const OrderPrices& prices);

// The picker's type-ahead: "2 marg" is 2 of whatever "marg" finds.
namespace ProductSearch {

struct Query {
    int quantity = 1;   // digits typed before the letters; 1 when none
    bool quantityOk = true; // false for 0 or more than 999
    QString words;
};
Query parseQuery(const QString& typed);

// Lower case without accents: "Caffè" -> "caffe".
QString fold(const QString& text);
// Each typed word begins a word of the name (folded): "pi marg" finds
// "Pizza margherita".
bool matches(const QString& name, const QString& words);
// The indexes of the products that match, those whose name begins with the
// words first, each group in the list's order. Empty words match them all.
QList<qsizetype> matching(const QList<PriceList::Product>& products, const QString& words);

} // namespace ProductSearch
