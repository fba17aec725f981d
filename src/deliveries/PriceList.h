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
#include "archive/GuardedOverwrite.h"
#include "archive/RecordLayout.h"
#include "search/ExportWriter.h"

#include <QByteArray>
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

// ---- checks --------------------------------------------------------------------------

constexpr int kNameCapacity = 50;
constexpr int kCategoryCapacity = 50;

// Names are compared as the operator reads them: trimmed, inner blanks
// collapsed, small and capital letters alike.
QString nameKey(const QString& name);

// What is wrong with a name or category as typed, in the window's words;
// empty when nothing. A name is required, at most 50 characters and holds no
// comma: the order text separates products with ", ".
QString nameProblem(const QString& name);
QString categoryProblem(const QString& category);
// Reads a price as typed ("5,50", "5.5", "€ 5"); the message when it is empty
// or does not read.
QString priceProblem(const QString& text, qint64* cents);
QString nameTakenMessage(const QString& name);

// The product of that name among `products` other than the one at `except`;
// nullptr when none.
const Product* findByName(const QList<Product>& products, const QString& name, qint64 except = 0);

// Categories in use, sorted, each once (compared as names are).
QStringList categories(const QList<Product>& products);

// ---- writes ---------------------------------------------------------------------------

// A product with the record bytes it was read from: what a change compares
// the file with before writing over it.
struct Entry {
    Product product;
    QByteArray bytes;
};
// Every product not deleted, with its bytes. Throws ArchiveError.
QList<Entry> entries();

struct Saved {
    enum Outcome {
        Written,
        NameTaken,        // another product not deleted has that name: nothing written
        ChangedMeanwhile, // another workstation changed it and the overwrite was declined
        Gone,             // the file no longer reaches that position
    };
    Outcome outcome = Written;
    qint64 position = 0;
    QByteArray bytes; // the record now on disk (Written or ChangedMeanwhile)
};

// Adds a product at the end (Append's lock), the name checked against the file
// as it stands under that same lock, so that two workstations adding one name
// at once store it once. Throws ArchiveError.
Saved add(const Product& product);
// Writes `product` over the one at `position`, read as `expected`, through the
// cards' guarded overwrite: another workstation's change since then is
// replaced only when `confirm` says so. The name is checked against the file
// read just before. Throws ArchiveError.
Saved change(qint64 position, QByteArrayView expected, const Product& product,
             const Records::ConfirmOverwrite& confirm = {});
// Marks the product deleted (Eliminato "Sì"): the slot stays, positions never
// move. Guarded as change() is. Throws ArchiveError.
Saved remove(qint64 position, QByteArrayView expected, const Records::ConfirmOverwrite& confirm = {});

// ---- import -------------------------------------------------------------------------------

// A shop's existing list as CSV: one product a line, "name;category;price".
// The file may be UTF-8 (taken when it is valid UTF-8; a byte-order mark is
// dropped) or Windows-1252; lines end in CRLF or LF; blank lines are
// skipped; a first line "nome;categoria;prezzo" (or "prodotto", "name",
// "price"...) is taken as a header. A field may be quoted as spreadsheet
// programs write it ("Pizza ""speciale""").
struct ImportLine {
    int line = 0; // 1-based in the file
    QString name;
    QString category;
    qint64 cents = 0;
};
struct Parsed {
    QList<ImportLine> lines;
    int errorLine = 0; // 1-based line of the first fault; 0 when the file is sound
    QString error;     // what is wrong with it, in the window's words
    bool ok() const { return errorLine == 0 && error.isEmpty(); }
};
Parsed parseCsv(const QByteArray& bytes);

struct Imported {
    Parsed parsed;  // when !parsed.ok() nothing was written
    int added = 0;
    int updated = 0;
};
// Loads the file into the price list, whole or not at all: a malformed line
// (wrong number of fields, a name empty, too long or holding a comma, a
// price that does not read, a name twice in the file) refuses the file.
// A name already in the list (not deleted) updates that product's category
// and price in place, keeping its position and whether it is on sale; every
// other name is added on sale. New products go in one batch and the updates
// under the same lock; a failed write puts back what was written. Throws
// ArchiveError.
Imported importCsv(const QByteArray& bytes);

// ---- output -------------------------------------------------------------------------------

// The export of the list: Listino.xls in the program folder, through the
// spreadsheet writer the archives' exports use.
const Export::Sheet& exportSheet();
Export::Result exportTo(const QString& path, const QList<Product>& products);
// One printed line of the list.
QString printLine(const Product& product);

} // namespace PriceList
