/*
 * Shows every record of one archive, deliveries or customers, in a grid and exports them to a
 * spreadsheet file. Once the window is first shown, a zero-interval timer fills the model in
 * slices of about 30 ms so the window keeps painting, and Esporta stays disabled until filling
 * ends. An export asks first, checks the target with OutputGuard, then writes through runLocked,
 * which locks the band and grid while exportProgress updates the bar and pumps events. The
 * optional .xlsx workbook takes the same route after the main file succeeds. m_exporting and
 * m_cancelExport link that loop to Esci and Esc, which cancel a running export instead of closing
 * the window.
 */
#include "search/ui/TfrmExport.h"

#include "archive/OutputGuard.h"
#include "shell/ui/TfrmGuida.h"
#include "platform/Shell.h"
#include "platform/ui/Messages.h"
#include "search/ExportWorkbook.h"
#include "search/ExportWriter.h"
#include "shell/ui/TfrmGuida.h"
#include "widgets/Look.h"
#include "widgets/PictureButtons.h"

#include <QApplication>
#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QCheckBox>
#include <QProgressBar>
#include <QScreen>
#include <QShortcut>
#include <QStyleOptionFocusRect>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTimer>

namespace {
// How long work may run before progress is shown, and how much of the event
// loop's time a slice of filling takes.
constexpr qint64 kQuietMs = 500;
// Example: a fill that ends within 500 ms never shows the bar, and each timer tick fills for up to
// 30 ms before yielding.
constexpr qint64 kSliceMs = 30;

const QColor kBlue(0x42, 0x7A, 0xA8);
const QColor kLightPanel(0xC8, 0xD6, 0xE3);
const QColor kInfoBand(0x30, 0x30, 0xDD);

// Two line breaks put a blank line between paragraphs of the messages and the help text.
QString crlf2()
{
    return QStringLiteral("\r\n\r\n");
}

// Column 0 holds the record's position: drawn as a row heading, not as data.
class PositionColumnDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    // Only column 0 is restyled; clearing the selected and focus flags keeps the position column
    // from ever highlighting.
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        if (index.column() != 0)
            return;
        option->backgroundBrush = QColor(0xE3, 0xEB, 0xF3);
        option->palette.setColor(QPalette::Text, QColor(0x1F, 0x3A, 0x5F));
        option->state &= ~(QStyle::State_Selected | QStyle::State_HasFocus);
    }
};

// A plain panel filled with one colour.
QWidget* filledPanel(QWidget* parent, const char* name, const QRect& geometry, const QColor& colour)
{
    auto* panel = new QWidget(parent);
    panel->setObjectName(QLatin1String(name));
    panel->setGeometry(geometry);
    panel->setAutoFillBackground(true);
    QPalette palette = panel->palette();
    palette.setColor(QPalette::Window, colour);
    panel->setPalette(palette);
    return panel;
}

// One of the band's picture buttons; `picture` names its drawing in :/export.
QAbstractButton* sheetButton(QWidget* band, const char* picture, const char* name, const QRect& geometry,
                             const char* accessibleName)
{
    // For example, picture "esporta" loads :/export/esporta.svg.
    auto* button = new SheetButton(QStringLiteral(":/export/%1.svg").arg(QLatin1String(picture)), band);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(geometry);
    button->setAccessibleName(QString::fromUtf8(accessibleName));
    return button;
}

} // namespace

TfrmExport::TfrmExport(ArchiveKind kind, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint)
    , m_kind(kind)
    , m_model(Export::sheet(kind))
{
    setObjectName(kind == ArchiveKind::Deliveries ? QStringLiteral("TfrmExpInterventi")
                                                  : QStringLiteral("TfrmExpClienti"));
    setWindowTitle(kind == ArchiveKind::Deliveries
                       ? QStringLiteral(" Esportazione archivio consegne")
                       : QStringLiteral(" Esporta archivio clienti abituali in Microsoft Excel"));
    setModal(true);
    setFixedSize(862, 560);
    buildWindow();
}

TfrmExport::~TfrmExport() = default;

void TfrmExport::buildWindow()
{
    // Pixmaps are rendered at the window's device pixel ratio to stay sharp.
    const qreal ratio = devicePixelRatioF();
    setMouseTracking(true);

    m_panel = filledPanel(this, "panContainer", QRect(12, 13, 837, 533), kLightPanel);
    m_band = filledPanel(m_panel, "panBanda", QRect(8, 8, 821, 65), Qt::white);

    m_banner = new QLabel(m_band);
    m_banner->setObjectName(QStringLiteral("icoBanner"));
    m_banner->setGeometry(0, 0, 480, 65);
    m_banner->setPixmap(svgPixmap(QStringLiteral(":/export/banner.svg"), QSize(480, 65), ratio, {}));

    m_hand = new QLabel(m_band);
    m_hand->setObjectName(QStringLiteral("icoMano"));
    m_hand->setGeometry(556, 18, 44, 30);
    m_hand->setPixmap(svgPixmap(QStringLiteral(":/export/mano.svg"), QSize(44, 30), ratio, {}));

    m_cmdEsporta = sheetButton(m_band, "esporta", "cmdEsporta", QRect(608, 8, 49, 50), "Esporta archivio");
    m_cmdEsporta->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
    m_cmdGuida = sheetButton(m_band, "guida", "cmdGuida", QRect(689, 5, 50, 55), "Guida");
    m_cmdGuida->setShortcut(QKeySequence(Qt::Key_F1));
    m_cmdEsci = sheetButton(m_band, "esci", "cmdEsci", QRect(768, 8, 40, 50), "Esci");

    m_grid = new QTableView(m_panel);
    m_grid->setObjectName(QStringLiteral("grdRecords"));
    m_grid->setGeometry(8, 79, 821, 409);
    m_grid->setModel(&m_model);
    m_grid->setItemDelegate(new PositionColumnDelegate(m_grid));
    m_grid->setFont(QFont(QStringLiteral("Tahoma"), 9));
    m_grid->setAlternatingRowColors(true);
    m_grid->setWordWrap(false);
    m_grid->setCornerButtonEnabled(false);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectItems);
    // Editing a cell can start with a double-click, the edit key or any typed key; whether a
    // change sticks is up to the model.
    m_grid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                            | QAbstractItemView::AnyKeyPressed);
    m_grid->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    // No row header is shown, because column 0 already shows the record's position.
    m_grid->verticalHeader()->hide();
    m_grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_grid->verticalHeader()->setDefaultSectionSize(21);
    m_grid->verticalHeader()->setMinimumSectionSize(21);
    QHeaderView* header = m_grid->horizontalHeader();
    header->setSectionResizeMode(QHeaderView::Interactive);
    header->setHighlightSections(false);
    header->setFixedHeight(23);
    header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Sheet column i sits in grid column i + 1 because column 0 holds the position, so the first
    // sheet column's gridWidth sizes grid column 1.
    m_grid->setColumnWidth(0, 60);
    const Export::Sheet& sheet = Export::sheet(m_kind);
    for (int i = 0; i < sheet.columns.size(); ++i)
        m_grid->setColumnWidth(i + 1, sheet.columns[i].gridWidth);
    m_grid->setStyleSheet(QStringLiteral(
        "QTableView { background: white; alternate-background-color: #EAF1F8; gridline-color: #C9D6E3;"
        " selection-background-color: #FFE38A; selection-color: black; border: 1px solid #8FA9C4; }"
        "QHeaderView::section { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #F4F7FB,"
        " stop:1 #DCE6F0); color: #1F3A5F; font-weight: bold; padding-left: 4px; border: none;"
        " border-right: 1px solid #B7C8DA; border-bottom: 1px solid #8FA9C4; }"));
    // Mouse tracking on the viewport sends moves without a pressed button, so hovering over the
    // grid clears the hint.
    m_grid->viewport()->setMouseTracking(true);

    m_strip = filledPanel(m_panel, "panStriscia", QRect(8, 494, 821, 32), kInfoBand);

    m_panInfo = new QLabel(m_strip);
    m_panInfo->setObjectName(QStringLiteral("panInfo"));
    m_panInfo->setGeometry(10, 0, 801, 32);
    m_panInfo->setFont(QFont(QStringLiteral("Tahoma"), 12));
    QPalette infoPalette = m_panInfo->palette();
    infoPalette.setColor(QPalette::WindowText, Qt::white);
    m_panInfo->setPalette(infoPalette);
    m_panInfo->setText(QStringLiteral("Esportazione archivio in Microsoft Excel."));

    m_progress = new QProgressBar(m_strip);
    m_progress->setObjectName(QStringLiteral("prgAvanzamento"));
    m_progress->setGeometry(601, 8, 210, 16);
    m_progress->setTextVisible(false);
    m_progress->setStyleSheet(QStringLiteral(
        "QProgressBar { background: #1E1E9A; border: 1px solid white; border-radius: 3px; }"
        "QProgressBar::chunk { background: #8FD1A7; border-radius: 2px; }"));
    // The bar stays hidden until work runs past kQuietMs.
    m_progress->hide();

    // Where the progress bar stands while an export runs.
    m_chkXlsx = new QCheckBox(QStringLiteral("Esporta anche in .xlsx"), m_strip);
    m_chkXlsx->setObjectName(QStringLiteral("chkXlsx"));
    // The checkbox sits where the progress bar appears. startBusy hides it and stopBusy shows it
    // again, so the two never overlap on screen.
    m_chkXlsx->setGeometry(601, 4, 210, 24);
    m_chkXlsx->setFont(QFont(QStringLiteral("Tahoma"), 10));
    m_chkXlsx->setCursor(Qt::PointingHandCursor);
    m_chkXlsx->setStyleSheet(QStringLiteral("QCheckBox { color: white; }"));

    // Each listed widget tracks the mouse and is filtered here, so moving over any of them sets or
    // clears the hover hint.
    for (QWidget* w : {static_cast<QWidget*>(this), m_panel, m_band, static_cast<QWidget*>(m_banner),
                       static_cast<QWidget*>(m_hand), m_grid->viewport(), static_cast<QWidget*>(m_grid->horizontalHeader()),
                       m_strip, static_cast<QWidget*>(m_panInfo), static_cast<QWidget*>(m_cmdEsporta),
                       static_cast<QWidget*>(m_cmdGuida), static_cast<QWidget*>(m_cmdEsci),
                       static_cast<QWidget*>(m_chkXlsx)}) {
        w->setMouseTracking(true);
        w->installEventFilter(this);
    }

    connect(m_cmdEsporta, &QAbstractButton::clicked, this, &TfrmExport::cmdEsportaClick);
    connect(m_cmdGuida, &QAbstractButton::clicked, this, &TfrmExport::cmdGuidaClick);
    connect(m_cmdEsci, &QAbstractButton::clicked, this, &TfrmExport::cmdEsciClick);

    m_fillTimer = new QTimer(this);
    // Interval 0 fires whenever the event loop is idle, so fill slices alternate with painting and
    // input.
    m_fillTimer->setInterval(0);
    connect(m_fillTimer, &QTimer::timeout, this, &TfrmExport::fillSlice);

    // Tab runs grid, Esporta, Guida, Esci, then the checkbox, and the grid starts with focus.
    setTabOrder(m_grid, m_cmdEsporta);
    setTabOrder(m_cmdEsporta, m_cmdGuida);
    setTabOrder(m_cmdGuida, m_cmdEsci);
    setTabOrder(m_cmdEsci, m_chkXlsx);
    m_grid->setFocus();
}

QString TfrmExport::exportPath() const
{
    return Export::defaultPath(Export::sheet(m_kind));
}

QString TfrmExport::workbookPath() const
{
    return Export::workbookPath(Export::sheet(m_kind));
}

QString TfrmExport::helpTitle() const
{
    return m_kind == ArchiveKind::Deliveries ? QStringLiteral("Esportazione archivio consegne in Excel")
                                             : QStringLiteral("Esportazione archivio clienti in Excel");
}

QString TfrmExport::helpText() const
{
    const bool deliveries = m_kind == ArchiveKind::Deliveries;
    const QString first = deliveries
        ? QStringLiteral("Il pulsante Esporta archivio consente di esportare tutte le schede delle consegne "
                         "registrate in archivio in un foglio di lavoro di Microsoft Excel, che potrà essere "
                         "aperto con qualsiasi software in grado di gestire i file in formato XLS (ad esempio, "
                         "con Open Office, Libre Office o Microsoft Office).")
        : QStringLiteral("Il pulsante Esporta archivio consente di esportare i dati anagrafici dei clienti "
                         "abituali in un foglio di lavoro di Microsoft Excel, che potrà essere aperto con "
                         "qualsiasi software in grado di gestire i file in formato XLS (ad esempio, con Open "
                         "Office, Libre Office o Microsoft Office).");
    const QString second =
        QStringLiteral("Dopo aver aperto la finestra contenente la griglia dei dati, bisogna fare clic "
                       "sull'icona di Excel. Questa operazione crea in tempo reale un file in formato XLS "
                       "contenente ")
        + (deliveries ? QStringLiteral("tutte le schede") : QStringLiteral("le schede"))
        + QStringLiteral(" in archivio, che potrà essere aperto immediatamente rispondendo affermativamente "
                         "al messaggio di domanda che appare.");
    const QString third = QStringLiteral("A questo punto è sufficiente salvare il file sul proprio disco fisso "
                                         "assegnandogli un nome qualsiasi.");
    return first + crlf2() + second + crlf2() + third;
}

QString TfrmExport::firstQuestion()
{
    return QStringLiteral("L'esportazione dei dati in Excel può richiedere diversi minuti a seconda del numero "
                          "di schede presenti in archivio.")
        + crlf2() + QStringLiteral("Si vuole esportare i dati adesso?");
}

QString TfrmExport::secondQuestion()
{
    return QStringLiteral("Le schede in archivio sono state esportate con successo.") + crlf2()
        + QStringLiteral("Si vuole aprire il file di Excel?");
}

QString TfrmExport::failureMessage()
{
    return QStringLiteral("Attenzione: il sistema non permette di esportare i dati.\n\r\n\r"
                          "Accertarsi che il file di Excel non sia già aperto.");
}

void TfrmExport::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // showEvent fires on every show; centring and the start of the fill happen only the first
    // time.
    if (m_shownOnce)
        return;
    m_shownOnce = true;
    // Centred on the screen, whoever opened it.
    if (const QScreen* screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
    // Filling starts once the window is on screen, so it appears at once.
    QTimer::singleShot(0, this, &TfrmExport::FormShow);
}

void TfrmExport::paintEvent(QPaintEvent*)
{
    paintBackdrop(this, kBlue);
}

void TfrmExport::FormShow()
{
    // A second call, after filling or during it, does nothing.
    if (m_filled || m_model.filling())
        return;
    m_model.beginFill();
    // When beginFill does not start filling, Esporta is never disabled and no timer runs.
    if (!m_model.filling()) {
        m_filled = true; // empty, or the archive could not be opened: no message either way
        return;
    }
    m_cmdEsporta->setEnabled(false);
    startBusy(QStringLiteral("Caricamento delle schede in corso..."));
    // The timer drives later slices; the first one runs at once, without waiting for the event
    // loop.
    m_fillTimer->start();
    fillSlice();
}

void TfrmExport::fillSlice()
{
    QElapsedTimer slice;
    slice.start();
    bool more = true;
    // Batches of 2048 records are filled until none remain or 30 ms have passed; at least one
    // batch runs per slice since the clock starts near zero. Example: batches of 12 ms give three
    // per slice, stopping at 36 ms.
    while (more && slice.elapsed() < kSliceMs)
        more = m_model.fillSome(2048);
    if (!more) {
        finishFill();
        return;
    }
    if (m_busyClock.elapsed() >= kQuietMs) {
        // The bar's range is clamped to INT_MAX because QProgressBar takes an int, and the bar
        // appears only once the busy clock has passed kQuietMs.
        m_progress->setMaximum(int(std::min<qint64>(m_model.recordsToFill(), INT_MAX)));
        m_progress->setValue(m_model.rowCount());
        // The busy text and the bar are shown together, only the first time.
        if (m_progress->isHidden()) {
            m_panInfo->setText(m_busyText);
            m_progress->show();
        }
    }
}

void TfrmExport::finishFill()
{
    m_fillTimer->stop();
    stopBusy();
    m_cmdEsporta->setEnabled(true);
    m_filled = true;
    // Unless the user already moved the cursor, the first data cell is made current: column 1, not
    // the position column.
    if (m_model.rowCount() > 0 && !m_grid->currentIndex().isValid())
        m_grid->setCurrentIndex(m_model.index(0, 1));
}

void TfrmExport::startBusy(const QString& text)
{
    // A non-empty m_busyText also silences hover hints until stopBusy clears it.
    m_busyText = text;
    m_chkXlsx->hide();
    m_busyClock.start();
    // Both clocks restart, so the quiet period and the pump spacing count from the start of this
    // job.
    m_lastPump.start();
    m_progress->setValue(0);
}

void TfrmExport::stopBusy()
{
    // The info text is cleared only when the bar replaced it; a short job leaves any hint as it
    // was.
    if (!m_progress->isHidden()) {
        m_progress->hide();
        m_panInfo->clear();
    }
    m_chkXlsx->show();
    m_busyText.clear();
}

bool TfrmExport::exportProgress(qint64 done, qint64 total)
{
    // Progress is shown only after kQuietMs and pumped at most every 40 ms, so fast exports never
    // process events.
    if (m_busyClock.elapsed() >= kQuietMs && m_lastPump.elapsed() >= 40) {
        if (m_progress->isHidden()) {
            m_panInfo->setText(m_busyText);
            m_progress->show();
        }
        // The maximum is at least 1, since a range of 0 to 0 turns QProgressBar into a busy
        // indicator.
        m_progress->setMaximum(int(std::min<qint64>(std::max<qint64>(total, 1), INT_MAX)));
        m_progress->setValue(int(done));
        // Keep painting and let Esc cancel; the controls are disabled meanwhile.
        QCoreApplication::processEvents();
        m_lastPump.restart();
    }
    // False asks the writer to stop; m_cancelExport is set by Esci or Esc when they are handled
    // during processEvents.
    return !m_cancelExport;
}

void TfrmExport::cmdEsportaClick()
{
    // Clicks are ignored while an export runs or the grid is still filling.
    if (m_exporting || m_model.filling())
        return;
    if (!Messages::question(this, firstQuestion()))
        return;

    const QString path = exportPath();
    // A refused target shows OutputGuard's message and nothing is written.
    if (const OutputGuard::Verdict verdict = OutputGuard::check(path); verdict.refused) {
        Messages::error(this, verdict.windowMessage());
        return;
    }
    const Export::Result result = runLocked(
        QStringLiteral("Esportazione delle schede in corso... (Esc per annullare)"), [&] {
            // Rows are written straight from the model, one writeRow call per row, with
            // exportProgress as the progress and cancel callback.
            return Export::writeFile(
                path, m_model.sheet(), m_model.rowCount(),
                [this](qint64 row, Export::Writer& writer) { m_model.writeRow(row, writer); },
                [this](qint64 done, qint64 total) { return exportProgress(done, total); });
        });

    if (result == Export::Result::Cancelled) {
        setHint(QStringLiteral("Esportazione annullata: il file precedente non è stato modificato."));
        return;
    }
    if (result == Export::Result::Failed) {
        Messages::plain(this, failureMessage());
        return;
    }
    // The workbook is written only after the main file succeeded; if it fails or is cancelled, the
    // offer to open the file is skipped.
    if (m_chkXlsx->isChecked() && !exportWorkbook())
        return;
    if (Messages::question(this, secondQuestion()))
        TMisc::Open(QLatin1Char('"') + path + QLatin1Char('"'));
}

// Runs one export with the window locked against other commands and the
// progress shown; an export that throws counts as failed.
Export::Result TfrmExport::runLocked(const QString& busyText, const std::function<Export::Result()>& write)
{
    // The cancel flag is reset for each run, so a cancel left over from an earlier export does not
    // stop this one.
    m_exporting = true;
    m_cancelExport = false;
    m_band->setEnabled(false);
    m_grid->setEnabled(false);
    startBusy(busyText);
    Export::Result result = Export::Result::Failed;
    // Any std::exception from the writer becomes Failed, so the window unlocks and the failure
    // message follows.
    try {
        result = write();
    } catch (const std::exception&) {
        result = Export::Result::Failed;
    }
    // Unlocking mirrors the locking steps in reverse.
    stopBusy();
    m_grid->setEnabled(true);
    m_band->setEnabled(true);
    m_exporting = false;
    return result;
}

bool TfrmExport::exportWorkbook()
{
    // Workbook cells come from model columns 1 up to the sheet's column count, skipping the
    // position column; with 3 sheet columns, that is model columns 1, 2 and 3.
    const int columns = int(m_model.sheet().columns.size());
    const Export::Result result = runLocked(
        QStringLiteral("Esportazione in .xlsx in corso... (Esc per annullare)"), [&] {
            return Export::writeWorkbook(
                workbookPath(), m_model.sheet(), m_model.rowCount(),
                [this, columns](qint64 row, Export::WorkbookRow& cells) {
                    for (int column = 1; column <= columns; ++column)
                        cells.cell(m_model.cellText(int(row), column));
                },
                [this](qint64 done, qint64 total) { return exportProgress(done, total); });
        });
    if (result == Export::Result::Cancelled) {
        setHint(QStringLiteral("Esportazione in .xlsx annullata: il file .xlsx precedente non è stato modificato."));
        return false;
    }
    if (result == Export::Result::Failed) {
        Messages::plain(this, failureMessage());
        return false;
    }
    return true;
}

void TfrmExport::cmdGuidaClick()
{
    TfrmGuida window(this);
    window.setTopic(helpTitle(), helpText());
    window.exec();
}

void TfrmExport::cmdEsciClick()
{
    // During an export, Esci only raises the cancel flag, which the writer sees at its next
    // exportProgress call.
    if (m_exporting) {
        m_cancelExport = true;
        return;
    }
    accept();
}

void TfrmExport::reject()
{
    // Esc or closing during an export cancels the export, not the window.
    if (m_exporting) {
        m_cancelExport = true;
        return;
    }
    // Stops the fill slices when the window is closed mid-fill.
    m_fillTimer->stop();
    QDialog::reject();
}

void TfrmExport::setHint(const QString& text)
{
    // Mouse moves call this constantly, so the label is touched only when the text changes.
    if (m_panInfo->text() != text)
        m_panInfo->setText(text);
}

bool TfrmExport::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    // Hints change only while no work is running. Entering a widget that is not a command keeps
    // the current hint, while a move over it clears the hint.
    if ((type == QEvent::MouseMove || type == QEvent::Enter) && m_busyText.isEmpty()) {
        if (watched == m_cmdEsporta)
            setHint(QStringLiteral("Esporta l'archivio in formato Microsoft Excel."));
        else if (watched == m_cmdGuida)
            setHint(QStringLiteral("Visualizza la pagina della guida sensibile al contesto."));
        else if (watched == m_cmdEsci)
            setHint(QStringLiteral("Esci da questo ambiente di lavoro."));
        else if (watched == m_chkXlsx)
            setHint(QStringLiteral("Scrive la stessa tabella anche come cartella di lavoro .xlsx."));
        else if (type == QEvent::MouseMove)
            setHint(QString());
    }
    return QDialog::eventFilter(watched, event);
}

void openExportWindow(QWidget* opener, ArchiveKind kind)
{
    // An archive without an export sheet opens nothing.
    if (!Export::hasSheet(kind))
        return;
    std::unique_ptr<TfrmExport> window;
    // Deliveries get their own window; any other archive gets the customers' window.
    if (kind == ArchiveKind::Deliveries)
        window = std::make_unique<TfrmExpInterventi>(opener);
    else
        window = std::make_unique<TfrmExpClienti>(opener);
    window->exec();
}
