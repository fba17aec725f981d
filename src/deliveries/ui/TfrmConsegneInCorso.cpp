/*
 * Shows the deliveries under way as one flat list, where each courier's heading row is followed by
 * that courier's lines, and keeps the list current while the window is open. On the first real
 * show, the window starts a folder-and-file watcher, a one-second stamp poll and a minute tick,
 * and all three lead to refresh. A refresh reads a Board::Snapshot on a pool thread and hands it
 * back through a Pending to apply on the window's thread. apply swaps the snapshot into Model,
 * puts back the user's selection and scroll position, and writes the status line. Delegate and
 * View only paint what Model reports through its custom roles, and the commands act on the
 * selected line through the Actions callbacks built in showFor.
 */
#include "deliveries/ui/TfrmConsegneInCorso.h"

#include "archive/Records.h"
#include "archive/TArchivio.h"
#include "archive/ui/CardProtocol.h"
#include "deliveries/WhatsApp.h"
#include "printouts/ui/PrintEntry.h"
#include "deliveries/ui/TfrmInterventi.h"
#include "platform/Clock.h"
#include "platform/DisplayText.h"
#include "platform/ProgramFolder.h"
#include "platform/Shell.h"
#include "platform/ui/Messages.h"
#include "search/ui/SearchWidgets.h"
#include "widgets/Look.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QShowEvent>
#include <QStyledItemDelegate>
#include <QThreadPool>
#include <QTreeView>
#include <QVBoxLayout>

namespace BoardUi {

// Colours shared by the painting below: the window backdrop, the heading bands, their grey variant
// for the unassigned group, the count pill and the amber and red lateness pills.
const QColor kSteelBlue(0x46, 0x82, 0xB4);
const QColor kHeadingBand(0xDC, 0xE8, 0xF4);
const QColor kHeadingRule(0xA9, 0xBF, 0xD3);
const QColor kHeadingText(0x17, 0x43, 0x6E);
const QColor kUnassignedBand(0xEE, 0xEE, 0xEE);
const QColor kPill(0x2E, 0x62, 0x99);
const QColor kLate(0xF6, 0xB7, 0x3C);        // amber
const QColor kLateText(0x3D, 0x28, 0x00);
const QColor kSerious(0xC6, 0x28, 0x28);     // red
const QColor kSelected(0xB9, 0xD7, 0xF3);

// The board as rows: each courier's heading, then its lines.
class Model : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    // Only setBoard changes what the model holds, and apply calls it with the same now that it
    // shows as the update time.
    void setBoard(std::shared_ptr<Board::Snapshot> board, const QDateTime& now, const Board::Thresholds& thresholds)
    {
        // Resetting around the swap makes attached views drop every index they hold. Indexes taken
        // before the call are not valid afterwards.
        beginResetModel();
        m_board = std::move(board);
        m_now = now;
        m_thresholds = thresholds;
        m_headingRows.clear();
        if (m_board) {
            m_headingRows.reserve(m_board->couriers().size());
            for (size_t c = 0; c < m_board->couriers().size(); ++c)
                m_headingRows.push_back(qsizetype(c) + m_board->couriers()[c].first);
        }
        endResetModel();
    }
    const Board::Snapshot* board() const { return m_board.get(); }
    const QDateTime& now() const { return m_now; }

    // The courier of a row, and the board line (-1 for the heading row).
    std::pair<qsizetype, qsizetype> locate(int row) const
    {
        // The binary search needs m_headingRows to be ascending, which holds while each courier's
        // first line is not below the one before it. The heading just before the first heading
        // past row is row's courier.
        const auto next = std::upper_bound(m_headingRows.begin(), m_headingRows.end(), qsizetype(row));
        // Expects a board and a row below rowCount. With headings {0,4}, row 6 finds no later
        // heading, so courier is 1 and its heading is 4.
        const qsizetype courier = qsizetype(next - m_headingRows.begin()) - 1;
        const qsizetype heading = m_headingRows[size_t(courier)];
        if (row == heading)
            return {courier, -1};
        return {courier, m_board->couriers()[size_t(courier)].first + (row - heading - 1)};
    }
    int rowOfLine(qsizetype line) const
    {
        // The inverse of locate: the courier is the last one whose first line is at or before
        // line.
        const auto& couriers = m_board->couriers();
        const auto c = std::upper_bound(couriers.begin(), couriers.end(), line,
                                        [](qsizetype l, const Board::Courier& x) { return l < x.first; });
        const qsizetype courier = qsizetype(c - couriers.begin()) - 1;
        return int(m_headingRows[size_t(courier)] + 1 + (line - couriers[size_t(courier)].first));
    }
    int rowOfHeading(qsizetype courier) const { return int(m_headingRows[size_t(courier)]); }

    int rowCount(const QModelIndex& parent = {}) const override
    {
        if (parent.isValid() || !m_board)
            return 0;
        // One row per line plus one heading row per courier, and no rows at all before the first
        // board arrives.
        return int(m_board->lineCount() + qsizetype(m_board->couriers().size()));
    }
    int columnCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : int(Board::ColumnCount);
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
            return Board::columnCaption(Board::Column(section));
        // This depends on the order of the Board::Column values: every column up to Minutes gets a
        // centred caption.
        if (orientation == Qt::Horizontal && role == Qt::TextAlignmentRole && section <= Board::Minutes)
            return int(Qt::AlignCenter);
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid() || !m_board)
            return {};
        const auto [courier, line] = locate(index.row());
        const Board::Courier& c = m_board->couriers()[size_t(courier)];
        // Answered for every column, so View::drawRow and selectedPosition can test any index of a
        // row.
        if (role == TfrmConsegneInCorso::HeadingRole)
            return line < 0;
        if (line < 0) {
            switch (role) {
            // The title goes only in column 0, because View paints the heading across the whole
            // row from that column and two custom roles.
            case Qt::DisplayRole: return index.column() == 0 ? DisplayText::blanked(m_board->title(c)) : QVariant();
            case TfrmConsegneInCorso::MobileRole: return DisplayText::blanked(m_board->mobile(c));
            case TfrmConsegneInCorso::CountRole: return Board::countText(c.count);
            default: return {};
            }
        }
        switch (role) {
        case Qt::DisplayRole:
        case Qt::ToolTipRole:
            // The tooltip repeats the cell text, so text cut off in a narrow column can still be
            // read.
            return DisplayText::blanked(m_board->text(line, Board::Column(index.column()), m_now));
        case Qt::TextAlignmentRole:
            if (index.column() == Board::Time || index.column() == Board::Minutes)
                return int(Qt::AlignCenter);
            if (index.column() == Board::Position)
                return int(Qt::AlignRight | Qt::AlignVCenter);
            return int(Qt::AlignLeft | Qt::AlignVCenter);
        case TfrmConsegneInCorso::PositionRole: return m_board->position(line);
        case TfrmConsegneInCorso::LatenessRole:
            // Minutes are measured against m_now, the moment of the last setBoard, not the live
            // clock. They advance only when the minute tick or a change causes a refresh.
            return int(m_thresholds.of(m_board->minutesSince(line, m_now)));
        default: return {};
        }
    }
    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
    }

private:
    std::shared_ptr<Board::Snapshot> m_board;
    QDateTime m_now;
    Board::Thresholds m_thresholds;
    std::vector<qsizetype> m_headingRows;
};

// Minimum row height in pixels, so there is room for the heading band's 3 and 1 pixel insets and
// the pills.
constexpr int kRowHeight = 26;

// Rows tall enough for the couriers' bands; the minutes past a threshold
// stand out in a pill of amber or red.
class Delegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const QSize size = QStyledItemDelegate::sizeHint(option, index);
        return {size.width(), std::max(size.height(), kRowHeight)};
    }
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const auto lateness = Board::Lateness(index.data(TfrmConsegneInCorso::LatenessRole).toInt());
        // Only a Minutes cell at amber or red lateness gets the pill. Every other cell is painted
        // the standard way.
        if (index.column() != Board::Minutes || lateness == Board::Lateness::OnTime) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        QStyleOptionViewItem plain = option;
        plain.text.clear();
        // initStyleOption fills the text back in from the index, so it is cleared again before
        // painting.
        initStyleOption(&plain, index);
        plain.text.clear();
        // An invalid index gives the base paint no data of its own to add, so it draws only the
        // background and selection state from plain.
        QStyledItemDelegate::paint(painter, plain, QModelIndex()); // selection background only
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        const QString text = index.data().toString();
        QFont font = option.font;
        font.setBold(true);
        painter->setFont(font);
        // The width is the text plus 16 pixels, at least 40, then capped at the cell width minus
        // 8. Text 20 pixels wide gives 40. In the 62 pixel Minutes column the cap is 54.
        const int width = std::max(QFontMetrics(font).horizontalAdvance(text) + 16, 40);
        QRectF pill(0, 0, std::min(width, option.rect.width() - 8), option.rect.height() - 8);
        pill.moveCenter(QRectF(option.rect).center());
        const bool serious = lateness == Board::Lateness::Serious;
        painter->setPen(Qt::NoPen);
        painter->setBrush(serious ? kSerious : kLate);
        painter->drawRoundedRect(pill, pill.height() / 2, pill.height() / 2);
        painter->setPen(serious ? QColor(Qt::white) : kLateText);
        painter->drawText(pill, Qt::AlignCenter, text);
        painter->restore();
    }
};

// The list, with each courier's heading drawn as one band across the row.
class View : public QTreeView {
public:
    explicit View(QWidget* parent) : QTreeView(parent) {}
    // Lays the rows out now, so that the scroll bars have their range.
    void layoutNow()
    {
        // Runs the pending item layout at once, so the scroll bar ranges match the new rows before
        // apply restores the old scroll values. Otherwise those values would be clamped to the
        // ranges of the previous board.
        executeDelayedItemsLayout();
        updateGeometries();
    }

protected:
    void drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        if (!index.data(TfrmConsegneInCorso::HeadingRole).toBool()) {
            QTreeView::drawRow(painter, option, index);
            return;
        }
        const QString title = index.siblingAtColumn(0).data().toString();
        const QString mobile = index.data(TfrmConsegneInCorso::MobileRole).toString();
        const QString count = index.data(TfrmConsegneInCorso::CountRole).toString();
        const bool selected = selectionModel()->isSelected(index.siblingAtColumn(0));
        // The unassigned group is recognised only by this exact title together with an empty
        // mobile. It is painted grey.
        const bool unassigned = title == QLatin1String("Senza corriere") && mobile.isEmpty();
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        // The band spans the viewport's width instead of the cell, so one heading covers every
        // column.
        const QRect row(option.rect.left(), option.rect.top(), viewport()->width(), option.rect.height());
        QRectF band = QRectF(row).adjusted(2, 3, -3, -1);
        QPainterPath outline;
        outline.addRoundedRect(band, 5, 5);
        painter->fillPath(outline, selected ? kSelected : unassigned ? kUnassignedBand : kHeadingBand);
        painter->setPen(QPen(kHeadingRule, 1));
        painter->drawPath(outline);
        painter->fillRect(QRectF(band.left(), band.top() + 4, 4, band.height() - 8), unassigned ? Qt::gray : kPill);

        QFont name = option.font;
        name.setBold(true);
        name.setPointSizeF(option.font.pointSizeF() + 1);
        QFont small = option.font;
        const QFontMetrics nameMetrics(name);
        int x = int(band.left()) + 14;
        painter->setFont(name);
        painter->setPen(unassigned ? QColor(0x55, 0x55, 0x55) : kHeadingText);
        // The title may take at most half the band before being elided. The mobile text then
        // starts 18 pixels after it.
        const QString shownTitle = nameMetrics.elidedText(title, Qt::ElideRight, int(band.width()) / 2);
        painter->drawText(QRect(x, row.top() + 2, nameMetrics.horizontalAdvance(shownTitle) + 2, row.height() - 2),
                          Qt::AlignVCenter | Qt::AlignLeft, shownTitle);
        x += nameMetrics.horizontalAdvance(shownTitle) + 18;
        if (!mobile.isEmpty()) {
            painter->setFont(small);
            painter->setPen(QColor(0x33, 0x4E, 0x6B));
            // The mobile's box stops 120 pixels short of the band's right edge, leaving room for
            // the count pill.
            painter->drawText(QRect(x, row.top() + 2, int(band.right()) - x - 120, row.height() - 2),
                              Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("Cell. ") + mobile);
        }
        QFont pillFont = option.font;
        pillFont.setBold(true);
        const QFontMetrics pillMetrics(pillFont);
        QRectF pill(0, 0, pillMetrics.horizontalAdvance(count) + 20, band.height() - 8);
        // The count pill is right-aligned, 10 pixels in from the band's right edge.
        pill.moveCenter(QPointF(band.right() - 10 - pill.width() / 2, band.center().y()));
        painter->setPen(Qt::NoPen);
        painter->setBrush(unassigned ? QColor(0x77, 0x77, 0x77) : kPill);
        painter->drawRoundedRect(pill, pill.height() / 2, pill.height() / 2);
        painter->setFont(pillFont);
        painter->setPen(Qt::white);
        painter->drawText(pill, Qt::AlignCenter, count);
        painter->restore();
    }
};

// A reading under way; the worker hands its result to the window through it,
// on the window's thread, if the window is still there.
struct Pending {
    // The QPointer turns null if the window is destroyed while a reading runs, and then the queued
    // lambda drops the result. m_running holds the same Pending until apply resets it.
    QPointer<TfrmConsegneInCorso> window;
};

} // namespace BoardUi

using namespace BoardUi;

TfrmConsegneInCorso::TfrmConsegneInCorso(QWidget* opener, Actions actions)
    : QDialog(opener)
    , m_actions(std::move(actions))
    , m_path(ProgramFolder::file(TSchedaConsegna::Layout().fileName()))
{
    setObjectName(QStringLiteral("frmConsegneInCorso"));
    SearchUi::setUpDialog(this, QStringLiteral("Consegne in corso"));
    // A board stays open beside the cards, and may be made as large as the screen allows.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    setMinimumSize(760, 420);
    // Lifts any maximum size, so the window can be maximised.
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    resize(1040, 640);
    setAutoFillBackground(false);
    // Appended to the sheet already in place, so styling set earlier is kept.
    setStyleSheet(styleSheet()
                  + QStringLiteral("QTreeView { border: 1px solid #7f9db9; background: white;"
                                   "  alternate-background-color: #F4F8FC;"
                                   "  selection-background-color: #b9d7f3; selection-color: black; }"
                                   "QHeaderView::section { background: qlineargradient(x1:0,y1:0,x2:0,y2:1,"
                                   "  stop:0 #f7fafd, stop:1 #dde7f1); color: #1f3a5a; border: none;"
                                   "  border-right: 1px solid #b8cadb; border-bottom: 1px solid #9fb6cc;"
                                   "  padding: 4px 6px; font: bold 9pt 'Verdana'; }"
                                   "QPushButton:disabled { color: #d6e2ee; background: #8fa9c2; border-color: #7f97ae; }"));

    const SearchUi::BannerPage shell
        = SearchUi::bannerPage(this, QStringLiteral("Consegne in corso"), QStringLiteral(":/deliveries/tabellone.svg"));
    QWidget* page = shell.page;
    QVBoxLayout* body = shell.body;

    m_model = new Model(this);
    m_view = new View(page);
    m_view->setObjectName(QStringLiteral("lstConsegne"));
    m_view->setModel(m_model);
    SearchUi::setUpRowList(m_view);
    m_view->setItemDelegate(new Delegate(m_view));
    QHeaderView* header = m_view->header();
    header->setStretchLastSection(false);
    header->setSectionsMovable(false);
    header->setMinimumSectionSize(50);
    // Starting widths in Board column order, one for each of Board::ColumnCount columns. Only
    // Place stretches to take the remaining width.
    const int widths[Board::ColumnCount] = {140, 72, 190, 250, 210, 130, 62};
    for (int c = 0; c < Board::ColumnCount; ++c)
        header->resizeSection(c, widths[c]);
    header->setSectionResizeMode(Board::Place, QHeaderView::Stretch);
    body->addWidget(m_view, 1);
    // Lets eventFilter catch Return and Enter in the list.
    m_view->installEventFilter(this);

    auto* hint = SearchUi::label(page, "lblRigo03",
                                 QStringLiteral("Fare doppio clic su una consegna per richiamare la scheda"), {});
    hint->setFont(SearchUi::verdana(9, true));
    hint->setStyleSheet(QStringLiteral("color: %1;").arg(SearchUi::kCrimson.name()));
    body->addWidget(hint);

    m_commands = new QHBoxLayout;
    m_commands->setSpacing(10);
    m_btnConsegnata = SearchUi::button(page, "btnConsegnata", QStringLiteral("Consegnata"), {});
    m_btnWhatsApp = SearchUi::button(page, "btnWhatsApp", QStringLiteral("WhatsApp"), {});
    m_btnChiudi = SearchUi::button(page, "btnChiudi", QStringLiteral("Chiudi"), {});
    m_btnConsegnata->setIcon(QIcon(QStringLiteral(":/deliveries/consegnata.svg")));
    m_btnWhatsApp->setIcon(QIcon(QStringLiteral(":/deliveries/whatsapp_piccolo.svg")));
    for (QPushButton* b : {m_btnConsegnata, m_btnWhatsApp, m_btnChiudi}) {
        b->setFixedSize(150, 30);
        b->setIconSize(QSize(18, 18));
    }
    m_lblStato = SearchUi::label(page, "lblStato", QString(), {});
    m_lblStato->setAlignment(Qt::AlignCenter);
    m_lblStato->setWordWrap(true);
    m_lblStato->setFont(SearchUi::verdana(9, true));
    m_lblStato->setStyleSheet(QStringLiteral("color: %1;").arg(SearchUi::kDarkCyan.name()));
    m_commands->addWidget(m_btnConsegnata);
    m_commands->addWidget(m_btnWhatsApp);
    m_commands->addWidget(m_lblStato, 1);
    m_commands->addWidget(m_btnChiudi);
    body->addLayout(m_commands);

    connect(m_btnConsegnata, &QPushButton::clicked, this, &TfrmConsegneInCorso::btnConsegnataClick);
    connect(m_btnWhatsApp, &QPushButton::clicked, this, &TfrmConsegneInCorso::btnWhatsAppClick);
    connect(m_btnChiudi, &QPushButton::clicked, this, &QWidget::close);

    // The chosen courier's deliveries under way, printed large for the road.
    m_btnFoglio = SearchUi::button(page, "btnFoglio", QStringLiteral("Foglio corriere"), {});
    m_btnFoglio->setIcon(QIcon(QStringLiteral(":/cards/stampa.svg")));
    m_btnFoglio->setIconSize(QSize(18, 18));
    m_btnFoglio->setToolTip(QStringLiteral("Stampa le consegne in corso del corriere scelto"));
    // addCommand places it right after the WhatsApp button.
    addCommand(m_btnFoglio);
    connect(m_btnFoglio, &QPushButton::clicked, this, [this] {
        // Slips are printed only for a real courier, never for the unassigned group.
        if (const std::optional<Board::CourierId> courier = selectedCourier(); courier && !courier->unassigned)
            PrintEntry::printCourierSlip(this, courier->name, courier->mobile);
    });
    connect(m_view, &QTreeView::doubleClicked, this, [this](const QModelIndex&) { openSelected(); });
    connect(m_view->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &TfrmConsegneInCorso::updateCommands);

    // Debounce: each watcher signal restarts the 100 ms timer, so a burst of notifications from
    // one save becomes a single refresh.
    m_settle.setSingleShot(true);
    m_settle.setInterval(100);
    connect(&m_settle, &QTimer::timeout, this, &TfrmConsegneInCorso::refresh);
    connect(&m_watcher, &QFileSystemWatcher::fileChanged, this, [this] {
        watchArchive(); // a file replaced by a rename leaves the watch
        m_settle.start();
    });
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, this, [this] {
        watchArchive();
        m_settle.start();
    });
    // A once-a-second stamp check, kept alongside the watcher.
    m_poll.setInterval(1000);
    connect(&m_poll, &QTimer::timeout, this, &TfrmConsegneInCorso::pollArchive);
    m_minute.setSingleShot(true);
    // Refreshes so the minutes grow, then schedules itself again for the next minute.
    connect(&m_minute, &QTimer::timeout, this, [this] {
        refresh();
        scheduleMinuteTick();
    });
    updateCommands();
}

TfrmConsegneInCorso::~TfrmConsegneInCorso() = default;

TfrmConsegneInCorso* TfrmConsegneInCorso::showFor(TfrmInterventi* card)
{
    // Only one board per card, found among the card's direct children. WA_DeleteOnClose means a
    // closed board is destroyed and the next call builds a new one.
    auto* board = card->findChild<TfrmConsegneInCorso*>(QString(), Qt::FindDirectChildrenOnly);
    if (!board) {
        QPointer<TfrmInterventi> owner(card);
        Actions actions;
        // Both actions hold the card through a QPointer and return false once the card is gone or
        // the record does not load.
        actions.open = [owner](qint64 position) {
            if (!owner || !owner->loadRecord(position))
                return false;
            owner->show();
            owner->raise();
            owner->activateWindow();
            return true;
        };
        actions.markDelivered = [owner](qint64 position) {
            // The card's own save path, so that it checks the record on disk
            // as every save of the card does.
            if (!owner || !owner->loadRecord(position))
                return false;
            // The delivered flag is the Terminato control. If that control is not a checkbox,
            // nothing is saved.
            auto* delivered = qobject_cast<QCheckBox*>(owner->protocol()->control(TSchedaConsegna::Terminato));
            if (!delivered)
                return false;
            delivered->setChecked(true);
            return owner->protocol()->save();
        };
        board = new TfrmConsegneInCorso(card, std::move(actions));
        board->setAttribute(Qt::WA_DeleteOnClose);
        centerOn(board, card);
    }
    board->show();
    board->raise();
    board->activateWindow();
    return board;
}

QTreeView* TfrmConsegneInCorso::view() const
{
    return m_view;
}

QAbstractItemModel* TfrmConsegneInCorso::model() const
{
    return m_model;
}

// Returns 0 when nothing is selected or the selection is a heading row. Positions are 1-based, as
// the seek in btnWhatsAppClick shows, so 0 means no delivery.
qint64 TfrmConsegneInCorso::selectedPosition() const
{
    const QModelIndexList rows = m_view->selectionModel()->selectedRows();
    if (rows.isEmpty() || rows.first().data(HeadingRole).toBool())
        return 0;
    return rows.first().data(PositionRole).toLongLong();
}

// Returns false without a board or when the position is not on it. Otherwise selects the whole
// row, makes it current and scrolls it into view.
bool TfrmConsegneInCorso::selectPosition(qint64 position)
{
    const Board::Snapshot* board = m_model->board();
    const qsizetype line = board ? board->lineOf(position) : -1;
    if (line < 0)
        return false;
    const QModelIndex index = m_model->index(m_model->rowOfLine(line), 0);
    m_view->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    m_view->scrollTo(index);
    return true;
}

std::optional<Board::CourierId> TfrmConsegneInCorso::selectedCourier() const
{
    const QModelIndexList rows = m_view->selectionModel()->selectedRows();
    const Board::Snapshot* board = m_model->board();
    if (rows.isEmpty() || !board)
        return std::nullopt;
    // A line row yields the courier of its group, and a heading row yields its own courier.
    return board->id(board->couriers()[size_t(m_model->locate(rows.first().row()).first)]);
}

void TfrmConsegneInCorso::addCommand(QPushButton* button)
{
    // Each added button goes directly after WhatsApp, so a button added later sits before buttons
    // added earlier.
    button->setParent(m_btnWhatsApp->parentWidget());
    button->setFixedSize(150, 30);
    m_commands->insertWidget(m_commands->indexOf(m_btnWhatsApp) + 1, button);
}

// ---- reading the archive -----------------------------------------------------------

void TfrmConsegneInCorso::refresh()
{
    // Only one reading runs at a time. Requests made during a reading collapse into one flag, and
    // apply starts that single follow-up.
    if (m_running) {
        m_again = true;
        return;
    }
    startReading();
}

void TfrmConsegneInCorso::startReading()
{
    m_again = false;
    // Taken before the reading: a save that lands during it changes the
    // stamp again, and the next look at the file reads once more.
    m_stamp = Board::ArchiveStamp::of(m_path);
    auto pending = std::make_shared<Pending>();
    pending->window = this;
    m_running = pending;
    // The worker reads without touching the window. Any exception becomes failed, and the board
    // stays null.
    QThreadPool::globalInstance()->start([pending] {
        std::shared_ptr<Board::Snapshot> board;
        bool failed = false;
        try {
            board = std::make_shared<Board::Snapshot>(Board::Snapshot::read());
        } catch (...) {
            failed = true;
        }
        // Queued onto qApp, so the lambda runs on the application's main thread, where the window
        // lives.
        QMetaObject::invokeMethod(
            qApp,
            [pending, board, failed] {
                if (pending->window)
                    pending->window->apply(board, failed);
            },
            Qt::QueuedConnection);
    });
}

void TfrmConsegneInCorso::apply(std::shared_ptr<Board::Snapshot> board, bool failed)
{
    // Cleared first, so that pollArchive and refresh see no reading in progress from here on.
    m_running.reset();
    // After a failure the previous board stays on screen, and only the status turns crimson with
    // the archive message.
    if (failed) {
        m_lblStato->setStyleSheet(QStringLiteral("color: %1;").arg(SearchUi::kCrimson.name()));
        m_lblStato->setText(ArchiveError::message());
    } else {
        // What the user was looking at: the selected delivery (or courier) and the scroll position.
        const qint64 position = selectedPosition();
        // A courier is remembered only when a heading row, not a line, was selected.
        const std::optional<Board::CourierId> courier = position ? std::nullopt : selectedCourier();
        // Gives -1 when nothing is selected.
        const int selectedRow = m_view->selectionModel()->selectedRows().value(0).row();
        const int vertical = m_view->verticalScrollBar()->value();
        const int horizontal = m_view->horizontalScrollBar()->value();

        const QDateTime now = Clock::now();
        m_model->setBoard(board, now, Board::Thresholds::fromSettings());
        m_view->layoutNow();

        int row = -1;
        if (position) {
            const qsizetype line = board->lineOf(position);
            // A delivery that has left the board gives its place to the line now there.
            row = line >= 0 ? m_model->rowOfLine(line)
                  : selectedRow < m_model->rowCount() && !m_model->index(selectedRow, 0).data(HeadingRole).toBool()
                      ? selectedRow
                      : -1;
        } else if (courier) {
            const auto& couriers = board->couriers();
            for (size_t c = 0; c < couriers.size() && row < 0; ++c)
                if (couriers[c].unassigned == courier->unassigned && board->id(couriers[c]) == *courier)
                    row = m_model->rowOfHeading(qsizetype(c));
        }
        if (row >= 0)
            m_view->selectionModel()->select(m_model->index(row, 0),
                                             QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        // NoUpdate moves the current index without touching the selection that was just made.
        if (row >= 0)
            m_view->selectionModel()->setCurrentIndex(m_model->index(row, 0), QItemSelectionModel::NoUpdate);
        // Restored after the selection, so the view stays where the user had scrolled it.
        m_view->verticalScrollBar()->setValue(vertical);
        m_view->horizontalScrollBar()->setValue(horizontal);

        m_lblStato->setStyleSheet(QStringLiteral("color: %1;").arg(SearchUi::kDarkCyan.name()));
        // A trailing unassigned group is not counted as a courier. Three groups with the last one
        // unassigned read as "2 corrieri".
        const qsizetype couriers = qsizetype(board->couriers().size())
            - (!board->couriers().empty() && board->couriers().back().unassigned ? 1 : 0);
        m_lblStato->setText(QStringLiteral("%1 in corso, %2 %3 - aggiornato alle %4")
                                .arg(Board::countText(board->lineCount()))
                                .arg(couriers)
                                .arg(couriers == 1 ? QStringLiteral("corriere") : QStringLiteral("corrieri"))
                                .arg(now.toString(QStringLiteral("HH:mm"))));
        updateCommands();
    }
    // Counts finished readings, failed ones included. refreshed is emitted either way.
    ++m_refreshes;
    Q_EMIT refreshed();
    // A request that arrived during this reading starts the next one now.
    if (m_again)
        startReading();
}

void TfrmConsegneInCorso::watchArchive()
{
    const QString folder = QFileInfo(m_path).absolutePath();
    // The folder is watched so that the file's creation or replacement is noticed. The file itself
    // can be added only once it exists.
    if (!m_watcher.directories().contains(folder))
        m_watcher.addPath(folder);
    if (!m_watcher.files().contains(m_path) && QFileInfo::exists(m_path))
        m_watcher.addPath(m_path);
}

void TfrmConsegneInCorso::pollArchive()
{
    // The stamp is not checked while a reading runs.
    if (m_running)
        return; // the stamp is looked at again once the reading is in
    // Any difference from the stamp taken at the last reading's start triggers a refresh.
    if (Board::ArchiveStamp::of(m_path) != m_stamp)
        refresh();
}

void TfrmConsegneInCorso::scheduleMinuteTick()
{
    // Just past the next minute of the clock, when every line's minutes go up by one.
    const QTime time = Clock::now().time();
    // At 10:15:42.300, this gives 60000 - 42300 = 17700 ms. Adding 50 fires the timer at
    // 10:16:00.050, just past the minute.
    const int untilNextMinute = 60000 - (time.second() * 1000 + time.msec());
    m_minute.start(untilNextMinute + 50);
}

// ---- commands -------------------------------------------------------------------------

void TfrmConsegneInCorso::updateCommands()
{
    // Consegnata and WhatsApp need a delivery line. Foglio needs an assigned courier, from either
    // a line or a heading.
    const bool line = selectedPosition() > 0;
    m_btnConsegnata->setEnabled(line);
    m_btnWhatsApp->setEnabled(line);
    const std::optional<Board::CourierId> courier = selectedCourier();
    // Guarded because m_btnFoglio may not exist yet when this runs.
    if (m_btnFoglio)
        m_btnFoglio->setEnabled(courier && !courier->unassigned);
}

void TfrmConsegneInCorso::openSelected()
{
    const qint64 position = selectedPosition();
    // Does nothing on a heading row or when no open action was given.
    if (position > 0 && m_actions.open)
        m_actions.open(position);
}

void TfrmConsegneInCorso::btnConsegnataClick()
{
    const qint64 position = selectedPosition();
    if (position <= 0 || !m_actions.markDelivered)
        return;
    // Refreshes right after a successful save, so the line leaves the board without waiting for
    // the watcher.
    if (m_actions.markDelivered(position))
        refresh();
}

void TfrmConsegneInCorso::btnWhatsAppClick()
{
    const qint64 position = selectedPosition();
    if (position <= 0)
        return;
    // The record as it is on disk now, which another workstation may have changed.
    TSchedaConsegna record;
    try {
        TArchivio archive(TSchedaConsegna::Layout());
        archive.OpenReadOnly();
        // A position past the last record is treated as an archive error. The seek takes the
        // 1-based position minus one.
        if (position > archive.RecordCount())
            throw ArchiveError();
        archive.Seek(position - 1);
        archive.ReadRecord(record);
    } catch (const ArchiveError&) {
        Messages::error(this, ArchiveError::message());
        return;
    }
    const WhatsApp::Order order = WhatsApp::Order::fromRecord(record);
    // A negative result means every field WhatsApp needs is filled. Otherwise it is the first
    // missing field, which is named in the warning.
    const int missing = WhatsApp::firstMissing(order);
    if (missing >= 0) {
        Messages::warning(this, WhatsApp::warning(TSchedaConsegna::Field(missing)));
        return;
    }
    // Hands the built link to the platform shell to open.
    TMisc::Open(WhatsApp::link(order));
}

// ---- events ------------------------------------------------------------------------------

void TfrmConsegneInCorso::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Spontaneous shows, such as restoring from minimised, are ignored.
    if (event->spontaneous())
        return;
    // The poll timer doubles as the started flag, so watching, polling, the minute tick and the
    // first reading begin only on the first show.
    if (!m_poll.isActive()) {
        watchArchive();
        m_poll.start();
        scheduleMinuteTick();
        refresh();
    }
}

void TfrmConsegneInCorso::paintEvent(QPaintEvent*)
{
    // Paints the steel-blue backdrop itself; the window's own background fill was turned off in
    // the constructor.
    paintBackdrop(this, kSteelBlue);
}

bool TfrmConsegneInCorso::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_view && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Return and Enter in the list open the selected delivery. The event is consumed, so the
        // key goes no further.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            openSelected();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
