/*
 * Supplies the drawing widgets and control factories of the search windows. Picture scales an SVG
 * to its whole rect and paints its text boxes over it, while Banner paints a gradient band with a
 * picture and title. Both let mouse events through to what lies beneath. bannerPage builds a
 * layout-driven page topped by a Banner. setUpDialog, page, label, button and edit instead place
 * controls at fixed geometry, under object names that setUpDialog's stylesheet styles.
 */
#include "search/ui/SearchWidgets.h"
#include "widgets/Look.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QSvgRenderer>
#include <QTreeView>
#include <QVBoxLayout>

namespace SearchUi {

Picture::Picture(const QString& resource, QWidget* parent)
    : QWidget(parent)
    , m_renderer(new QSvgRenderer(resource, this))
{
    // Clicks and hovers pass through to the controls placed over or under the picture.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void Picture::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // The SVG is rendered into the full widget rect on each paint, so it follows any resize
    // without a cached bitmap.
    m_renderer->render(&painter, QRectF(rect()));
    for (const Text& t : m_texts) {
        painter.setFont(t.font);
        painter.setPen(t.colour);
        // Texts are drawn in the order they were added, later ones over earlier, and word wrap is
        // always added to each text's alignment.
        painter.drawText(t.box, int(t.alignment) | Qt::TextWordWrap, t.text);
    }
}

Banner::Banner(const QString& title, const QString& picture, QWidget* parent)
    : QWidget(parent), m_title(title), m_picture(picture)
{
    setFixedHeight(64);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void Banner::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF band(rect());
    QLinearGradient across(band.topLeft(), band.topRight());
    across.setColorAt(0, QColor(0x1F, 0x4E, 0x79));
    across.setColorAt(0.6, QColor(0x2E, 0x6D, 0xA4));
    across.setColorAt(1, QColor(0x5B, 0x9B, 0xD5));
    QPainterPath outline;
    // The gradient is filled inside a rounded outline of radius 6, so the band's corners stay
    // round.
    outline.addRoundedRect(band, 6, 6);
    painter.fillPath(outline, across);
    // A white highlight fades to clear over the top 32 pixels.
    QLinearGradient shine(band.topLeft(), QPointF(band.left(), band.top() + 32));
    shine.setColorAt(0, QColor(255, 255, 255, 56));
    shine.setColorAt(1, QColor(255, 255, 255, 0));
    painter.fillRect(QRectF(band.left(), band.top(), band.width(), 32), shine);
    painter.fillRect(QRectF(band.left(), band.bottom() - 3, band.width(), 4), QColor(0xF2, 0xB7, 0x05));
    // The picture is rendered at the device pixel ratio so it stays sharp on high-density screens.
    // The title box starts at x 92, past the picture's right edge at 76.
    painter.drawPixmap(24, 7, svgPixmap(m_picture, QSize(52, 50), devicePixelRatioF()));
    painter.setFont(verdana(18, true));
    painter.setPen(Qt::white);
    painter.drawText(QRect(92, 0, width() - 100, 60), Qt::AlignLeft | Qt::AlignVCenter, m_title);
}

BannerPage bannerPage(QWidget* window, const QString& title, const QString& picture, int bodyStretch)
{
    auto* page = new QWidget(window);
    page->setObjectName(QStringLiteral("panContainer"));
    page->setAttribute(Qt::WA_StyledBackground);
    // The outer layout is installed on the window itself, so the window must not have a layout
    // yet.
    auto* outer = new QVBoxLayout(window);
    outer->setContentsMargins(14, 14, 14, 14);
    outer->addWidget(page);
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 12);
    column->setSpacing(8);
    auto* banner = new Banner(title, picture, page);
    banner->setObjectName(QStringLiteral("imgBanner"));
    column->addWidget(banner);
    auto* body = new QVBoxLayout;
    body->setContentsMargins(16, 0, 16, 0);
    body->setSpacing(8);
    // bodyStretch is the body's stretch factor within the page column.
    column->addLayout(body, bodyStretch);
    return {page, body};
}

void setUpRowList(QTreeView* view)
{
    view->setRootIsDecorated(false);
    view->setItemsExpandable(false);
    view->setUniformRowHeights(true);
    view->setAllColumnsShowFocus(true);
    view->setAlternatingRowColors(true);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setFont(verdana(9));
    view->setTextElideMode(Qt::ElideRight);
}

QFont verdana(int points, bool bold)
{
    QFont font(QStringLiteral("Verdana"), points);
    font.setBold(bold);
    return font;
}

QLabel* label(QWidget* parent, const char* name, const QString& text, const QRect& geometry)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    l->setGeometry(geometry);
    return l;
}

QPushButton* button(QWidget* parent, const char* name, const QString& text, const QRect& geometry)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    b->setGeometry(geometry);
    // Enter on the focused button presses it (the fields move the focus on Enter instead).
    b->setAutoDefault(true);
    b->setCursor(Qt::PointingHandCursor);
    return b;
}

QLineEdit* edit(QWidget* parent, const char* name, const QRect& geometry, int maxLength)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    e->setGeometry(geometry);
    e->setFont(verdana(12, true));
    // The default 32767 is QLineEdit's own default, so only callers that pass a length restrict
    // input.
    e->setMaxLength(maxLength);
    return e;
}

void setUpDialog(QDialog* dialog, const QString& caption)
{
    dialog->setWindowTitle(caption);
    // CustomizeWindowHint with only the title hint leaves the title bar without close, minimise or
    // maximise buttons.
    dialog->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint);
    dialog->setFixedSize(kClientSize);
    dialog->setAutoFillBackground(true);
    QPalette palette = dialog->palette();
    palette.setBrush(QPalette::Window, backdropGradient(QColor(0x46, 0x82, 0xB4), kClientSize.height())); // steel blue
    dialog->setPalette(palette);
    // Panels are styled by object name, so a page must be named panAvvio or panContainer to get
    // the rounded panel look.
    dialog->setStyleSheet(QStringLiteral(
        "QWidget#panAvvio, QWidget#panContainer {"
        "  background: rgba(255,255,255,215); border: 1px solid #7a9cc0; border-radius: 6px; }"
        "QPushButton { font: bold 10pt 'Verdana'; color: white; border: 1px solid #1f4e79;"
        "  border-radius: 4px; background: qlineargradient(x1:0,y1:0,x2:0,y2:1, stop:0 #5b93c7, stop:1 #2e6299); }"
        "QPushButton:hover { background: qlineargradient(x1:0,y1:0,x2:0,y2:1, stop:0 #6fa6da, stop:1 #3872ad); }"
        "QPushButton:pressed { background: #24527f; }"
        "QPushButton:focus { border: 2px solid #f2b705; }"
        "QLineEdit { border: 1px solid #7f9db9; border-radius: 2px; background: white; padding: 0 4px; }"
        "QLineEdit:focus { border: 1px solid #1f4e79; }"
        "QListView { border: 1px solid #7f9db9; background: white;"
        "  selection-background-color: #b9d7f3; selection-color: black; }"));
}

QWidget* page(QDialog* dialog, const char* name)
{
    auto* p = new QWidget(dialog);
    p->setObjectName(QLatin1String(name));
    p->setAttribute(Qt::WA_StyledBackground);
    // The page is centred by integer halves: (862 - 833) / 2 = 14 across and (560 - 529) / 2 = 15
    // down.
    p->setGeometry(QRect(QPoint((kClientSize.width() - kPageSize.width()) / 2,
                                (kClientSize.height() - kPageSize.height()) / 2),
                         kPageSize));
    return p;
}

} // namespace SearchUi
