/*
 * Builds the result page shared by the find and summary windows and drives its list, quick find,
 * printout and hand-off. The constructor places every control at fixed coordinates on the page and
 * wires the buttons. Subclasses fill the list through setResults and implement useRecord. Every
 * way of choosing a line ends in useRow, which passes the line's record position to useRecord and
 * closes the window: a double-click on a line, a double-click on blank list space, or Enter in the
 * list. done empties the model, so it holds results only while the window is open.
 */
#include "search/ui/ListDialog.h"

#include "platform/ui/Messages.h"
#include "printouts/ui/ListPrint.h"
#include "search/ResultListModel.h"
#include "search/Search.h"
#include "search/ui/SearchWidgets.h"
#include "widgets/Look.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QScrollBar>

namespace SearchUi {

ListDialog::ListDialog(QWidget* opener, const QString& caption, const QString& heading, const QString& hint,
                       const QString& printTitle, bool countLabel)
    : QDialog(opener)
    , m_printTitle(printTitle)
{
    setUpDialog(this, caption);
    // The name panContainer picks up the rounded, translucent panel style that setUpDialog's
    // stylesheet gives that object name.
    m_resultPage = page(this, "panContainer");

    auto* banner = new Picture(QStringLiteral(":/search/banner_results.svg"), m_resultPage);
    banner->setObjectName(QStringLiteral("imgBanner"));
    banner->setGeometry(0, 0, kPageSize.width(), 64);
    banner->addText({heading, QRect(92, 0, 720, 64), verdana(18, true), Qt::white,
                     Qt::AlignLeft | Qt::AlignVCenter});

    auto* instructions = new Picture(QStringLiteral(":/search/instructions_results.svg"), m_resultPage);
    instructions->setObjectName(QStringLiteral("imgIstruzioni"));
    instructions->setGeometry(16, 72, 801, 50);
    instructions->addText({QStringLiteral("Immettere una o più parole consecutive presenti nella scheda in elenco "
                                          "da cercare e premere il pulsante Trova."),
                           QRect(52, 5, 742, 20), verdana(8), QColor(0x1f, 0x3a, 0x5a)});
    instructions->addText({QStringLiteral("Per spostarsi sulla voce successiva contenente la stessa chiave di "
                                          "ricerca, fare di nuovo clic su Trova."),
                           QRect(52, 25, 742, 20), verdana(8), QColor(0x1f, 0x3a, 0x5a)});

    m_txtTrova = edit(m_resultPage, "txtTrova", QRect(16, 131, 593, 30));
    m_btnTrova = button(m_resultPage, "btnTrova", QStringLiteral("Trova"), QRect(617, 131, 200, 30));
    m_btnTrova->setIcon(QIcon(QStringLiteral(":/search/magnifier.svg")));
    m_btnTrova->setIconSize(QSize(20, 20));

    m_model = new ResultListModel(this);
    m_lstRecords = new QListView(m_resultPage);
    m_lstRecords->setObjectName(QStringLiteral("lstRecords"));
    m_lstRecords->setGeometry(16, 170, 801, 273);
    m_lstRecords->setUniformItemSizes(true);
    m_lstRecords->setModel(m_model);
    m_lstRecords->setSelectionMode(QAbstractItemView::SingleSelection);
    m_lstRecords->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_lstRecords->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_lstRecords->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_lstRecords->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_lstRecords->setTextElideMode(Qt::ElideNone);
    // Key presses reach the list itself while mouse events reach its viewport, so both need the
    // filter: one for Enter, the other for double-clicks on blank space.
    m_lstRecords->installEventFilter(this);
    m_lstRecords->viewport()->installEventFilter(this);

    m_lblRigo03 = label(m_resultPage, "lblRigo03", hint, QRect(16, 447, 801, 22));
    m_lblRigo03->setFont(verdana(9, true));
    m_lblRigo03->setStyleSheet(QStringLiteral("color: %1;").arg(kCrimson.name()));

    m_btnChiudi = button(m_resultPage, "btnChiudi", QStringLiteral("Chiudi"), QRect(16, 483, 150, 30));
    m_btnStampa = button(m_resultPage, "btnStampa", QStringLiteral("Stampa"), QRect(667, 483, 150, 30));
    // Without countLabel, m_lblTrovate stays nullptr, so code that fills the count must check it
    // first.
    if (countLabel) {
        m_lblTrovate = label(m_resultPage, "lblTrovate", QString(), QRect(176, 483, 481, 30));
        m_lblTrovate->setAlignment(Qt::AlignCenter);
        m_lblTrovate->setFont(verdana(9, true));
        m_lblTrovate->setStyleSheet(QStringLiteral("color: %1;").arg(kDarkCyan.name()));
    }

    m_txtTrova->installEventFilter(this);
    connect(m_btnTrova, &QPushButton::clicked, this, &ListDialog::btnTrovaClick);
    connect(m_btnStampa, &QPushButton::clicked, this, &ListDialog::btnStampaClick);
    connect(m_btnChiudi, &QPushButton::clicked, this, &ListDialog::btnChiudiClick);
    // A double-click on a line passes that line's row straight to useRow; double-clicks off any
    // line are caught in eventFilter instead.
    connect(m_lstRecords, &QListView::doubleClicked, this, [this](const QModelIndex& index) { useRow(index.row()); });
}

QStringList ListDialog::lines() const
{
    return m_model->results().lines();
}

int ListDialog::selectedRow() const
{
    const QModelIndexList selected = m_lstRecords->selectionModel()->selectedIndexes();
    // Single selection means at most one index is selected; its row is taken, or -1 when nothing
    // is selected.
    return selected.isEmpty() ? -1 : selected.first().row();
}

void ListDialog::selectRow(int row)
{
    // Any row outside 0 to rowCount()-1 just clears the selection, including -1 and row 0 of an
    // empty list.
    if (row < 0 || row >= m_model->rowCount()) {
        m_lstRecords->clearSelection();
        return;
    }
    const QModelIndex index = m_model->index(row);
    // Setting the current index moves the keyboard row, ClearAndSelect leaves it the only selected
    // row, and scrollTo brings it into view.
    m_lstRecords->setCurrentIndex(index);
    m_lstRecords->selectionModel()->select(index, QItemSelectionModel::ClearAndSelect);
    m_lstRecords->scrollTo(index);
}

void ListDialog::setResults(ResultList results)
{
    m_model->setResults(std::move(results));
    // Lines are not elided and scroll by pixel, so new results start back at the left edge instead
    // of at the old scroll offset.
    m_lstRecords->horizontalScrollBar()->setValue(0);
}

void ListDialog::emptyQuickFind()
{
    // Forgetting the last text makes the next Trova count as a new search, even when the same
    // words are typed again.
    m_remembered.clear();
    selectRow(0);
    m_txtTrova->clear();
}

void ListDialog::btnTrovaClick()
{
    if (m_model->rowCount() == 0) {
        Messages::plain(this, QStringLiteral("Ricerca non applicabile: la lista non contiene nessuna voce."));
        return;
    }
    int selected = selectedRow();
    if (selected < 0) {
        selected = 0;
        selectRow(0);
    }
    const QString s = QuickFind::fold(m_txtTrova->text());
    // The last argument tells QuickFind::next whether this is the same folded text as the previous
    // Trova, so a repeat can move on past the current line. When nothing matches, the selection
    // stays where it was.
    const qsizetype hit = QuickFind::next(m_model->results(), s, selected, s == m_remembered);
    if (hit >= 0)
        selectRow(int(hit));
    m_remembered = s;
}

void ListDialog::btnStampaClick()
{
    // The lines are read from the list as their page is printed; the window
    // stays open whatever the outcome.
    const ResultList& results = m_model->results();
    // The callback reads lines through a reference to the model's results, so those must not
    // change while printing runs.
    printList(this, m_printTitle, results.size(), [&results](qsizetype row) { return results.line(row); });
}

void ListDialog::lstRecordsDblClick()
{
    // With no selection, selectedRow gives -1, so useRow hands nothing over but still closes.
    useRow(selectedRow());
}

void ListDialog::useRow(int row)
{
    if (row >= 0 && row < m_model->rowCount()) {
        // A failure here ends quietly: the card keeps what reached it.
        try {
            // The model maps the row to its record's position, which is what useRecord expects.
            useRecord(m_model->results().position(row));
        } catch (...) {
        }
    }
    // Also reached for an invalid row and after a swallowed failure, so choosing a line always
    // ends the window.
    close();
}

void ListDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    centerOnScreen(this);
}

bool ListDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
        if (enter && watched == m_txtTrova) {
            m_btnTrova->setFocus(); // Enter leads to "Trova" without pressing it
            return true;
        }
        if (enter && watched == m_lstRecords) {
            lstRecordsDblClick();
            return true;
        }
    }
    // A double-click beside the lines uses the selected line, as on a line.
    if (event->type() == QEvent::MouseButtonDblClick && watched == m_lstRecords->viewport()) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // A valid index means the double-click hit a line, which the doubleClicked connection
        // already handles; only blank space is taken here.
        if (!m_lstRecords->indexAt(mouse->position().toPoint()).isValid()) {
            lstRecordsDblClick();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void ListDialog::done(int result)
{
    // accept, reject and closing all end in done, so the results are dropped on every way out.
    m_model->clear();
    QDialog::done(result);
}

} // namespace SearchUi
