/*
 * Draws prepared pages (rectangles, lines, pictures and text boxes, all in report units) onto a
 * painter or a paged device, and writes a whole report to PDF. renderPage walks the items of one
 * page. Both renderPages overloads open one QPainter on the device, scale it from report units to
 * device pixels for each page, and start a new device page between pages: one takes pages already
 * in memory, the other asks the report for each page as it draws. writePdf runs the second
 * overload on a PDF writer over a save file, and keeps the file only when every page was drawn.
 */
#include "report/ReportRenderer.h"

#include "report/ReportText.h"

#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

#include <numeric>

namespace ReportRenderer {

namespace {
// Being in report units, the pen goes through the page scale and so has the same thickness on
// screen, printer and PDF.
constexpr double thinLine = 0.75; // units; a hairline that still shows on paper

void drawText(QPainter& painter, const PreparedItem& item, double deviceDpi)
{
    if (item.fill.isValid())
        painter.fillRect(item.rect, item.fill);
    if (item.lines.isEmpty())
        return;
    // Saved and restored around the text so that its clip, font and pen do not carry over to later
    // items.
    painter.save();
    // No word wrap: whatever does not fit is cut at the box's edges.
    painter.setClipRect(item.rect, Qt::IntersectClip);
    // The size is divided by the device resolution because the painter is already scaled. For
    // example, a 10 pt font drawn at 1200 dpi is set as 10 × 96 / 1200 = 0.8 pt.
    painter.setFont(ReportText::fontForDevice(item.font, deviceDpi));
    painter.setPen(item.font.color);
    // A pitch of zero or less falls back to the font's own line height.
    const double pitch = item.pitch > 0 ? item.pitch : ReportText::lineHeight(item.font);
    // A line stands in the middle of its pitch when the pitch is wider than the font's height.
    const double ascent = ReportText::ascent(item.font) + std::max(0.0, pitch - ReportText::lineHeight(item.font)) / 2;
    for (qsizetype i = 0; i < item.lines.size(); ++i) {
        const QString& line = item.lines[i];
        // An empty line draws nothing but still takes its slot, because i keeps counting it.
        if (line.isEmpty())
            continue;
        // Every alignment except Centre starts gapX in from the left side.
        double x = item.rect.left() + ReportText::gapX;
        if (item.hAlign == TReportText::HAlign::Centre)
            x = item.rect.center().x() - ReportText::width(item.font, line) / 2;
        const double baseline = item.rect.top() + item.textTop + i * pitch + ascent;
        painter.drawText(QPointF(x, baseline), line);
    }
    painter.restore();
}

void drawPicture(QPainter& painter, const PreparedItem& item)
{
    if (item.picture.isNull() || item.rect.isEmpty())
        return;
    QSizeF size = item.picture.size();
    // The picture is fitted inside the box with its shape kept. For example, a 200×100 picture in
    // a 100×100 box becomes 100×50, placed at the top-left corner unless it is centred.
    size.scale(item.rect.size(), Qt::KeepAspectRatio);
    QRectF target(item.rect.topLeft(), size);
    if (item.centred)
        target.moveCenter(item.rect.center());
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, item.picture);
    painter.restore();
}
} // namespace

void renderPage(QPainter& painter, const PreparedPage& page, double deviceDpi)
{
    // The render hints are set inside save/restore, so the caller's painter state is unchanged
    // after the page.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    for (const PreparedItem& item : page.items) {
        switch (item.kind) {
        case PreparedItem::Kind::Rect:
            if (item.fill.isValid())
                painter.fillRect(item.rect, item.fill);
            if (item.outline.isValid()) {
                painter.setPen(QPen(item.outline, thinLine));
                painter.setBrush(Qt::NoBrush);
                painter.drawRect(item.rect);
            }
            break;
        case PreparedItem::Kind::Line:
            painter.setPen(QPen(item.outline.isValid() ? item.outline : QColor(Qt::black), thinLine));
            // A line of zero width runs down the box's left edge. Any other line runs along its
            // top edge, so a line's height is ignored once its width is non-zero.
            if (item.rect.width() == 0)
                painter.drawLine(item.rect.topLeft(), item.rect.bottomLeft());
            else
                painter.drawLine(item.rect.topLeft(), item.rect.topRight());
            break;
        case PreparedItem::Kind::Picture:
            drawPicture(painter, item);
            break;
        case PreparedItem::Kind::Text:
            drawText(painter, item, deviceDpi);
            break;
        }
    }
    painter.restore();
}

void renderPages(QPagedPaintDevice& device, const QList<PreparedPage>& pages, const QList<int>& which)
{
    // An empty choice draws nothing and never begins a painter on the device.
    if (which.isEmpty())
        return;
    // value() gives a default page, and so a default layout, when the first index is out of range.
    if (!pages.isEmpty())
        device.setPageLayout(pages.value(which.first()).layout);
    QPainter painter;
    // Beginning the painter starts the first device page, so that page's layout has to be set
    // before this call.
    if (!painter.begin(&device))
        throw ReportError(QString::fromUtf8("Non è possibile disegnare le pagine sul dispositivo di stampa."));
    const double dpi = device.logicalDpiY();
    bool first = true;
    for (int index : which) {
        // An out-of-range index is skipped and starts no device page.
        if (index < 0 || index >= pages.size())
            continue;
        // The first drawn page uses the layout set before begin(); only later pages need a layout
        // change and a new page.
        if (!first) {
            device.setPageLayout(pages[index].layout);
            if (!device.newPage()) {
                painter.end();
                throw ReportError(QString::fromUtf8("Il dispositivo di stampa non accetta una nuova pagina."));
            }
        }
        first = false;
        painter.save();
        // With 96 report units to the inch, a 1200 dpi writer gets a scale of 1200 / 96 = 12.5
        // device pixels per unit.
        painter.scale(device.logicalDpiX() / Units::perInch, dpi / Units::perInch);
        renderPage(painter, pages[index], dpi);
        painter.restore();
    }
    if (!painter.end())
        throw ReportError(QString::fromUtf8("Il dispositivo di stampa non ha completato le pagine."));
}

bool renderPages(QPagedPaintDevice& device, const TReport& report, const QList<int>& which, const Progress& progress)
{
    if (which.isEmpty())
        return true;
    // The layout is set before begin(), because begin() opens the first page.
    device.setPageLayout(report.firstPageLayout());
    QPainter painter;
    if (!painter.begin(&device))
        throw ReportError(QString::fromUtf8("Non è possibile disegnare le pagine sul dispositivo di stampa."));
    const double dpi = device.logicalDpiY();
    const int total = int(which.size());
    int done = 0;
    bool first = true;
    // Any exception ends the painter before it is rethrown, so the device is not left open.
    try {
        for (int index : which) {
            if (index < 0 || index >= report.pageCount())
                continue;
            // Laid out here and dropped at the end of the iteration, so only one page is held at a
            // time.
            const PreparedPage page = report.preparedPage(index);
            if (!first) {
                device.setPageLayout(page.layout);
                if (!device.newPage())
                    throw ReportError(QString::fromUtf8("Il dispositivo di stampa non accetta una nuova pagina."));
            }
            first = false;
            painter.save();
            painter.scale(device.logicalDpiX() / Units::perInch, dpi / Units::perInch);
            renderPage(painter, page, dpi);
            painter.restore();
            ++done;
            // The count includes only pages actually drawn, while total counts every index given,
            // skipped ones included.
            if (progress && !progress(done, total)) {
                painter.end();
                return false;
            }
        }
    } catch (...) {
        painter.end();
        throw;
    }
    if (!painter.end())
        throw ReportError(QString::fromUtf8("Il dispositivo di stampa non ha completato le pagine."));
    return true;
}

bool writePdf(const TReport& report, const QString& fileName, const Progress& progress)
{
    // An unprepared report, or one with no pages, is refused before any file is opened.
    if (!report.isPrepared() || report.pageCount() == 0)
        throw ReportError(QString::fromUtf8("Il documento \"%1\" non è stato preparato.").arg(report.name()));
    // QSaveFile writes to a temporary file, and the named file changes only on commit().
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        throw ReportError(QString::fromUtf8("Non è possibile scrivere il file %1 (%2).").arg(fileName, file.errorString()));
    bool whole = false;
    {
        // The writer lives only inside this block, so it is gone before the file is committed or
        // cancelled.
        QPdfWriter writer(&file);
        writer.setResolution(1200); // pages meant for paper
        writer.setTitle(report.name());
        writer.setPageLayout(report.firstPageLayout());
        // The indexes 0 to pageCount − 1: every page in order.
        QList<int> all(report.pageCount());
        std::iota(all.begin(), all.end(), 0);
        whole = renderPages(writer, report, all, progress);
    }
    // Cancelling discards the temporary file, so an existing file at fileName keeps its old
    // contents.
    if (!whole) {
        file.cancelWriting();
        return false;
    }
    if (!file.commit())
        throw ReportError(QString::fromUtf8("Non è possibile scrivere il file %1 (%2).").arg(fileName, file.errorString()));
    return true;
}

} // namespace ReportRenderer
