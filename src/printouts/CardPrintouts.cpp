/*
 * Writes a record's field texts into the named text and picture objects of the printout templates,
 * each value passing through value() so it prints trimmed. fillDelivery, fillCourier and
 * fillCustomer set portrait orientation and overwrite the design texts of a template by object
 * name, so they depend on the names ReportTemplates gives its objects. fillList resizes the list
 * box and its band to the number of lines. printedAt gives the footer text that the delivery and
 * customer cards end with.
 */
#include "printouts/CardPrintouts.h"

#include "archive/Records.h"
#include "archive/ShortText.h"
#include "platform/Formats.h"

namespace CardPrintouts {

namespace {
using D = TSchedaConsegna;
using E = TSchedaDipendente;
using C = TSchedaCliente;

// Looks the field up by its index in the record's texts and trims it; every text the fill
// functions write goes through here.
QString value(const RecordTexts& texts, int field)
{
    return ShortText::trimmed(texts.text(field));
}
} // namespace

// Joins Formats::date with a zero-padded 24-hour HH:mm:ss time, so 9:05:07 in the morning prints
// as 09:05:07.
QString printedAt(const QDateTime& now)
{
    // The long time format of the system, as Italian offices write it.
    return QStringLiteral("Stampa eseguita in data ") + Formats::date(now.date()) + QStringLiteral(" alle ore ")
        + now.time().toString(QStringLiteral("HH:mm:ss"));
}

void fillDelivery(TReport& report, const RecordTexts& delivery, const QDateTime& now)
{
    report.page().orientation = QPageLayout::Portrait;
    // The template's text objects carry the card controls' names.
    static const std::pair<const char*, int> objects[] = {
        {"txtData", D::Data},     {"txtOperatore", D::Operatore}, {"txtUtente", D::Utente},
        {"txtCelUte", D::CelUte}, {"txtGuasto", D::Guasto},       {"txtLuogo", D::Luogo},
        {"txtTipo", D::Tipo},     {"txtTecnico", D::Tecnico},     {"txtCelTec", D::CelTec},
        {"txtNote", D::Note},
    };
    // Each object in the table gets its one field unchanged apart from trimming; the hour, the
    // completion flag and the footer are built separately below.
    for (const auto& [object, field] : objects)
        report.text(QLatin1String(object)).setText(value(delivery, field));
    // Hour and minutes are joined as stored, with no padding: an Ore of "9" and Minuti of "05"
    // print "9:05", and two blank fields print a lone colon.
    report.text(QStringLiteral("txtOra"))
        .setText(value(delivery, D::Ore) + QLatin1Char(':') + value(delivery, D::Minuti));
    // Anything but the exact yes text after trimming prints as no, a blank field included.
    report.text(QStringLiteral("txtTerminato"))
        .setText(value(delivery, D::Terminato) == YesNo::yes() ? YesNo::yes() : YesNo::no());
    report.text(QStringLiteral("txtCalce")).setText(printedAt(now));
}

// Walks field indices from E::Dipendente to E::Note in order, so those indices must be
// consecutive; each object name is "txt" plus the layout's name for the field, so a field named
// Sesso fills txtSesso.
void fillCourier(TReport& report, const RecordTexts& courier, const QImage& photo)
{
    report.page().orientation = QPageLayout::Portrait;
    report.picture(QStringLiteral("imgLogo")).setPicture(photo);
    // The 25 fields before the attachments, each into the object "txt" + its name.
    for (int field = E::Dipendente; field <= E::Note; ++field)
        report.text(QStringLiteral("txt") + E::Layout().name(field)).setText(value(courier, field));
}

void fillCustomer(TReport& report, const RecordTexts& customer, CustomerOutput output, const QDateTime& now)
{
    report.page().orientation = QPageLayout::Portrait;
    auto v = [&customer](int field) { return value(customer, field); };
    // Row n (1-based) fills caption titCampoNN and value txtCampoNN, so the order here is the
    // order on the card, and there must be exactly 24 rows, one per slot the customer template
    // lays out.
    const QString rows[24][2] = {
        {QStringLiteral("Cognome e nome:"), v(C::Cliente)},
        {QStringLiteral("Data di nascita:"), v(C::DataNasc)},
        // The pieces are trimmed one by one and joined; the whole is not trimmed again.
        {QStringLiteral("Comune di nascita:"), v(C::ComuneNasc) + QLatin1Char(' ') + v(C::ProvNasc)},
        {QStringLiteral("Sesso:"), v(C::Sesso)},
        {QStringLiteral("Tel. preferenziale:"), v(C::Recapito)},
        {QStringLiteral("Indirizzo di residenza:"), v(C::IndirizzoRes)},
        {QStringLiteral("Comune di residenza:"), v(C::ComuneRes) + QLatin1Char(' ') + v(C::ProvRes)},
        {QString::fromUtf8("Modalità pagamento:"), v(C::Estremi)},
        {QStringLiteral("Tel. casa:"), v(C::TelCasa)},
        {QStringLiteral("Tel. ufficio:"), v(C::TelUff)},
        {QStringLiteral("Tel. cellulare:"), v(C::TelCel)},
        {QStringLiteral("PEC:"), v(C::Fax)},
        {QStringLiteral("E-mail:"), v(C::Email)},
        {QStringLiteral("Codice fiscale:"), v(C::CodFisc)},
        {QStringLiteral("Partita IVA:"), v(C::PartitaIva)},
        {QStringLiteral("Carta di credito:"),
         QStringLiteral("N. ") + v(C::Carta) + QStringLiteral("  -  Scadenza: ") + v(C::ScadeCarta)},
        {QStringLiteral("IBAN:"), v(C::Iban)},
        {QStringLiteral("Estremi documento:"), v(C::Documento)},
        {QStringLiteral("Occupazione:"), v(C::Occupazione)},
        {QStringLiteral("Titoli e qualifiche:"), v(C::Titoli)},
        {QStringLiteral("Prodotti e servizi:"), v(C::Prodotti)},
        {output == CustomerOutput::Pdf ? QStringLiteral("Zona di appartenenza:") : QStringLiteral("Zona:"),
         v(C::Zona)},
        {QStringLiteral("Questioni in sospeso:"), v(C::Questioni)},
        {QStringLiteral("Note:"), v(C::Note)},
    };
    report.text(QStringLiteral("txtTitolo")).setText(QStringLiteral("SCHEDA ANAGRAFICA CLIENTE"));
    for (int n = 1; n <= 24; ++n) {
        // Two-digit and zero-padded: n = 7 gives "07", naming titCampo07 and txtCampo07.
        const QString number = QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
        report.text(QStringLiteral("titCampo") + number).setText(rows[n - 1][0]);
        report.text(QStringLiteral("txtCampo") + number).setText(rows[n - 1][1]);
    }
    report.text(QStringLiteral("txtCalce")).setText(printedAt(now));
}

// Sets the PDF's title and subject, its author and creator fields, and viewer preferences that
// keep the toolbar, menu bar and window controls shown and turn print scaling off.
PdfExportOptions customerPdfOptions(const QString& fileName)
{
    PdfExportOptions options;
    options.fileName = fileName;
    options.title = QStringLiteral("Scheda informativa");
    options.subject = QStringLiteral("Scheda informativa");
    options.author = QStringLiteral("Orvesta Software");
    options.creator = QStringLiteral("Orvesta Software");
    options.compressPageContent = false;
    options.hideToolbar = false;
    options.hideMenubar = false;
    options.hideWindowControls = false;
    options.fitWindow = false;
    options.centreWindow = false;
    options.noPrintScaling = true;
    return options;
}

void fillList(TReport& report, const QString& title, const QStringList& lines)
{
    report.text(QStringLiteral("txtTitolo")).setText(title);
    TReportText& box = report.text(QStringLiteral("txtRiepilogo"));
    // Drops the lines of an earlier fill so that filling again does not append to them.
    box.clearLines();
    for (const QString& line : lines)
        box.addLine(line);
    // Sizes the box at listLineHeight per line, the pitch the list template gives txtRiepilogo,
    // and makes the band 10 units taller: 10 lines give a box of 128.22 and a band of 138.22, and
    // no lines give a box of 0.
    const double height = lines.size() * listLineHeight;
    box.setHeight(height);
    report.band(QStringLiteral("MasterData")).setHeight(height + 10);
}

} // namespace CardPrintouts
