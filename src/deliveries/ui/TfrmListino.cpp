/*
 * The price-list window: a non-modal dialog that lists the products of the price-list archive,
 * filters them by name, category and sale, and edits one product at a time in the side panel.
 * refresh reads every entry into m_entries; applyFilter picks the indexes that pass the filters,
 * sorts them and hands them to Model, which reads the products through a pointer to that same
 * list, so every change of m_entries must be followed by setRows. Editing runs from beginEditing
 * to endEditing; meanwhile the list and the filters are disabled and selection changes no longer
 * fill the editor. Saves and deletions pass along the bytes read with the entry, and a file
 * watcher, a one-second poll and a 100 ms settle timer read the file again when it changes.
 */
#include "deliveries/ui/TfrmListino.h"

#include "archive/Money.h"
#include "archive/OutputGuard.h"
#include "archive/TArchivio.h"
#include "platform/DisplayText.h"
#include "platform/ProgramFolder.h"
#include "platform/Shell.h"
#include "platform/ui/Messages.h"
#include "printouts/ui/ListPrint.h"
#include "search/ui/SearchWidgets.h"
#include "widgets/Look.h"
#include "widgets/ToolStrip.h"

#include <QAbstractTableModel>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>
#include <QStyledItemDelegate>
#include <QTreeView>
#include <QVBoxLayout>

namespace ListinoUi {

// kSteelBlue is the backdrop painted by paintEvent; kOffSale is the text colour of products not on
// sale.
const QColor kSteelBlue(0x46, 0x82, 0xB4);
const QColor kOffSale(0x8A, 0x8A, 0x8A);

// The products the filters let through, over the window's list of entries.
class Model : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    // entries is kept as a pointer and rows are indexes into it, so the caller's list must outlive
    // the model's use of it, and it must call setRows again whenever that list is replaced; the
    // reset makes the view drop every index it held.
    void setRows(const QList<PriceList::Entry>* entries, QList<qsizetype> rows)
    {
        beginResetModel();
        m_entries = entries;
        m_rows = std::move(rows);
        endResetModel();
    }
    // Maps a view row to its index in m_rows and from there to the entry; row must be in
    // 0..rowCount()-1.
    const PriceList::Product& product(int row) const { return (*m_entries)[m_rows[row]].product; }
    // Linear search over the rows shown; -1 when the product is filtered out or not in the list at
    // all.
    int rowOf(qint64 position) const
    {
        for (int r = 0; r < m_rows.size(); ++r)
            if (product(r).position == position)
                return r;
        return -1;
    }

    // A flat table: zero rows under any parent index, and zero before the first setRows while
    // m_entries is still null.
    int rowCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() || !m_entries ? 0 : int(m_rows.size());
    }
    int columnCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : TfrmListino::ColumnCount;
    }
    // Horizontal headers only; their alignment mirrors the cells' so the price heading stands
    // right-aligned above the amounts.
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation != Qt::Horizontal)
            return {};
        if (role == Qt::DisplayRole) {
            switch (section) {
            case TfrmListino::ColName: return QStringLiteral("Prodotto");
            case TfrmListino::ColCategory: return QStringLiteral("Categoria");
            case TfrmListino::ColPrice: return QString::fromUtf8("Prezzo €");
            case TfrmListino::ColOnSale: return QStringLiteral("In vendita");
            }
        }
        if (role == Qt::TextAlignmentRole)
            return section == TfrmListino::ColPrice    ? int(Qt::AlignRight | Qt::AlignVCenter)
                   : section == TfrmListino::ColOnSale ? int(Qt::AlignCenter)
                                                       : int(Qt::AlignLeft | Qt::AlignVCenter);
        return {};
    }
    // Products off sale are drawn grey and italic and carry a tooltip; products on sale return
    // empty values for those roles, so the view's defaults apply.
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid() || !m_entries)
            return {};
        const PriceList::Product& p = product(index.row());
        switch (role) {
        case Qt::DisplayRole:
            switch (index.column()) {
            case TfrmListino::ColName: return DisplayText::blanked(p.name);
            case TfrmListino::ColCategory: return DisplayText::blanked(p.category);
            case TfrmListino::ColPrice: return Money::text(p.cents);
            case TfrmListino::ColOnSale: return YesNo::of(p.onSale);
            }
            return {};
        case Qt::TextAlignmentRole:
            if (index.column() == TfrmListino::ColPrice)
                return int(Qt::AlignRight | Qt::AlignVCenter);
            if (index.column() == TfrmListino::ColOnSale)
                return int(Qt::AlignCenter);
            return int(Qt::AlignLeft | Qt::AlignVCenter);
        case Qt::ForegroundRole:
            return p.onSale ? QVariant() : QVariant(kOffSale);
        case Qt::FontRole:
            if (!p.onSale) {
                QFont font = SearchUi::verdana(9);
                font.setItalic(true);
                return font;
            }
            return {};
        case Qt::ToolTipRole:
            return p.onSale ? QVariant() : QVariant(QStringLiteral("Non in vendita: il prodotto non compare "
                                                                   "tra quelli da scegliere sulla scheda"));
        default: return {};
        }
    }
    // Cells are selectable but never editable in place: changes go through the side panel and
    // cmdSalvaClick.
    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
    }

private:
    const QList<PriceList::Entry>* m_entries = nullptr;
    QList<qsizetype> m_rows;
};

// Rows as tall as the board's, for a list read across the counter.
class RowDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Keeps the style's width and raises the height to at least 24 pixels, so a 16-pixel row
    // becomes 24 and a 30-pixel one stays 30.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const QSize size = QStyledItemDelegate::sizeHint(option, index);
        return {size.width(), std::max(size.height(), 24)};
    }
};

// The buddy lets the label's & mnemonic move focus: with "&Trova:" Alt+T puts the cursor in the
// find field.
QLabel* caption(QWidget* parent, const QString& text, QWidget* buddy)
{
    auto* label = new QLabel(text, parent);
    label->setFont(SearchUi::verdana(9, true));
    label->setStyleSheet(QStringLiteral("color: #1f3a5a;"));
    label->setBuddy(buddy);
    return label;
}

// The single price-list window of the program. The QPointer turns null once the dialog is deleted
// after closing (WA_DeleteOnClose in showFor), so the next showFor builds a new one.
QPointer<TfrmListino>& openWindow()
{
    static QPointer<TfrmListino> window;
    return window;
}

} // namespace ListinoUi

using namespace ListinoUi;

// Builds the filters row, the list and the editor side by side, the status line and the command
// row, then wires shortcuts, filter signals, selection and file watching; it ends with endEditing,
// which leaves the editor disabled, and refresh, which fills the list. m_path is the product
// layout's file in the program folder.
TfrmListino::TfrmListino(QWidget* opener)
    : QDialog(opener)
    , m_path(ProgramFolder::file(TSchedaProdotto::Layout().fileName()))
{
    setObjectName(QStringLiteral("frmListino"));
    SearchUi::setUpDialog(this, QStringLiteral("Listino prezzi"));
    // The list stays open beside the cards and may be made larger.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    setMinimumSize(860, 520);
    // Lifts any maximum size, so the minimise/maximise buttons and resizing can enlarge the
    // window.
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    resize(980, 620);
    setAutoFillBackground(false);
    // Appended to the style sheet already set, so the earlier rules stay and these add to or
    // override them; the #panEditor rule paints only because of WA_StyledBackground below.
    setStyleSheet(styleSheet()
                  + QStringLiteral(
                      "QTreeView { border: 1px solid #7f9db9; background: white;"
                      "  alternate-background-color: #F4F8FC;"
                      "  selection-background-color: #b9d7f3; selection-color: black; }"
                      "QTreeView:disabled { background: #f3f6f9; }"
                      "QLineEdit, QComboBox { min-height: 24px; font: 10pt 'Verdana'; }"
                      "QComboBox { border: 1px solid #7f9db9; border-radius: 2px; background: white; padding: 0 4px; }"
                      "QComboBox:focus { border: 1px solid #1f4e79; }"
                      "QLineEdit:disabled, QComboBox:disabled, QComboBox:disabled QLineEdit { background: #eef3f8; color: #1f3a5a; }"
                      "QCheckBox { font: 9pt 'Verdana'; color: #1f3a5a; }"
                      "QWidget#panEditor { background: #f4f8fc; border: 1px solid #b8cadb; border-radius: 6px; }"
                      "QPushButton:disabled { color: #d6e2ee; background: #8fa9c2; border-color: #7f97ae; }"));

    // The fields are parented to the returned page and laid out in its body.
    const SearchUi::BannerPage shell
        = SearchUi::bannerPage(this, QStringLiteral("Listino prezzi"), QStringLiteral(":/deliveries/listino.svg"), 1);
    QWidget* page = shell.page;
    QVBoxLayout* body = shell.body;

    // The filters.
    auto* filters = new QHBoxLayout;
    filters->setSpacing(8);
    txtTrova = new QLineEdit(page);
    txtTrova->setObjectName(QStringLiteral("txtTrova"));
    txtTrova->setPlaceholderText(QStringLiteral("Scrivi parte del nome..."));
    txtTrova->setClearButtonEnabled(true);
    txtTrova->setToolTip(QStringLiteral("Trova per nome (Ctrl+F); Invio sceglie il primo prodotto trovato"));
    cboFiltroCategoria = new QComboBox(page);
    cboFiltroCategoria->setObjectName(QStringLiteral("cboFiltroCategoria"));
    cboFiltroCategoria->setMinimumWidth(170);
    cboFiltroCategoria->setToolTip(QStringLiteral("Solo i prodotti di una categoria"));
    chkNonInVendita = new QCheckBox(QStringLiteral("Mostra anche i prodotti non in vendita"), page);
    chkNonInVendita->setObjectName(QStringLiteral("chkNonInVendita"));
    chkNonInVendita->setToolTip(QStringLiteral("I prodotti non in vendita compaiono in grigio (Ctrl+T)"));
    // Stretch factors 2 and 1: as the window widens, the find field grows twice as fast as the
    // category filter.
    filters->addWidget(caption(page, QStringLiteral("&Trova:"), txtTrova));
    filters->addWidget(txtTrova, 2);
    filters->addSpacing(8);
    filters->addWidget(caption(page, QStringLiteral("Categoria:"), cboFiltroCategoria));
    filters->addWidget(cboFiltroCategoria, 1);
    filters->addSpacing(8);
    filters->addWidget(chkNonInVendita);
    body->addLayout(filters);

    auto* middle = new QHBoxLayout;
    middle->setSpacing(12);
    // Stretch 1: the list and the editor take all the height the filters, status and commands
    // leave.
    body->addLayout(middle, 1);

    // The list.
    m_model = new Model(this);
    m_view = new QTreeView(page);
    m_view->setObjectName(QStringLiteral("lstProdotti"));
    m_view->setModel(m_model);
    SearchUi::setUpRowList(m_view);
    QHeaderView* header = m_view->header();
    header->setStyleSheet(QStringLiteral("QHeaderView::section { background: qlineargradient(x1:0,y1:0,x2:0,y2:1,"
                                         "  stop:0 #f7fafd, stop:1 #dde7f1); color: #1f3a5a; border: none;"
                                         "  border-right: 1px solid #b8cadb; border-bottom: 1px solid #9fb6cc;"
                                         "  padding: 4px 6px; font: bold 9pt 'Verdana'; }"));
    m_view->setItemDelegate(new RowDelegate(m_view));
    // The name column alone stretches with the window; the other three keep the widths set here.
    header->setStretchLastSection(false);
    header->setSectionsMovable(false);
    header->resizeSection(ColName, 250);
    header->resizeSection(ColCategory, 150);
    header->resizeSection(ColPrice, 90);
    header->resizeSection(ColOnSale, 80);
    header->setSectionResizeMode(ColName, QHeaderView::Stretch);
    middle->addWidget(m_view, 1);

    // The product chosen.
    m_editor = new QWidget(page);
    m_editor->setObjectName(QStringLiteral("panEditor"));
    // A plain QWidget paints the style sheet's background and border only with this attribute set.
    m_editor->setAttribute(Qt::WA_StyledBackground);
    m_editor->setFixedWidth(300);
    auto* editor = new QVBoxLayout(m_editor);
    editor->setContentsMargins(14, 12, 14, 12);
    editor->setSpacing(6);
    auto* heading = new QLabel(QStringLiteral("Prodotto scelto"), m_editor);
    heading->setObjectName(QStringLiteral("lblScheda"));
    heading->setFont(SearchUi::verdana(11, true));
    heading->setStyleSheet(QStringLiteral("color: #17436e;"));
    editor->addWidget(heading);
    txtProdotto = new QLineEdit(m_editor);
    txtProdotto->setObjectName(QStringLiteral("txtProdotto"));
    // The lengths come from PriceList's capacities, so typing stops at what the record holds.
    txtProdotto->setMaxLength(PriceList::kNameCapacity);
    txtProdotto->setToolTip(QStringLiteral("Il nome come compare nell'ordine: al massimo 50 caratteri, senza virgole"));
    cboCategoria = new QComboBox(m_editor);
    cboCategoria->setObjectName(QStringLiteral("cboCategoria"));
    cboCategoria->setEditable(true);
    // Typing a new category does not add it to the list; the list is rebuilt from the saved
    // products by fillCategories.
    cboCategoria->setInsertPolicy(QComboBox::NoInsert);
    cboCategoria->lineEdit()->setMaxLength(PriceList::kCategoryCapacity);
    cboCategoria->setToolTip(QStringLiteral("Scegli una categoria esistente o scrivine una nuova"));
    txtPrezzo = new QLineEdit(m_editor);
    txtPrezzo->setObjectName(QStringLiteral("txtPrezzo"));
    txtPrezzo->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    txtPrezzo->setMaxLength(14);
    txtPrezzo->setFixedWidth(120);
    txtPrezzo->setToolTip(QStringLiteral("Il prezzo in euro, ad esempio 5,50"));
    chkInVendita = new QCheckBox(QStringLiteral("In vendita"), m_editor);
    chkInVendita->setObjectName(QStringLiteral("chkInVendita"));
    chkInVendita->setToolTip(QStringLiteral("Un prodotto non in vendita resta nel listino ma non si sceglie sulla scheda"));
    editor->addWidget(caption(m_editor, QStringLiteral("&Nome"), txtProdotto));
    editor->addWidget(txtProdotto);
    editor->addWidget(caption(m_editor, QStringLiteral("C&ategoria"), cboCategoria));
    editor->addWidget(cboCategoria);
    editor->addWidget(caption(m_editor, QString::fromUtf8("P&rezzo (€)"), txtPrezzo));
    editor->addWidget(txtPrezzo);
    editor->addSpacing(4);
    editor->addWidget(chkInVendita);
    editor->addStretch(1);
    auto* hint = new QLabel(QString::fromUtf8("F2 o Invio sulla lista modifica il prodotto scelto, Ctrl+N ne "
                                              "aggiunge uno nuovo, Ctrl+D lo duplica. Un prodotto non in vendita "
                                              "resta nel listino ma non si sceglie sulla scheda."),
                            m_editor);
    hint->setObjectName(QStringLiteral("lblSuggerimento"));
    hint->setWordWrap(true);
    hint->setFont(SearchUi::verdana(8));
    hint->setStyleSheet(QStringLiteral("color: #4f6b86;"));
    editor->addWidget(hint);
    editor->addSpacing(6);
    auto* saveRow = new QHBoxLayout;
    saveRow->setSpacing(8);
    cmdSalva = SearchUi::button(m_editor, "cmdSalva", QStringLiteral("Salva"), {});
    cmdAnnulla = SearchUi::button(m_editor, "cmdAnnulla", QStringLiteral("Annulla"), {});
    cmdSalva->setIcon(QIcon(QStringLiteral(":/cards/salva.svg")));
    for (QPushButton* b : {cmdSalva, cmdAnnulla}) {
        b->setFixedHeight(30);
        b->setIconSize(QSize(18, 18));
        saveRow->addWidget(b);
    }
    editor->addLayout(saveRow);
    middle->addWidget(m_editor);

    lblStato = SearchUi::label(page, "lblStato", QString(), {});
    lblStato->setFont(SearchUi::verdana(9, true));
    lblStato->setMinimumHeight(18);
    body->addWidget(lblStato);

    // The commands.
    auto* commands = new QHBoxLayout;
    commands->setSpacing(8);
    struct Command {
        QPushButton** button;
        const char* name;
        const char* text;
        const char* picture;
    };
    // Each entry fills the member pointer it points at, so the loop below creates all six buttons
    // with the same size and icon size.
    const Command list[] = {
        {&cmdNuovo, "cmdNuovo", "Nuovo", ":/cards/nuovo.svg"},
        {&cmdModifica, "cmdModifica", "Modifica", ":/cards/importa.svg"},
        {&cmdDuplica, "cmdDuplica", "Duplica", ":/cards/duplica.svg"},
        {&cmdElimina, "cmdElimina", "Elimina", ":/cards/cancella.svg"},
        {&cmdStampa, "cmdStampa", "Stampa", ":/cards/stampa.svg"},
        {&cmdEsporta, "cmdEsporta", "Esporta", ":/cards/esporta.svg"},
    };
    for (const Command& s : list) {
        *s.button = SearchUi::button(page, s.name, QString::fromUtf8(s.text), {});
        (*s.button)->setIcon(QIcon(QString::fromLatin1(s.picture)));
        (*s.button)->setIconSize(QSize(18, 18));
        (*s.button)->setFixedSize(112, 30);
        commands->addWidget(*s.button);
    }
    commands->addStretch(1);
    cmdChiudi = SearchUi::button(page, "cmdChiudi", QStringLiteral("Chiudi"), {});
    cmdChiudi->setIcon(QIcon(QStringLiteral(":/cards/esci.svg")));
    cmdChiudi->setIconSize(QSize(18, 18));
    cmdChiudi->setFixedSize(112, 30);
    commands->addWidget(cmdChiudi);
    body->addLayout(commands);

    ToolStrip::setShortcut(cmdNuovo, QStringLiteral("Nuovo prodotto"), QKeySequence(Qt::CTRL | Qt::Key_N));
    ToolStrip::setShortcut(cmdModifica, QStringLiteral("Modifica il prodotto scelto"), QKeySequence(Qt::Key_F2));
    ToolStrip::setShortcut(cmdDuplica, QStringLiteral("Duplica il prodotto scelto"), QKeySequence(Qt::CTRL | Qt::Key_D));
    ToolStrip::setShortcut(cmdStampa, QStringLiteral("Stampa il listino"), QKeySequence(Qt::CTRL | Qt::Key_P));
    ToolStrip::setShortcut(cmdEsporta, QStringLiteral("Esporta il listino in Excel (Listino.xls)"),
                           QKeySequence(Qt::CTRL | Qt::Key_E));
    ToolStrip::setShortcut(cmdSalva, QStringLiteral("Salva il prodotto"), QKeySequence(Qt::CTRL | Qt::Key_S));
    // Del belongs to the fields while typing: the list alone takes it (see eventFilter), Esc is the dialog's.
    cmdElimina->setToolTip(QStringLiteral("Elimina il prodotto scelto (Canc)"));
    cmdAnnulla->setToolTip(QStringLiteral("Annulla le modifiche al prodotto (Esc)"));
    cmdChiudi->setToolTip(QStringLiteral("Chiudi il listino (Esc)"));
    // Works only outside editing, since beginEditing disables the find field.
    auto* find = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_F), this);
    connect(find, &QShortcut::activated, this, [this] {
        if (txtTrova->isEnabled()) {
            txtTrova->setFocus(Qt::ShortcutFocusReason);
            txtTrova->selectAll();
        }
    });
    auto* offSale = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_T), this);
    // Toggling the box fires toggled, which refilters the list through the connection below; while
    // editing the box is disabled and Ctrl+T does nothing.
    connect(offSale, &QShortcut::activated, chkNonInVendita, [this] {
        if (chkNonInVendita->isEnabled())
            chkNonInVendita->toggle();
    });

    connect(cmdNuovo, &QPushButton::clicked, this, &TfrmListino::cmdNuovoClick);
    connect(cmdModifica, &QPushButton::clicked, this, &TfrmListino::cmdModificaClick);
    connect(cmdDuplica, &QPushButton::clicked, this, &TfrmListino::cmdDuplicaClick);
    connect(cmdElimina, &QPushButton::clicked, this, &TfrmListino::cmdEliminaClick);
    connect(cmdStampa, &QPushButton::clicked, this, &TfrmListino::cmdStampaClick);
    connect(cmdEsporta, &QPushButton::clicked, this, &TfrmListino::cmdEsportaClick);
    connect(cmdSalva, &QPushButton::clicked, this, &TfrmListino::cmdSalvaClick);
    connect(cmdAnnulla, &QPushButton::clicked, this, &TfrmListino::cmdAnnullaClick);
    connect(cmdChiudi, &QPushButton::clicked, this, &QWidget::close);
    // Each filter change refilters and keeps the product now selected if it still passes.
    connect(txtTrova, &QLineEdit::textChanged, this, [this] { applyFilter(selectedPosition()); });
    connect(cboFiltroCategoria, &QComboBox::currentIndexChanged, this, [this] { applyFilter(selectedPosition()); });
    connect(chkNonInVendita, &QCheckBox::toggled, this, [this] { applyFilter(selectedPosition()); });
    connect(m_view, &QTreeView::doubleClicked, this, [this](const QModelIndex&) { cmdModificaClick(); });
    // While editing, a selection change must not overwrite what is being typed, so the editor is
    // filled only outside it; the commands follow the selection in both cases.
    connect(m_view->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        if (!m_editing)
            showSelected();
        updateCommands();
    });

    // Enter moves through the product's fields and saves on the last (see eventFilter).
    for (QObject* field : std::initializer_list<QObject*>{m_view, txtTrova, txtProdotto, cboCategoria,
                                                          cboCategoria->lineEdit(), txtPrezzo, chkInVendita})
        field->installEventFilter(this);

    // Single-shot and restarted on each notification: a burst of change events yields one refresh
    // 100 ms after the last.
    m_settle.setSingleShot(true);
    m_settle.setInterval(100);
    connect(&m_settle, &QTimer::timeout, this, &TfrmListino::refresh);
    connect(&m_watcher, &QFileSystemWatcher::fileChanged, this, [this] {
        // The file may have been replaced or created, so watchFile adds it again before the
        // delayed refresh.
        watchFile();
        m_settle.start();
    });
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, this, [this] {
        watchFile();
        m_settle.start();
    });
    // Folders on the network send no change events: the file's size and times
    // are looked at every second as well.
    m_poll.setInterval(1000);
    connect(&m_poll, &QTimer::timeout, this, &TfrmListino::pollFile);

    // endEditing disables the editor and its Salva/Annulla; refresh then reads the file and
    // selects the first product.
    endEditing();
    refresh();
}

TfrmListino::~TfrmListino() = default;

// Creates the window only when none is open, parented to the owner's top-level window; otherwise
// the open one is brought forward. Focus goes to the find field only when no product is being
// edited, so an edit keeps its cursor.
void TfrmListino::showFor(QWidget* owner)
{
    QPointer<TfrmListino>& window = openWindow();
    if (!window) {
        window = new TfrmListino(owner ? owner->window() : nullptr);
        window->setAttribute(Qt::WA_DeleteOnClose);
        centerOn(window, owner);
    }
    window->show();
    window->raise();
    window->activateWindow();
    if (!window->editing())
        window->txtTrova->setFocus(Qt::OtherFocusReason);
}

// The open window, or nullptr when none is open.
TfrmListino* TfrmListino::current()
{
    return openWindow().data();
}

QAbstractItemModel* TfrmListino::model() const
{
    return m_model;
}

// The archive position of the product in the first selected row; 0 means nothing is selected,
// which updateCommands and showSelected rely on.
qint64 TfrmListino::selectedPosition() const
{
    const QModelIndexList rows = m_view->selectionModel()->selectedRows();
    return rows.isEmpty() ? 0 : m_model->product(rows.first().row()).position;
}

// False when the product is not among the rows shown; otherwise it becomes current and selected
// alone and is scrolled into view, emitting selectionChanged unless signals are blocked.
bool TfrmListino::selectPosition(qint64 position)
{
    const int row = m_model->rowOf(position);
    if (row < 0)
        return false;
    const QModelIndex index = m_model->index(row, 0);
    m_view->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    m_view->scrollTo(index);
    return true;
}

// Searches all entries, not only those shown; the pointer stays valid only until refresh replaces
// m_entries.
const PriceList::Entry* TfrmListino::entryAt(qint64 position) const
{
    for (const PriceList::Entry& e : m_entries)
        if (e.product.position == position)
            return &e;
    return nullptr;
}

// ---- the list ------------------------------------------------------------------------------

void TfrmListino::refresh()
{
    // The stamp is taken before reading, so a change that lands during the read differs from it
    // and pollFile reads again.
    m_stamp = Board::ArchiveStamp::of(m_path);
    QList<PriceList::Entry> entries;
    try {
        entries = PriceList::entries();
    } catch (const ArchiveError&) {
        // On an archive error the list keeps what it showed before and the status turns red; the
        // counter and refreshed still mark the attempt.
        setStatus(ArchiveError::message(), true);
        ++m_refreshes;
        Q_EMIT refreshed();
        return;
    }
    // The selection is kept by position and the scroll bar by value, since the model reset would
    // lose both and rows may shift.
    const qint64 keep = selectedPosition();
    const int vertical = m_view->verticalScrollBar()->value();
    m_entries = std::move(entries);
    fillCategories();
    applyFilter(keep);
    m_view->verticalScrollBar()->setValue(vertical);
    ++m_refreshes;
    Q_EMIT refreshed();
}

// Rebuilds both category lists from the products as now read. The filter's choice is looked up
// again by its text, without regard to case: if it still exists it stays chosen, and if it is gone
// findText returns -1 and std::max falls back to 0, "Tutte le categorie".
void TfrmListino::fillCategories()
{
    QList<PriceList::Product> products;
    for (const PriceList::Entry& e : std::as_const(m_entries))
        products.append(e.product);
    const QStringList categories = PriceList::categories(products);

    const QString chosen = cboFiltroCategoria->currentIndex() > 0 ? cboFiltroCategoria->currentText() : QString();
    // Blocked so that clearing and refilling does not refilter the list here; refresh calls
    // applyFilter right after.
    const QSignalBlocker block(cboFiltroCategoria);
    cboFiltroCategoria->clear();
    cboFiltroCategoria->addItem(QStringLiteral("Tutte le categorie"));
    cboFiltroCategoria->addItems(categories);
    const int again = chosen.isEmpty() ? 0 : cboFiltroCategoria->findText(chosen, Qt::MatchFixedString);
    cboFiltroCategoria->setCurrentIndex(std::max(again, 0));

    // The editor's list of categories, keeping what is being typed.
    const QString typed = cboCategoria->currentText();
    const QSignalBlocker blockEditor(cboCategoria);
    cboCategoria->clear();
    cboCategoria->addItems(categories);
    cboCategoria->setEditText(typed);
}

// Name, find text and category are all compared through PriceList::nameKey, the name as a
// substring and the category as a whole. The status counts rows against all entries: with 10
// entries of which 3 are off sale and the box unchecked, it reads "7 prodotti mostrati su 10 nel
// listino".
void TfrmListino::applyFilter(qint64 keepPosition)
{
    const QString find = PriceList::nameKey(txtTrova->text());
    const QString category =
        cboFiltroCategoria->currentIndex() > 0 ? PriceList::nameKey(cboFiltroCategoria->currentText()) : QString();
    const bool offSale = chkNonInVendita->isChecked();
    QList<qsizetype> rows;
    for (qsizetype i = 0; i < m_entries.size(); ++i) {
        const PriceList::Product& p = m_entries[i].product;
        if (!offSale && !p.onSale)
            continue;
        if (!category.isEmpty() && PriceList::nameKey(p.category) != category)
            continue;
        if (!find.isEmpty() && !PriceList::nameKey(p.name).contains(find))
            continue;
        rows.append(i);
    }
    // Sorted by category, then name: the order of a menu.
    std::stable_sort(rows.begin(), rows.end(), [this](qsizetype a, qsizetype b) {
        const PriceList::Product& x = m_entries[a].product;
        const PriceList::Product& y = m_entries[b].product;
        const int byCategory = QString::compare(x.category, y.category, Qt::CaseInsensitive);
        if (byCategory != 0)
            return byCategory < 0;
        return QString::compare(x.name, y.name, Qt::CaseInsensitive) < 0;
    });
    {
        // Blocked during the reset so the selection handler does not run halfway; showSelected and
        // updateCommands are called below instead.
        const QSignalBlocker block(m_view->selectionModel());
        m_model->setRows(&m_entries, std::move(rows));
    }
    // The kept product is selected again if still shown, otherwise the first row; with no rows
    // nothing is selected and showSelected clears the editor.
    if (!(keepPosition && selectPosition(keepPosition)) && m_model->rowCount() > 0)
        selectPosition(m_model->product(0).position);
    if (!m_editing)
        showSelected();
    updateCommands();
    const int shown = m_model->rowCount();
    const int total = int(m_entries.size());
    setStatus(shown == total ? QStringLiteral("%1 prodotti nel listino").arg(total)
                             : QStringLiteral("%1 prodotti mostrati su %2 nel listino").arg(shown).arg(total));
}

// The folder is watched as well, so the file's creation is noticed when it did not exist yet; the
// file itself is added only once it exists, and each path only once.
void TfrmListino::watchFile()
{
    const QString folder = QFileInfo(m_path).absolutePath();
    if (!m_watcher.directories().contains(folder))
        m_watcher.addPath(folder);
    if (!m_watcher.files().contains(m_path) && QFileInfo::exists(m_path))
        m_watcher.addPath(m_path);
}

// Reads again only when the file's stamp differs from the one taken at the last refresh.
void TfrmListino::pollFile()
{
    if (Board::ArchiveStamp::of(m_path) != m_stamp)
        refresh();
}

// ---- the editor ----------------------------------------------------------------------------

void TfrmListino::showSelected()
{
    const qint64 position = selectedPosition();
    const PriceList::Entry* entry = position ? entryAt(position) : nullptr;
    showProduct(entry ? entry->product : PriceList::Product{});
}

// The price is blank only for a product with no name and no cents, as a new one is; a named
// product priced at 0 shows its amount. m_shown keeps what was shown, for editorChanged.
void TfrmListino::showProduct(const PriceList::Product& product)
{
    txtProdotto->setText(product.name);
    cboCategoria->setEditText(product.category);
    txtPrezzo->setText(product.name.isEmpty() && product.cents == 0 ? QString() : Money::text(product.cents));
    chkInVendita->setChecked(product.onSale);
    m_shown = product;
}

// position 0 means a new product (Nuovo, Duplica) and expected is then empty; otherwise expected
// holds the entry's bytes as read, handed to PriceList::change on save. m_shown is taken from the
// fields as they now read, and the price text is kept in the "shownText" property, so
// editorChanged starts false.
void TfrmListino::beginEditing(qint64 position, const QByteArray& expected)
{
    m_editing = true;
    m_editPosition = position;
    m_editBytes = expected;
    m_shown.name = txtProdotto->text();
    m_shown.category = cboCategoria->currentText();
    m_shown.onSale = chkInVendita->isChecked();
    m_shown.position = position;
    m_editor->setEnabled(true);
    for (QWidget* w : std::initializer_list<QWidget*>{m_view, txtTrova, cboFiltroCategoria, chkNonInVendita})
        w->setEnabled(false);
    updateCommands();
    txtProdotto->setFocus(Qt::OtherFocusReason);
    txtProdotto->selectAll();
    setStatus(position ? QStringLiteral("Modifica del prodotto: Ctrl+S salva, Esc annulla")
                       : QStringLiteral("Nuovo prodotto: Ctrl+S salva, Esc annulla"));
    // The price is compared as text because m_shown.cents is not read back from the field.
    txtPrezzo->setProperty("shownText", txtPrezzo->text());
}

// Re-enables the list and filters, then showSelected puts the selected product back into the
// editor, discarding whatever was typed.
void TfrmListino::endEditing()
{
    m_editing = false;
    m_editPosition = 0;
    m_editBytes.clear();
    for (QWidget* w : std::initializer_list<QWidget*>{m_view, txtTrova, cboFiltroCategoria, chkNonInVendita})
        w->setEnabled(true);
    m_editor->setEnabled(false);
    cmdSalva->setEnabled(false);
    cmdAnnulla->setEnabled(false);
    showSelected();
    updateCommands();
}

// Any difference in the four fields counts; the price is compared as text, so turning "5,50" into
// "5,5" is a change even if it parses to the same amount.
bool TfrmListino::editorChanged() const
{
    return m_editing
           && (txtProdotto->text() != m_shown.name || cboCategoria->currentText() != m_shown.category
               || chkInVendita->isChecked() != m_shown.onSale
               || txtPrezzo->text() != txtPrezzo->property("shownText").toString());
}

// True when nothing is being edited, when nothing was changed, or when the operator agrees to drop
// the changes, and editing has then ended; false leaves the edit open.
bool TfrmListino::mayDropEditing()
{
    if (!m_editing)
        return true;
    if (editorChanged()
        && !Messages::caution(this, QStringLiteral("Le modifiche al prodotto non sono state salvate.\n"
                                                   "Vuoi abbandonarle?")))
        return false;
    endEditing();
    return true;
}

// List commands work only outside editing, and those acting on one product need a selection; Salva
// and Annulla work only while editing.
void TfrmListino::updateCommands()
{
    const bool chosen = selectedPosition() > 0;
    cmdNuovo->setEnabled(!m_editing);
    cmdModifica->setEnabled(!m_editing && chosen);
    cmdDuplica->setEnabled(!m_editing && chosen);
    cmdElimina->setEnabled(!m_editing && chosen);
    cmdStampa->setEnabled(!m_editing);
    cmdEsporta->setEnabled(!m_editing);
    cmdSalva->setEnabled(m_editing);
    cmdAnnulla->setEnabled(m_editing);
}

// Red for problems, dark cyan otherwise.
void TfrmListino::setStatus(const QString& text, bool problem)
{
    lblStato->setStyleSheet(
        QStringLiteral("color: %1;").arg((problem ? SearchUi::kCrimson : SearchUi::kDarkCyan).name()));
    lblStato->setText(text);
}

// ---- commands ------------------------------------------------------------------------------

void TfrmListino::cmdNuovoClick()
{
    if (m_editing)
        return;
    PriceList::Product product;
    // A new product goes, most often, into the category being looked at.
    if (cboFiltroCategoria->currentIndex() > 0)
        product.category = cboFiltroCategoria->currentText();
    showProduct(product);
    beginEditing(0, {});
}

// The entry's bytes as read go along, so the save can tell whether the stored record still matches
// them.
void TfrmListino::cmdModificaClick()
{
    if (m_editing)
        return;
    const PriceList::Entry* entry = entryAt(selectedPosition());
    if (!entry)
        return;
    showProduct(entry->product);
    beginEditing(entry->product.position, entry->bytes);
}

void TfrmListino::cmdDuplicaClick()
{
    if (m_editing)
        return;
    const PriceList::Entry* entry = entryAt(selectedPosition());
    if (!entry)
        return;
    // The copy keeps category, price and sale; its name must become its own.
    PriceList::Product copy = entry->product;
    // Position 0 makes the save an addition; the copy still carries the original name, so saving
    // it unchanged is refused by the name check below.
    copy.position = 0;
    showProduct(copy);
    beginEditing(0, {});
    setStatus(QStringLiteral("Copia di \"%1\": dai un nome al nuovo prodotto e salva (Ctrl+S)").arg(copy.name));
}

// True only when the product was written. Name and category are simplified first, so "  Pizza
// Margherita " is checked and saved as "Pizza Margherita"; then name, category and price are
// checked in that order, and the first problem is shown with focus on its field while the edit
// stays open.
bool TfrmListino::cmdSalvaClick()
{
    if (!m_editing)
        return false;
    PriceList::Product product;
    product.position = m_editPosition;
    product.name = txtProdotto->text().simplified();
    product.category = cboCategoria->currentText().simplified();
    product.onSale = chkInVendita->isChecked();
    auto refuse = [this](const QString& message, QWidget* field) {
        Messages::warning(this, message);
        field->setFocus(Qt::OtherFocusReason);
        return false;
    };
    if (const QString why = PriceList::nameProblem(product.name); !why.isEmpty())
        return refuse(why, txtProdotto);
    if (const QString why = PriceList::categoryProblem(product.category); !why.isEmpty())
        return refuse(why, cboCategoria);
    // A valid price text is parsed into product.cents here.
    if (const QString why = PriceList::priceProblem(txtPrezzo->text(), &product.cents); !why.isEmpty())
        return refuse(why, txtPrezzo);
    QList<PriceList::Product> known;
    for (const PriceList::Entry& e : std::as_const(m_entries))
        known.append(e.product);
    // Checked against the products as last read, skipping the product being edited
    // (m_editPosition); a clash in the file as it stands now comes back as NameTaken below.
    if (PriceList::findByName(known, product.name, m_editPosition))
        return refuse(PriceList::nameTakenMessage(product.name), txtProdotto);

    PriceList::Saved saved;
    try {
        // Position 0 adds a record; otherwise change compares the stored record with m_editBytes,
        // and the callback asks the operator whether to overwrite another workstation's changes.
        if (m_editPosition == 0) {
            saved = PriceList::add(product);
        } else {
            saved = PriceList::change(m_editPosition, m_editBytes, product, [this](const QByteArray&) {
                return Messages::caution(this, QStringLiteral("Un'altra postazione ha modificato questo prodotto "
                                                              "dopo che l'hai aperto.\nVuoi sovrascrivere le "
                                                              "sue modifiche?"));
            });
        }
    } catch (const ArchiveError&) {
        Messages::error(this, ArchiveError::message());
        return false;
    }
    switch (saved.outcome) {
    // The list is read again and the edit stays open, so the operator can pick another name.
    case PriceList::Saved::NameTaken:
        refresh();
        return refuse(PriceList::nameTakenMessage(product.name), txtProdotto);
    // The record's position no longer exists in the file: the edit is dropped.
    case PriceList::Saved::Gone:
        Messages::warning(this, QString::fromUtf8("Attenzione: questo prodotto non si trova più nel listino: il "
                                                  "file è stato accorciato da un'altra postazione o da un "
                                                  "ripristino.\nLe modifiche non sono state salvate."));
        endEditing();
        refresh();
        return false;
    // The operator's typing is dropped and the list shows the version in the file, with that
    // product selected again.
    case PriceList::Saved::ChangedMeanwhile:
        endEditing();
        refresh();
        selectPosition(m_editPosition ? m_editPosition : saved.position);
        Messages::information(this, QStringLiteral("Le modifiche non sono state salvate: il listino mostra ora "
                                                   "la versione salvata dall'altra postazione."));
        return false;
    case PriceList::Saved::Written: break;
    }
    // Taken before endEditing, which resets m_editPosition to 0.
    const bool added = m_editPosition == 0;
    // A product saved off sale stays in view, so that the operator sees where it went.
    if (!product.onSale)
        chkNonInVendita->setChecked(true);
    endEditing();
    refresh();
    // When the find text or category hides the saved product, the find field is cleared without
    // its signal and the category reset to all, then the list is filtered once more, keeping that
    // product.
    if (!selectPosition(saved.position)) {
        // Hidden by the find text or the category: show it anyway.
        const QSignalBlocker block(txtTrova);
        txtTrova->clear();
        cboFiltroCategoria->setCurrentIndex(0);
        applyFilter(saved.position);
    }
    // Set last, since applyFilter overwrites the status with its counts.
    setStatus(added ? QString::fromUtf8("\"%1\" è stato aggiunto al listino.").arg(product.name)
                    : QStringLiteral("Le modifiche a \"%1\" sono state salvate.").arg(product.name));
    m_view->setFocus(Qt::OtherFocusReason);
    return true;
}

// Focus returns to the list only when the edit really ended; a refused drop keeps the cursor where
// it was.
void TfrmListino::cmdAnnullaClick()
{
    if (mayDropEditing())
        m_view->setFocus(Qt::OtherFocusReason);
}

// The entry is copied because refresh replaces m_entries and would leave found dangling. The
// callback asks whether to delete anyway when another workstation changed the product; an archive
// error leaves the list untouched.
void TfrmListino::cmdEliminaClick()
{
    if (m_editing)
        return;
    const PriceList::Entry* found = entryAt(selectedPosition());
    if (!found)
        return;
    const PriceList::Entry entry = *found;
    if (!Messages::question(this, QString::fromUtf8("Eliminare \"%1\" dal listino?\n\nGli ordini già presi "
                                                    "conservano il prodotto così come è stato scritto.")
                                      .arg(entry.product.name)))
        return;
    PriceList::Saved saved;
    try {
        saved = PriceList::remove(entry.product.position, entry.bytes, [this](const QByteArray&) {
            return Messages::caution(this, QStringLiteral("Un'altra postazione ha modificato questo prodotto "
                                                          "dopo che l'hai aperto.\nVuoi eliminarlo comunque?"));
        });
    } catch (const ArchiveError&) {
        Messages::error(this, ArchiveError::message());
        return;
    }
    // The row below takes the deleted one's place.
    const int row = m_model->rowOf(entry.product.position);
    refresh();
    if (saved.outcome == PriceList::Saved::Written) {
        if (m_model->rowCount() > 0)
            selectPosition(m_model->product(std::min(row, m_model->rowCount() - 1)).position);
        setStatus(QString::fromUtf8("\"%1\" è stato eliminato dal listino.").arg(entry.product.name));
    } else {
        setStatus(QStringLiteral("Il prodotto non è stato eliminato."), true);
    }
    m_view->setFocus(Qt::OtherFocusReason);
}

// Prints the rows as shown, filtered and sorted, one PriceList::printLine each.
void TfrmListino::cmdStampaClick()
{
    if (m_editing)
        return;
    QStringList lines;
    for (int r = 0; r < m_model->rowCount(); ++r)
        lines.append(PriceList::printLine(m_model->product(r)));
    printList(this, QStringLiteral("Listino prezzi"), lines);
}

// Exports every entry in file order, not only the rows shown. The target is checked first; any
// std::exception from the export counts as a failure, and on success the operator may open the
// file, its path quoted for the shell.
void TfrmListino::cmdEsportaClick()
{
    if (m_editing)
        return;
    const QString path = Export::defaultPath(PriceList::exportSheet());
    if (const OutputGuard::Verdict verdict = OutputGuard::check(path); verdict.refused) {
        Messages::error(this, verdict.windowMessage());
        return;
    }
    QList<PriceList::Product> products;
    for (const PriceList::Entry& e : std::as_const(m_entries))
        products.append(e.product);
    Export::Result result = Export::Result::Failed;
    try {
        result = PriceList::exportTo(path, products);
    } catch (const std::exception&) {
        result = Export::Result::Failed;
    }
    if (result != Export::Result::Written) {
        Messages::plain(this, QStringLiteral("Attenzione: il sistema non permette di esportare i dati.\n\r\n\r"
                                             "Accertarsi che il file di Excel non sia già aperto."));
        return;
    }
    if (Messages::question(this, QStringLiteral("Il listino è stato esportato con successo nel file %1.\n\r\n\r"
                                                "Si vuole aprire il file di Excel?")
                                     .arg(QFileInfo(path).fileName())))
        TMisc::Open(QLatin1Char('"') + path + QLatin1Char('"'));
}

// ---- events -------------------------------------------------------------------------------------

void TfrmListino::reject()
{
    // Esc cancels the typing first, then empties the find field, then closes.
    if (m_editing) {
        // Annulla may ask first and, when refused, keeps the edit open; Esc then stops there.
        cmdAnnullaClick();
        return;
    }
    if (txtTrova->hasFocus() && !txtTrova->text().isEmpty()) {
        txtTrova->clear();
        return;
    }
    QDialog::reject();
}

// A close is refused while the operator keeps unsaved changes; an accepted close lets
// WA_DeleteOnClose delete the window, which clears openWindow's pointer.
void TfrmListino::closeEvent(QCloseEvent* event)
{
    if (!mayDropEditing()) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void TfrmListino::hideEvent(QHideEvent* event)
{
    // Hidden, it need not follow the file; shown again, it reads it afresh.
    m_poll.stop();
    QDialog::hideEvent(event);
}

// On the first show and after each hide the poll is inactive, so the file is watched again, the
// poll restarts and the list is read afresh.
void TfrmListino::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!m_poll.isActive()) {
        watchFile();
        m_poll.start();
        refresh();
    }
}

void TfrmListino::paintEvent(QPaintEvent*)
{
    paintBackdrop(this, kSteelBlue);
}

// Key presses only. In the find field Enter always takes the first row and Down keeps an existing
// selection, both moving focus to the list; in the editor Enter goes name, category, price and
// then saves; on the list Enter edits, Del deletes and printable keys without Ctrl or Alt go on
// the find text.
bool TfrmListino::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    if (watched == txtTrova) {
        // Enter or Down take the first product found into the list.
        if ((enter || key->key() == Qt::Key_Down) && m_model->rowCount() > 0) {
            if (selectedPosition() == 0 || enter)
                selectPosition(m_model->product(0).position);
            m_view->setFocus(Qt::OtherFocusReason);
            return true;
        }
        // Swallowed so an Enter that found nothing goes no further in the dialog.
        if (enter)
            return true; // nothing found: nothing to choose
    } else if (enter && m_editing && (watched == txtProdotto || watched == cboCategoria
                                      || watched == cboCategoria->lineEdit())) {
        (watched == txtProdotto ? static_cast<QWidget*>(cboCategoria) : txtPrezzo)->setFocus(Qt::TabFocusReason);
        return true;
    } else if (enter && m_editing && (watched == txtPrezzo || watched == chkInVendita)) {
        cmdSalvaClick();
        return true;
    } else if (watched == m_view) {
        if (enter) {
            cmdModificaClick();
            return true;
        }
        if (key->key() == Qt::Key_Delete) {
            cmdEliminaClick();
            return true;
        }
        // Letters typed on the list go on finding by name.
        const QString text = key->text();
        // Appending to the find text fires textChanged, which refilters the list at once.
        if (!text.isEmpty() && text.at(0).isPrint() && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            txtTrova->setFocus(Qt::OtherFocusReason);
            txtTrova->setText(txtTrova->text() + text);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
