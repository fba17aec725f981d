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

constexpr double chartsTop = 26;     // mm
constexpr double chartHeight = 80;   // mm each, one above the other at the full width
constexpr double tableHeadTop = chartsTop + 2 * chartHeight + 8;
constexpr double rowPitch = 7;       // mm a table row

struct TableColumn {
    const char* object;
    const char* caption;
    double left;
    double width;
};
const TableColumn columns[] = {
    {"Corriere", "Corriere", 0, 100},
    {"Prese", "Prese in carico", 100, 32},
    {"Consegnate", "Consegnate", 132, 29},
    {"InCorso", "In corso", 161, 29},
};

ReportFont arial(double size, bool bold = false, QColor colour = Qt::black)
{
    return ReportFont{QStringLiteral("Arial"), size, bold, colour};
}

std::unique_ptr<TReportText> box(const QString& name, double left, double top, double width, double height,
                                 const QString& text, const ReportFont& font, QColor fill = QColor())
{
    auto t = std::make_unique<TReportText>(name, QRectF(mm(left), mm(top), mm(width), mm(height)), text);
    t->font = font;
    t->fill = fill;
    return t;
}
} // namespace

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
                                                                mm(tableHeadTop + rowPitch)));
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
    for (const TableColumn& c : columns) {
        auto& head = heading.addText(box(QStringLiteral("tit") + QLatin1String(c.object), c.left, tableHeadTop, c.width,
                                         rowPitch, QLatin1String(c.caption), arial(12, true), lightSteelBlue));
        head.vAlign = TReportText::VAlign::Centre;
        if (c.left > 0)
            head.hAlign = TReportText::HAlign::Centre;
    }

    auto& perCourierPicture =
        page.add(std::make_unique<TReportPicture>(QStringLiteral("imgCorrieri"), QRectF(0, mm(chartsTop), mm(190), mm(chartHeight)), true));
    auto& perHourPicture = page.add(
        std::make_unique<TReportPicture>(QStringLiteral("imgOre"), QRectF(0, mm(chartsTop + chartHeight + 3), mm(190), mm(chartHeight)), true));
    if (!perCourier.isNull())
        perCourierPicture.setPicture(perCourier);
    if (!perHour.isNull())
        perHourPicture.setPicture(perHour);

    // The rows: one text a column, lines at one pitch, so a row stays a row
    // when the table continues on the next page.
    const qsizetype rows = summary.couriers.size();
    auto& data = page.add(std::make_unique<TReportDataBand>(QStringLiteral("Righe"), mm(rowPitch * rows + 2)));
    data.allowSplit = true;
    for (const TableColumn& c : columns) {
        auto& text = data.addText(box(QStringLiteral("txt") + QLatin1String(c.object), c.left, 1, c.width,
                                      rowPitch * rows, QString(), arial(13)));
        text.linePitch = mm(rowPitch);
        if (c.left > 0)
            text.hAlign = TReportText::HAlign::Centre;
        const int column = int(&c - columns);
        for (const CourierDay::Courier& courier : summary.couriers)
            text.addLine(CourierDay::tableRow(courier).at(column));
    }

    auto& footer = page.add(std::make_unique<TReportFooterBand>(QStringLiteral("Totali"), mm(rowPitch + 2)));
    const QString totals[] = {
        CourierDay::totalCaption(), QString::number(summary.total(CourierDay::Count::Taken)),
        QString::number(summary.total(CourierDay::Count::Delivered)),
        QString::number(summary.total(CourierDay::Count::UnderWay))};
    for (const TableColumn& c : columns) {
        const int column = int(&c - columns);
        auto& total = footer.addText(box(QStringLiteral("tot") + QLatin1String(c.object), c.left, 1, c.width, rowPitch,
                                         totals[column], arial(13, true), gold));
        total.vAlign = TReportText::VAlign::Centre;
        if (c.left > 0)
            total.hAlign = TReportText::HAlign::Centre;
    }
    return report;
}

const Export::Sheet& sheet()
{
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
        },
        &TSchedaConsegna::Layout(),
    };
    return s;
}

Export::Result writeSpreadsheet(const QString& path, const CourierDay::Summary& summary)
{
    const qsizetype rows = summary.couriers.size();
    return Export::writeFile(path, sheet(), rows + 1, [&summary, rows](qint64 row, Export::Writer& writer) {
        using CourierDay::Count;
        if (row < rows) {
            const CourierDay::Courier& c = summary.couriers[row];
            writer.writeCell(c.name);
            writer.writeCell(c.mobile);
            for (Count which : {Count::Taken, Count::Delivered, Count::UnderWay})
                writer.writeCell(QString::number(c.count(which)));
        } else {
            writer.writeCell(CourierDay::totalCaption());
            writer.writeCell(QString());
            for (Count which : {Count::Taken, Count::Delivered, Count::UnderWay})
                writer.writeCell(QString::number(summary.total(which)));
        }
    });
}

} // namespace CourierDayReport
