/*
 * Keeps an order's products as a list of items read from and written back to the record's products
 * text, and prices them from the price list. parse splits the text at commas into "quantity x
 * name" items and runs of free text. Product names that themselves contain commas, when known, are
 * rejoined into one item. Every edit builds a candidate list and keeps it only if its text fits
 * the field's bytes, so a refused edit leaves the items untouched. OrderPrices indexes the
 * products by a case-folded name for totalOf, and ProductSearch filters products as the operator
 * types.
 */
#include "deliveries/OrderLines.h"

#include "archive/Money.h"
#include "archive/Windows1252.h"
#include "deliveries/OrderSettings.h"

#include <QRegularExpression>
#include <QSet>

#include <algorithm>

namespace {

// The key two names are alike by: trimmed, small and capital letters alike.
QString nameKey(const QString& name)
{
    return name.trimmed().toCaseFolded();
}

// Names compared across a comma: "Pizza,funghi" is "pizza, funghi".
QString commaKey(const QString& name)
{
    // Folds case first, then makes every comma followed by any blanks into ", ". This lets names
    // from the list and pieces rejoined from the text compare equal however the commas were
    // spaced.
    QString key = nameKey(name);
    static const QRegularExpression afterComma(QStringLiteral(",\\s*"));
    key.replace(afterComma, QStringLiteral(", "));
    return key;
}

// "2 x Pizza margherita": 1 to 999 (no leading zero), "x", a name.
const QRegularExpression& productForm()
{
    // A leading zero ("02 x"), four digits ("1000 x") or no blank after the x ("2 xPizza") all
    // fail the pattern. Such a piece is then read as free text.
    static const QRegularExpression form(QStringLiteral("^([1-9]\\d{0,2})\\s*[xX]\\s+(\\S.*)$"));
    return form;
}

QString tooLong(const QString& what)
{
    return QString::fromUtf8("Non c'è spazio per «%1»: i prodotti ordinati possono occupare al massimo %2 caratteri.")
        .arg(what)
        .arg(OrderLines::kCapacity);
}

QString badQuantity()
{
    return QString::fromUtf8("La quantità di un prodotto va da 1 a %1.").arg(OrderLines::kMaxQuantity);
}

} // namespace

// ---- the items ------------------------------------------------------------------

QString OrderLines::Item::composed() const
{
    return isProduct() ? QStringLiteral("%1 x %2").arg(quantity).arg(text) : text;
}

// For example, take "1 x Pizza prosciutto, funghi, senza cipolla" with the known name "Pizza
// prosciutto, funghi". The pieces are "1 x Pizza prosciutto", " funghi" and " senza cipolla". The
// first matches the product form. Joining it with " funghi" spells a known name, so i moves to 1.
// " senza cipolla" then becomes a free item. Only names holding a comma go into the set, since
// only they can be split by a comma.
OrderLines OrderLines::parse(const QString& text, const QStringList& knownNames)
{
    QSet<QString> withComma;
    for (const QString& name : knownNames)
        if (name.contains(QLatin1Char(',')))
            withComma.insert(commaKey(name));

    const QStringList pieces = text.split(QLatin1Char(','));
    OrderLines out;
    QString freeRun; // free pieces in a row, with their own commas between them
    bool inFreeRun = false;
    // A free run joins its pieces with the commas that separated them and is trimmed. So "ben
    // cotta, senza sale" stays one item, and text such as ", ," produces none.
    auto endFreeRun = [&] {
        const QString kept = freeRun.trimmed();
        // Separators with nothing between them are no item.
        const bool onlySeparators = std::all_of(kept.cbegin(), kept.cend(), [](QChar c) {
            return c == QLatin1Char(',') || c.isSpace();
        });
        if (inFreeRun && !onlySeparators)
            out.m_items.append({0, kept});
        freeRun.clear();
        inFreeRun = false;
    };
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        const auto match = productForm().match(pieces[i].trimmed());
        if (!match.hasMatch()) {
            if (inFreeRun)
                freeRun += QLatin1Char(',');
            freeRun += pieces[i];
            inFreeRun = true;
            continue;
        }
        endFreeRun();
        QString name = match.captured(2).trimmed();
        // The longest known name with commas this piece and the next ones spell.
        QString joined = name;
        // Keeps joining to the end of the text and takes the last, longest join that is a known
        // name. It does not stop at the first one. With no comma names it does not run at all.
        for (qsizetype j = i + 1; j < pieces.size() && !withComma.isEmpty(); ++j) {
            joined += QLatin1Char(',') + pieces[j];
            if (withComma.contains(commaKey(joined))) {
                name = joined.trimmed();
                i = j;
            }
        }
        // The pattern allows only 1 to 999 with no leading zero, so toInt cannot fail or overflow
        // here.
        out.m_items.append({match.captured(1).toInt(), name});
    }
    endFreeRun();
    return out;
}

QString OrderLines::text() const
{
    QStringList parts;
    for (const Item& item : m_items)
        parts.append(item.composed());
    return parts.join(QStringLiteral(", "));
}

// Counts bytes after encoding, one per character, which is what the record's capacity is measured
// in.
int OrderLines::length(const QString& text)
{
    return int(Windows1252::encode(text).size());
}

// Free-text items are never found, even when their text equals the name; with duplicates the first
// one wins.
int OrderLines::indexOf(const QString& name) const
{
    const QString key = nameKey(name);
    for (qsizetype i = 0; i < m_items.size(); ++i)
        if (m_items[i].isProduct() && nameKey(m_items[i].text) == key)
            return int(i);
    return -1;
}

// The whole candidate text is measured, separators included. On refusal the message names
// `refusedWhat`, and m_items stays exactly as it was.
QString OrderLines::accept(QList<Item> items, const QString& refusedWhat)
{
    OrderLines candidate;
    candidate.m_items = std::move(items);
    if (length(candidate.text()) > kCapacity)
        return tooLong(refusedWhat);
    m_items = std::move(candidate.m_items);
    return {};
}

// The quantity is checked before the name, so a bad quantity is refused even with an empty name.
// An empty name is a no-op that reports success. When an item is merged, the new sum must stay
// within 999: 998 plus 2 is refused. A text that is too long is reported as the requested "2 x
// Name", not as the merged item.
QString OrderLines::add(const QString& name, int quantity)
{
    const QString trimmed = name.trimmed();
    if (quantity < 1 || quantity > kMaxQuantity)
        return badQuantity();
    if (trimmed.isEmpty())
        return {};
    const Item asked{quantity, trimmed};
    QList<Item> items = m_items;
    const int at = indexOf(trimmed);
    if (at < 0) {
        items.append(asked);
    } else {
        if (items[at].quantity + quantity > kMaxQuantity)
            return badQuantity();
        items[at].quantity += quantity;
    }
    return accept(std::move(items), asked.composed());
}

// An index out of range, or one pointing at free text, is ignored and reports success.
QString OrderLines::setQuantity(int index, int quantity)
{
    if (index < 0 || index >= m_items.size() || !m_items[index].isProduct())
        return {};
    if (quantity < 1 || quantity > kMaxQuantity)
        return badQuantity();
    QList<Item> items = m_items;
    items[index].quantity = quantity;
    return accept(items, items[index].composed());
}

void OrderLines::remove(int index)
{
    if (index >= 0 && index < m_items.size())
        m_items.removeAt(index);
}

// ---- the prices -------------------------------------------------------------------

OrderPrices::OrderPrices(QList<PriceList::Product> products, qint64 feeCents)
    : m_products(std::move(products))
    , m_feeCents(feeCents)
{
    // The first of two products with one name prices it, as the list shows it first.
    for (qsizetype i = m_products.size() - 1; i >= 0; --i)
        m_byName.insert(nameKey(m_products[i].name), i);
}

// Uses the program folder's price list and delivery fee; the read may throw.
OrderPrices OrderPrices::read()
{
    return OrderPrices(PriceList::read(), OrderSettings::deliveryFeeCents());
}

QList<PriceList::Product> OrderPrices::onSale() const
{
    QList<PriceList::Product> out = m_products;
    out.removeIf([](const PriceList::Product& p) { return !p.onSale; });
    return out;
}

// The pointer points into m_products. It stays valid only while this OrderPrices exists unchanged.
const PriceList::Product* OrderPrices::find(const QString& name) const
{
    const auto it = m_byName.constFind(nameKey(name));
    return it == m_byName.cend() ? nullptr : &m_products[*it];
}

QStringList OrderPrices::names() const
{
    QStringList out;
    for (const PriceList::Product& p : m_products)
        out.append(p.name);
    return out;
}

// Free text and product names missing from the list each count as one unpriced item. The fee is
// added only once at least one item is priced. For example, 2 at 650 cents and 1 at 300 cents give
// 1600, plus a 250 fee makes 1850.
OrderTotal totalOf(const OrderLines& lines, const OrderPrices& prices)
{
    OrderTotal total;
    for (const OrderLines::Item& item : lines.items()) {
        const PriceList::Product* product = item.isProduct() ? prices.find(item.text) : nullptr;
        if (!product) {
            ++total.unpricedItems;
            continue;
        }
        ++total.pricedItems;
        total.productsCents += qint64(item.quantity) * product->cents;
    }
    if (total.hasTotal())
        total.feeCents = prices.feeCents();
    return total;
}

// Parts are joined with " · ". An order that has no priced item and no unpriced items yields an
// empty text, and a zero fee is not mentioned.
QString OrderTotal::text() const
{
    QStringList parts;
    if (hasTotal()) {
        QString sum = QStringLiteral("Totale: \u20AC ") + Money::text(cents());
        if (feeCents > 0)
            sum += QStringLiteral(" incl. consegna \u20AC ") + Money::text(feeCents);
        parts.append(sum);
    }
    if (unpricedItems == 1)
        parts.append(QStringLiteral("1 voce senza prezzo"));
    else if (unpricedItems > 1)
        parts.append(QStringLiteral("%1 voci senza prezzo").arg(unpricedItems));
    return parts.join(QStringLiteral(" \u00B7 "));
}

// ---- the type-ahead -----------------------------------------------------------------

namespace ProductSearch {

// The digits must be followed by blanks or the end, optionally after an x. So "2x marg" and "2 x
// marg" give 2 and "marg", while "2marg" is read entirely as words. More than three digits, or 0,
// mark the quantity as not ok and leave it at 1. "12" alone gives 12 with empty words.
Query parseQuery(const QString& typed)
{
    // Digits, then blanks or an "x", then the letters: "2 marg", "2x marg", "2 x marg".
    static const QRegularExpression form(QStringLiteral("^\\s*(\\d+)(?:\\s*[xX])?(?:\\s+|$)(.*)$"));
    Query query;
    const auto match = form.match(typed);
    if (!match.hasMatch()) {
        query.words = typed.trimmed();
        return query;
    }
    const QString digits = match.captured(1);
    const int quantity = digits.size() <= 3 ? digits.toInt() : 0;
    query.quantityOk = quantity >= 1 && quantity <= OrderLines::kMaxQuantity;
    query.quantity = query.quantityOk ? quantity : 1;
    query.words = match.captured(2).trimmed();
    return query;
}

// Compatibility decomposition splits an accented letter into its base and a combining mark.
// Dropping the non-spacing marks keeps the base letter, and case folding follows.
QString fold(const QString& text)
{
    QString out;
    const QString decomposed = text.normalized(QString::NormalizationForm_KD);
    out.reserve(decomposed.size());
    for (QChar c : decomposed)
        if (c.category() != QChar::Mark_NonSpacing)
            out.append(c);
    return out.toCaseFolded();
}

namespace {
// Any character that is not a letter or digit ends a word, and runs of separators give no empty
// words.
QStringList wordsOf(const QString& folded)
{
    QStringList out;
    QString word;
    for (QChar c : folded) {
        if (c.isLetterOrNumber()) {
            word.append(c);
        } else if (!word.isEmpty()) {
            out.append(word);
            word.clear();
        }
    }
    if (!word.isEmpty())
        out.append(word);
    return out;
}
} // namespace

// Word order is not checked, and one name word may satisfy several typed words, so "marg pi" and
// "pi piz" both find "Pizza margherita". Empty words match every name.
bool matches(const QString& name, const QString& words)
{
    const QStringList nameWords = wordsOf(fold(name));
    for (const QString& typed : wordsOf(fold(words))) {
        const bool found = std::any_of(nameWords.cbegin(), nameWords.cend(),
                                       [&](const QString& w) { return w.startsWith(typed); });
        if (!found)
            return false;
    }
    return true;
}

// The whole folded text, blanks included, decides which group a name goes in. Within each group
// the list's order is kept.
QList<qsizetype> matching(const QList<PriceList::Product>& products, const QString& words)
{
    const QString start = fold(words.trimmed());
    QList<qsizetype> first, then;
    for (qsizetype i = 0; i < products.size(); ++i) {
        if (!matches(products[i].name, words))
            continue;
        (fold(products[i].name).startsWith(start) ? first : then).append(i);
    }
    return first + then;
}

} // namespace ProductSearch
