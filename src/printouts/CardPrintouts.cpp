#include "printouts/CardPrintouts.h"

#include "archive/ShortText.h"
#include "platform/Formats.h"

namespace CardPrintouts {

namespace {
QString value(const ControlValues& card, const QString& control)
{
    return ShortText::trimmed(card.value(control));
}

QString yes()
{
    return QString::fromUtf8("Sì");
}
} // namespace

QString printedAt(const QDateTime& now)
{
    // The long time format of the system, as Italian offices write it.
    return QStringLiteral("Stampa eseguita in data ") + Formats::date(now.date()) + QStringLiteral(" alle ore ")
        + now.time().toString(QStringLiteral("HH:mm:ss"));
}

const QStringList& deliveryControls()
{
    static const QStringList names{
        QStringLiteral("txtData"),   QStringLiteral("txtOre"),      QStringLiteral("txtMinuti"),
        QStringLiteral("txtOperatore"), QStringLiteral("txtUtente"), QStringLiteral("txtCelUte"),
        QStringLiteral("txtGuasto"), QStringLiteral("txtLuogo"),    QStringLiteral("txtTipo"),
        QStringLiteral("txtTecnico"), QStringLiteral("txtCelTec"),  QStringLiteral("txtNote"),
        QStringLiteral("chkTerminato")};
    return names;
}

void fillDelivery(TReport& report, const ControlValues& card, const QDateTime& now)
{
    report.page().orientation = QPageLayout::Portrait;
    for (const char* name : {"txtData", "txtOperatore", "txtUtente", "txtCelUte", "txtGuasto", "txtLuogo", "txtTipo",
                             "txtTecnico", "txtCelTec", "txtNote"}) {
        const QString control = QString::fromLatin1(name);
        report.text(control).setText(value(card, control));
    }
    report.text(QStringLiteral("txtOra"))
        .setText(value(card, QStringLiteral("txtOre")) + QLatin1Char(':') + value(card, QStringLiteral("txtMinuti")));
    report.text(QStringLiteral("txtTerminato"))
        .setText(value(card, QStringLiteral("chkTerminato")) == yes() ? yes() : QStringLiteral("No"));
    report.text(QStringLiteral("txtCalce")).setText(printedAt(now));
}

const QStringList& courierControls()
{
    static const QStringList names{
        QStringLiteral("txtDipendente"),  QStringLiteral("txtSesso"),        QStringLiteral("txtDataNasc"),
        QStringLiteral("txtCittadinanza"), QStringLiteral("txtLuogoNasc"),   QStringLiteral("txtIndirizzo"),
        QStringLiteral("txtCitta"),       QStringLiteral("txtCap"),          QStringLiteral("txtNazione"),
        QStringLiteral("txtCodFisc"),     QStringLiteral("txtCivile"),       QStringLiteral("txtPartitaIva"),
        QStringLiteral("txtStudio"),      QStringLiteral("txtLingue"),       QStringLiteral("txtEmail"),
        QStringLiteral("txtTel"),         QStringLiteral("txtCel"),          QStringLiteral("txtQualifica"),
        QStringLiteral("txtReparto"),     QStringLiteral("txtDisponibilita"), QStringLiteral("txtMansioni"),
        QStringLiteral("txtIban"),        QStringLiteral("txtDataAss"),      QStringLiteral("txtRetribuzione"),
        QStringLiteral("txtNote")};
    return names;
}

void fillCourier(TReport& report, const ControlValues& card, const QImage& photo)
{
    report.page().orientation = QPageLayout::Portrait;
    report.picture(QStringLiteral("imgLogo")).setPicture(photo);
    for (const QString& control : courierControls())
        report.text(control).setText(value(card, control));
}

const QStringList& customerControls()
{
    static const QStringList names{
        QStringLiteral("txtCliente"),   QStringLiteral("txtDataNasc"),  QStringLiteral("txtComuneNasc"),
        QStringLiteral("txtProvNasc"),  QStringLiteral("txtSesso"),     QStringLiteral("txtRecapito"),
        QStringLiteral("txtIndirizzoRes"), QStringLiteral("txtComuneRes"), QStringLiteral("txtProvRes"),
        QStringLiteral("txtEstremi"),   QStringLiteral("txtTelCasa"),   QStringLiteral("txtTelUff"),
        QStringLiteral("txtTelCel"),    QStringLiteral("txtFax"),       QStringLiteral("txtEmail"),
        QStringLiteral("txtCodFisc"),   QStringLiteral("txtPartitaIva"), QStringLiteral("txtCarta"),
        QStringLiteral("txtScadeCarta"), QStringLiteral("txtIban"),     QStringLiteral("txtDocumento"),
        QStringLiteral("txtOccupazione"), QStringLiteral("txtTitoli"),  QStringLiteral("txtProdotti"),
        QStringLiteral("txtZona"),      QStringLiteral("txtQuestioni"), QStringLiteral("txtNote")};
    return names;
}

void fillCustomer(TReport& report, const ControlValues& card, CustomerOutput output, const QDateTime& now)
{
    report.page().orientation = QPageLayout::Portrait;
    auto v = [&card](const char* control) { return value(card, QString::fromLatin1(control)); };
    const QString rows[24][2] = {
        {QStringLiteral("Cognome e nome:"), v("txtCliente")},
        {QStringLiteral("Data di nascita:"), v("txtDataNasc")},
        // The pieces are trimmed one by one and joined; the whole is not trimmed again.
        {QStringLiteral("Comune di nascita:"), v("txtComuneNasc") + QLatin1Char(' ') + v("txtProvNasc")},
        {QStringLiteral("Sesso:"), v("txtSesso")},
        {QStringLiteral("Tel. preferenziale:"), v("txtRecapito")},
        {QStringLiteral("Indirizzo di residenza:"), v("txtIndirizzoRes")},
        {QStringLiteral("Comune di residenza:"), v("txtComuneRes") + QLatin1Char(' ') + v("txtProvRes")},
        {QString::fromUtf8("Modalità pagamento:"), v("txtEstremi")},
        {QStringLiteral("Tel. casa:"), v("txtTelCasa")},
        {QStringLiteral("Tel. ufficio:"), v("txtTelUff")},
        {QStringLiteral("Tel. cellulare:"), v("txtTelCel")},
        {QStringLiteral("PEC:"), v("txtFax")},
        {QStringLiteral("E-mail:"), v("txtEmail")},
        {QStringLiteral("Codice fiscale:"), v("txtCodFisc")},
        {QStringLiteral("Partita IVA:"), v("txtPartitaIva")},
        {QStringLiteral("Carta di credito:"),
         QStringLiteral("N. ") + v("txtCarta") + QStringLiteral("  -  Scadenza: ") + v("txtScadeCarta")},
        {QStringLiteral("IBAN:"), v("txtIban")},
        {QStringLiteral("Estremi documento:"), v("txtDocumento")},
        {QStringLiteral("Occupazione:"), v("txtOccupazione")},
        {QStringLiteral("Titoli e qualifiche:"), v("txtTitoli")},
        {QStringLiteral("Prodotti e servizi:"), v("txtProdotti")},
        {output == CustomerOutput::Pdf ? QStringLiteral("Zona di appartenenza:") : QStringLiteral("Zona:"),
         v("txtZona")},
        {QStringLiteral("Questioni in sospeso:"), v("txtQuestioni")},
        {QStringLiteral("Note:"), v("txtNote")},
    };
    report.text(QStringLiteral("txtTitolo")).setText(QStringLiteral("SCHEDA ANAGRAFICA CLIENTE"));
    for (int n = 1; n <= 24; ++n) {
        const QString number = QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
        report.text(QStringLiteral("titCampo") + number).setText(rows[n - 1][0]);
        report.text(QStringLiteral("txtCampo") + number).setText(rows[n - 1][1]);
    }
    report.text(QStringLiteral("txtCalce")).setText(printedAt(now));
}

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
    box.clearLines();
    for (const QString& line : lines)
        box.addLine(line);
    const double height = lines.size() * listLineHeight;
    box.setHeight(height);
    report.band(QStringLiteral("MasterData")).setHeight(height + 10);
}

} // namespace CardPrintouts
