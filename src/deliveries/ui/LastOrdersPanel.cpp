/*
 * Shows a customer's last orders in a painted panel over the card and copies a chosen order back
 * into it. LastOrdersModel turns LastOrders::Order values into six table columns. The panel reads
 * the name and mobile controls of the card, runs LastOrders::find on a QThread for each pass and
 * fills the model when that pass ends. Each pass has a shared Job whose stop flag is raised when a
 * newer pass starts or the panel closes, and scanEnded ignores any job that is no longer m_job.
 * Typing in either field while the panel is shown restarts the pass after a pause.
 */
#include "deliveries/ui/LastOrdersPanel.h"

#include "archive/Records.h"
#include "archive/ShortText.h"
#include "archive/TArchivio.h"
#include "archive/ui/CardProtocol.h"
#include "platform/ui/Messages.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QTableView>
#include <QThread>
#include <QTimer>

#include <atomic>

namespace {
using F = TSchedaConsegna;

// Panel size, title band height, and fixed row and header heights; the list's geometry in the
// constructor is derived from them.
constexpr int kWidth = 950;
constexpr int kHeight = 266;
constexpr int kBand = 32;
constexpr int kRowHeight = 20;
constexpr int kHeaderHeight = 22;

// Colors of the title band gradient and of the frame's outline drawn in paintEvent.
const QColor kBandTop(0x42, 0x7A, 0xA8);
const QColor kBandBottom(0x2F, 0x5F, 0x8A);
const QColor kBorder(0x7F, 0x9D, 0xB9);

QString buttonStyle()
{
    return QStringLiteral(
        "QPushButton { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #FFFFFF, stop:1 #DCE6F0);"
        " color: #17436E; font-weight: bold; border: 1px solid #1E4F7A; border-radius: 4px; padding: 0 8px; }"
        "QPushButton:hover { background: #FFE38A; }"
        "QPushButton:pressed { background: #FFC15E; }"
        "QPushButton:disabled { color: #8FA9C4; border-color: #8FA9C4; }");
}
} // namespace

// ---- the list's model ----------------------------------------------------------

void LastOrdersModel::setOrders(const QList<LastOrders::Order>& orders)
{
    // A full reset, since each pass replaces the whole list at once.
    beginResetModel();
    m_orders = orders;
    endResetModel();
}

int LastOrdersModel::rowCount(const QModelIndex& parent) const
{
    // A flat table: only the invisible root has rows.
    return parent.isValid() ? 0 : int(m_orders.size());
}

int LastOrdersModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant LastOrdersModel::data(const QModelIndex& index, int role) const
{
    // A row beyond the list gives no data.
    if (!index.isValid() || index.row() >= m_orders.size())
        return {};
    const LastOrders::Order& o = m_orders[index.row()];
    // The tooltip repeats the display text, so a cell elided at its right edge can still be read
    // in full.
    if (role == Qt::DisplayRole || role == Qt::ToolTipRole) {
        switch (index.column()) {
        case Data: return o.data;
        case Ora: return o.ora;
        case Prodotti: return o.guasto;
        case Luogo: return o.luogo;
        case Corriere: return o.tecnico;
        case Consegnata: return YesNo::of(o.delivered);
        default: return {};
        }
    }
    // The time and delivered columns are centred; the others keep the view's default alignment.
    if (role == Qt::TextAlignmentRole && (index.column() == Ora || index.column() == Consegnata))
        return int(Qt::AlignCenter);
    // The delivered column is colored by the order's delivered state.
    if (role == Qt::ForegroundRole && index.column() == Consegnata)
        return o.delivered ? QColor(0x2E, 0x8B, 0x2E) : QColor(0xB3, 0x26, 0x1E);
    return {};
}

QVariant LastOrdersModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal)
        return {};
    // Header alignment follows the cells: centred for the time and delivered columns, left for the
    // rest.
    if (role == Qt::TextAlignmentRole)
        return int((section == Ora || section == Consegnata ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter);
    if (role != Qt::DisplayRole)
        return {};
    switch (section) {
    case Data: return QStringLiteral("Data");
    case Ora: return QStringLiteral("Ora");
    case Prodotti: return QStringLiteral("Prodotti ordinati");
    case Luogo: return QStringLiteral("Luogo di consegna");
    case Corriere: return QStringLiteral("Corriere");
    case Consegnata: return QStringLiteral("Consegnata");
    default: return {};
    }
}

// ---- the panel ------------------------------------------------------------------

// One pass in the background. The thread owns nothing of the panel: it reads
// the customer it was given and leaves its answer here.
struct LastOrdersPanel::Job {
    // customer is a copy taken on the window thread. stop is the only field both threads touch
    // while the pass runs; orders and failed are read only after the thread has finished.
    LastOrders::Customer customer;
    std::atomic<bool> stop = false;
    QList<LastOrders::Order> orders;
    bool failed = false;
};

// m_name and m_mobile are null if the card's controls for those fields are not QLineEdits; every
// use checks for this.
LastOrdersPanel::LastOrdersPanel(CardProtocol* card, QWidget* parent)
    : QFrame(parent)
    , m_card(card)
    , m_name(qobject_cast<QLineEdit*>(card->control(F::Utente)))
    , m_mobile(qobject_cast<QLineEdit*>(card->control(F::CelUte)))
{
    setObjectName(QStringLiteral("panUltimiOrdini"));
    // The size is fixed, and the child geometries below are absolute within it.
    resize(kWidth, kHeight);
    setFocusPolicy(Qt::NoFocus);

    m_title = new QLabel(this);
    m_title->setObjectName(QStringLiteral("lblUltimiOrdini"));
    m_title->setGeometry(14, 0, 660, kBand);
    QFont titleFont(QStringLiteral("Verdana"));
    titleFont.setPixelSize(13);
    titleFont.setBold(true);
    m_title->setFont(titleFont);
    m_title->setStyleSheet(QStringLiteral("color: white; background: transparent;"));

    QFont buttonFont(QStringLiteral("Tahoma"), 9);
    m_repeat = new QPushButton(QStringLiteral("Ripeti ordine"), this);
    m_repeat->setObjectName(QStringLiteral("btnRipetiOrdine"));
    m_repeat->setGeometry(712, 5, 130, 22);
    m_close = new QPushButton(QStringLiteral("Chiudi"), this);
    m_close->setObjectName(QStringLiteral("btnChiudiUltimiOrdini"));
    m_close->setGeometry(850, 5, 88, 22);
    for (QPushButton* b : {m_repeat, m_close}) {
        b->setFont(buttonFont);
        b->setStyleSheet(buttonStyle());
        b->setCursor(Qt::PointingHandCursor);
        b->setFocusPolicy(Qt::NoFocus); // the keyboard stays in the list
    }
    m_repeat->setToolTip(QStringLiteral("Copia prodotti, luogo di consegna e pagamento dell'ordine scelto nella "
                                        "scheda (Invio)"));
    m_close->setToolTip(QStringLiteral("Chiudi l'elenco (Esc)"));

    m_list = new QTableView(this);
    m_list->setObjectName(QStringLiteral("lstUltimiOrdini"));
    // The width leaves 8 pixels on each side. The height holds the header, kShown rows and 2
    // pixels of border; for instance, if kShown were 10 it would be 22 + 200 + 2 = 224.
    m_list->setGeometry(8, kBand + 6, kWidth - 16, kHeaderHeight + LastOrders::kShown * kRowHeight + 2);
    m_list->setModel(&m_model);
    m_list->setFont(QFont(QStringLiteral("Tahoma"), 9));
    m_list->setAlternatingRowColors(true);
    m_list->setWordWrap(false);
    m_list->setTextElideMode(Qt::ElideRight);
    m_list->setCornerButtonEnabled(false);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setTabKeyNavigation(false);
    m_list->verticalHeader()->hide();
    m_list->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_list->verticalHeader()->setDefaultSectionSize(kRowHeight);
    m_list->verticalHeader()->setMinimumSectionSize(kRowHeight);
    QHeaderView* header = m_list->horizontalHeader();
    header->setFixedHeight(kHeaderHeight);
    header->setHighlightSections(false);
    header->setSectionsClickable(false);
    header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // One width per column in model order; with setStretchLastSection, the last one also takes any
    // width left over.
    const int widths[LastOrdersModel::ColumnCount] = {88, 52, 300, 262, 138, 90};
    for (int c = 0; c < LastOrdersModel::ColumnCount; ++c)
        m_list->setColumnWidth(c, widths[c]);
    header->setStretchLastSection(true);
    m_list->setStyleSheet(QStringLiteral(
        "QTableView { background: white; alternate-background-color: #EAF1F8; gridline-color: #C9D6E3;"
        " selection-background-color: #FFE38A; selection-color: black; border: 1px solid #8FA9C4; }"
        "QHeaderView::section { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #F4F7FB,"
        " stop:1 #DCE6F0); color: #1F3A5F; font-weight: bold; padding-left: 4px; border: none;"
        " border-right: 1px solid #B7C8DA; border-bottom: 1px solid #8FA9C4; }"));
    // While the list has focus, the filter turns Return and Enter into repeat and Escape into
    // close.
    m_list->installEventFilter(this);

    // Over the list's rows while there is nothing to list.
    m_status = new QLabel(m_list->viewport());
    // As a child of the viewport, the label lies over the rows under the header and is sized to
    // kShown rows.
    m_status->setObjectName(QStringLiteral("lblStatoUltimiOrdini"));
    m_status->setGeometry(0, 0, m_list->width() - 2, LastOrders::kShown * kRowHeight);
    m_status->setAlignment(Qt::AlignCenter);
    m_status->setWordWrap(true);
    QFont statusFont(QStringLiteral("Verdana"));
    statusFont.setPixelSize(13);
    m_status->setFont(statusFont);
    m_status->setStyleSheet(QStringLiteral("color: #1F3F60; background: transparent;"));

    m_rescan = new QTimer(this);
    m_rescan->setSingleShot(true);
    m_rescan->setInterval(300); // a pass per pause in the typing, not per key
    connect(m_rescan, &QTimer::timeout, this, &LastOrdersPanel::startScan);
    // Changes restart the timer only while the panel is shown; a hidden panel scans afresh when it
    // is opened.
    for (QLineEdit* field : {m_name, m_mobile})
        if (field)
            connect(field, &QLineEdit::textChanged, this, [this] {
                if (isVisible())
                    m_rescan->start();
            });

    connect(m_repeat, &QPushButton::clicked, this, &LastOrdersPanel::repeatSelected);
    connect(m_close, &QPushButton::clicked, this, &LastOrdersPanel::close);
    // A double click repeats the row it makes current.
    connect(m_list, &QTableView::doubleClicked, this, [this](const QModelIndex&) { repeatSelected(); });
    // Repeat is enabled only with a current row. startScan disables it, and scanEnded selecting
    // row 0 enables it again.
    connect(m_list->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { m_repeat->setEnabled(m_list->currentIndex().isValid()); });
    hide();
}

LastOrdersPanel::~LastOrdersPanel()
{
    // A pass stops at its next window; the program does not close under it.
    stopScan();
    // Threads still parented here are waited for and deleted directly; the raised stop flag lets a
    // running find return early.
    for (QThread* thread : findChildren<QThread*>()) {
        thread->wait();
        delete thread;
    }
}

QString LastOrdersPanel::caption()
{
    return QStringLiteral("Ultimi ordini");
}

QString LastOrdersPanel::noCustomerText()
{
    return QStringLiteral("Indicare il cliente o il suo cellulare per vedere i suoi ultimi ordini.");
}

LastOrders::Customer LastOrdersPanel::customer() const
{
    // A missing control gives an empty text for that part of the customer.
    return {m_name ? m_name->text() : QString(), m_mobile ? m_mobile->text() : QString()};
}

void LastOrdersPanel::open()
{
    // Nothing opens without a customer; notice carries the hint to the card instead.
    if (customer().isEmpty()) {
        Q_EMIT notice(noCustomerText());
        return;
    }
    QWidget* focus = QApplication::focusWidget();
    // The focus to restore is remembered only on a real opening, and only if it is in the same
    // window and outside the panel.
    if (!isVisible() && focus && !isAncestorOf(focus) && window()->isAncestorOf(focus))
        m_returnFocus = focus;
    show();
    raise();
    startScan();
    // Focus goes to the list, so Return and Escape reach the filter at once.
    m_list->setFocus(Qt::ShortcutFocusReason);
}

void LastOrdersPanel::close()
{
    if (!isVisible())
        return;
    // Stopping the rescan timer keeps a pending restart from scanning while the panel is hidden.
    m_rescan->stop();
    stopScan();
    hide();
    // Focus goes back where it came from, or else to the name field.
    if (m_returnFocus)
        m_returnFocus->setFocus(Qt::OtherFocusReason);
    else if (m_name)
        m_name->setFocus(Qt::OtherFocusReason);
}

void LastOrdersPanel::toggle()
{
    // Hidden: open. Shown with focus inside: close. Shown with focus elsewhere: bring focus back
    // to the list.
    if (!isVisible())
        open();
    else if (isAncestorOf(QApplication::focusWidget()))
        close();
    else
        m_list->setFocus(Qt::ShortcutFocusReason);
}

void LastOrdersPanel::startScan()
{
    // Any earlier pass is abandoned first, so at most one job is current.
    stopScan();
    const LastOrders::Customer who = customer();
    const QString name = ShortText::trimmed(who.name);
    const QString mobile = ShortText::trimmed(who.mobile);
    QString title = caption();
    // For example, name N and mobile M give the caption followed by " di N  ·  M", while a mobile
    // M alone gives the caption followed by " del cellulare M".
    if (name.isEmpty())
        title += QStringLiteral(" del cellulare ") + mobile;
    else
        title += QStringLiteral(" di ") + name + (mobile.isEmpty() ? QString() : QStringLiteral("  \u00B7  ") + mobile);
    m_title->setText(title);
    m_model.setOrders({});
    m_repeat->setEnabled(false);
    // With no customer, the list stays empty under the hint and no thread starts.
    if (who.isEmpty()) {
        showStatus(noCustomerText());
        return;
    }
    showStatus(QStringLiteral("Ricerca degli ultimi ordini in corso..."));

    // The job is shared between the thread and the panel, so it outlives whichever of them drops
    // it first.
    auto job = std::make_shared<Job>();
    job->customer = who;
    m_job = job;
    // The worker only reads customer and stop, and writes orders or failed.
    m_thread = QThread::create([job] {
        try {
            job->orders = LastOrders::find(job->customer, &job->stop);
        } catch (...) {
            job->failed = true; // shown by the panel; nothing leaves the thread
        }
    });
    // Parented to the panel so that the destructor can find the thread and wait for it.
    m_thread->setParent(this);
    QThread* thread = m_thread;
    // thread is captured by value: m_thread may already hold a newer pass when this one ends, and
    // only a matching m_thread is cleared.
    connect(thread, &QThread::finished, this, [this, job, thread] {
        if (thread == m_thread)
            m_thread = nullptr;
        thread->deleteLater();
        // scanEnded decides whether this answer is still wanted.
        scanEnded(job);
    });
    thread->start();
}

void LastOrdersPanel::stopScan()
{
    // Raising stop lets a running find return early; resetting m_job makes its late answer fail
    // the check in scanEnded.
    if (m_job)
        m_job->stop = true;
    m_job.reset();
    m_thread = nullptr; // it ends at its next window and deletes itself
}

void LastOrdersPanel::scanEnded(const std::shared_ptr<Job>& job)
{
    if (job != m_job)
        return; // the customer changed or the panel closed meanwhile
    m_job.reset();
    if (job->failed) {
        showStatus(ArchiveError::message());
    } else {
        m_model.setOrders(job->orders);
        if (job->orders.isEmpty()) {
            showStatus(QStringLiteral("Nessun ordine in archivio per questo cliente."));
        } else {
            showStatus(QString());
            // Making the first row current gives Return a row to repeat and enables the repeat
            // button.
            m_list->setCurrentIndex(m_model.index(0, 0));
        }
    }
    // listed follows every pass that is still current, whether it found orders, found none or
    // failed.
    Q_EMIT listed();
}

void LastOrdersPanel::showStatus(const QString& text)
{
    m_status->setText(text);
    // The label hides when it has nothing to say, uncovering the rows.
    m_status->setVisible(!text.isEmpty());
}

bool LastOrdersPanel::repeatSelected()
{
    const QModelIndex current = m_list->currentIndex();
    // Without a current row, or with one beyond the list, nothing is copied and false is returned.
    if (!current.isValid() || current.row() >= m_model.orders().size())
        return false;
    const LastOrders::Order order = m_model.orders()[current.row()];
    QWidget* products = m_card->control(F::Guasto);
    QWidget* place = m_card->control(F::Luogo);
    QWidget* payment = m_card->control(F::Tipo);
    // Products or payment already typed for this order are not replaced unasked.
    auto typedOther = [](QWidget* control, const QString& value) {
        const QString typed = CardProtocol::textOf(control);
        // An empty control, or one already holding the same value, never prompts; the place is not
        // checked and is replaced either way.
        return !typed.isEmpty() && typed != value;
    };
    if ((typedOther(products, order.guasto) || typedOther(payment, order.tipo))
        && !Messages::question(this, QStringLiteral("Sostituire prodotti, luogo di consegna e pagamento della "
                                                    "scheda con quelli dell'ordine scelto?")))
        return false;
    CardProtocol::setTextOf(products, order.guasto);
    CardProtocol::setTextOf(place, order.luogo);
    CardProtocol::setTextOf(payment, order.tipo);
    // close then puts focus on the products control rather than on where the panel was opened
    // from.
    m_returnFocus = products;
    close();
    Q_EMIT repeated();
    Q_EMIT notice(QStringLiteral("Ordine del %1 alle %2 ripetuto nella scheda.").arg(order.data, order.ora));
    return true;
}

bool LastOrdersPanel::eventFilter(QObject* watched, QEvent* event)
{
    // Only key presses on the list are handled here; every other event goes on unchanged.
    if (watched == m_list && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            repeatSelected();
            return true;
        }
        if (key == Qt::Key_Escape) {
            close();
            return true;
        }
    }
    return QFrame::eventFilter(watched, event);
}

void LastOrdersPanel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // A half-pixel inset lets the 1-pixel antialiased outline fall on whole pixels.
    const QRectF outline = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath frame;
    frame.addRoundedRect(outline, 7, 7);
    painter.fillPath(frame, QColor(0xF4, 0xF7, 0xFB));
    // The title band, in the blue of the card's top.
    QPainterPath band;
    // The band is rounded on all four corners and kBand + 7 tall; cutting out the 8-pixel strip
    // from kBand down leaves rounded top corners and a straight bottom edge at kBand.
    band.addRoundedRect(QRectF(outline.left(), outline.top(), outline.width(), kBand + 7), 7, 7);
    QPainterPath below;
    below.addRect(QRectF(outline.left(), kBand, outline.width(), 8));
    QLinearGradient gradient(0, 0, 0, kBand);
    gradient.setColorAt(0, kBandTop);
    gradient.setColorAt(1, kBandBottom);
    painter.fillPath(band.subtracted(below), gradient);
    painter.setPen(QPen(kBorder, 1));
    painter.setBrush(Qt::NoBrush);
    // The outline is drawn last, so it lies over the band's edge.
    painter.drawPath(frame);
}
