/*
 * Builds the program's four report templates in code. Each function makes a fresh TReport and adds
 * bands or page objects placed in millimetres through box(), giving every text object a design
 * text that the fill functions in CardPrintouts overwrite by name. The object names are therefore
 * what ties a template to its filler, so renaming one here breaks the fill that looks it up. The
 * pictures come from SVG resources rendered to a fixed pixel size by drawn().
 */
#include "printouts/ReportTemplates.h"

#include <QImageReader>

using Units::mm;

namespace {

const QColor slateGrey(0x70, 0x80, 0x90);
const QColor lightSteelBlue(0xB0, 0xC4, 0xDE);
const QColor gold(0xFF, 0xD7, 0x00);
const QColor darkOrange(0xFF, 0x8C, 0x00);
const QColor teal(0x00, 0x80, 0x80);
const QColor royalBlue(0x41, 0x69, 0xE1);

// Takes millimetres and converts each side through mm(), so every position below reads in
// millimetres on the page.
QRectF box(double left, double top, double width, double height)
{
    return QRectF(mm(left), mm(top), mm(width), mm(height));
}

// Builds a text object from its name, rectangle, design text, font and optional fill; alignment
// and wrapping are set by the caller on the returned object.
std::unique_ptr<TReportText> text(const QString& name, QRectF rect, const QString& design,
                                  ReportFont font, QColor fill = QColor())
{
    auto t = std::make_unique<TReportText>(name, rect, design);
    t->font = font;
    t->fill = fill;
    return t;
}

// Colour comes before bold here, so arial(8, Qt::white, true) is bold white type.
ReportFont arial(double size, QColor colour = Qt::black, bool bold = false)
{
    return ReportFont{QStringLiteral("Arial"), size, bold, colour};
}

// An SVG of the resources drawn at print resolution.
QImage drawn(const QString& resource, QSize size)
{
    // The reader gets the target size before reading, so the vector image is rendered at that
    // size; a failed read gives a null image, which customer() checks.
    QImageReader reader(resource);
    reader.setScaledSize(size);
    return reader.read();
}

} // namespace

namespace ReportTemplates {

std::unique_ptr<TReport> list()
{
    auto report = std::make_unique<TReport>(QStringLiteral("Riepilogo dati"));
    TReportPage& page = report->page();
    // This is the only template in this file that sets its orientation; the card fill functions
    // set portrait themselves.
    page.orientation = QPageLayout::Landscape;

    const ReportFont titleFont{QStringLiteral("Verdana"), 9, true, Qt::white};
    const ReportFont lineFont{QStringLiteral("Courier New"), 8, false, Qt::black};
    const ReportFont footerFont{QStringLiteral("Verdana"), 8, true, Qt::white};

    auto& title = page.add(std::make_unique<TReportTitleBand>(QStringLiteral("ReportTitle"), mm(8)));
    auto& titleText = title.addText(text(QStringLiteral("txtTitolo"), box(2, 1, 273, 5), QStringLiteral("Riepilogo"),
                                         titleFont, slateGrey));
    titleText.hAlign = TReportText::HAlign::Centre;
    titleText.wordWrap = true;
    titleText.expressions = true;

    // MasterData is the band fillList resizes; its 28 mm height and the 27 mm txtRiepilogo inside
    // it are only the design size.
    auto& data = page.add(std::make_unique<TReportDataBand>(QStringLiteral("MasterData"), mm(28)));
    data.rowCount = 1;
    data.allowSplit = true;
    auto& lines = data.addText(text(QStringLiteral("txtRiepilogo"), box(3, 0, 273, 27), QString(), lineFont));
    lines.wordWrap = false;
    lines.expressions = true;
    // Must stay equal to CardPrintouts::listLineHeight, which fillList multiplies by the line
    // count to size this box.
    lines.linePitch = 12.822; // the height the list printout gives each line

    auto& footer = page.add(std::make_unique<TReportFooterBand>(QStringLiteral("Footer"), mm(8)));
    auto& footerText = footer.addText(text(QStringLiteral("txtPagina"), box(3, 2, 272, 5),
                                           QStringLiteral("Stampa eseguita in data [DATE]"), footerFont, slateGrey));
    footerText.hAlign = TReportText::HAlign::Centre;
    footerText.wordWrap = true;
    footerText.expressions = true;
    return report;
}

std::unique_ptr<TReport> delivery()
{
    auto report = std::make_unique<TReport>(QStringLiteral("Scheda Consegna"));
    TReportPage& page = report->page();

    // The title bar is a filled shape with a separate text box 1 mm inside it.
    page.add(std::make_unique<TReportShape>(QStringLiteral("shpTitolo"), box(1, 1, 188, 5.8), lightSteelBlue));
    auto& title = page.add(text(QStringLiteral("titArcataSup"), box(2, 2, 185.8, 4.2),
                                QStringLiteral("SCHEDA CONSEGNA PRODOTTI A DOMICILIO"), arial(9)));
    title.hAlign = TReportText::HAlign::Centre;

    struct Row {
        const char* caption;
        const char* value;
    };
    // Twelve rows, each a caption and the name of a value object; the names must match
    // fillDelivery's table plus txtOra and txtTerminato.
    static const Row rows[] = {
        {"Data ordine:", "txtData"},          {"Ora:", "txtOra"},
        {"Operatore:", "txtOperatore"},       {"Cliente:", "txtUtente"},
        {"Tel. cellulare:", "txtCelUte"},     {"Prodotti ordinati:", "txtGuasto"},
        {"Luogo consegna:", "txtLuogo"},      {"Pagamento:", "txtTipo"},
        {"Corriere incaricato:", "txtTecnico"}, {"Tel. cellulare:", "txtCelTec"},
        {"Note:", "txtNote"},                 {"Consegna effettuata:", "txtTerminato"},
    };
    int n = 0;
    for (const Row& row : rows) {
        // n is incremented here, before number is built, so the first row sits at 7 mm and is
        // numbered 01, and row 12 sits at 62 mm with its frame ending at 66.6 mm.
        const double top = 7 + 5 * n++;
        const QString number = QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
        page.add(std::make_unique<TReportShape>(QStringLiteral("shpRiga") + number, box(1, top, 188, 4.6)));
        page.add(text(QStringLiteral("titRiga") + number, box(2, top + 0.5, 37.8, 3.5),
                      QString::fromUtf8(row.caption), arial(7)));
        page.add(text(QString::fromLatin1(row.value), box(44, top + 0.5, 144, 3.5), QString(), arial(7)));
    }
    // A vertical rule at 42 mm from 7 mm down to 66.6 mm, the bottom of the last row frame,
    // separating captions from values.
    page.add(std::make_unique<TReportLine>(QStringLiteral("linColonne"), box(42, 7, 0, 66.6 - 7)));

    // The footer bar starts at 68 mm, just below the rows.
    page.add(std::make_unique<TReportShape>(QStringLiteral("shpCalce"), box(1, 68, 188, 5.8), gold));
    auto& footer = page.add(text(QStringLiteral("txtCalce"), box(2, 69, 185.8, 4.2),
                                 QStringLiteral("Data e ora stampa"), arial(8)));
    footer.hAlign = TReportText::HAlign::Centre;
    return report;
}

std::unique_ptr<TReport> courier(CourierCopy copy)
{
    auto report = std::make_unique<TReport>(QStringLiteral("Scheda corriere"));
    TReportPage& page = report->page();

    page.add(std::make_unique<TReportShape>(QStringLiteral("shpTitolo"), box(1, 1, 188, 8), royalBlue, royalBlue));
    auto& name = page.add(text(QStringLiteral("txtDipendente"), box(2, 2.2, 186, 6), QStringLiteral("Nome"),
                               arial(12, Qt::white)));
    name.hAlign = TReportText::HAlign::Centre;
    name.vAlign = TReportText::VAlign::Centre;

    // The photo frame is 188 × 140 mm from 11 mm down, ending above the first field row at 153 mm.
    page.add(std::make_unique<TReportPicture>(QStringLiteral("imgLogo"), box(1, 11, 188, 140), true));

    struct Field {
        double y;
        const char* caption;
        const char* object;
        double x;
        double width;
    };
    const char* vehicles = copy == CourierCopy::Preview ? "VEICOLI ASSEGNATI" : "VEICOLI ASSEGNATI IN USO";
    // Each field is a 4.8 mm caption band at y and a 6 mm value frame at y + 5, starting at x with
    // the given width. Rows are 14 mm apart from 153 to 265 mm, and the value objects carry the
    // names fillCourier forms from the layout's field names.
    const Field fields[] = {
        {153, "LUOGO DI NASCITA", "txtLuogoNasc", 1, 58},   {153, "DATA DI NASCITA", "txtDataNasc", 61, 32},
        {153, "SESSO", "txtSesso", 95, 16},                 {153, "INDIRIZZO", "txtIndirizzo", 113, 76},
        {167, "CITTA'", "txtCitta", 1, 58},                 {167, "CAP", "txtCap", 61, 32},
        {167, "NAZIONE", "txtNazione", 95, 45},             {167, "CODICE FISCALE", "txtCodFisc", 142, 47},
        {181, "TITOLO DI STUDIO", "txtStudio", 1, 92},      {181, "LINGUE CONOSCIUTE", "txtlingue", 95, 94},
        {195, "REPARTO", "txtReparto", 1, 92},              {195, "STATO CIVILE", "txtCivile", 95, 45},
        {195, "CITTADINANZA", "txtCittadinanza", 142, 47},  {209, "QUALIFICA", "txtQualifica", 1, 92},
        {209, "DISPONIBILITA'", "txtDisponibilita", 95, 94}, {223, "E-MAIL", "txtEmail", 1, 49},
        {223, "TEL. CASA", "txtTel", 52, 41},               {223, "TEL. CELLULARE", "txtCel", 95, 45},
        {223, "DATA ASSUNZIONE", "txtDataAss", 142, 47},    {237, "IBAN", "txtIban", 1, 59},
        {237, "PARTITA IVA", "txtPartitaIva", 62, 31},      {237, "RETRIBUZIONE", "txtRetribuzione", 95, 94},
        {251, vehicles, "txtMansioni", 1, 188},             {265, "NOTE", "txtNote", 1, 188},
    };
    int n = 0;
    for (const Field& f : fields) {
        // Shapes and captions are numbered 01 to 24 in table order, so moving an entry renames its
        // decorations but not its value object.
        const QString number = QStringLiteral("%1").arg(++n, 2, 10, QLatin1Char('0'));
        page.add(std::make_unique<TReportShape>(QStringLiteral("shpBanda") + number, box(f.x, f.y, f.width, 4.8),
                                                royalBlue, royalBlue));
        auto& caption = page.add(text(QStringLiteral("titBanda") + number, box(f.x + 1, f.y, f.width - 2, 4.8),
                                      QString::fromLatin1(f.caption), arial(8, Qt::white, true)));
        caption.vAlign = TReportText::VAlign::Centre;
        page.add(std::make_unique<TReportShape>(QStringLiteral("shpValore") + number, box(f.x, f.y + 5, f.width, 6)));
        auto& value = page.add(text(QString::fromLatin1(f.object), box(f.x + 1, f.y + 5, f.width - 2, 6), QString(),
                                    arial(8)));
        value.vAlign = TReportText::VAlign::Centre;
        if (qstrcmp(f.object, "txtSesso") == 0)
            value.hAlign = TReportText::HAlign::Centre;
    }
    return report;
}

std::unique_ptr<TReport> customer()
{
    auto report = std::make_unique<TReport>(QStringLiteral("Scheda informativa"));
    TReportPage& page = report->page();

    // The frame matches customerLogo's 17 × 13 mm; the picture is set here so the template shows
    // it before any fill, and a null rendering leaves the frame empty.
    auto& logo = page.add(std::make_unique<TReportPicture>(QStringLiteral("imgLogo"), box(3, 3, 17, 13), false));
    const QImage folder = customerLogo();
    if (!folder.isNull())
        logo.setPicture(folder);

    auto& title = page.add(text(QStringLiteral("txtTitolo"), box(23, 3, 165, 9), QStringLiteral("Titolo Scheda"),
                                arial(16, Qt::white), darkOrange));
    title.hAlign = TReportText::HAlign::Centre;
    title.vAlign = TReportText::VAlign::Centre;
    page.add(std::make_unique<TReportLine>(QStringLiteral("linSepara01"), box(23, 16, 165, 0)));

    // Row n sits at 24 + 10 × (n − 1) mm: row 1 at 24, row 24 at 254, ending at 260 above the
    // separator at 265; fillCustomer replaces the "Campo n" texts.
    for (int n = 1; n <= 24; ++n) {
        const QString number = QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
        const double top = 24 + 10 * (n - 1);
        auto& caption = page.add(text(QStringLiteral("titCampo") + number, box(3, top, 52, 6),
                                      QStringLiteral("Campo %1").arg(n), arial(9, Qt::white), teal));
        caption.vAlign = TReportText::VAlign::Centre;
        auto& value = page.add(text(QStringLiteral("txtCampo") + number, box(60, top, 128, 6),
                                    QStringLiteral("Campo %1").arg(n), arial(10)));
        value.vAlign = TReportText::VAlign::Centre;
    }
    page.add(std::make_unique<TReportLine>(QStringLiteral("linSepara02"), box(3, 265, 185, 0)));
    auto& footer = page.add(text(QStringLiteral("txtCalce"), box(3, 269, 185, 6), QStringLiteral("Termine scheda"),
                                 arial(10, Qt::white), darkOrange));
    footer.hAlign = TReportText::HAlign::Centre;
    footer.vAlign = TReportText::VAlign::Centre;
    return report;
}

// At 300 dpi, 17 mm is 17 / 25.4 × 300 ≈ 200.8, rounded to 201 pixels, and 13 mm is ≈ 153.5,
// rounded to 154.
QImage customerLogo()
{
    // 17 x 13 mm at 300 dpi.
    return drawn(QStringLiteral(":/printouts/cartella.svg"), QSize(201, 154));
}

// Returns a null image if the resource cannot be read.
QImage courierFallback()
{
    return drawn(QStringLiteral(":/printouts/euro.svg"), QSize(600, 600));
}

} // namespace ReportTemplates
