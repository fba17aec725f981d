/*
 * Maps price-list products to and from the fixed-width records of Listino.pro, and applies the
 * archive's scanner, append batch and guarded overwrite to them. Reads go through fromRecord,
 * which tolerates unreadable prices and hand-edited flags. Writes go through toRecord after
 * cleaned has collapsed blanks. add and importCsv take the append batch's lock before scanning for
 * existing names, so the name check and the write happen under one lock; change and remove instead
 * rely on record bytes the caller read earlier. importCsv runs parseCsv first, writes updates in
 * place and additions through the batch, and puts the updates back if anything fails.
 */
#include "deliveries/PriceList.h"

#include "archive/Money.h"
#include "archive/TArchivio.h"
#include "archive/Windows1252.h"

#include <QHash>
#include <QSet>
#include <QStringDecoder>

#include <cerrno>
#include <unistd.h>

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
    // A price that does not read becomes 0 cents instead of refusing the record, so a damaged slot
    // still lists its product.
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
    // clear() runs before every field is set, so a record object reused for several products, as
    // importCsv does, starts from the same state each time.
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
    // One record object is refilled for each slot. The position comes from the scanner, so deleted
    // slots still advance it and the positions kept are those of the file.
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

// ---- checks ----------------------------------------------------------------------------

QString nameKey(const QString& name)
{
    // Example: "  Pizza   MARGHERITA " and "pizza margherita" share the key "pizza margherita".
    return name.simplified().toCaseFolded();
}

QString nameProblem(const QString& name)
{
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty())
        return QString::fromUtf8("Il nome del prodotto è obbligatorio.");
    // The limit applies to the trimmed text in QString units. The checks run in the order empty,
    // too long, comma, which decides the single message returned.
    if (trimmed.size() > kNameCapacity)
        return QString::fromUtf8("Il nome del prodotto può avere al massimo %1 caratteri (ne ha %2).")
            .arg(kNameCapacity)
            .arg(trimmed.size());
    if (trimmed.contains(QLatin1Char(',')))
        return QString::fromUtf8("Il nome del prodotto non può contenere virgole: nell'ordine i prodotti "
                                 "sono separati da una virgola.");
    return {};
}

QString categoryProblem(const QString& category)
{
    const QString trimmed = category.trimmed();
    if (trimmed.size() > kCategoryCapacity)
        return QString::fromUtf8("La categoria può avere al massimo %1 caratteri (ne ha %2).")
            .arg(kCategoryCapacity)
            .arg(trimmed.size());
    return {};
}

QString priceProblem(const QString& text, qint64* cents)
{
    qint64 read = 0;
    if (text.trimmed().isEmpty())
        return QString::fromUtf8("Il prezzo del prodotto è obbligatorio.");
    if (!Money::parse(text, &read))
        return QString::fromUtf8("Il prezzo \"%1\" non è un importo valido: scrivere ad esempio 5,50.")
            .arg(text.trimmed());
    if (cents)
        *cents = read;
    return {};
}

QString nameTakenMessage(const QString& name)
{
    return QString::fromUtf8("Nel listino c'è già un prodotto di nome \"%1\".").arg(name.trimmed());
}

const Product* findByName(const QList<Product>& products, const QString& name, qint64 except)
{
    const QString key = nameKey(name);
    for (const Product& p : products)
        if (p.position != except && !p.deleted && nameKey(p.name) == key)
            return &p;
    return nullptr;
}

QStringList categories(const QList<Product>& products)
{
    QStringList out;
    QSet<QString> seen;
    for (const Product& p : products) {
        const QString category = p.category.trimmed();
        // The first spelling met is the one listed: "Pizze" followed by "pizze " gives only
        // "Pizze".
        if (!category.isEmpty() && !seen.contains(nameKey(category))) {
            seen.insert(nameKey(category));
            out.append(category);
        }
    }
    out.sort(Qt::CaseInsensitive);
    return out;
}

// ---- writes --------------------------------------------------------------------------------

namespace {

// Every record of the file with its position, deleted ones included, read
// without a lock of its own: callers hold the append lock or accept a
// snapshot.
QList<Entry> scanAll()
{
    const RecordLayout& layout = TSchedaProdotto::Layout();
    RecordScanner scanner(layout, RecordScanner::Missing::Empty);
    TSchedaProdotto record;
    QList<Entry> out;
    while (const char* bytes = scanner.next()) {
        record.setBytes(QByteArrayView(bytes, layout.size()));
        // The raw bytes are kept beside each product so that a later overwrite or the import can
        // compare them with the file.
        out.append(Entry{fromRecord(record, scanner.position()), record.bytes()});
    }
    return out;
}

QList<Product> productsOf(const QList<Entry>& list)
{
    QList<Product> out;
    out.reserve(list.size());
    for (const Entry& e : list)
        out.append(e.product);
    return out;
}

// The product as it is stored: trimmed, deleted never set by accident.
Product cleaned(Product product)
{
    product.name = product.name.simplified();
    product.category = product.category.simplified();
    return product;
}

Saved guarded(qint64 position, QByteArrayView expected, const Product& product,
              const Records::ConfirmOverwrite& confirm)
{
    TSchedaProdotto record;
    toRecord(product, record);
    const Records::Overwrite result =
        Records::overwrite(TSchedaProdotto::Layout(), position, expected, record, confirm);
    Saved saved;
    saved.position = position;
    saved.bytes = result.onDisk;
    switch (result.outcome) {
    case OverwriteOutcome::Written: saved.outcome = Saved::Written; break;
    case OverwriteOutcome::ChangedMeanwhile: saved.outcome = Saved::ChangedMeanwhile; break;
    case OverwriteOutcome::Gone: saved.outcome = Saved::Gone; break;
    }
    return saved;
}

bool writeAt(int fd, const QByteArray& bytes, qint64 offset)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        // pwrite may write fewer bytes than asked. The loop goes on from where it stopped and
        // retries a call interrupted by a signal, but fails on an error or a zero-byte write.
        const ssize_t n = ::pwrite(fd, bytes.constData() + done, size_t(bytes.size() - done), off_t(offset + done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += n;
    }
    return true;
}

} // namespace

QList<Entry> entries()
{
    QList<Entry> out = scanAll();
    out.removeIf([](const Entry& e) { return e.product.deleted; });
    return out;
}

Saved add(const Product& product)
{
    const Product clean = cleaned(product);
    TSchedaProdotto record;
    toRecord(clean, record);
    TArchivio archive(TSchedaProdotto::Layout());
    archive.OpenOrCreate();
    // The batch holds the file's lock from here to commit: no other
    // workstation can add the same name between the look and the write.
    AppendBatch batch(archive);
    if (findByName(productsOf(scanAll()), clean.name)) {
        batch.rollback();
        return Saved{Saved::NameTaken, 0, {}};
    }
    batch.add(record);
    batch.commit();
    const qint64 position = batch.firstPosition();
    archive.Close();
    return Saved{Saved::Written, position, record.bytes()};
}

Saved change(qint64 position, QByteArrayView expected, const Product& product,
             const Records::ConfirmOverwrite& confirm)
{
    const Product clean = cleaned(product);
    // A product being marked deleted skips the name check. The scan and the guarded overwrite that
    // follows are separate steps with no lock held between them.
    if (!clean.deleted && findByName(productsOf(scanAll()), clean.name, position))
        return Saved{Saved::NameTaken, position, {}};
    return guarded(position, expected, clean, confirm);
}

Saved remove(qint64 position, QByteArrayView expected, const Records::ConfirmOverwrite& confirm)
{
    TSchedaProdotto record;
    // The record is rebuilt from `expected`, not from the file, so it differs from what the user
    // saw only in Eliminato; remove does no name check.
    record.setBytes(expected);
    Product product = fromRecord(record, position);
    // What the user deletes is the product as they saw it; should another
    // workstation have changed it meanwhile, the question shows theirs.
    product.deleted = true;
    return guarded(position, expected, product, confirm);
}

// ---- import -----------------------------------------------------------------------------------

namespace {

QString decodeFile(QByteArray bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    return Windows1252::decode(bytes);
}

// Splits one line at the semicolons outside quotes; false for a quote left open.
bool splitFields(const QString& line, QStringList* fields)
{
    fields->clear();
    QString field;
    // quoted is true inside quotes. wasQuoted stops a second quote in the same field from opening
    // a new quoted part, so `"ab" c"d` gives ab c"d.
    bool quoted = false;
    bool wasQuoted = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        if (quoted) {
            if (c == QLatin1Char('"')) {
                // Inside quotes, a doubled quote is one literal quote: "Pizza ""speciale""" gives
                // Pizza "speciale".
                if (i + 1 < line.size() && line[i + 1] == QLatin1Char('"')) {
                    field += c;
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                field += c;
            }
        } else if (c == QLatin1Char('"') && field.trimmed().isEmpty() && !wasQuoted) {
            quoted = true;
            wasQuoted = true;
            // Blanks before an opening quote are dropped, and any text after the closing quote is
            // added to the field as written.
            field.clear();
        } else if (c == QLatin1Char(';')) {
            fields->append(field);
            field.clear();
            wasQuoted = false;
        } else {
            field += c;
        }
    }
    if (quoted)
        return false;
    // The last field is appended even when empty, so a trailing semicolon adds a field:
    // "a;b;5,50;" has four.
    fields->append(field);
    return true;
}

bool isHeader(const QStringList& fields)
{
    static const QStringList names = {QStringLiteral("nome"), QStringLiteral("prodotto"), QStringLiteral("name"),
                                      QStringLiteral("product")};
    static const QStringList prices = {QStringLiteral("prezzo"), QStringLiteral("price")};
    return fields.size() == 3 && names.contains(fields[0].trimmed().toCaseFolded())
           && prices.contains(fields[2].trimmed().toCaseFolded());
}

} // namespace

Parsed parseCsv(const QByteArray& bytes)
{
    Parsed parsed;
    const QString text = decodeFile(bytes);
    const QList<QStringView> lines = QStringView(text).split(QLatin1Char('\n'));
    // Line numbers count every line of the file, blank ones included, so messages point at the
    // line a text editor shows.
    QHash<QString, int> seen; // name key -> line
    bool first = true;
    QStringList fields;
    // refuse drops the lines gathered so far and returns a copy of parsed, so a refused file never
    // yields a partial list.
    auto refuse = [&](int line, const QString& why) {
        parsed.lines.clear();
        parsed.errorLine = line;
        parsed.error = why;
        return parsed;
    };
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const int number = int(i + 1);
        QStringView line = lines[i];
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (line.trimmed().isEmpty())
            continue;
        if (!splitFields(line.toString(), &fields))
            return refuse(number, QStringLiteral("virgolette non chiuse."));
        // The first non-blank line clears first, so only that line can be a header; a header-like
        // line further down is parsed as a product.
        const bool header = first && isHeader(fields);
        first = false;
        if (header)
            continue;
        if (fields.size() != 3)
            return refuse(number, QStringLiteral("servono tre campi, nome;categoria;prezzo (ce ne sono %1).")
                                      .arg(fields.size()));
        ImportLine product;
        product.line = number;
        // Name and category are simplified here, so nameProblem and the duplicate key see the
        // stored form; the price field goes to priceProblem as read, and that check trims it.
        product.name = fields[0].simplified();
        product.category = fields[1].simplified();
        if (QString why = nameProblem(product.name); !why.isEmpty())
            return refuse(number, why);
        if (QString why = categoryProblem(product.category); !why.isEmpty())
            return refuse(number, why);
        if (QString why = priceProblem(fields[2], &product.cents); !why.isEmpty())
            return refuse(number, why);
        const QString key = nameKey(product.name);
        if (const auto earlier = seen.constFind(key); earlier != seen.constEnd())
            return refuse(number, QString::fromUtf8("il prodotto \"%1\" compare già alla riga %2.")
                                      .arg(product.name)
                                      .arg(earlier.value()));
        seen.insert(key, number);
        parsed.lines.append(product);
    }
    return parsed;
}

Imported importCsv(const QByteArray& bytes)
{
    Imported result;
    result.parsed = parseCsv(bytes);
    // A refused or empty file returns before the archive is opened, so nothing is created or
    // locked.
    if (!result.parsed.ok() || result.parsed.lines.isEmpty())
        return result;

    const RecordLayout& layout = TSchedaProdotto::Layout();
    TArchivio archive(layout);
    archive.OpenOrCreate();
    // One lock from the look at the list to the last write: the file cannot
    // change under the import, and the updates and the additions land together.
    AppendBatch batch(archive);
    QHash<QString, Entry> existing;
    for (const Entry& e : scanAll())
        if (!e.product.deleted)
            existing.insert(nameKey(e.product.name), e);

    struct Update {
        qint64 offset;
        QByteArray old;
        QByteArray now;
    };
    QList<Update> updates;
    TSchedaProdotto record;
    for (const ImportLine& line : std::as_const(result.parsed.lines)) {
        const auto found = existing.constFind(nameKey(line.name));
        Product product;
        if (found != existing.constEnd()) {
            // Starting from the stored product keeps its position, spelling, onSale and deleted
            // flags; only the category and price change.
            product = found->product;
            product.category = line.category;
            product.cents = line.cents;
            toRecord(product, record);
            // An identical record is skipped and counted as neither added nor updated. The offset
            // treats slots as packed from the start of the file: position 3 lies at 2 ×
            // layout.size().
            if (record.bytes() != found->bytes) {
                updates.append({(found->product.position - 1) * layout.size(), found->bytes, record.bytes()});
                ++result.updated;
            }
        } else {
            product.name = line.name;
            product.category = line.category;
            product.cents = line.cents;
            toRecord(product, record);
            // New products take Product's defaults, on sale and not deleted, and reach the file
            // only when the batch commits.
            batch.add(record);
            ++result.added;
        }
    }
    // The updates go first, under the batch's lock, straight to the records
    // (the batch's own file handle, so the lock is not taken twice); should
    // one fail, those written are put back and the batch is not committed.
    qsizetype written = 0;
    bool failed = false;
    // When a write fails, the loop stops with written equal to that index, so the restore below
    // covers the updates before it. A failed commit leaves written at the full count.
    for (; written < updates.size(); ++written) {
        if (!writeAt(archive.handle(), updates[written].now, updates[written].offset)) {
            failed = true;
            break;
        }
    }
    if (!failed) {
        try {
            batch.commit();
        } catch (const ArchiveError&) {
            failed = true;
        }
    }
    if (failed) {
        // The old bytes are written back without checking the results; then the batch is discarded
        // and ArchiveError is thrown.
        for (qsizetype i = 0; i < written; ++i)
            writeAt(archive.handle(), updates[i].old, updates[i].offset);
        batch.rollback();
        throw ArchiveError(QStringLiteral("the price list could not be written; nothing was imported"));
    }
    ::fdatasync(archive.handle());
    archive.Close();
    return result;
}

// ---- output ---------------------------------------------------------------------------------

const Export::Sheet& exportSheet()
{
    using R = TSchedaProdotto;
    static const Export::Sheet sheet{
        ArchiveKind::Deliveries, // the price list has no archive kind of its own; the writer does not use it
        QStringLiteral("Listino.xls"),
        QStringLiteral("Listino"),
        {
            Export::Column{QStringLiteral("Prodotto"), 250, QStringLiteral("Prodotto"), 320, R::Prodotto, -1},
            Export::Column{QStringLiteral("Categoria"), 180, QStringLiteral("Categoria"), 220, R::Categoria, -1},
            Export::Column{QStringLiteral("Prezzo"), 90, QStringLiteral("Prezzo"), 110, R::Prezzo, -1},
            Export::Column{QStringLiteral("In vendita"), 90, QStringLiteral("In vendita"), 110, R::InVendita, -1},
        },
        &R::Layout()};
    return sheet;
}

Export::Result exportTo(const QString& path, const QList<Product>& products)
{
    return Export::writeFile(path, exportSheet(), products.size(), [&](qint64 row, Export::Writer& writer) {
        const Product& p = products[qsizetype(row)];
        writer.writeCell(p.name);
        writer.writeCell(p.category);
        writer.writeCell(Money::text(p.cents));
        writer.writeCell(YesNo::of(p.onSale));
    });
}

QString printLine(const Product& product)
{
    QString line = product.name;
    if (!product.category.isEmpty())
        line += QStringLiteral(" - ") + product.category;
    line += QString::fromUtf8(" - € ") + Money::text(product.cents);
    if (!product.onSale)
        line += QStringLiteral(" (non in vendita)");
    return line;
}

} // namespace PriceList
