/*
 * Builds and drives the product dialog. The search field's text is parsed into a quantity and
 * words, and MatchModel lists the matching products by index into the picker's own list of
 * products on sale. Enter adds the highlighted match to OrderLines. OrderModel reads those lines
 * and the prices by reference and redraws only when refresh() resets it. Every edit ends in
 * settle(), which either shows the refusal and leaves everything as it was, or clears the notice,
 * refreshes the order list and total, and emits textChanged when the composed text differs from
 * what the card last received.
 */
#include "deliveries/ui/ProductPicker.h"

#include "archive/Money.h"
#include "widgets/Look.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

namespace {
// Fixed dialog size; the widget rectangles in the constructor are laid out against kWidth, so a
// full-width row is kWidth - 32 = 568 px wide with 16 px margins on each side.
constexpr int kWidth = 600;
constexpr int kHeight = 572;
// Row height for both tables; their vertical headers are fixed, so every row keeps it.
constexpr int kRowHeight = 22;

// Formats an amount in cents with a leading euro sign; the digits come from Money::text.
QString euro(qint64 cents)
{
    return QStringLiteral("\u20AC ") + Money::text(cents);
}

QFont tableFont()
{
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(13);
    return font;
}
} // namespace

// The products the typed letters find.
class MatchModel : public QAbstractTableModel {
public:
    enum Column { Name, Category, Price, ColumnCount };

    // Replaces the list in one model reset: products points to the picker's list on sale and rows
    // are indexes into it, so table row r shows products[rows[r]].
    void set(const QList<PriceList::Product>* products, QList<qsizetype> rows)
    {
        beginResetModel();
        m_products = products;
        m_rows = std::move(rows);
        endResetModel();
    }
    const PriceList::Product* at(int row) const
    {
        // Gives null for any row outside the matches, including -1 from an empty current index, so
        // callers can pass currentIndex().row() without checking it first.
        return row >= 0 && row < m_rows.size() ? &(*m_products)[m_rows[row]] : nullptr;
    }
    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(m_rows.size()); }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : ColumnCount; }
    QVariant data(const QModelIndex& index, int role) const override
    {
        const PriceList::Product* p = at(index.row());
        if (!p)
            return {};
        if (role == Qt::DisplayRole) {
            switch (index.column()) {
            case Name: return p->name;
            case Category: return p->category;
            case Price: return euro(p->cents);
            }
        }
        // Prices are right-aligned; other columns take the view's default alignment.
        if (role == Qt::TextAlignmentRole && index.column() == Price)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
            return {};
        static const char* const titles[] = {"Prodotto", "Categoria", "Prezzo"};
        return QString::fromUtf8(titles[section]);
    }

private:
    const QList<PriceList::Product>* m_products = nullptr;
    QList<qsizetype> m_rows;
};

// The order's items: products with quantity and amount, free text as typed.
class OrderModel : public QAbstractTableModel {
public:
    enum Column { Quantity, Item, Amount, ColumnCount };

    // Holds the picker's lines and prices by reference and keeps no copy, so edits made to
    // OrderLines show only after refresh().
    OrderModel(const OrderLines& lines, const OrderPrices& prices) : m_lines(lines), m_prices(prices) {}
    // The reset has nothing in between because the data has already changed in OrderLines; it only
    // makes the views re-read every row.
    void refresh()
    {
        beginResetModel();
        endResetModel();
    }
    int rowCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : int(m_lines.items().size());
    }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : ColumnCount; }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (index.row() >= m_lines.items().size())
            return {};
        const OrderLines::Item& item = m_lines.items()[index.row()];
        // Only product items are looked up by name among the prices; free text never has a
        // product, so it shows "senza prezzo" and takes the amber colour below.
        const PriceList::Product* product = item.isProduct() ? m_prices.find(item.text) : nullptr;
        switch (role) {
        case Qt::DisplayRole:
            switch (index.column()) {
            case Quantity: return item.isProduct() ? QString::number(item.quantity) : QString();
            case Item: return item.text;
            case Amount:
                // Amount is quantity times the unit price in cents, e.g. 3 at 650 cents shows
                // euro(1950).
                return product ? euro(item.quantity * product->cents) : QStringLiteral("senza prezzo");
            }
            break;
        case Qt::TextAlignmentRole:
            if (index.column() == Item)
                return int(Qt::AlignLeft | Qt::AlignVCenter);
            // Quantity is centred and Amount right-aligned.
            return int((index.column() == Quantity ? Qt::AlignHCenter : Qt::AlignRight) | Qt::AlignVCenter);
        case Qt::FontRole:
            // Free text is drawn italic to set it apart from priced products.
            if (!item.isProduct()) {
                QFont font = tableFont();
                font.setItalic(true);
                return font;
            }
            break;
        case Qt::ForegroundRole:
            // Any line without a priced product, free text included, is drawn amber.
            if (!product)
                return QColor(0x8A, 0x5A, 0x00);
            break;
        }
        return {};
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
            return {};
        static const char* const titles[] = {"Q.tà", "Voce", "Importo"};
        return QString::fromUtf8(titles[section]);
    }

private:
    const OrderLines& m_lines;
    const OrderPrices& m_prices;
};

namespace {
// Builds a read-only table with single whole-row selection for both the matches and the order
// list; rows stay at kRowHeight and header clicks do nothing, so rows appear in the order the
// model gives them.
QTableView* makeTable(const QString& name, QAbstractItemModel* model, QWidget* parent)
{
    auto* table = new QTableView(parent);
    table->setObjectName(name);
    table->setModel(model);
    table->setFont(tableFont());
    table->setAlternatingRowColors(true);
    table->setWordWrap(false);
    table->setShowGrid(false);
    table->setTextElideMode(Qt::ElideRight);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Tab leaves the table instead of moving between cells, so the tab order set between the
    // search field and the order list holds.
    table->setTabKeyNavigation(false);
    table->verticalHeader()->hide();
    table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table->verticalHeader()->setDefaultSectionSize(kRowHeight);
    table->verticalHeader()->setMinimumSectionSize(kRowHeight);
    QHeaderView* header = table->horizontalHeader();
    header->setHighlightSections(false);
    header->setSectionsClickable(false);
    header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    table->setStyleSheet(QStringLiteral(
        "QTableView { background: white; alternate-background-color: #EAF1F8;"
        " selection-background-color: #FFE38A; selection-color: black; border: 1px solid #8FA9C4; }"
        "QHeaderView::section { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #F4F7FB,"
        " stop:1 #DCE6F0); color: #1F3A5F; font-weight: bold; padding-left: 4px; border: none;"
        " border-right: 1px solid #B7C8DA; border-bottom: 1px solid #8FA9C4; }"));
    return table;
}

QLabel* makeCaption(const QString& text, const QRect& place, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setGeometry(place);
    label->setFont(CardLook::labelFont());
    label->setStyleSheet(QStringLiteral("color: #1F3F60;"));
    return label;
}

// Buttons never take focus, so a click leaves the keyboard in the search field or the order list,
// where the event filter reads the keys.
QPushButton* makeButton(const QString& name, const QString& text, const QString& tip, const QRect& place,
                        QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setGeometry(place);
    button->setToolTip(tip);
    button->setAutoDefault(false); // Enter adds a product, never clicks a button
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}
} // namespace

// Member order matters here. m_lines is parsed from the card's text against the known product
// names, and m_handed is then taken from m_lines.text() rather than from productsText. The first
// settle() therefore sees no difference and emits nothing.
ProductPicker::ProductPicker(const OrderPrices& prices, const QString& productsText, QWidget* parent)
    : QDialog(parent)
    , m_prices(prices)
    , m_offered(prices.onSale())
    , m_lines(OrderLines::parse(productsText, prices.names()))
    , m_handed(m_lines.text())
{
    setObjectName(QStringLiteral("frmProdotti"));
    setWindowTitle(QStringLiteral("Prodotti ordinati"));
    setFixedSize(kWidth, kHeight);
    setStyleSheet(QStringLiteral("QDialog#frmProdotti { background: #E3ECF4; }"
                                 "QPushButton { font: bold 13px 'Verdana'; color: #17436E; }"));

    makeCaption(QString::fromUtf8("Cerca nel listino (la quantità prima del nome: «2 marg», poi Invio):"),
                QRect(16, 12, kWidth - 32, 16), this);
    txtCerca = new QLineEdit(this);
    txtCerca->setObjectName(QStringLiteral("txtCerca"));
    txtCerca->setGeometry(16, 32, kWidth - 32, 28);
    txtCerca->setFont(CardLook::fieldFont());
    txtCerca->setPlaceholderText(QStringLiteral("Nome del prodotto"));
    txtCerca->setStyleSheet(QStringLiteral("QLineEdit { background: #FFFFE0; border: 1px solid #7F9DB9;"
                                           " padding: 0 4px; }"));

    // The matches model gets the dialog as parent after construction, because it is built with its
    // default constructor.
    m_matches = new MatchModel;
    m_matches->setParent(this);
    lstProdotti = makeTable(QStringLiteral("lstProdotti"), m_matches, this);
    lstProdotti->setGeometry(16, 66, kWidth - 32, 186);
    lstProdotti->setFocusPolicy(Qt::NoFocus); // moved from the search field with Up and Down
    lstProdotti->setColumnWidth(MatchModel::Name, 300);
    lstProdotti->setColumnWidth(MatchModel::Category, 150);
    lstProdotti->horizontalHeader()->setStretchLastSection(true);

    makeCaption(QString::fromUtf8("Ordine (+ e - cambiano la quantità, Canc toglie la voce):"),
                QRect(16, 262, kWidth - 32, 16), this);
    // The order model reads m_lines and m_prices live, so it must be refreshed after each change
    // to them.
    m_order = new OrderModel(m_lines, m_prices);
    m_order->setParent(this);
    lstOrdine = makeTable(QStringLiteral("lstOrdine"), m_order, this);
    lstOrdine->setGeometry(16, 282, kWidth - 32, 164);
    lstOrdine->setColumnWidth(OrderModel::Quantity, 56);
    lstOrdine->setColumnWidth(OrderModel::Item, 390);
    lstOrdine->horizontalHeader()->setStretchLastSection(true);

    btnPiu = makeButton(QStringLiteral("btnPiu"), QStringLiteral("+"), QString::fromUtf8("Aumenta la quantità (+)"),
                        QRect(16, 452, 40, 28), this);
    btnMeno = makeButton(QStringLiteral("btnMeno"), QString::fromUtf8("\u2212"),
                         QString::fromUtf8("Diminuisci la quantità (-)"), QRect(60, 452, 40, 28), this);
    btnRimuovi = makeButton(QStringLiteral("btnRimuovi"), QStringLiteral("Togli"),
                            QStringLiteral("Togli la voce dall'ordine (Canc)"), QRect(104, 452, 90, 28), this);
    btnChiudi = makeButton(QStringLiteral("btnChiudi"), QStringLiteral("Chiudi"),
                           QStringLiteral("Torna alla scheda (Esc)"), QRect(kWidth - 116, 452, 100, 28), this);
    // The + and − buttons do what the + and - keys do on the order list; both act on the order
    // list's current row.
    connect(btnPiu, &QPushButton::clicked, this, [this] { changeQuantity(+1); });
    connect(btnMeno, &QPushButton::clicked, this, [this] { changeQuantity(-1); });
    connect(btnRimuovi, &QPushButton::clicked, this, &ProductPicker::removeCurrent);
    // Chiudi only rejects: every accepted change has already reached the card through textChanged,
    // so closing has nothing left to hand back.
    connect(btnChiudi, &QPushButton::clicked, this, &QDialog::reject);

    lblTotale = new QLabel(this);
    lblTotale->setObjectName(QStringLiteral("lblTotale"));
    lblTotale->setGeometry(16, 488, kWidth - 32, 26);
    QFont totalFont(QStringLiteral("Verdana"));
    totalFont.setPixelSize(14);
    totalFont.setBold(true);
    lblTotale->setFont(totalFont);
    lblTotale->setStyleSheet(QStringLiteral("color: #17436E;"));

    lblAvviso = new QLabel(this);
    lblAvviso->setObjectName(QStringLiteral("lblAvviso"));
    lblAvviso->setGeometry(16, 518, kWidth - 32, 42);
    lblAvviso->setWordWrap(true);
    QFont noticeFont(QStringLiteral("Verdana"));
    noticeFont.setPixelSize(12);
    noticeFont.setBold(true);
    lblAvviso->setFont(noticeFont);

    // Every keystroke in the search field recomputes the matches; clearing the field after an add
    // also passes through here.
    connect(txtCerca, &QLineEdit::textChanged, this, &ProductPicker::search);
    // The filters turn the arrow, page and Enter keys in the search field, and +, - and Del in the
    // order list, into picker actions.
    txtCerca->installEventFilter(this);
    lstOrdine->installEventFilter(this);
    setTabOrder(txtCerca, lstOrdine);

    // Initial fill: the order list, the matches for the empty field, the total and an empty
    // notice. settle with -1 leaves no current order row and, since m_handed already equals the
    // text, emits nothing.
    m_order->refresh();
    search();
    showTotal();
    settle(QString(), -1);
    txtCerca->setFocus();
}

ProductPicker::~ProductPicker() = default;

QString ProductPicker::highlighted() const
{
    // Reads the match under the list's current row; at() gives null when there is none.
    const PriceList::Product* p = m_matches->at(lstProdotti->currentIndex().row());
    return p ? p->name : QString();
}

QString ProductPicker::notice() const
{
    // Only a refusal still on show counts; each accepted change clears m_refused.
    return m_refused ? lblAvviso->text() : QString();
}

void ProductPicker::search()
{
    // The query splits a leading quantity from the words, and only the words select products; the
    // first match becomes current, so Enter can add it at once.
    const ProductSearch::Query query = ProductSearch::parseQuery(txtCerca->text());
    m_matches->set(&m_offered, ProductSearch::matching(m_offered, query.words));
    if (m_matches->rowCount() > 0)
        lstProdotti->setCurrentIndex(m_matches->index(0, 0));
}

void ProductPicker::moveHighlight(int step)
{
    const int rows = m_matches->rowCount();
    if (rows == 0)
        return;
    // Clamps to the list: with 20 matches at row 15, PageDown gives 23 and lands on 19; with no
    // current row (-1), Down lands on 0.
    const int row = qBound(0, lstProdotti->currentIndex().row() + step, rows - 1);
    lstProdotti->setCurrentIndex(m_matches->index(row, 0));
}

void ProductPicker::addHighlighted()
{
    // The text is parsed again because search keeps only the words. The quantity is checked before
    // the product, so a bad quantity is reported even when nothing matches.
    const ProductSearch::Query query = ProductSearch::parseQuery(txtCerca->text());
    const PriceList::Product* product = m_matches->at(lstProdotti->currentIndex().row());
    if (!query.quantityOk) {
        settle(QString::fromUtf8("La quantità di un prodotto va da 1 a %1.").arg(OrderLines::kMaxQuantity), -1);
        return;
    }
    if (!product) {
        settle(m_offered.isEmpty()
                   ? QStringLiteral("Il listino non ha prodotti in vendita.")
                   : QString::fromUtf8("Nessun prodotto del listino corrisponde a «%1».").arg(query.words),
               -1);
        return;
    }
    // add returns the reason for a refusal or an empty string. The search field is cleared only on
    // success, so a refused entry stays there to be corrected; the product's row in the order then
    // becomes current.
    const QString refused = m_lines.add(product->name, query.quantity);
    if (refused.isEmpty())
        txtCerca->clear();
    settle(refused, m_lines.indexOf(product->name));
}

void ProductPicker::changeQuantity(int step)
{
    const int row = lstOrdine->currentIndex().row();
    // Acts only on a product line; free text has no quantity to change.
    if (row < 0 || row >= m_lines.items().size() || !m_lines.items()[row].isProduct())
        return;
    // E.g. quantity 1 with minus gives 0, which returns with no change; setQuantity may still
    // refuse a raise, and its reason goes to settle.
    const int quantity = m_lines.items()[row].quantity + step;
    if (quantity < 1)
        return; // the last one goes with Del, never by a slip of the minus key
    settle(m_lines.setQuantity(row, quantity), row);
}

void ProductPicker::removeCurrent()
{
    const int row = lstOrdine->currentIndex().row();
    if (row < 0 || row >= m_lines.items().size())
        return;
    m_lines.remove(row);
    // Keeps the cursor on the same row or the new last one: removing row 2 of 3 leaves row 1
    // current, and removing the only row gives -1, so no row becomes current.
    settle(QString(), qMin(row, int(m_lines.items().size()) - 1));
}

void ProductPicker::settle(const QString& refused, int currentRow)
{
    // A refusal beeps, shows the reason in red and returns before the refresh, so the list, the
    // total and the card's text stay as they were.
    if (!refused.isEmpty()) {
        QApplication::beep();
        lblAvviso->setText(refused);
        m_refused = true;
        lblAvviso->setStyleSheet(QStringLiteral("QLabel { color: #8B1A1A; background: #FDECEA;"
                                                " border: 1px solid #C0392B; border-radius: 4px; padding: 2px 6px; }"));
        return;
    }
    lblAvviso->setText(QString());
    m_refused = false;
    lblAvviso->setStyleSheet(QStringLiteral("QLabel { background: transparent; }"));
    m_order->refresh();
    if (currentRow >= 0)
        lstOrdine->setCurrentIndex(m_order->index(currentRow, 0));
    showTotal();
    // Only a change goes back to the card: opening and closing the picker
    // leaves the field exactly as typed.
    if (m_lines.text() != m_handed) {
        m_handed = m_lines.text();
        Q_EMIT textChanged(m_handed);
    }
}

void ProductPicker::showTotal()
{
    // When totalOf gives no text, a fixed message takes its place.
    const QString total = totalOf(m_lines, m_prices).text();
    lblTotale->setText(total.isEmpty() ? QStringLiteral("Nessun prodotto nell'ordine.") : total);
}

bool ProductPicker::eventFilter(QObject* watched, QEvent* event)
{
    // Only key presses are handled here; every other event goes on to QDialog.
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    if (watched == txtCerca) {
        // Handled keys return true, so the line edit never sees them: the arrows move the
        // highlight by one row, the page keys by 8, and Enter adds the match.
        switch (key->key()) {
        case Qt::Key_Up: moveHighlight(-1); return true;
        case Qt::Key_Down: moveHighlight(+1); return true;
        case Qt::Key_PageUp: moveHighlight(-8); return true;
        case Qt::Key_PageDown: moveHighlight(+8); return true;
        case Qt::Key_Return:
        case Qt::Key_Enter: addHighlighted(); return true;
        default: break;
        }
    } else if (watched == lstOrdine) {
        // Other keys fall through, so the table keeps its own navigation.
        switch (key->key()) {
        case Qt::Key_Plus: changeQuantity(+1); return true;
        case Qt::Key_Minus: changeQuantity(-1); return true;
        case Qt::Key_Delete: removeCurrent(); return true;
        default: break;
        }
    }
    return QDialog::eventFilter(watched, event);
}
