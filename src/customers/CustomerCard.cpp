#include "customers/CustomerCard.h"

#include "archive/ShortText.h"

#include <QtCore/qnamespace.h>

namespace CustomerCard {

using F = TSchedaCliente;
using R = TypingRule;

const QList<Field>& fields()
{
    // Places are in units of the card's fixed 995 x 692 panel.
    static const QList<Field> table = {
        {"txtCliente", "Cognome e nome:", 136, 42, 281, 50, F::Cliente, "txtDataNasc", R::None, false, false},
        {"txtDataNasc", "Data di nascita:", 424, 42, 113, 30, F::DataNasc, "txtComuneNasc", R::None, true, false},
        {"txtComuneNasc", "Comune di nascita:", 544, 42, 177, 50, F::ComuneNasc, "txtProvNasc", R::None, false, false},
        {"txtProvNasc", "Prov.", 728, 42, 54, 0, F::ProvNasc, "txtSesso", R::TrimUpper, false, true},
        {"txtSesso", "Sesso:", 136, 90, 57, 1, F::Sesso, "txtRecapito", R::Upper, true, false},
        {"txtRecapito", "Tel. preferenziale:", 200, 90, 217, 50, F::Recapito, "txtIndirizzoRes", R::None, false, false},
        {"txtIndirizzoRes", "Residente in Via / Piazza e numero civico:", 424, 90, 297, 50, F::IndirizzoRes, "txtProvRes", R::None, false, false},
        {"txtProvRes", "Prov.", 728, 90, 54, 0, F::ProvRes, "txtComuneRes", R::TrimUpper, false, true},
        {"txtComuneRes", "Comune di residenza:", 136, 138, 209, 50, F::ComuneRes, "txtCapRes", R::None, false, false},
        {"txtCapRes", "CAP:", 352, 138, 65, 5, F::CapRes, "txtEstremi", R::UpperOnKeyUp, false, false},
        {"txtEstremi", "Modalità di pagamento:", 424, 138, 361, 250, F::Estremi, "txtTelCasa", R::None, false, false},
        {"txtTelCasa", "Tel. casa:", 136, 202, 212, 30, F::TelCasa, "txtTelUff", R::None, false, false},
        {"txtTelUff", "Tel. ufficio:", 354, 202, 212, 30, F::TelUff, "txtTelCel", R::None, false, false},
        {"txtTelCel", "Tel. cellulare:", 572, 202, 212, 30, F::TelCel, "txtFax", R::Digits, false, false},
        {"txtFax", "PEC:", 136, 250, 212, 30, F::Fax, "txtEmail", R::Trim, false, false},
        {"txtEmail", "E-mail:", 404, 250, 351, 50, F::Email, "txtCodFisc", R::Trim, false, false},
        {"txtCodFisc", "Codice fiscale:", 136, 314, 212, 16, F::CodFisc, "txtCarta", R::TrimUpper, false, false},
        {"txtCarta", "Carta di credito n.", 392, 314, 249, 30, F::Carta, "txtScadeCarta", R::Digits, false, false},
        {"txtScadeCarta", "Scadenza:", 678, 314, 105, 30, F::ScadeCarta, "txtPartitaIva", R::None, false, false},
        {"txtPartitaIva", "Partita IVA:", 136, 362, 212, 11, F::PartitaIva, "txtIban", R::Digits, false, false},
        {"txtIban", "IBAN:", 392, 362, 361, 27, F::Iban, "txtDocumento", R::TrimUpper, false, false},
        {"txtDocumento", "Estremi documento:", 136, 426, 212, 120, F::Documento, "txtOccupazione", R::None, false, false},
        {"txtOccupazione", "Occupazione:", 354, 426, 212, 50, F::Occupazione, "txtCivile", R::None, false, false},
        {"txtCivile", "Stato civile:", 573, 426, 210, 50, F::Civile, "txtTitoli", R::None, false, false},
        {"txtTitoli", "Titoli e qualifiche:", 136, 474, 212, 120, F::Titoli, "txtProdotti", R::None, false, false},
        {"txtProdotti", "Prodotti o servizi di interesse:", 354, 474, 212, 120, F::Prodotti, "txtZona", R::None, false, false},
        {"txtZona", "Zona:", 573, 474, 210, 50, F::Zona, "txtQuestioni", R::None, false, false},
        {"txtQuestioni", "Questioni in sospeso:", 136, 538, 488, 250, F::Questioni, "txtNote", R::None, false, false},
        {"txtNote", "Note:", 136, 602, 647, 250, F::Note, "txtCliente", R::None, false, false},
    };
    return table;
}

const Field* field(const QString& control)
{
    for (const Field& f : fields()) {
        if (control == QLatin1String(f.control))
            return &f;
    }
    return nullptr;
}

const QList<Required>& requiredFields()
{
    static const QList<Required> table = {
        {"txtCliente", QStringLiteral("Attenzione: per salvare la scheda è necessario indicare il nome del cliente.")},
        {"txtIndirizzoRes", QStringLiteral("Attenzione: per salvare la scheda è necessario indicare l'indirizzo di residenza del cliente.")},
        {"txtComuneRes", QStringLiteral("Attenzione: per salvare la scheda è necessario indicare il Comune di residenza del cliente.")},
        {"txtTelCel", QStringLiteral("Attenzione: per salvare la scheda è necessario indicare il numero di cellulare del cliente.")},
    };
    return table;
}

const QList<Command>& commandColumn()
{
    static const QList<Command> table = {
        {"cmdNuovo", "Nuovo", ":/customers/cmdNuovo.svg"},
        {"cmdDuplica", "Duplica", ":/customers/cmdDuplica.svg"},
        {"cmdFile", "Allega file", ":/customers/cmdFile.svg"},
        {"cmdSalva", "Salva", ":/customers/cmdSalva.svg"},
        {"cmdTrova", "Trova", ":/customers/cmdTrova.svg"},
        {"cmdAnteprima", "Anteprima", ":/customers/cmdAnteprima.svg"},
        {"cmdStampa", "Stampa", ":/customers/cmdStampa.svg"},
        {"cmdPDF", "Crea PDF", ":/customers/cmdPDF.svg"},
        {"cmdRicontatta", "Da ricontattare", ":/customers/cmdRicontatta.svg"},
        {"cmdEsporta", "Esporta archivio", ":/customers/cmdEsporta.svg"},
        {"cmdGuida", "Guida", ":/customers/cmdGuida.svg"},
        {"cmdEsci", "Esci", ":/customers/cmdEsci.svg"},
    };
    return table;
}

namespace {
struct Hint {
    const char* control;
    QString text;
};

const QList<Hint>& hints()
{
    static const QList<Hint> table = {
        {"cmdNuovo", QStringLiteral("Prepara la schermata per la registrazione di una nuova scheda.")},
        {"cmdDuplica", QStringLiteral("Prepara la schermata per la registrazione di una nuova scheda duplicando i dati correnti.")},
        {"cmdFile", QStringLiteral("Allega file alla scheda corrente.")},
        {"cmdSalva", QStringLiteral("Salva la scheda corrente in archivio.")},
        {"cmdTrova", QStringLiteral("Trova una scheda in archivio.")},
        {"cmdAnteprima", QStringLiteral("Visualizza l'anteprima di stampa.")},
        {"cmdStampa", QStringLiteral("Stampa la scheda corrente.")},
        {"cmdPDF", QStringLiteral("Esporta la scheda in formato PDF.")},
        {"cmdRicontatta", QStringLiteral("Visualizza il riepilogo delle persone da ricontattare.")},
        {"cmdEsporta", QStringLiteral("Esporta le schede in archivio in un file di Microsoft Excel.")},
        {"cmdGuida", QStringLiteral("Visualizza la guida in linea.")},
        {"cmdEsci", QStringLiteral("Esci dalla schermata di lavoro corrente.")},
        {"cmdPrimo", QStringLiteral("Visualizza la prima scheda in archivio.")},
        {"cmdIndietro", QStringLiteral("Visualizza la scheda precedente in archivio.")},
        {"cmdAvanti", QStringLiteral("Visualizza la scheda successiva in archivio.")},
        {"cmdUltimo", QStringLiteral("Visualizza l'ultima scheda in archivio.")},
        {"btnEmail", QStringLiteral("Invia una e-mail all'indirizzo indicato.")},
        {"btnCodFisc", QStringLiteral("Controlla il codice fiscale.")},
        {"btnPartitaIva", QStringLiteral("Controlla il numero di partita IVA.")},
        {"btnIban", QStringLiteral("Controlla l'IBAN.")},
        {"btnCarta", QStringLiteral("Controlla il numero di carta di credito.")},
        {"chkRicontatta", QStringLiteral("Annota che il contatto è da ricontattare per questioni in sospeso.")},
    };
    return table;
}
} // namespace

QString hint(const QString& control)
{
    for (const Hint& h : hints()) {
        if (control == QLatin1String(h.control))
            return h.text;
    }
    return QString();
}

QStringList hintedControls()
{
    QStringList names;
    for (const Hint& h : hints())
        names.append(QLatin1String(h.control));
    return names;
}

QString readyText()
{
    return QStringLiteral("Pronto per archiviare una nuova scheda...");
}

const QStringList& provinceCodes()
{
    static const QStringList codes = QStringLiteral(
        "AG AL AN AO AP AQ AR AT AV BA BG BI BL BN BO BR BS BT BZ CA CB CE CH CI CL CN CO CR CS "
        "CT CZ EE EN FC FE FG FI FM FO FR GE GO GR IM IS KR LC LE LI LO LT LU MB MC MD ME MI MN "
        "MO MS MT NA NO NU OG OR OT PA PC PD PE PG PI PN PO PR PT PU PV PZ RA RC RE RG RI RM RN "
        "RO SA SI SO SP SR SS SV TA TE TN TO TP TR TS TV UD VA VB VC VE VI VR VT VV")
        .split(QLatin1Char(' '));
    return codes;
}

QString applyTypingRule(TypingRule rule, const QString& text)
{
    switch (rule) {
    case TypingRule::Upper:
    case TypingRule::UpperOnKeyUp:
        return text.toUpper();
    case TypingRule::TrimUpper:
        return ShortText::trimmed(text).toUpper();
    case TypingRule::Trim:
        return ShortText::trimmed(text);
    case TypingRule::None:
    case TypingRule::Digits:
        break;
    }
    return text;
}

bool digitsOnlyAccepts(int key, const QString& text)
{
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
    case Qt::Key_Left:
    case Qt::Key_Right:
        return true;
    default:
        break;
    }
    return text.size() == 1 && text.at(0) >= QLatin1Char('0') && text.at(0) <= QLatin1Char('9');
}

TaxCodeCheck taxCodeCheckFor(const QString& trimmedCode)
{
    if (trimmedCode.isEmpty())
        return TaxCodeCheck::CodiceFiscale;
    for (QChar c : trimmedCode) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return TaxCodeCheck::CodiceFiscale;
    }
    return TaxCodeCheck::PartitaIva;
}

} // namespace CustomerCard
