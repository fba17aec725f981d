// Makes the files the program folder ships with, as a build step:
//   velorama-ship guide OUTPUT.pdf PICTURES_FOLDER   the user guide Guida.pdf
//   velorama-ship store FOLDER                       the first-run password store,
//                                                    only where none exists yet
//   velorama-ship icons ICON.svg FOLDER              the icon as velorama-SIZE.png
//                                                    for desktop menus
#include "app/PasswordStore.h"
#include "platform/Formats.h"
#include "platform/ProgramFolder.h"
#include "platform/SvgPicture.h"
#include "shell/HelpText.h"

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QHash>
#include <QSet>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <cstdio>

namespace {

// The height bound of 100000 is never reached, so the width alone decides the size. For example,
// an 800x400 drawing at width 1000 becomes 1000x500. A drawing that cannot be read, and so has an
// empty default size, gives a null image.
QImage picture(const QString& file, int width)
{
    const QSize own = SvgPicture::defaultSize(file);
    if (own.isEmpty())
        return QImage();
    return SvgPicture::image(file, own.scaled(width, 100000, Qt::KeepAspectRatio),
                             QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform,
                             QImage::Format_ARGB32_Premultiplied, Qt::white);
}

QString escaped(const QString& text)
{
    return text.toHtmlEscaped();
}

// Paragraphs that start a new page so that none runs over two pages.
QSet<int> g_pageBreaks;

// Both bounds are included: paragraphs(2, 13) emits twelve paragraphs. Each text is HTML-escaped,
// so help text containing '<' or '&' shows literally.
QString paragraphs(int first, int last)
{
    QString html;
    for (int number = first; number <= last; ++number) {
        html += g_pageBreaks.contains(number)
            ? QStringLiteral("<p class=\"body\" align=\"justify\" style=\"page-break-before: always\">")
            : QStringLiteral("<p class=\"body\" align=\"justify\">");
        html += escaped(HelpText::paragraph(number)) + QStringLiteral("</p>");
    }
    return html;
}

QString section(const QString& kicker, const QString& title, const QString& colour, const QString& body,
                bool newPage)
{
    // All five arguments are filled in one arg call. A '%1' inside the body or title text is
    // therefore not replaced a second time.
    return QStringLiteral("<div style=\"%1\"><p class=\"kicker\" style=\"color:%2\">%3</p>"
                          "<h2>%4</h2></div>%5")
        .arg(newPage ? QStringLiteral("page-break-before: always;") : QString(), colour, escaped(kicker),
             escaped(title), body);
}

int writeGuide(const QString& output, const QString& pictures)
{
    QPdfWriter writer(output);
    writer.setPageSize(QPageSize(QPageSize::A4));
    // With no margins the painter spans the whole A4 sheet, and the header, footer and text area
    // are placed by hand in millimetres.
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    writer.setResolution(300);
    writer.setTitle(QStringLiteral("Velorama - Guida all'utilizzo del software"));
    writer.setCreator(QStringLiteral("Velorama Software S.r.l."));

    // At 300 dots per inch a millimetre is about 11.81 dots. The text area is 170 by 245 mm,
    // starting 20 mm from the left and 26 mm from the top, which leaves 26 mm below it on the 297
    // mm page.
    const qreal dotsPerMm = writer.resolution() / 25.4;
    const QSizeF paper(210 * dotsPerMm, 297 * dotsPerMm);
    const QRectF body(20 * dotsPerMm, 26 * dotsPerMm, 170 * dotsPerMm, 245 * dotsPerMm);

    QTextDocument document;
    // The text is measured with the PDF writer as paint device, so line breaks and page breaks
    // match what is drawn later.
    document.documentLayout()->setPaintDevice(&writer);
    // The document paginates into pages exactly as tall as the text area, so page n covers the
    // document heights from n times body height to (n+1) times body height.
    document.setPageSize(body.size());
    document.setDocumentMargin(0);
    QFont base(QStringLiteral("DejaVu Sans"), 10);
    // No ligatures: text copied or searched in the guide reads "fi", not one glyph.
    base.setStyleStrategy(QFont::PreferNoShaping);
    document.setDefaultFont(base);
    document.setDefaultStyleSheet(QStringLiteral(
        "h1 { font-size: 24pt; color: #1E3A5F; margin-top: 8px; margin-bottom: 4px; }"
        "h2 { font-size: 17pt; color: #1E3A5F; margin-top: 0px; margin-bottom: 14px; }"
        "p.kicker { font-size: 9pt; font-weight: bold; margin-bottom: 2px; }"
        "p.lead { font-size: 12pt; color: #3C5070; margin-bottom: 24px; }"
        "p.body { text-align: justify; line-height: 145%; margin-bottom: 10px; color: #1E2A3A; }"
        "p.note { font-size: 9pt; color: #5B6B80; }"));

    // The picture is drawn at the page's resolution; its size in the text is
    // given in the 96-dot units the document scales to the writer's.
    document.addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("splash")),
                         picture(pictures + QStringLiteral("/splash.svg"), int(body.width())));
    // For example, at 300 dots per inch the area is about 2008 dots wide, which becomes 2008 * 96
    // / 300, or about 642 units in the HTML.
    const int imageWidth = int(body.width() * 96 / writer.resolution());

    auto buildHtml = [&] {
        QString html;
        html += QStringLiteral("<p><img src=\"splash\" width=\"%1\"></p>").arg(imageWidth);
        html += QStringLiteral("<h1>Guida all'utilizzo del software</h1>");
        html += QStringLiteral("<p class=\"lead\">Ordini telefonici e consegne a domicilio con notifica WhatsApp ai "
                               "corrieri e rider: le tre app di Velorama e come si usano.</p>");
        html += section(QStringLiteral("INTRODUZIONE"), QStringLiteral("Uno sguardo a Velorama"),
                        QStringLiteral("#E8711A"), paragraphs(1, 1), false);
        html += section(QStringLiteral("APP 1 DI 3"), QStringLiteral("App Gestione Vadodivo"), QStringLiteral("#1F8552"),
                        paragraphs(2, 13), true);
        html += section(QStringLiteral("APP 2 DI 3"), QStringLiteral("App Archivio Corrieri"), QStringLiteral("#D9650F"),
                        paragraphs(14, 24), true);
        html += section(QStringLiteral("APP 3 DI 3"), QStringLiteral("App Clienti Abituali"), QStringLiteral("#245A99"),
                        paragraphs(25, 33), true);
        html += section(QStringLiteral("PER TUTTE LE APP"), QStringLiteral("Excel, rete, chiavetta USB e password"),
                        QStringLiteral("#C8283C"), paragraphs(34, 38), true);
        html += QStringLiteral("<p class=\"note\"><br>Velorama Software S.r.l. &middot; info@velorama.it &middot; "
                               "www.velorama.it</p>");
        return html;
    };
    // A paragraph never runs over two pages: each page then holds whole
    // paragraphs, on paper and for a reader that searches or copies the text.
    // A paragraph that would cross a page's foot starts the next page instead,
    // and the text is laid out afresh, until none crosses.
    QHash<QString, int> numbers;
    // Layout blocks are matched back to paragraphs by their text. A block whose text is not a
    // paragraph maps to 0 and is skipped; if two paragraphs had the same text, the later number
    // would win.
    for (int number = 1; number <= 38; ++number)
        numbers.insert(HelpText::paragraph(number), number);
    for (;;) {
        document.setHtml(buildHtml());
        document.pageCount(); // lays the whole text out
        int crossing = 0;
        for (QTextBlock block = document.begin(); block.isValid() && !crossing; block = block.next()) {
            const QRectF box = document.documentLayout()->blockBoundingRect(block);
            const int number = numbers.value(block.text());
            // With a page height of 2894 dots, a block from 2800 to 2950 gives page 0 at its top
            // and page 1 at its bottom, so it crosses. The 1 taken off the bottom keeps a block
            // that ends exactly on a page foot on its own page. A paragraph that already starts a
            // page is never chosen again, so each pass either adds a new number or stops, giving
            // at most 38 passes.
            if (number && int(box.top() / body.height()) != int((box.bottom() - 1) / body.height())
                && !g_pageBreaks.contains(number))
                crossing = number;
        }
        if (!crossing)
            break;
        g_pageBreaks.insert(crossing);
    }

    QPainter painter(&writer);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    const int pages = document.pageCount();
    QFont small(QStringLiteral("DejaVu Sans"), 8);
    for (int page = 0; page < pages; ++page) {
        if (page > 0)
            writer.newPage();
        // Header and footer.
        painter.setFont(small);
        painter.setPen(QColor(0x5B, 0x6B, 0x80));
        // The header text sits in the band from 8 to 14 mm, and the orange rule is drawn at 15 mm.
        // The footer sits 18 mm above the bottom of the sheet, inside the 26 mm left under the
        // text area.
        const qreal headerY = 14 * dotsPerMm;
        painter.drawText(QRectF(body.left(), headerY - 6 * dotsPerMm, body.width(), 6 * dotsPerMm),
                         Qt::AlignLeft | Qt::AlignBottom, QStringLiteral("Velorama"));
        painter.drawText(QRectF(body.left(), headerY - 6 * dotsPerMm, body.width(), 6 * dotsPerMm),
                         Qt::AlignRight | Qt::AlignBottom, QStringLiteral("Guida all'utilizzo del software"));
        painter.setPen(QPen(QColor(0xF2, 0x8C, 0x28), 0.5 * dotsPerMm));
        painter.drawLine(QPointF(body.left(), headerY + dotsPerMm), QPointF(body.right(), headerY + dotsPerMm));
        painter.setPen(QColor(0x5B, 0x6B, 0x80));
        painter.drawText(QRectF(body.left(), paper.height() - 18 * dotsPerMm, body.width(), 6 * dotsPerMm),
                         Qt::AlignHCenter | Qt::AlignTop,
                         QStringLiteral("Pagina %1 di %2").arg(page + 1).arg(pages));

        painter.save();
        // Shifting by page * body height brings this page's slice of the document to the top of
        // the text area. The clip is given in document coordinates, after the shift, so only that
        // slice is drawn.
        painter.translate(body.left(), body.top() - page * body.height());
        QAbstractTextDocumentLayout::PaintContext context;
        context.clip = QRectF(0, page * body.height(), body.width(), body.height());
        painter.setClipRect(context.clip);
        document.documentLayout()->draw(&painter, context);
        painter.restore();
    }
    // Errors from the PDF writer only show when the painter ends. The guide is therefore reported
    // as unwritable only after every page has been drawn.
    if (!painter.end()) {
        std::fprintf(stderr, "velorama-ship: cannot write %s\n", qPrintable(output));
        return 2;
    }
    return 0;
}

int writeStore(const QString& folder)
{
    ProgramFolder::set(folder);
    // ensureExists reports no failure, so success is judged by whether the store file is there
    // afterwards. An existing store counts as success and is not touched.
    PasswordStore::ensureExists();
    if (!QFile::exists(PasswordStore::fileName())) {
        std::fprintf(stderr, "velorama-ship: cannot write %s\n", qPrintable(PasswordStore::fileName()));
        return 2;
    }
    return 0;
}

// The program's icon at the sizes desktop menus and task bars ask for.
int writeIcons(const QString& svg, const QString& folder)
{
    if (SvgPicture::defaultSize(svg).isEmpty()) {
        std::fprintf(stderr, "velorama-ship: cannot read %s\n", qPrintable(svg));
        return 2;
    }
    // Saving stops at the first size that fails, and the files written before it stay in the
    // folder.
    for (int size : {16, 24, 32, 48, 64, 128, 256}) {
        const QImage image = SvgPicture::image(svg, QSize(size, size),
                                               QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
        const QString file = folder + QStringLiteral("/velorama-%1.png").arg(size);
        if (!image.save(file)) {
            std::fprintf(stderr, "velorama-ship: cannot write %s\n", qPrintable(file));
            return 2;
        }
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    // A GUI application object is needed before fonts, SVG pictures and painting can be used, even
    // though no window is shown.
    QGuiApplication app(argc, argv);
    installFontSubstitutions();
    const QStringList args = app.arguments();
    // The argument list includes the program's own name, so "guide" with its two paths makes four
    // entries.
    if (args.size() == 4 && args.at(1) == QLatin1String("guide"))
        return writeGuide(args.at(2), args.at(3));
    if (args.size() == 3 && args.at(1) == QLatin1String("store"))
        return writeStore(args.at(2));
    if (args.size() == 4 && args.at(1) == QLatin1String("icons"))
        return writeIcons(args.at(2), args.at(3));
    std::fprintf(stderr, "usage: velorama-ship guide OUTPUT.pdf PICTURES_FOLDER | store FOLDER | icons ICON.svg FOLDER\n");
    return 2;
}
