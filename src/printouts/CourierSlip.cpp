/*
 * Builds the courier's slip from the delivery archive. select reads every stored delivery once. It
 * keeps those whose stored Terminato is exactly "No" after trimming and whose courier name and
 * mobile pass belongsTo, and turns each into a Delivery through Delivery::of. makeTemplate builds
 * the fixed heading and total bands. fill writes their texts, removes the delivery bands of any
 * earlier fill and appends one unsplittable band per delivery, each box sized from the height its
 * wrapped text needs.
 */
#include "printouts/CourierSlip.h"

#include "archive/Records.h"
#include "archive/ShortText.h"
#include "archive/TArchivio.h"
#include "platform/Formats.h"
#include "report/ReportText.h"

using Units::mm;

namespace CourierSlip {

namespace {
using D = TSchedaConsegna;

// Decodes one field of a raw delivery record from its offset and capacity in the layout, through
// ShortText::load.
QString field(const char* record, int f)
{
    const RecordLayout& layout = D::Layout();
    return ShortText::load(record + layout.offset(f), layout.capacity(f));
}

// Terminato compared on its stored bytes, trimmed, as the summaries compare it.
bool terminatoIs(const char* record, QByteArrayView value)
{
    const RecordLayout& layout = D::Layout();
    // Compares bytes without decoding them, so the test does not depend on any text conversion;
    // only surrounding blanks are dropped.
    const QByteArrayView bytes = ShortText::trimmedBytes(
        ShortText::bytes(record + layout.offset(D::Terminato), layout.capacity(D::Terminato)));
    return bytes == value;
}

// The stored byte forms of the two Terminato values the slip tests; delivered and underWay each
// need an exact match, so any other content sets neither.
const QByteArrayView yesBytes("S\xEC", 2);
const QByteArrayView noBytes("No", 2);

// The slip's look: large type throughout, for reading on the move.
const QColor royalBlue(0x41, 0x69, 0xE1);
const QColor lightSteelBlue(0xB0, 0xC4, 0xDE);
const QColor gold(0xFF, 0xD7, 0x00);
const QColor darkGrey(0x40, 0x40, 0x40);

ReportFont arial(double size, bool bold = false, QColor colour = Qt::black)
{
    return ReportFont{QStringLiteral("Arial"), size, bold, colour};
}

constexpr double pageWidth = 190;    // mm, A4 portrait inside 10 mm margins
constexpr double captionWidth = 34;  // mm
constexpr double rowGap = 1.2;       // mm between two rows of one delivery
constexpr double deliveryGap = 6;    // mm after each delivery

// The height a box needs for its text wrapped at its width, in units.
double wrappedHeight(const QString& text, const ReportFont& font, double width)
{
    // Splits the text at its own line breaks, then wraps it inside the width less the horizontal
    // gap on both sides. The height is the line count times the font's line height, plus the
    // vertical gap above and below, with a floor of one line so an empty text still takes a line;
    // three wrapped lines give 3 × lineHeight + 2 × gapY.
    const QStringList lines = ReportText::wrap(text.split(QLatin1Char('\n')), font, width - 2 * ReportText::gapX);
    return std::max<qsizetype>(1, lines.size()) * ReportText::lineHeight(font) + 2 * ReportText::gapY;
}

// left and width are millimetres and go through mm(), while top is already in units, so callers
// pass mm(...) or a running y; the box's rect bottom is where the next row may start.
TReportText& addWrapped(TReportBand& band, const QString& name, double left, double top, double width,
                        const QString& text, const ReportFont& font, QColor fill = QColor())
{
    const double height = wrappedHeight(text, font, mm(width));
    auto box = std::make_unique<TReportText>(name, QRectF(mm(left), top, mm(width), height), text);
    box->font = font;
    box->fill = fill;
    box->wordWrap = true;
    return band.addText(std::move(box));
}
} // namespace

// Trims, folds inner runs of whitespace to one space and lowers the case, so "  Ab   CD " and "ab
// cd" compare equal.
QString foldedName(const QString& name)
{
    return name.simplified().toLower();
}

bool belongsTo(const QString& deliveryCourier, const QString& deliveryMobile, const QString& courierName,
               const QString& courierMobile)
{
    const QString name = foldedName(courierName);
    // A blank courier name matches nothing, even a delivery whose courier is blank too.
    if (name.isEmpty() || foldedName(deliveryCourier) != name)
        return false;
    // Mobiles are only trimmed, not folded, so "333 1" and "3331" differ, while a blank on either
    // side accepts any.
    const QString a = ShortText::trimmed(deliveryMobile);
    const QString b = ShortText::trimmed(courierMobile);
    return a.isEmpty() || b.isEmpty() || a == b;
}

// Copies the decoded fields of one raw record and its archive position into a Delivery; the time
// is Ore and Minuti joined by a colon as stored.
Delivery Delivery::of(const char* record, qint64 position)
{
    Delivery d;
    d.position = position;
    d.date = field(record, D::Data);
    d.time = field(record, D::Ore) + QLatin1Char(':') + field(record, D::Minuti);
    d.customer = field(record, D::Utente);
    d.customerMobile = field(record, D::CelUte);
    d.place = field(record, D::Luogo);
    d.products = field(record, D::Guasto);
    d.payment = field(record, D::Tipo);
    d.notes = field(record, D::Note);
    d.courier = field(record, D::Tecnico);
    d.courierMobile = field(record, D::CelTec);
    d.delivered = terminatoIs(record, yesBytes);
    d.underWay = terminatoIs(record, noBytes);
    return d;
}

QList<Delivery> select(const QString& courierName, const QString& courierMobile)
{
    QList<Delivery> out;
    // Returns before the archive is opened when the name folds to nothing, since belongsTo would
    // reject every record anyway.
    if (foldedName(courierName).isEmpty())
        return out;
    const RecordLayout& layout = D::Layout();
    RecordScanner scanner(layout, RecordScanner::Missing::Empty);
    while (const char* record = scanner.next()) {
        // The cheap byte test on Terminato comes first, so names and mobiles are decoded only for
        // deliveries under way.
        if (!terminatoIs(record, noBytes))
            continue;
        if (belongsTo(field(record, D::Tecnico), field(record, D::CelTec), courierName, courierMobile))
            out.append(Delivery::of(record, scanner.position()));
    }
    return out;
}

QString totalLine(qsizetype count)
{
    return QStringLiteral("Totale consegne in corso: %1").arg(count);
}

std::unique_ptr<TReport> makeTemplate()
{
    auto report = std::make_unique<TReport>(QStringLiteral("Foglio del corriere"));
    TReportPage& page = report->page();
    page.orientation = QPageLayout::Portrait;

    // The 40 mm heading holds four page-wide boxes at 0, 13, 24 and 32 mm, whose design texts fill
    // overwrites.
    auto& heading = page.add(std::make_unique<TReportTitleBand>(QStringLiteral("Intestazione"), mm(40)));
    auto add = [&heading](const char* name, double top, double height, const QString& text, ReportFont font,
                          QColor fill = QColor()) -> TReportText& {
        auto box = std::make_unique<TReportText>(QLatin1String(name), QRectF(0, mm(top), mm(pageWidth), mm(height)),
                                                 text);
        box->font = font;
        box->fill = fill;
        box->vAlign = TReportText::VAlign::Centre;
        return heading.addText(std::move(box));
    };
    add("txtTitolo", 0, 11, QStringLiteral("CONSEGNE IN CORSO"), arial(18, true, Qt::white), royalBlue).hAlign =
        TReportText::HAlign::Centre;
    add("txtCorriere", 13, 11, QStringLiteral("Corriere"), arial(24, true));
    add("txtCellulare", 24, 8, QStringLiteral("Cellulare"), arial(16));
    add("txtStampa", 32, 6, QStringLiteral("Stampato il"), arial(11, false, darkGrey));

    auto& footer = page.add(std::make_unique<TReportFooterBand>(QStringLiteral("Totale"), mm(14)));
    auto total = std::make_unique<TReportText>(QStringLiteral("txtTotale"), QRectF(0, mm(2), mm(pageWidth), mm(11)),
                                               totalLine(0));
    total->font = arial(18, true);
    total->fill = gold;
    total->hAlign = TReportText::HAlign::Centre;
    total->vAlign = TReportText::VAlign::Centre;
    footer.addText(std::move(total));
    return report;
}

void fill(TReport& report, const QString& courierName, const QString& courierMobile,
          const QList<Delivery>& deliveries, const QDateTime& now)
{
    report.page().orientation = QPageLayout::Portrait;
    // Name and mobile print trimmed, and a blank mobile prints as "-".
    const QString name = ShortText::trimmed(courierName);
    const QString mobile = ShortText::trimmed(courierMobile);
    report.text(QStringLiteral("txtCorriere")).setText(name);
    report.text(QStringLiteral("txtCellulare"))
        .setText(QStringLiteral("Cellulare: ") + (mobile.isEmpty() ? QStringLiteral("-") : mobile));
    report.text(QStringLiteral("txtStampa"))
        .setText(QStringLiteral("Stampato il ") + Formats::date(now.date()) + QStringLiteral(" alle ore ")
                 + now.time().toString(QStringLiteral("HH:mm")));
    report.text(QStringLiteral("txtTotale")).setText(totalLine(deliveries.size()));

    // The bands of an earlier fill go: the slip is filled afresh for each output.
    while (report.RemoveObject(QStringLiteral("Consegna")))
        ;
    // The stored date of a delivery is compared with this text as text, and is left out of its
    // head only when the two are identical.
    const QString today = Formats::date(now.date());
    const ReportFont headFont = arial(16, true);
    const ReportFont captionFont = arial(12, true, darkGrey);
    const ReportFont valueFont = arial(15);

    // Each call appends a fresh band of height 0 named Consegna, the name the removal loop above
    // looks for; its height is set once its boxes are in.
    auto newBand = [&report]() -> TReportBand& {
        // Bands print in the order they were added; each keeps a delivery whole on one page.
        auto band = std::make_unique<TReportDataBand>(QStringLiteral("Consegna"), 0);
        band->allowSplit = false;
        return report.page().add(std::move(band));
    };

    // With no deliveries the slip still gets one band holding a message.
    if (deliveries.isEmpty()) {
        TReportBand& band = newBand();
        const TReportText& box = addWrapped(band, QStringLiteral("txtNessuna"), 0, mm(4), pageWidth,
                                            QStringLiteral("Nessuna consegna in corso per questo corriere."),
                                            valueFont);
        band.setHeight(box.rect().bottom() + mm(deliveryGap));
        return;
    }

    // n numbers deliveries from 1 in list order and goes into their box names, so each band's
    // objects are unique: the second delivery's head is txtTesta2.
    int n = 0;
    for (const Delivery& d : deliveries) {
        ++n;
        TReportBand& band = newBand();
        const QString number = QString::number(n);
        QString when = QStringLiteral("ore ") + d.time;
        if (d.date != today)
            when += QStringLiteral(" del ") + d.date;
        QString head = number + QStringLiteral(".  ") + when + QStringLiteral("   ") + d.customer;
        if (!d.customerMobile.isEmpty())
            head += QStringLiteral("   Tel. ") + d.customerMobile;
        // y runs down the band in units: the bottom of the head plus a row gap, then after each
        // row the bottom of its value box plus a row gap.
        double y = addWrapped(band, QStringLiteral("txtTesta") + number, 0, 0, pageWidth, head, headFont,
                              lightSteelBlue)
                       .rect()
                       .bottom()
            + mm(rowGap);

        struct Row {
            const char* caption;
            const QString& value;
            const char* object;
        };
        const Row rows[] = {
            {"Luogo", d.place, "txtLuogo"},
            {"Prodotti", d.products, "txtProdotti"},
            {"Pagamento", d.payment, "txtPagamento"},
            {"Note", d.notes, "txtNote"},
        };
        for (const Row& row : rows) {
            // An empty note says nothing on a slip: left out.
            if (row.value.isEmpty() && qstrcmp(row.caption, "Note") == 0)
                continue;
            // mid(3) drops the "txt" prefix, so for the second delivery txtLuogo yields the
            // caption tit2_Luogo and the value txtLuogo2.
            const QString suffix = number + QLatin1Char('_') + QLatin1String(row.object).mid(3);
            // The caption sits on the baseline of the value's first line.
            const double baseline = ReportText::ascent(valueFont) - ReportText::ascent(captionFont);
            addWrapped(band, QStringLiteral("tit") + suffix, 0, y + baseline, captionWidth,
                       QLatin1String(row.caption) + QLatin1Char(':'), captionFont);
            // The value box starts at the caption column's right edge and takes the rest of the
            // page width; the row's height follows this box alone.
            const double bottom = addWrapped(band, QLatin1String(row.object) + number, captionWidth, y,
                                             pageWidth - captionWidth, row.value, valueFont)
                                      .rect()
                                      .bottom();
            y = bottom + mm(rowGap);
        }
        // y already ends with a row gap, and the delivery gap is added below it.
        band.setHeight(y + mm(deliveryGap));
    }
}

} // namespace CourierSlip
