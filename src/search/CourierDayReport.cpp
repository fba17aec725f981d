/*
 * Builds the courier's day printout and its spreadsheet from a CourierDay::Summary. make lays out
 * one A4 portrait page in three bands: a title band whose height also keeps the room of the two
 * chart pictures below its title lines, a data band with one many-line text per table column, and
 * a footer band with the total row and the note on the rules. Every cell comes from
 * CourierDay::tableRow or totalRow, so the paper and the spreadsheet show the window's figures.
 * writeSpreadsheet feeds the same rows to Export::writeFile, one per courier and then the total.
 */
#include "search/CourierDayReport.h"

#include "archive/Records.h"
#include "platform/Formats.h"

using Units::mm;

namespace CourierDayReport {

namespace {
const QColor royalBlue(0x41, 0x69, 0xE1);
const QColor lightSteelBlue(0xB0, 0xC4, 0xDE);
const QColor gold(0xFF, 0xD7, 0x00);
const QColor darkGrey(0x40, 0x40, 0x40);

// Vertical layout in millimetres from the top: the first chart spans 26 to 106, the second 109 to
// 189 (a 3 mm gap), and the table headings start at tableHeadTop = 26 + 160 + 8 = 194.
constexpr double chartsTop = 26;     // mm
constexpr double chartHeight = 80;   // mm each, one above the other at the full width
constexpr double tableHeadTop = chartsTop + 2 * chartHeight + 8;
constexpr double headHeight = 12;    // mm, room for a heading of two lines
constexpr double rowPitch = 7;       // mm a table row

// One table column: object is the suffix of its report object names (tit, txt, tot), caption its
// heading, left and width in millimetres; the widths add up to 190 (62 + 26 + 26 + 20 + 30 + 26).
struct TableColumn {
    const char* object;
    const char* caption;
    double left;
    double width;
};
// The columns of CourierDay::tableRow, across the page's 190 mm.
const TableColumn columns[] = {
    {"Corriere", "Corriere", 0, 62},
    {"Prese", "Prese in carico", 62, 26},
    {"Consegnate", "Consegnate", 88, 26},
    {"InCorso", "In corso", 114, 20},
    {"Incasso", "Incasso (€)", 134, 30},
    {"NonIndicato", "Importo non indicato", 164, 26},
};

ReportFont arial(double size, bool bold = false, QColor colour = Qt::black)
{
    return ReportFont{QStringLiteral("Arial"), size, bold, colour};
}

// A named text whose rectangle is given in millimetres and converted with mm; the caller gets
// ownership and hands it on to a band.
std::unique_ptr<TReportText> box(const QString& name, double left, double top, double width, double height,
                                 const QString& text, const ReportFont& font, QColor fill = QColor())
{
    auto t = std::make_unique<TReportText>(name, QRectF(mm(left), mm(top), mm(width), mm(height)), text);
    t->font = font;
    t->fill = fill;
    return t;
}
} // namespace

// Worded for one day when both dates are equal, otherwise as a span from the first to the second;
// the order of the two dates is not checked.
QString rangeText(const QDate& from, const QDate& to)
{
    if (from == to)
        return QStringLiteral("Ordini del ") + Formats::date(from);
    return QStringLiteral("Ordini dal ") + Formats::date(from) + QStringLiteral(" al ") + Formats::date(to);
}

std::unique_ptr<TReport> make(const CourierDay::Summary& summary, const QImage& perCourier, const QImage& perHour,
                              const QDateTime& now)
{
    auto report = std::make_unique<TReport>(QStringLiteral("Giornata dei corrieri"));
    TReportPage& page = report->page();
    page.orientation = QPageLayout::Portrait;

    // The heading band also keeps the room the charts take on the first page.
    auto& heading = page.add(std::make_unique<TReportTitleBand>(QStringLiteral("Intestazione"),
                                                                mm(tableHeadTop + headHeight)));
    // The title is 11 mm tall, white bold on the blue fill and centred both ways; the range line
    // follows at 13 mm and the print time at 19 mm, all above the first chart at 26 mm.
    auto& title = heading.addText(box(QStringLiteral("txtTitolo"), 0, 0, 190, 11,
                                      QStringLiteral("GIORNATA DEI CORRIERI"), arial(18, true, Qt::white), royalBlue));
    title.hAlign = TReportText::HAlign::Centre;
    title.vAlign = TReportText::VAlign::Centre;
    heading.addText(box(QStringLiteral("txtPeriodo"), 0, 13, 190, 6, rangeText(summary.from, summary.to),
                        arial(14, true)));
    heading.addText(box(QStringLiteral("txtStampa"), 0, 19, 190, 5,
                        QStringLiteral("Stampato il ") + Formats::date(now.date()) + QStringLiteral(" alle ore ")
                            + now.time().toString(QStringLiteral("HH:mm")),
                        arial(10, false, darkGrey)));
    // The headings sit in the title band at 194 mm; the courier's heading keeps the default
    // alignment, the number headings are centred, and any of them may wrap within its 12 mm.
    for (const TableColumn& c : columns) {
        auto& head = heading.addText(box(QStringLiteral("tit") + QLatin1String(c.object), c.left, tableHeadTop, c.width,
                                         headHeight, QString::fromUtf8(c.caption), arial(10, true), lightSteelBlue));
        head.vAlign = TReportText::VAlign::Centre;
        head.wordWrap = true;
        if (c.left > 0)
            head.hAlign = TReportText::HAlign::Centre;
    }

    // Both pictures fall inside the 206 mm (194 + 12) the heading band takes, at the band's full
    // 190 mm width.
    auto& perCourierPicture =
        page.add(std::make_unique<TReportPicture>(QStringLiteral("imgCorrieri"), QRectF(0, mm(chartsTop), mm(190), mm(chartHeight)), true));
    auto& perHourPicture = page.add(
        std::make_unique<TReportPicture>(QStringLiteral("imgOre"), QRectF(0, mm(chartsTop + chartHeight + 3), mm(190), mm(chartHeight)), true));
    // A null image leaves its picture empty, while the band still keeps its place.
    if (!perCourier.isNull())
        perCourierPicture.setPicture(perCourier);
    if (!perHour.isNull())
        perHourPicture.setPicture(perHour);

    // The rows: one text a column, lines at one pitch, so a row stays a row
    // when the table continues on the next page.
    const qsizetype rows = summary.couriers.size();
    // A single band for all rows, rows × 7 mm + 2 tall: 5 couriers give 37 mm; allowSplit lets it
    // carry on over further pages.
    auto& data = page.add(std::make_unique<TReportDataBand>(QStringLiteral("Righe"), mm(rowPitch * rows + 2)));
    data.allowSplit = true;
    for (const TableColumn& c : columns) {
        auto& text = data.addText(box(QStringLiteral("txt") + QLatin1String(c.object), c.left, 1, c.width,
                                      rowPitch * rows, QString(), arial(12)));
        text.linePitch = mm(rowPitch);
        if (c.left > 0)
            text.hAlign = TReportText::HAlign::Centre;
        // The column's index is its offset in the columns array, which follows the cell order of
        // tableRow.
        const int column = int(&c - columns);
        for (const CourierDay::Courier& courier : summary.couriers)
            text.addLine(CourierDay::tableRow(courier).at(column));
    }

    // The total row, then what the last two columns count, so the paper says it as the window's tooltips do.
    constexpr double noteHeight = 13;
    // Footer height: 7 mm for the total row, a 3 mm gap, then 13 mm for the note, 23 mm in all.
    auto& footer = page.add(std::make_unique<TReportFooterBand>(QStringLiteral("Totali"), mm(rowPitch + 3 + noteHeight)));
    // totalRow has the same cells as tableRow, so each column picks its total by the same index.
    const QStringList totals = CourierDay::totalRow(summary);
    for (const TableColumn& c : columns) {
        const int column = int(&c - columns);
        auto& total = footer.addText(box(QStringLiteral("tot") + QLatin1String(c.object), c.left, 1, c.width, rowPitch,
                                         totals.at(column), arial(12, true), gold));
        total.vAlign = TReportText::VAlign::Centre;
        if (c.left > 0)
            total.hAlign = TReportText::HAlign::Centre;
    }
    using CourierDay::Count;
    // Two lines below the gold total row, at 10 mm: the cash caption with its rule, then the
    // no-amount caption with its rule.
    auto& note = footer.addText(box(QStringLiteral("txtNota"), 0, rowPitch + 3, 190, noteHeight,
                                    CourierDay::caption(Count::Cash) + QStringLiteral(": ") + CourierDay::rule(Count::Cash)
                                        + QLatin1Char('\n') + CourierDay::caption(Count::NoAmount)
                                        + QStringLiteral(": ") + CourierDay::rule(Count::NoAmount),
                                    arial(8, false, darkGrey)));
    note.wordWrap = true;
    return report;
}

const Export::Sheet& sheet()
{
    // Built once, on the first call; every later call returns the same object. Each column's field
    // is -1: its cells are the ones writeSpreadsheet writes.
    static const Export::Sheet s{
        ArchiveKind::Deliveries,
        QStringLiteral("Giornata_Corrieri.xls"),
        QStringLiteral("Giornata corrieri"),
        {
            {QStringLiteral("Corriere"), 0, QStringLiteral("Corriere"), 200, -1, -1},
            {QStringLiteral("Cellulare"), 0, QStringLiteral("Cellulare"), 120, -1, -1},
            {QStringLiteral("Prese in carico"), 0, QStringLiteral("Prese in carico"), 110, -1, -1},
            {QStringLiteral("Consegnate"), 0, QStringLiteral("Consegnate"), 100, -1, -1},
            {QStringLiteral("In corso"), 0, QStringLiteral("In corso"), 100, -1, -1},
            {QStringLiteral("Incasso"), 0, QStringLiteral("Incasso (€)"), 100, -1, -1},
            {QStringLiteral("NonIndicato"), 0, QStringLiteral("Importo non indicato"), 140, -1, -1},
        },
        &TSchedaConsegna::Layout(),
    };
    return s;
}

Export::Result writeSpreadsheet(const QString& path, const CourierDay::Summary& summary)
{
    const qsizetype rows = summary.couriers.size();
    // rows + 1 rows are written: row 0 to rows − 1 are the couriers in summary order, row rows is
    // the total row; 3 couriers give rows 0 to 2 and total row 3.
    return Export::writeFile(path, sheet(), rows + 1, [&summary, rows](qint64 row, Export::Writer& writer) {
        // The numbers as the window shows them; the courier's name and mobile in two cells.
        const bool courier = row < rows;
        const QStringList cells = courier ? CourierDay::tableRow(summary.couriers[row]) : CourierDay::totalRow(summary);
        // Name and mobile come from the Courier, not the label, which may carry the mobile in
        // brackets; the total row gets its caption and an empty mobile cell.
        writer.writeCell(courier ? summary.couriers[row].name : cells.first());
        writer.writeCell(courier ? summary.couriers[row].mobile : QString());
        // Cell 0, the label or caption, is skipped, having been replaced by the two cells above;
        // the five numbers follow.
        for (qsizetype c = 1; c < cells.size(); ++c)
            writer.writeCell(cells[c]);
    });
}

} // namespace CourierDayReport
