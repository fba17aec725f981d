#include "deliveries/PriceList.h"

#include "archive/Money.h"
#include "archive/TArchivio.h"

const RecordLayout& TSchedaProdotto::Layout()
{
    static const RecordLayout layout("Listino.pro", {
        {"Prodotto", 50}, {"Categoria", 50}, {"Prezzo", 12}, {"InVendita", 2}, {"Eliminato", 2},
    });
    return layout;
}

namespace PriceList {

using F = TSchedaProdotto;

Product fromRecord(const Record& record, qint64 position, bool* priceRead)
{
    Product p;
    p.position = position;
    p.name = record.text(F::Prodotto);
    p.category = record.text(F::Categoria);
    const bool read = Money::parse(record.text(F::Prezzo), &p.cents);
    if (!read)
        p.cents = 0;
    if (priceRead)
        *priceRead = read;
    // Anything but "No" is on sale, anything but "Sì" is not deleted: a record
    // written half by hand errs on the side of showing the product.
    p.onSale = record.text(F::InVendita) != YesNo::no();
    p.deleted = record.text(F::Eliminato) == YesNo::yes();
    return p;
}

void toRecord(const Product& product, Record& record)
{
    record.clear();
    record.setText(F::Prodotto, product.name);
    record.setText(F::Categoria, product.category);
    record.setText(F::Prezzo, Money::text(product.cents));
    record.setText(F::InVendita, YesNo::of(product.onSale));
    record.setText(F::Eliminato, YesNo::of(product.deleted));
}

QList<Product> read()
{
    const RecordLayout& layout = TSchedaProdotto::Layout();
    RecordScanner scanner(layout, RecordScanner::Missing::Empty);
    TSchedaProdotto record;
    QList<Product> out;
    while (const char* bytes = scanner.next()) {
        record.setBytes(QByteArrayView(bytes, layout.size()));
        Product p = fromRecord(record, scanner.position());
        if (!p.deleted)
            out.append(std::move(p));
    }
    return out;
}

QList<Product> onSale()
{
    QList<Product> out = read();
    out.removeIf([](const Product& p) { return !p.onSale; });
    return out;
}

} // namespace PriceList
