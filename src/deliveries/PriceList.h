#pragma once
// The shop's price list: the products the delivery card offers by name, with
// their category and price. It is an archive of fixed-size records like the
// other three, Listino.pro in the program folder, so that workstations sharing
// the folder add and change products through the same locked writes.
//
// A product no longer sold is kept with InVendita "No": the price list window
// still shows it, the card's picker does not. A deleted product keeps its slot
// with Eliminato "Sì" and is shown nowhere; positions never move, so another
// workstation's open product is never confused with a different one. Past
// orders are never touched: they hold their products as text.
#include "archive/RecordLayout.h"

#include <QList>
#include <QString>

class TSchedaProdotto : public Record {
public:
    enum Field {
        Prodotto,  // the name, as the picker writes it into an order
        Categoria,
        Prezzo,    // euro as Money::text writes it: "5,50"
        InVendita, // "Sì" while the product is sold
        Eliminato, // "Sì" once deleted
        FieldCount
    };
    static const RecordLayout& Layout();
    TSchedaProdotto() : Record(Layout()) {}
};

namespace PriceList {

struct Product {
    qint64 position = 0; // 1-based in Listino.pro; 0 for one not yet stored
    QString name;
    QString category;
    qint64 cents = 0;
    bool onSale = true;
    bool deleted = false;
};

// The product a record holds. A price that does not read is 0 and `priceRead`
// (when given) false.
Product fromRecord(const Record& record, qint64 position, bool* priceRead = nullptr);
void toRecord(const Product& product, Record& record);

// Every product not deleted, in archive order. A missing file is an empty
// list and is not created. Throws ArchiveError.
QList<Product> read();
// Only those on sale: what the card's picker offers.
QList<Product> onSale();

} // namespace PriceList
