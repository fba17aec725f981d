/*
 * Find windows with two pages. The filter page holds ten text fields laid out from a FindSetup
 * table, and the result page comes from ListDialog. Cerca collects the ten texts into a
 * RecordFilter, runs Search::find and switches to the result page. showPositions reaches the same
 * result page by reading given positions straight from the archive file. Each field is watched by
 * eventFilter, which drives its yellow focus highlight and moves focus on Enter. The three
 * subclasses only choose the setup of their archive.
 */
#include "search/ui/TfrmTrova.h"

#include "archive/TArchivio.h"
#include "platform/ui/Messages.h"
#include "search/ResultListModel.h"
#include "search/Search.h"
#include "search/ui/RecordHandOff.h"
#include "search/ui/SearchWidgets.h"

#include <QApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>

using namespace SearchUi;

namespace {
// Customers breaks out of the switch so it shares the final return, which also covers any value
// outside the three enumerators.
QString figureFor(ArchiveKind archive)
{
    switch (archive) {
    case ArchiveKind::Deliveries: return QStringLiteral(":/search/figure_delivery.svg");
    case ArchiveKind::Couriers: return QStringLiteral(":/search/figure_courier.svg");
    case ArchiveKind::Customers: break;
    }
    return QStringLiteral(":/search/figure_customer.svg");
}
} // namespace

TfrmTrova::TfrmTrova(const FindSetup& setup, QWidget* opener)
    : ListDialog(opener, QString::fromUtf8(setup.caption), QStringLiteral("RISULTATI DI RICERCA"),
                 QStringLiteral("Fare doppio clic sulla voce in elenco per richiamare la scheda"),
                 QString::fromUtf8(setup.printTitle), true)
    , m_setup(setup)
{
    // The window opens on the filter page with the count text for zero results, and the result
    // page stays hidden until a search or showPositions fills it.
    m_lblTrovate->setText(setup.countText(0));
    buildFilterPage();
    m_resultPage->hide();
}

void TfrmTrova::buildFilterPage()
{
    m_filterPage = page(this, "panAvvio");

    auto* banner = new Picture(QStringLiteral(":/search/banner_find.svg"), m_filterPage);
    banner->setObjectName(QStringLiteral("imgIstruzioni"));
    // The banner spans the page width and is 92 px high, and the figure starts below it at y 112.
    banner->setGeometry(0, 0, kPageSize.width(), 92);
    const QStringList lines{
        QStringLiteral("Immettere nei campi prescelti una o più parole consecutive presenti nelle schede da "
                       "trovare e premere il pulsante Cerca."),
        QStringLiteral("Lasciare in bianco tutti gli altri campi."),
        QStringLiteral("Per ogni ricerca è possibile utilizzare uno o più campi contemporaneamente."),
    };
    // The first line is long enough to take two rows.
    banner->addText({lines[0], QRect(104, 8, 716, 38), verdana(9, true), QColor(0xFF, 0xE8, 0x8A)});
    banner->addText({lines[1], QRect(104, 47, 716, 19), verdana(9), Qt::white});
    banner->addText({lines[2], QRect(104, 66, 716, 19), verdana(9), Qt::white});

    auto* figure = new Picture(figureFor(m_setup.archive), m_filterPage);
    figure->setObjectName(QStringLiteral("icoFigura"));
    figure->setGeometry(14, 112, 150, 350);

    // Half-width fields before fullWidthFrom pair up two per row, and each full-width field takes
    // a row of its own. Example: fullWidthFrom 8 gives 4 + 2 = 6 rows and a pitch of (470 - 104) /
    // 6 = 61 px, while fullWidthFrom 10 gives 5 rows of 73 px.
    const int rows = m_setup.fullWidthFrom / 2 + (10 - m_setup.fullWidthFrom);
    const int top = 104;
    // Integer division drops the remainder, so any leftover pixels stay below the last row, above
    // the buttons at 483.
    const int pitch = (470 - top) / rows;
    const int left = 184, columnWidth = 308, gap = 17;
    const QFont captionFont = verdana(9, true);
    const RecordLayout& layout = Archives::layout(m_setup.archive);
    for (int i = 0; i < 10; ++i) {
        const FindField& f = m_setup.fields[size_t(i)];
        const bool full = i >= m_setup.fullWidthFrom;
        // With fullWidthFrom 8 and a pitch of 61: field 3 sits in row 1, right column, at x = 184
        // + 308 + 17 = 509, width 308. Field 9 is full width in row 4 + 1 = 5, at x 184, width 2 *
        // 308 + 17 = 633, y = 104 + 5 * 61 = 409.
        const int row = full ? m_setup.fullWidthFrom / 2 + (i - m_setup.fullWidthFrom) : i / 2;
        const int x = full || i % 2 == 0 ? left : left + columnWidth + gap;
        const int width = full ? 2 * columnWidth + gap : columnWidth;
        const int y = top + row * pitch;

        auto* highlight = new QFrame(m_filterPage);
        highlight->setObjectName(QLatin1String(f.highlight));
        // The frame surrounds the edit, which sits at y + 20 and is 30 high, by 4 px on each side.
        // It is created before the caption and the edit, so those later siblings are drawn above
        // it. It is appended in step with m_fields, so one index serves both lists.
        highlight->setGeometry(x - 4, y + 16, width + 8, 38);
        highlight->setStyleSheet(QStringLiteral("background: #FFFF00; border: none; border-radius: 3px;"));
        highlight->hide();
        m_highlights.append(highlight);

        QLabel* caption = label(m_filterPage, "", QString::fromUtf8(f.caption), QRect(x, y, width, 18));
        caption->setFont(captionFont);
        caption->setStyleSheet(QStringLiteral("color: #1f3a5a;"));

        // The last argument is the capacity of the record field this entry filters, taken from the
        // layout of the setup's archive.
        QLineEdit* field = edit(m_filterPage, f.control, QRect(x, y + 20, width, 30), layout.capacity(f.recordField));
        // The window watches each field's focus and key events through eventFilter.
        field->installEventFilter(this);
        m_fields.append(field);
    }

    // Stays hidden; btnCercaClick stores the filter's count in it as text.
    m_lblConta = label(m_filterPage, "lblConta", QString(), QRect(0, 0, 10, 10));
    m_lblConta->hide();
    // The wait label is shown by btnCercaMouseDown and hidden again on an archive error or in
    // done.
    m_lblAttendere = label(m_filterPage, "lblAttendere", QStringLiteral("Ricerca schede in corso. Attendere..."),
                           QRect(176, 483, 481, 30));
    m_lblAttendere->setAlignment(Qt::AlignCenter);
    m_lblAttendere->setFont(verdana(10, true));
    m_lblAttendere->setStyleSheet(QStringLiteral("color: %1;").arg(kDarkCyan.name()));
    m_lblAttendere->hide();

    m_btnAnnulla = button(m_filterPage, "btnAnnulla", QStringLiteral("Chiudi"), QRect(16, 483, 150, 30));
    m_btnCerca = button(m_filterPage, "btnCerca", QStringLiteral("Cerca"), QRect(667, 483, 150, 30));
    m_btnCerca->setIcon(QIcon(QStringLiteral(":/search/magnifier.svg")));
    m_btnCerca->setIconSize(QSize(20, 20));
    connect(m_btnAnnulla, &QPushButton::clicked, this, &TfrmTrova::btnAnnullaClick);
    // pressed fires on mouse down, before clicked, so the wait label appears while the button is
    // still held.
    connect(m_btnCerca, &QPushButton::pressed, this, &TfrmTrova::btnCercaMouseDown);
    connect(m_btnCerca, &QPushButton::clicked, this, &TfrmTrova::btnCercaClick);

    // Tab order is the order of the fields, then the buttons.
    for (int i = 0; i + 1 < m_fields.size(); ++i)
        setTabOrder(m_fields[i], m_fields[i + 1]);
    // The loop above chains the fields in table order, and these two links close the chain on the
    // buttons.
    setTabOrder(m_fields.last(), m_btnCerca);
    setTabOrder(m_btnCerca, m_btnAnnulla);
}

void TfrmTrova::showEvent(QShowEvent* event)
{
    ListDialog::showEvent(event);
    emptyQuickFind();
    // Focus goes to the first field only while the filter page is showing. The quick find box is
    // emptied on every show.
    if (m_filterPage->isVisible())
        m_fields.first()->setFocus();
}

bool TfrmTrova::eventFilter(QObject* watched, QEvent* event)
{
    // A watched object that isn't a QLineEdit casts to null, and a null or unknown edit gives -1,
    // so it goes straight to the base filter.
    const int index = m_fields.indexOf(qobject_cast<QLineEdit*>(watched));
    if (index >= 0) {
        switch (event->type()) {
        case QEvent::FocusIn:
            m_highlights[index]->show();
            break;
        case QEvent::FocusOut:
            m_highlights[index]->hide();
            break;
        case QEvent::KeyPress: {
            const int key = static_cast<QKeyEvent*>(event)->key();
            // Enter moves focus to the field whose control matches this field's enterTarget, and
            // it is consumed in every case, so the dialog never receives it. If no control
            // matches, focus stays where it is.
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                // The table names the next field by its control; the fields are in table order.
                const QLatin1String target(m_setup.fields[size_t(index)].enterTarget);
                for (int next = 0; next < m_fields.size(); ++next)
                    if (target == QLatin1String(m_setup.fields[size_t(next)].control))
                        m_fields[next]->setFocus();
                return true;
            }
            break;
        }
        default:
            break;
        }
    }
    // Focus events are only observed here and still reach the base filter; only Enter stops here.
    return ListDialog::eventFilter(watched, event);
}

void TfrmTrova::btnCercaMouseDown()
{
    m_lblAttendere->show();
    // repaint draws at once, because btnCercaClick then searches on this thread without returning
    // to the event loop, and a queued update would show only after the search.
    m_lblAttendere->repaint();
}

void TfrmTrova::btnCercaClick()
{
    btnCercaMouseDown(); // also when "Cerca" is pressed from the keyboard
    Search::FilterTexts texts;
    // All ten texts are passed in table order, empty ones included; filterFor decides which of
    // them count.
    for (int i = 0; i < 10; ++i)
        texts[size_t(i)] = m_fields[i]->text();
    const RecordFilter filter = Search::filterFor(m_setup, texts);
    m_lblConta->setText(QString::number(filter.count()));
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ResultList results;
    try {
        results = Search::find(m_setup, filter);
    } catch (const ArchiveError&) {
        QApplication::restoreOverrideCursor();
        m_lblAttendere->hide();
        Messages::plain(this, ArchiveError::message());
        return;
    }
    QApplication::restoreOverrideCursor();
    // The count is read before results is moved into the list.
    const qsizetype count = results.size();
    setResults(std::move(results));
    m_lblTrovate->setText(m_setup.countText(count));
    // The wait label stays visible on the filter page, now hidden; done hides it.
    m_resultPage->show();
    m_filterPage->hide();
    m_txtTrova->clear();
    m_txtTrova->setFocus();
}

void TfrmTrova::showPositions(const QList<qint64>& positions)
{
    const RecordLayout& layout = Archives::layout(m_setup.archive);
    Record record(layout);
    ResultList results;
    TArchivio archive(layout);
    archive.OpenOrCreate();
    for (qint64 position : positions) {
        // Positions outside 1..RecordCount are skipped. Example: with three records, {5, 0, 2}
        // lists only record 2.
        if (position < 1 || position > archive.RecordCount())
            continue;
        // Seek is 0-based, so the 1-based position is reduced by one. The line keeps the 1-based
        // position, which useRecord later hands back unchanged.
        archive.Seek(position - 1);
        archive.ReadRecord(record);
        results.append(m_setup.lineKind(), record.data(), position);
    }
    archive.Close();
    // The list is sorted by text only when the setup asks for it; otherwise it keeps the order of
    // the given positions, skipped ones aside.
    if (m_setup.sorted)
        results.sortByText();
    const qsizetype count = results.size();
    setResults(std::move(results));
    m_lblTrovate->setText(m_setup.countText(count));
    m_resultPage->show();
    m_filterPage->hide();
    m_txtTrova->clear();
    // Unlike btnCercaClick, focus goes to the result list itself rather than to the quick find
    // box.
    m_lstRecords->setFocus();
}

void TfrmTrova::useRecord(qint64 position)
{
    RecordHandOff::handOver(receiver(), m_setup.archive, position);
}

void TfrmTrova::done(int result)
{
    // Hides the wait label that a successful search leaves shown, so the filter page doesn't show
    // it next time.
    m_lblAttendere->hide();
    ListDialog::done(result);
}

// The three constructors differ only in the ArchiveKind whose FindSetup they pass.
TfrmTrovaInterventi::TfrmTrovaInterventi(QWidget* opener)
    : TfrmTrova(FindSetup::of(ArchiveKind::Deliveries), opener)
{
}

TfrmTrovaDipendenti::TfrmTrovaDipendenti(QWidget* opener)
    : TfrmTrova(FindSetup::of(ArchiveKind::Couriers), opener)
{
}

TfrmTrovaClienti::TfrmTrovaClienti(QWidget* opener)
    : TfrmTrova(FindSetup::of(ArchiveKind::Customers), opener)
{
}
