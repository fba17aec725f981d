/*
 * Shows, in a modal dialog, what the couriers did over a range of dates: a table with one row per
 * courier plus a total row, and two charts, deliveries per courier and orders per hour. A reading
 * starts on first show, on Aggiorna, or when a date edit changes the range. It runs
 * CourierDay::compute on the global thread pool and comes back queued to the GUI thread. There
 * readingDone keeps only the newest reading, picked by its number, and refills m_summary, the
 * table and the charts. Print and export work from m_summary and stay disabled until a first
 * reading succeeds; a double click on a count cell lists the deliveries behind it.
 */
#include "couriers/ui/TfrmGiornataCorrieri.h"

#include "archive/Money.h"
#include "archive/OutputGuard.h"
#include "archive/TArchivio.h"
#include "platform/Clock.h"
#include "platform/Formats.h"
#include "platform/ProgramFolder.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/Messages.h"
#include "printouts/ui/PrintChoiceWindow.h"
#include "search/CourierDayReport.h"
#include "widgets/Look.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QDateEdit>
#include <QGuiApplication>
#include <memory>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QHorizontalStackedBarSeries>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTableWidget>
#include <QThreadPool>
#include <QValueAxis>
#include <QVBoxLayout>

namespace {
const QColor steelBlue(0x42, 0x7A, 0xA8);
const QColor delivered(0x2E, 0x8B, 0x57); // sea green
const QColor underWay(0xFF, 0x8C, 0x00);  // dark orange
const QColor orders(0x41, 0x69, 0xE1);    // royal blue

using CourierDay::Count;
constexpr int cashColumn = 4; // amounts, right-aligned; the other numbers are counts, centred

// Builds the dialog's styled push buttons. Auto-default is off so that none of them becomes the
// dialog's default button, and Enter in a date field does not press one.
QPushButton* button(const QString& name, const QString& caption, QWidget* parent)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setCursor(Qt::PointingHandCursor);
    b->setMinimumSize(120, 30);
    b->setAutoDefault(false);
    b->setStyleSheet(QStringLiteral(
        "QPushButton { font-family: Verdana; font-size: 9pt; color: #1E3B5C; border: 1px solid #6C8EB5;"
        " border-radius: 4px; background: qlineargradient(x1:0,y1:0,x2:0,y2:1, stop:0 #FFFFFF, stop:1 #DCE7F2); }"
        "QPushButton:hover { background: qlineargradient(x1:0,y1:0,x2:0,y2:1, stop:0 #FFFFFF, stop:1 #C8D6E3); }"
        "QPushButton:pressed { background: #B0C4DE; }"
        "QPushButton:disabled { color: #9AAABB; border-color: #B8C8D8; }"
        "QPushButton:focus { border: 2px solid #427AA8; }"));
    return b;
}

// A long tooltip as rich text, so that it wraps instead of running across the screen.
QString wrappedTip(const QString& text)
{
    // The text is HTML-escaped, so characters such as < or & in a rule show as written instead of
    // being read as markup.
    return QStringLiteral("<p style='white-space:normal'>") + text.toHtmlEscaped() + QStringLiteral("</p>");
}

QDateEdit* dateField(const QString& name, QWidget* parent)
{
    auto* field = new QDateEdit(parent);
    field->setObjectName(name);
    field->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    field->setCalendarPopup(true);
    field->setMinimumWidth(130);
    field->setFont(QFont(QStringLiteral("Verdana"), 10));
    return field;
}

QImage picture(QChartView* view, qreal scale)
{
    // The scene drawn again at the picture's size, not the screen's pixels enlarged.
    const QRect source = view->viewport()->rect();
    // The picture is the viewport's size times scale: a 560 by 270 viewport at scale 2 gives 1120
    // by 540.
    QImage image((QSizeF(source.size()) * scale).toSize(), QImage::Format_RGB32);
    // A Format_RGB32 image has no transparency and starts uninitialised, so it is filled white
    // before the chart is drawn over it.
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    view->render(&painter, QRectF(image.rect()), source, Qt::KeepAspectRatio);
    return image;
}
} // namespace

// CustomizeWindowHint keeps only the flags listed, so the title bar carries just the close and
// maximise buttons.
TfrmGiornataCorrieri::TfrmGiornataCorrieri(QWidget* opener)
    : QDialog(opener, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                          | Qt::WindowMaximizeButtonHint)
{
    setObjectName(QStringLiteral("TfrmGiornataCorrieri"));
    setWindowTitle(QStringLiteral(" Giornata dei corrieri"));
    setModal(true);
    resize(1280, 700);

    auto* heading = new QLabel(QStringLiteral("GIORNATA DEI CORRIERI"), this);
    heading->setObjectName(QStringLiteral("lblTitolo"));
    heading->setStyleSheet(QStringLiteral("QLabel { color: white; font-family: Verdana; font-size: 16pt; font-weight: bold; }"));
    lblPeriodo = new QLabel(this);
    lblPeriodo->setObjectName(QStringLiteral("lblPeriodo"));
    lblPeriodo->setStyleSheet(QStringLiteral("QLabel { color: white; font-family: Verdana; font-size: 10pt; }"));

    // Both dates start at today, so the first reading covers the current day only.
    const QDate today = Clock::now().date();
    txtDal = dateField(QStringLiteral("txtDal"), this);
    txtAl = dateField(QStringLiteral("txtAl"), this);
    txtDal->setDate(today);
    txtAl->setDate(today);
    txtDal->setToolTip(QStringLiteral("Prima data degli ordini"));
    txtAl->setToolTip(QStringLiteral("Ultima data degli ordini"));
    btnAggiorna = button(QStringLiteral("btnAggiorna"), QStringLiteral("Aggiorna"), this);
    btnAggiorna->setToolTip(QStringLiteral("Rilegge l'archivio per le date scelte"));

    auto* dates = new QHBoxLayout;
    auto dateLabel = [this](const QString& text) {
        auto* l = new QLabel(text, this);
        l->setStyleSheet(QStringLiteral("QLabel { color: #1E3B5C; font-family: Verdana; font-size: 10pt; font-weight: bold; }"));
        return l;
    };
    dates->addWidget(dateLabel(QStringLiteral("Dal")));
    dates->addWidget(txtDal);
    dates->addSpacing(12);
    dates->addWidget(dateLabel(QStringLiteral("al")));
    dates->addWidget(txtAl);
    dates->addSpacing(12);
    dates->addWidget(btnAggiorna);
    dates->addStretch();

    // While the archive is read: a short text and a bar that only says "busy".
    lblStato = new QLabel(this);
    lblStato->setObjectName(QStringLiteral("lblStato"));
    lblStato->setStyleSheet(QStringLiteral("QLabel { color: #1E3B5C; font-family: Verdana; font-size: 9pt; font-weight: bold; }"));
    barLettura = new QProgressBar(this);
    barLettura->setObjectName(QStringLiteral("barLettura"));
    barLettura->setRange(0, 0);
    barLettura->setTextVisible(false);
    barLettura->setFixedHeight(12);
    barLettura->setStyleSheet(QStringLiteral(
        "QProgressBar { background: #DCE7F2; border: 1px solid #6C8EB5; border-radius: 3px; }"
        "QProgressBar::chunk { background: #427AA8; border-radius: 2px; }"));
    QSizePolicy keepPlace = barLettura->sizePolicy();
    keepPlace.setRetainSizeWhenHidden(true); // its place laid out from the start, shown at once
    barLettura->setSizePolicy(keepPlace);
    barLettura->hide();
    auto* reading = new QHBoxLayout;
    barLettura->setFixedWidth(160);
    reading->addWidget(barLettura);
    reading->addWidget(lblStato, 1); // room for the text before it is set

    const QStringList captions = CourierDay::tableCaptions();
    m_model = new QStandardItemModel(0, int(captions.size()), this);
    m_model->setHorizontalHeaderLabels(captions);
    // Column 0 keeps its caption as given. A caption with two or more blanks has its last blank
    // turned into a line break, so "A B C" shows as "A B" over "C"; a caption with a single blank
    // stays on one line.
    for (int c = 1; c < captions.size(); ++c) {
        // The long headings on two lines, so that the columns stay narrow and the couriers' names whole.
        QString heading = captions[c];
        if (heading.count(QLatin1Char(' ')) >= 2)
            heading[heading.lastIndexOf(QLatin1Char(' '))] = QLatin1Char('\n');
        m_model->horizontalHeaderItem(c)->setText(heading);
        Count which;
        // A column that stands for a count gets that count's rule as its tooltip, when the rule is
        // not empty; other columns get no tooltip.
        if (CourierDay::countOfColumn(c, &which) && !CourierDay::rule(which).isEmpty())
            m_model->horizontalHeaderItem(c)->setToolTip(wrappedTip(CourierDay::rule(which)));
    }
    tblCorrieri = new QTableView(this);
    tblCorrieri->setObjectName(QStringLiteral("tblCorrieri"));
    tblCorrieri->setModel(m_model);
    tblCorrieri->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tblCorrieri->setSelectionMode(QAbstractItemView::SingleSelection);
    tblCorrieri->verticalHeader()->hide();
    tblCorrieri->verticalHeader()->setDefaultSectionSize(26);
    // The name column takes the spare width, while each other column is only as wide as its
    // content.
    tblCorrieri->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    for (int c = 1; c < m_model->columnCount(); ++c)
        tblCorrieri->horizontalHeader()->setSectionResizeMode(c, QHeaderView::ResizeToContents);
    tblCorrieri->setFont(QFont(QStringLiteral("Verdana"), 10));
    tblCorrieri->setAlternatingRowColors(true);
    tblCorrieri->setToolTip(QStringLiteral("Doppio clic su un numero per l'elenco delle consegne"));
    tblCorrieri->setMinimumWidth(640);

    auto makeChart = [this](const QString& name, const QString& title) {
        // The chart is created without a parent; QChartView takes ownership of it.
        auto* chart = new QChart;
        chart->setTitle(title);
        QFont titleFont(QStringLiteral("Verdana"), 11);
        titleFont.setBold(true);
        chart->setTitleFont(titleFont);
        // Without animation, each refill in fillCharts is drawn at once in its final state.
        chart->setAnimationOptions(QChart::NoAnimation);
        chart->legend()->setAlignment(Qt::AlignBottom);
        chart->setMargins(QMargins(4, 4, 4, 4));
        auto* view = new QChartView(chart, this);
        view->setObjectName(name);
        view->setRenderHint(QPainter::Antialiasing);
        view->setMinimumSize(560, 270);
        return view;
    };
    chtCorrieri = makeChart(QStringLiteral("chtCorrieri"), QStringLiteral("Consegne per corriere"));
    chtOre = makeChart(QStringLiteral("chtOre"), QStringLiteral("Ordini per ora del giorno"));

    auto* hint = new QLabel(QStringLiteral("Fare doppio clic su un numero per vedere le consegne che conta"), this);
    hint->setStyleSheet(QStringLiteral("QLabel { color: #DC143C; font-family: Verdana; font-size: 9pt; }"));

    auto* left = new QVBoxLayout;
    left->addLayout(dates);
    left->addLayout(reading);
    left->addWidget(tblCorrieri, 1);
    left->addWidget(hint);
    auto* right = new QVBoxLayout;
    right->addWidget(chtCorrieri, 1);
    right->addWidget(chtOre, 1);
    auto* middle = new QHBoxLayout;
    // The charts get the larger share of the width, 6 parts to the table's 5.
    middle->addLayout(left, 5);
    middle->addLayout(right, 6);

    auto* btnChiudi = button(QStringLiteral("btnChiudi"), QStringLiteral("Chiudi"), this);
    btnStampa = button(QStringLiteral("btnStampa"), QStringLiteral("Stampa"), this);
    btnEsporta = button(QStringLiteral("btnEsporta"), QStringLiteral("Esporta"), this);
    btnStampa->setEnabled(false); // until a first result is in
    btnEsporta->setEnabled(false);
    btnStampa->setToolTip(QStringLiteral("Stampa la tabella e i grafici (anteprima, stampa, PDF)"));
    btnEsporta->setToolTip(QStringLiteral("Esporta la tabella in un foglio di calcolo"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnChiudi);
    buttons->addStretch();
    buttons->addWidget(btnEsporta);
    buttons->addWidget(btnStampa);

    auto* top = new QVBoxLayout;
    top->addWidget(heading);
    top->addWidget(lblPeriodo);
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(18, 12, 18, 14);
    page->addLayout(top);
    page->addSpacing(18);
    page->addLayout(middle, 1);
    page->addLayout(buttons);

    connect(btnAggiorna, &QPushButton::clicked, this, &TfrmGiornataCorrieri::btnAggiornaClick);
    connect(btnStampa, &QPushButton::clicked, this, &TfrmGiornataCorrieri::btnStampaClick);
    connect(btnEsporta, &QPushButton::clicked, this, &TfrmGiornataCorrieri::btnEsportaClick);
    connect(btnChiudi, &QPushButton::clicked, this, &QDialog::close);
    connect(tblCorrieri, &QTableView::doubleClicked, this, &TfrmGiornataCorrieri::tblCorrieriDblClick);
    // Leaving a date field after editing may start a reading by itself; datesEdited decides
    // whether it does.
    connect(txtDal, &QDateEdit::editingFinished, this, &TfrmGiornataCorrieri::datesEdited);
    connect(txtAl, &QDateEdit::editingFinished, this, &TfrmGiornataCorrieri::datesEdited);
}

TfrmGiornataCorrieri::~TfrmGiornataCorrieri()
{
    // The date fields lose the focus as the window goes: no reading then.
    txtDal->disconnect(this);
    txtAl->disconnect(this);
}

// Starts a reading only while the window is shown, and only when the range, put in order, differs
// from the one last asked for. Typing 10 to 5 after 5 to 10 was read gives the same range and
// starts nothing.
void TfrmGiornataCorrieri::datesEdited()
{
    const QDate from = std::min(txtDal->date(), txtAl->date());
    const QDate to = std::max(txtDal->date(), txtAl->date());
    if (isVisible() && (from != m_askedFrom || to != m_askedTo))
        btnAggiornaClick();
}

void TfrmGiornataCorrieri::open(QWidget* opener)
{
    // The window lives on the stack of open. exec blocks until it closes, and the window is
    // destroyed on return.
    TfrmGiornataCorrieri window(opener);
    window.exec();
}

void TfrmGiornataCorrieri::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // m_shown makes the centring and the first reading happen on the first show only, not on later
    // ones.
    if (!m_shown) {
        m_shown = true;
        centerOn(this, parentWidget());
        btnAggiornaClick();
        tblCorrieri->setFocus();
    }
}

void TfrmGiornataCorrieri::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), backdropGradient(steelBlue, height()));
}

// Records the ordered range in m_askedFrom and m_askedTo, which datesEdited compares against, then
// starts the reading.
void TfrmGiornataCorrieri::btnAggiornaClick()
{
    QDate from = txtDal->date();
    QDate to = txtAl->date();
    if (to < from) // a range typed backwards is meant the other way round
        std::swap(from, to);
    m_askedFrom = from;
    m_askedTo = to;
    // Only the newest reading is shown: one still under way for an older
    // range runs to its end on the pool and its result is dropped.
    const quint64 reading = ++m_lastReading;
    // A non-zero m_reading marks the window as busy for showReading; readingDone sets it back to
    // 0.
    m_reading = reading;
    showReading();
    // The worker holds only a QPointer to the window, which becomes null if the window is
    // destroyed before the result is delivered.
    QPointer<TfrmGiornataCorrieri> window(this);
    // The worker captures the reading number and the dates by value and touches no member of the
    // window.
    QThreadPool::globalInstance()->start([window, reading, from, to] {
        // The summary is held by a shared pointer, so the queued call shares the worker's result
        // instead of holding a copy of its own.
        auto summary = std::make_shared<CourierDay::Summary>();
        bool failed = false;
        try {
            *summary = CourierDay::compute(from, to);
        } catch (...) {
            failed = true;
        }
        // Back on the window's thread; a window closed meanwhile is gone and hears nothing.
        QMetaObject::invokeMethod(
            qApp,
            [window, reading, summary, failed] {
                if (window)
                    window->readingDone(reading, *summary, failed);
            },
            Qt::QueuedConnection);
    });
}

void TfrmGiornataCorrieri::readingDone(quint64 reading, const CourierDay::Summary& summary, bool failed)
{
    if (reading != m_reading)
        return; // a newer range was asked for meanwhile
    // Clearing m_reading makes showReading hide the busy bar and text.
    m_reading = 0;
    showReading();
    // On failure the earlier summary, table and charts stay as they were. The print and export
    // buttons keep the state that m_hasSummary already gave them.
    if (failed) {
        Messages::error(this, ArchiveError::message());
    } else {
        m_summary = summary;
        m_hasSummary = true;
        lblPeriodo->setText(CourierDayReport::rangeText(summary.from, summary.to)
                            + QStringLiteral(": %1 consegne prese in carico").arg(m_summary.total(Count::Taken)));
        fillTable();
        fillCharts();
    }
    btnStampa->setEnabled(m_hasSummary);
    btnEsporta->setEnabled(m_hasSummary);
    // summaryReady is emitted for each reading that is not superseded, whether it succeeded or
    // failed.
    Q_EMIT summaryReady();
}

void TfrmGiornataCorrieri::showReading()
{
    const bool busy = m_reading != 0;
    lblStato->setText(busy ? QStringLiteral("Lettura dell'archivio in corso...") : QString());
    barLettura->setVisible(busy);
}

// Rebuilds the table from m_summary: one row per courier, in its order, then the total row. The
// total row's index therefore equals the number of couriers, which showList takes to mean all
// couriers.
void TfrmGiornataCorrieri::fillTable()
{
    m_model->removeRows(0, m_model->rowCount());
    auto addRow = [this](const QStringList& cells, bool total) {
        QList<QStandardItem*> items;
        for (int c = 0; c < cells.size(); ++c) {
            auto* item = new QStandardItem(cells[c]);
            // Column 0, the name, keeps the default left alignment; the cash column is
            // right-aligned and every other column is centred.
            if (c == cashColumn)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            else if (c > 0)
                item->setTextAlignment(Qt::AlignCenter);
            // The total row is set apart in bold on a gold background.
            if (total) {
                QFont bold(QStringLiteral("Verdana"), 10);
                bold.setBold(true);
                item->setFont(bold);
                item->setBackground(QColor(0xFF, 0xD7, 0x00));
            }
            items.append(item);
        }
        m_model->appendRow(items);
    };
    for (const CourierDay::Courier& courier : std::as_const(m_summary.couriers))
        addRow(CourierDay::tableRow(courier), false);
    addRow(CourierDay::totalRow(m_summary), true);
}

// Rebuilds both charts from m_summary, removing the previous series and axes first.
void TfrmGiornataCorrieri::fillCharts()
{
    // Deliveries per courier: the first courier of the table at the top.
    QChart* perCourier = chtCorrieri->chart();
    // removeAllSeries deletes the old series, but removeAxis only detaches an axis, so each axis
    // is deleted by hand.
    perCourier->removeAllSeries();
    for (QAbstractAxis* axis : perCourier->axes())
        perCourier->removeAxis(axis), delete axis;
    auto* doneSet = new QBarSet(QStringLiteral("Consegnate"));
    auto* openSet = new QBarSet(QStringLiteral("In corso"));
    doneSet->setColor(delivered);
    openSet->setColor(underWay);
    // Up to ten bars keep their names readable: with more couriers, the busiest nine and the others together.
    struct Bar {
        QString name;
        int delivered;
        int underWay;
    };
    QList<Bar> bars;
    for (const CourierDay::Courier& c : std::as_const(m_summary.couriers))
        bars.append({c.label, c.count(Count::Delivered), c.count(Count::UnderWay)});
    constexpr qsizetype mostBars = 10;
    // Take 14 couriers: they are stable-sorted by delivered plus under way, busiest first, with
    // ties kept in table order. The first nine are kept and the last five are summed into one bar
    // named "Altri 5 corrieri", since 14 - (10 - 1) = 5. With ten couriers or fewer, the table's
    // order is kept.
    if (bars.size() > mostBars) {
        std::stable_sort(bars.begin(), bars.end(), [](const Bar& a, const Bar& b) {
            return a.delivered + a.underWay > b.delivered + b.underWay;
        });
        Bar others{QStringLiteral("Altri %1 corrieri").arg(bars.size() - (mostBars - 1)), 0, 0};
        for (qsizetype i = mostBars - 1; i < bars.size(); ++i) {
            others.delivered += bars[i].delivered;
            others.underWay += bars[i].underWay;
        }
        bars.resize(mostBars - 1);
        bars.append(others);
    }
    QStringList names;
    int most = 0;
    for (qsizetype i = bars.size() - 1; i >= 0; --i) { // the chart draws its first category at the bottom
        names.append(bars[i].name);
        *doneSet << bars[i].delivered;
        *openSet << bars[i].underWay;
        // most is the longest bar, delivered plus under way, and it sets the count axis's range.
        most = std::max(most, bars[i].delivered + bars[i].underWay);
    }
    auto* stacked = new QHorizontalStackedBarSeries;
    stacked->append(doneSet);
    stacked->append(openSet);
    stacked->setBarWidth(0.6);
    perCourier->addSeries(stacked);
    auto* courierAxis = new QBarCategoryAxis;
    // With no couriers, a single blank category keeps the axis from being empty.
    courierAxis->append(names.isEmpty() ? QStringList{QStringLiteral(" ")} : names);
    courierAxis->setLabelsFont(QFont(QStringLiteral("Verdana"), 8));
    courierAxis->setTruncateLabels(false); // a name cut to "..." says nothing
    auto* countAxis = new QValueAxis;
    // The range is at least 0 to 1, so a day with no deliveries still has an axis to draw.
    countAxis->setRange(0, std::max(1, most));
    // There is one tick per whole number, up to 6 ticks: most 3 gives ticks at 0, 1, 2 and 3, and
    // most 0 gives 2 ticks for 0 to 1. Above 5, applyNiceNumbers rounds the range and the tick
    // count.
    countAxis->setTickCount(std::clamp(most + 1, 2, 6));
    if (most > 5)
        countAxis->applyNiceNumbers();
    countAxis->setLabelFormat(QStringLiteral("%d"));
    countAxis->setLabelsFont(QFont(QStringLiteral("Verdana"), 8));
    perCourier->addAxis(courierAxis, Qt::AlignLeft);
    perCourier->addAxis(countAxis, Qt::AlignBottom);
    stacked->attachAxis(courierAxis);
    stacked->attachAxis(countAxis);

    // Orders per hour, 0 to 23.
    QChart* perHour = chtOre->chart();
    perHour->removeAllSeries();
    for (QAbstractAxis* axis : perHour->axes())
        perHour->removeAxis(axis), delete axis;
    auto* hourSet = new QBarSet(QStringLiteral("Ordini"));
    hourSet->setColor(orders);
    QStringList hours;
    int busiest = 0;
    // One category per hour, labelled 0 to 23, each bar taking that hour's count from
    // m_summary.perHour.
    for (int h = 0; h < 24; ++h) {
        hours.append(QString::number(h));
        *hourSet << m_summary.perHour[size_t(h)];
        busiest = std::max(busiest, m_summary.perHour[size_t(h)]);
    }
    auto* hourBars = new QBarSeries;
    hourBars->append(hourSet);
    hourBars->setBarWidth(0.8);
    perHour->addSeries(hourBars);
    // The single bar set needs no legend.
    perHour->legend()->hide();
    auto* hourAxis = new QBarCategoryAxis;
    hourAxis->append(hours);
    hourAxis->setLabelsFont(QFont(QStringLiteral("Verdana"), 7));
    auto* ordersAxis = new QValueAxis;
    // Same rule as the count axis above: a range of at least 0 to 1, and between 2 and 6 ticks.
    ordersAxis->setRange(0, std::max(1, busiest));
    ordersAxis->setTickCount(std::clamp(busiest + 1, 2, 6));
    if (busiest > 5)
        ordersAxis->applyNiceNumbers();
    ordersAxis->setLabelFormat(QStringLiteral("%d"));
    ordersAxis->setLabelsFont(QFont(QStringLiteral("Verdana"), 8));
    perHour->addAxis(hourAxis, Qt::AlignBottom);
    perHour->addAxis(ordersAxis, Qt::AlignLeft);
    hourBars->attachAxis(hourAxis);
    hourBars->attachAxis(ordersAxis);
}

// Returns the text of every cell of the table as shown, row by row, with the total row last.
QList<QStringList> TfrmGiornataCorrieri::tableRows() const
{
    QList<QStringList> rows;
    for (int r = 0; r < m_model->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < m_model->columnCount(); ++c)
            cells.append(m_model->item(r, c)->text());
        rows.append(cells);
    }
    return rows;
}

QImage TfrmGiornataCorrieri::perCourierPicture(qreal scale) const
{
    return picture(chtCorrieri, scale);
}

QImage TfrmGiornataCorrieri::perHourPicture(qreal scale) const
{
    return picture(chtOre, scale);
}

void TfrmGiornataCorrieri::tblCorrieriDblClick(const QModelIndex& index)
{
    Count which;
    // Only a cell whose column stands for a count opens a list; an invalid index or any other
    // column does nothing.
    if (!index.isValid() || !CourierDay::countOfColumn(index.column(), &which))
        return;
    showList(index.row(), which);
}

// Lists the deliveries behind one cell. row is a courier's index, or the total row's index, which
// lies past the last courier and stands for all couriers.
void TfrmGiornataCorrieri::showList(qsizetype row, Count which)
{
    QList<CourierSlip::Delivery> deliveries;
    try {
        deliveries = CourierDay::deliveries(m_summary.list(row, which));
    } catch (const ArchiveError&) {
        Messages::error(this, ArchiveError::message());
        return;
    }
    const QString who = row < m_summary.couriers.size() ? m_summary.couriers[row].label : QStringLiteral("tutti i corrieri");

    QDialog list(this, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    list.setObjectName(QStringLiteral("TfrmElencoConsegne"));
    list.setWindowTitle(QLatin1Char(' ') + CourierDay::caption(which) + QStringLiteral(" - ") + who);
    list.resize(1000, 420);
    // Nine columns, matching the header labels and the cells array below.
    auto* table = new QTableWidget(int(deliveries.size()), 9, &list);
    table->setObjectName(QStringLiteral("tblConsegne"));
    table->setHorizontalHeaderLabels({QStringLiteral("N."), QStringLiteral("Data"), QStringLiteral("Ora"),
                                      QStringLiteral("Cliente"), QStringLiteral("Tel. cellulare"),
                                      QStringLiteral("Luogo consegna"), QStringLiteral("Prodotti"),
                                      QStringLiteral("Pagamento"), QStringLiteral("Corriere")});
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->verticalHeader()->hide();
    for (int r = 0; r < deliveries.size(); ++r) {
        const CourierSlip::Delivery& d = deliveries[r];
        const QString cells[] = {QString::number(d.position), d.date, d.time, d.customer, d.customerMobile,
                                 d.place, d.products, d.payment, d.courier};
        for (int c = 0; c < 9; ++c)
            table->setItem(r, c, new QTableWidgetItem(cells[c]));
    }
    table->resizeColumnsToContents();
    auto* close = button(QStringLiteral("btnChiudi"), QStringLiteral("Chiudi"), &list);
    connect(close, &QPushButton::clicked, &list, &QDialog::accept);
    auto* layout = new QVBoxLayout(&list);
    // The cash's list says the amount it adds up to, the others how many deliveries they are.
    QString heading = CourierDay::caption(which) + QStringLiteral(": %1 - ").arg(deliveries.size()) + who;
    // For cash, the heading gives the summed amount, taken from the courier or, for the total row,
    // from the whole summary. The count agrees in number: 1 gives "(1 consegna)" and 3 gives "(3
    // consegne)".
    if (which == Count::Cash) {
        const qint64 cents = row < m_summary.couriers.size() ? m_summary.couriers[row].cash() : m_summary.cash();
        heading = QStringLiteral("Incasso: € ") + Money::text(cents)
                  + (deliveries.size() == 1 ? QStringLiteral(" (1 consegna) - ")
                                            : QStringLiteral(" (%1 consegne) - ").arg(deliveries.size()))
                  + who;
    }
    auto* caption = new QLabel(heading, &list);
    caption->setFont(QFont(QStringLiteral("Verdana"), 11, QFont::Bold));
    layout->addWidget(caption);
    layout->addWidget(table, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(close);
    layout->addLayout(bottom);
    list.exec();
}

void TfrmGiornataCorrieri::btnStampaClick()
{
    if (!m_hasSummary)
        return;
    // The summary and both pictures are copied at the click. The report made in the window then
    // shows what was on screen at that moment, even if a reading ends meanwhile and changes
    // m_summary.
    const CourierDay::Summary summary = m_summary;
    const QImage couriers = perCourierPicture();
    const QImage hours = perHourPicture();
    PrintChoiceWindow window(this,
                             PrintChoice::look(QStringLiteral("Giornata dei corrieri"),
                                               QStringLiteral("La tabella delle consegne per corriere e i due grafici, "
                                                              "su un foglio A4.")),
                             [summary, couriers, hours] {
                                 return CourierDayReport::make(summary, couriers, hours, Clock::now());
                             },
                             QStringLiteral("Giornata_Corrieri.pdf"));
    window.exec();
}

void TfrmGiornataCorrieri::btnEsportaClick()
{
    if (!m_hasSummary)
        return;
    // The save dialog proposes the report's sheet file name in the program's folder; an empty
    // target means the dialog was cancelled.
    const QString target = FileDialogs::instance().save(
        this, {.title = QStringLiteral(" Esporta la giornata dei corrieri"),
               .filter = QStringLiteral("Foglio di calcolo (*.xls)"),
               .folder = ProgramFolder::path(),
               .proposedName = CourierDayReport::sheet().fileName});
    if (target.isEmpty())
        return;
    // OutputGuard::check may refuse the target before anything is written; if it does, its
    // verdict's message is shown and nothing is exported.
    if (const OutputGuard::Verdict verdict = OutputGuard::check(target); verdict.refused) {
        Messages::error(this, verdict.windowMessage());
        return;
    }
    // Any result other than Written is reported with the same generic message.
    if (CourierDayReport::writeSpreadsheet(target, m_summary) != Export::Result::Written) {
        Messages::error(this, QStringLiteral("Attenzione: l'esportazione non è andata a buon fine: il file non può "
                                             "essere scritto."));
        return;
    }
    Messages::information(this, QStringLiteral("L'esportazione è terminata con successo."));
}
