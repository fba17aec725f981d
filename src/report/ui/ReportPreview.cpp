/*
 * A modal preview dialog that shows a report's prepared pages through QPrintPreviewWidget, with a
 * toolbar built from the report's preview options: print, zoom in and out with a zoom list, page
 * buttons, full screen and close. The view asks for its pages with paintRequested, and paintPages
 * answers by drawing every prepared page onto the preview's own printer; previewChanged keeps the
 * page label current. Zoom is handled as a percent, with 0 and −1 standing for whole page and page
 * width, and every zoom the user chooses is stored in chosenZoom for later previews. fitOnScreen
 * sizes and centres the window when it is built and again when it is shown.
 */
#include "report/ui/ReportPreview.h"

#include "platform/ui/Messages.h"
#include "report/ReportRenderer.h"
#include "report/ui/ReportOutput.h"

#include <QAction>
#include <QComboBox>
#include <QCursor>
#include <QGuiApplication>
#include <QIcon>
#include <QKeySequence>
#include <QLabel>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QScreen>
#include <QShowEvent>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <numeric>
#include <optional>

namespace {
// The zoom in and zoom out buttons move along these percents in order.
const int zoomSteps[] = {25, 50, 75, 100, 125, 150, 200, 300, 400};
// Markers kept in the zoom list's item data next to real percents. They cannot clash with the
// steps, which are all above zero.
constexpr int wholePage = 0;
constexpr int pageWidth = -1;
// The zoom the user last chose in a preview: later previews open with it until
// the program closes, so "Pagina intera" once chosen stays chosen.
std::optional<int> chosenZoom;

QIcon icon(const char* name)
{
    // The icon comes from the program's resources, from a name such as "zoom-in".
    return QIcon(QStringLiteral(":/report/%1.svg").arg(QLatin1String(name)));
}
} // namespace

ReportPreview::ReportPreview(const TReport& report, QWidget* parent)
    : QDialog(parent)
    , m_report(report)
    , m_printer(new QPrinter(QPrinter::HighResolution))
{
    setWindowTitle(QStringLiteral(" Anteprima di stampa - %1").arg(report.name()));
    setObjectName(QStringLiteral("frmAnteprimaReport"));
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);
    setStyleSheet(QStringLiteral(
        "ReportPreview { background: #5A6B7B; }"
        "QToolBar { background: qlineargradient(x1:0,y1:0,x2:0,y2:1, stop:0 #FFFFFF, stop:1 #C8D6E3);"
        " border: none; border-bottom: 1px solid #8AA4BD; padding: 4px; spacing: 4px; }"
        "QToolButton { font-family: Verdana; font-size: 9pt; padding: 4px 8px; border-radius: 3px; }"
        "QToolButton:hover { background: #DCE7F2; border: 1px solid #8AA4BD; }"
        "QLabel#lblPagina { font-family: Verdana; font-size: 9pt; padding: 0 8px; }"
        "QComboBox { font-family: Verdana; font-size: 9pt; min-width: 110px; }"));

    // With no prepared pages, the layout comes from the report's page setup instead of the first
    // page.
    m_printer->setPageLayout(report.preparedPages().isEmpty() ? report.page().pageLayout()
                                                              : report.preparedPages().first().layout);
    m_printer->setDocName(report.name());

    m_tools = new QToolBar(this);
    m_tools->setIconSize(QSize(22, 22));
    m_tools->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // The view draws on m_printer, so the printer has to outlive it; see the destructor.
    m_view = new QPrintPreviewWidget(m_printer.get(), this);
    m_view->setObjectName(QStringLiteral("pvwPagine"));
    m_view->setViewMode(QPrintPreviewWidget::SinglePageView);
    connect(m_view, &QPrintPreviewWidget::paintRequested, this, &ReportPreview::paintPages);
    connect(m_view, &QPrintPreviewWidget::previewChanged, this, &ReportPreview::showPageNumber);

    const PreviewOptions& options = report.preview;
    if (options.print) {
        // Ctrl+P reaches printReport only when the report's options allow printing, because the
        // action exists only then.
        QAction* print = m_tools->addAction(icon("print"), QStringLiteral("Stampa"), this, &ReportPreview::printReport);
        print->setObjectName(QStringLiteral("actStampa"));
        print->setShortcut(QKeySequence::Print);
        print->setToolTip(QStringLiteral("Stampa il documento (Ctrl+P)"));
        m_tools->addSeparator();
    }
    // The list is built even when zoom is off, because setZoomPercent always writes its choice
    // into it; it is only hidden then.
    m_zoom = new QComboBox(this);
    m_zoom->setObjectName(QStringLiteral("cmbZoom"));
    for (int step : zoomSteps)
        m_zoom->addItem(QStringLiteral("%1%").arg(step), step);
    m_zoom->addItem(QStringLiteral("Larghezza pagina"), pageWidth);
    m_zoom->addItem(QStringLiteral("Pagina intera"), wholePage);
    if (options.zoom) {
        // Each zoom change is stored right away, so the next preview opens at the same zoom.
        QAction* in = m_tools->addAction(icon("zoom-in"), QStringLiteral("Ingrandisci"), this, [this] {
            zoomIn();
            chosenZoom = zoomPercent();
        });
        in->setObjectName(QStringLiteral("actZoomPiu"));
        in->setShortcut(QKeySequence::ZoomIn);
        in->setToolTip(QStringLiteral("Ingrandisci (Ctrl++)"));
        QAction* out = m_tools->addAction(icon("zoom-out"), QStringLiteral("Riduci"), this, [this] {
            zoomOut();
            chosenZoom = zoomPercent();
        });
        out->setObjectName(QStringLiteral("actZoomMeno"));
        out->setShortcut(QKeySequence::ZoomOut);
        out->setToolTip(QStringLiteral("Riduci (Ctrl+-)"));
        // Only the main commands carry their word beside the picture.
        for (QAction* zoom : {in, out})
            if (auto* button = qobject_cast<QToolButton*>(m_tools->widgetForAction(zoom)))
                button->setToolButtonStyle(Qt::ToolButtonIconOnly);
        m_tools->addWidget(m_zoom);
        connect(m_zoom, &QComboBox::activated, this, &ReportPreview::zoomChosen);
        // The zoom list already offers "Pagina intera"; the key reaches it from
        // anywhere in the window without a second button for the same thing.
        auto* whole = new QAction(QStringLiteral("Pagina intera"), this);
        whole->setObjectName(QStringLiteral("actPaginaIntera"));
        whole->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_0));
        connect(whole, &QAction::triggered, this, [this] {
            setZoomPercent(wholePage);
            chosenZoom = wholePage;
        });
        addAction(whole);
        m_zoom->setToolTip(QStringLiteral("Zoom; Ctrl+0 mostra la pagina intera"));
        m_tools->addSeparator();
    } else {
        m_zoom->hide();
    }

    // Page buttons only where there is more than one page to move through.
    const int pageCount = int(report.preparedPages().size());
    m_pageLabel = new QLabel(this);
    m_pageLabel->setObjectName(QStringLiteral("lblPagina"));
    if (pageCount > 1) {
        // The page actions use m_view as their context, so their lambdas are disconnected if the
        // view goes first. Page numbers here are 1-based, like the view's.
        QAction* first = m_tools->addAction(icon("first"), QString(), m_view, [this] { goToPage(1); });
        first->setToolTip(QStringLiteral("Prima pagina"));
        QAction* previous = m_tools->addAction(icon("previous"), QString(), m_view,
                                               [this] { goToPage(m_view->currentPage() - 1); });
        previous->setToolTip(QStringLiteral("Pagina precedente"));
        previous->setShortcut(Qt::Key_PageUp);
        m_tools->addWidget(m_pageLabel);
        QAction* next = m_tools->addAction(icon("next"), QString(), m_view,
                                           [this] { goToPage(m_view->currentPage() + 1); });
        next->setToolTip(QStringLiteral("Pagina successiva"));
        next->setShortcut(Qt::Key_PageDown);
        QAction* last = m_tools->addAction(icon("last"), QString(), m_view,
                                           [this] { goToPage(m_view->pageCount()); });
        last->setToolTip(QStringLiteral("Ultima pagina"));
        m_tools->addSeparator();
    } else {
        m_pageLabel->hide();
    }

    if (options.fullScreen) {
        m_fullScreen = m_tools->addAction(icon("fullscreen"), QStringLiteral("Schermo intero"), this,
                                          &ReportPreview::toggleFullScreen);
        m_fullScreen->setObjectName(QStringLiteral("actSchermoIntero"));
        m_fullScreen->setCheckable(true);
        m_fullScreen->setShortcut(Qt::Key_F11);
        m_fullScreen->setToolTip(QStringLiteral("Schermo intero (F11)"));
        if (auto* button = qobject_cast<QToolButton*>(m_tools->widgetForAction(m_fullScreen)))
            button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    }
    QWidget* spacer = new QWidget(this);
    // An expanding empty widget pushes the close button to the far end of the toolbar.
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    m_tools->addWidget(spacer);
    if (options.close) {
        QAction* close = m_tools->addAction(icon("close"), QStringLiteral("Chiudi"), this, &QDialog::accept);
        close->setObjectName(QStringLiteral("actChiudi"));
    }

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_tools);
    layout->addWidget(m_view, 1);

    fitOnScreen();
    // A stored choice wins only when zoom controls are shown. Otherwise the report's own percent
    // is used every time.
    setZoomPercent(options.zoom ? chosenZoom.value_or(options.zoomPercent) : options.zoomPercent);
}

// Big enough for an A4 page at 100 %, but the whole window, title bar and
// frame included, on the free area of the screen it opens on.
void ReportPreview::fitOnScreen()
{
    // The screen comes from the window that opened the preview, then from the one under the mouse,
    // and last from the dialog's own.
    const QWidget* opener = parentWidget() ? parentWidget()->window() : nullptr;
    QScreen* screen = opener ? opener->screen() : QGuiApplication::screenAt(QCursor::pos());
    if (!screen)
        screen = this->screen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    // The window manager's frame is known only once the window is up; until
    // then room is kept for a usual title bar and border.
    QMargins frame(8, 40, 8, 8);
    // Once the window is up and has a frame, the real frame sizes replace the guess.
    if (isVisible() && frameGeometry() != geometry()) {
        const QRect outer = frameGeometry(), inner = geometry();
        frame = QMargins(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                         outer.bottom() - inner.bottom());
    }
    // For example, on a 1920×1040 free area with the guessed frame, the room is 1904×992, so the
    // window gets 940×992, or minimumSizeHint if that is larger.
    const QSize size = QSize(940, 1000).boundedTo(area.size().shrunkBy(frame)).expandedTo(minimumSizeHint());
    resize(size);
    QRect outer(QPoint(0, 0), size.grownBy(frame));
    outer.moveCenter(area.center());
    // move() places the outer frame. If the centred frame would start above the free area, it is
    // pinned to the area's top so the title bar stays reachable.
    move(outer.topLeft().y() < area.top() ? QPoint(outer.left(), area.top()) : outer.topLeft());
}

void ReportPreview::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Only a show asked for by the program refits the window, now with its real frame. A show from
    // the window system, or a full-screen or maximized window, keeps its place.
    if (!event->spontaneous() && !isFullScreen() && !isMaximized())
        fitOnScreen();
}

// Members such as the unique_ptr m_printer are destroyed before the QDialog base deletes its
// children. Without this delete, the view would outlive the printer it draws from.
ReportPreview::~ReportPreview()
{
    // The page view draws from the printer's pages: it goes first.
    delete m_view;
}

void ReportPreview::paintPages(QPrinter* printer)
{
    // Every prepared page is drawn, from 0 to size − 1.
    QList<int> all(m_report.preparedPages().size());
    std::iota(all.begin(), all.end(), 0);
    try {
        ReportRenderer::renderPages(*printer, m_report.preparedPages(), all);
    } catch (const ReportError&) {
        // Nothing to show; the pages stay blank.
    }
}

// A cancelled print returns false, and nothing is shown for it; only a ReportError reaches the
// message box.
void ReportPreview::printReport()
{
    try {
        ReportOutput::Print(m_report, this);
    } catch (const ReportError& error) {
        Messages::error(this, QStringLiteral("Attenzione: la stampa del documento non è andata a buon fine.\n\r\n\r")
                                  + error.message());
    }
}

int ReportPreview::zoomPercent() const
{
    // FitInView reads as wholePage, and any other mode that is not a custom zoom reads as
    // pageWidth.
    if (m_view->zoomMode() != QPrintPreviewWidget::CustomZoom)
        return m_view->zoomMode() == QPrintPreviewWidget::FitInView ? wholePage : pageWidth;
    return qRound(m_view->zoomFactor() * 100);
}

void ReportPreview::setZoomPercent(int percent)
{
    if (percent == wholePage)
        m_view->fitInView();
    else if (percent == pageWidth)
        m_view->fitToWidth();
    else
        m_view->setZoomFactor(percent / 100.0);
    // Selects the matching entry when the percent or marker is in the list.
    const int index = m_zoom->findData(percent);
    if (index >= 0)
        m_zoom->setCurrentIndex(index);
    else {
        m_zoom->setEditText(QStringLiteral("%1%").arg(percent));
    }
}

void ReportPreview::zoomIn()
{
    // The view's zoom factor as a whole percent, in fit modes as well, so a fitted 87 % page zooms
    // in to 100.
    const int current = m_view->zoomMode() == QPrintPreviewWidget::CustomZoom ? zoomPercent()
                                                                                : qRound(m_view->zoomFactor() * 100);
    // Takes the first step above the current zoom: 110 % goes to 125 %. At 400 % nothing changes.
    for (int step : zoomSteps)
        if (step > current) {
            setZoomPercent(step);
            return;
        }
}

void ReportPreview::zoomOut()
{
    const int current = m_view->zoomMode() == QPrintPreviewWidget::CustomZoom ? zoomPercent()
                                                                                : qRound(m_view->zoomFactor() * 100);
    // Walks the steps from the top and takes the first one below the current zoom: 110 % goes to
    // 100 %. At 25 % nothing changes.
    for (auto it = std::rbegin(zoomSteps); it != std::rend(zoomSteps); ++it)
        if (*it < current) {
            setZoomPercent(*it);
            return;
        }
}

void ReportPreview::zoomChosen(int index)
{
    setZoomPercent(m_zoom->itemData(index).toInt());
    // Stored so that later previews open with this choice, whole page and page width included.
    chosenZoom = m_zoom->itemData(index).toInt();
}

void ReportPreview::toggleFullScreen()
{
    if (isFullScreen())
        showNormal();
    else
        showFullScreen();
    // The button's checked state follows the window's real state, so F11 and a click stay in step.
    if (m_fullScreen)
        m_fullScreen->setChecked(isFullScreen());
}

void ReportPreview::showPageNumber()
{
    m_pageLabel->setText(QStringLiteral("Pagina %1 di %2").arg(m_view->currentPage()).arg(m_view->pageCount()));
}

void ReportPreview::goToPage(int page)
{
    // Clamped to the view's pages, with at least page 1 even when the view has no pages.
    m_view->setCurrentPage(std::clamp(page, 1, std::max(1, m_view->pageCount())));
    showPageNumber();
}
