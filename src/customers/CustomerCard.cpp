/*
 * Describes the customer card as static data: its placed input fields, the required ones, the
 * enterChain list, the tooltips and the command column. description() builds one Card::Description
 * on its first call. fields, field, hint and hintedControls all read from that single instance, so
 * lookups and tooltips always agree with the field list. The command column, the ready text and
 * the province codes are separate function-local statics.
 */
#include "customers/CustomerCard.h"

namespace CustomerCard {

using F = TSchedaCliente;
using R = Card::TypingRule;
using C = Card::Control;

// Builds the description once, as a function-local static with thread-safe initialisation, and
// hands out a reference that stays valid for the program's life. Its 30 fields sit in rows whose y
// steps by 48 within a group (42, 90, 138) and by 64 between groups (138 to 202, 250 to 314, 362
// to 426, 474 to 538, 538 to 602). The check box at y 536 sits two units above the Questioni field
// that shares its row.
const Card::Description& description()
{
    // Places are in units of the card's fixed 995 x 692 panel.
    static const Card::Description card{
        .archive = ArchiveKind::Customers,
        .fields = {
            {.record = F::Cliente, .control = "txtCliente", .caption = "Cognome e nome:", .x = 136, .y = 42, .width = 281},
            {.record = F::DataNasc, .control = "txtDataNasc", .caption = "Data di nascita:", .x = 424, .y = 42, .width = 113, .centred = true},
            {.record = F::ComuneNasc, .control = "txtComuneNasc", .caption = "Comune di nascita:", .x = 544, .y = 42, .width = 177},
            {.record = F::ProvNasc, .control = "txtProvNasc", .caption = "Prov.", .x = 728, .y = 42, .width = 54, .maxLength = 0, .rule = R::TrimUpper, .kind = C::DropDown},
            {.record = F::Sesso, .control = "txtSesso", .caption = "Sesso:", .x = 136, .y = 90, .width = 57, .rule = R::Upper, .centred = true},
            {.record = F::Recapito, .control = "txtRecapito", .caption = "Tel. preferenziale:", .x = 200, .y = 90, .width = 217},
            {.record = F::IndirizzoRes, .control = "txtIndirizzoRes", .caption = "Residente in Via / Piazza e numero civico:", .x = 424, .y = 90, .width = 297},
            {.record = F::ProvRes, .control = "txtProvRes", .caption = "Prov.", .x = 728, .y = 90, .width = 54, .maxLength = 0, .rule = R::TrimUpper, .kind = C::DropDown},
            {.record = F::ComuneRes, .control = "txtComuneRes", .caption = "Comune di residenza:", .x = 136, .y = 138, .width = 209},
            {.record = F::CapRes, .control = "txtCapRes", .caption = "CAP:", .x = 352, .y = 138, .width = 65, .rule = R::UpperOnKeyUp},
            {.record = F::Estremi, .control = "txtEstremi", .caption = "Modalità di pagamento:", .x = 424, .y = 138, .width = 361},
            {.record = F::TelCasa, .control = "txtTelCasa", .caption = "Tel. casa:", .x = 136, .y = 202, .width = 212},
            {.record = F::TelUff, .control = "txtTelUff", .caption = "Tel. ufficio:", .x = 354, .y = 202, .width = 212},
            {.record = F::TelCel, .control = "txtTelCel", .caption = "Tel. cellulare:", .x = 572, .y = 202, .width = 212, .rule = R::Digits},
            {.record = F::Fax, .control = "txtFax", .caption = "PEC:", .x = 136, .y = 250, .width = 212, .rule = R::Trim},
            {.record = F::Email, .control = "txtEmail", .caption = "E-mail:", .x = 404, .y = 250, .width = 351, .rule = R::Trim},
            {.record = F::CodFisc, .control = "txtCodFisc", .caption = "Codice fiscale:", .x = 136, .y = 314, .width = 212, .rule = R::TrimUpper},
            {.record = F::Carta, .control = "txtCarta", .caption = "Carta di credito n.", .x = 392, .y = 314, .width = 249, .rule = R::Digits},
            {.record = F::ScadeCarta, .control = "txtScadeCarta", .caption = "Scadenza:", .x = 678, .y = 314, .width = 105},
            {.record = F::PartitaIva, .control = "txtPartitaIva", .caption = "Partita IVA:", .x = 136, .y = 362, .width = 212, .rule = R::Digits},
            {.record = F::Iban, .control = "txtIban", .caption = "IBAN:", .x = 392, .y = 362, .width = 361, .rule = R::TrimUpper},
            {.record = F::Documento, .control = "txtDocumento", .caption = "Estremi documento:", .x = 136, .y = 426, .width = 212},
            {.record = F::Occupazione, .control = "txtOccupazione", .caption = "Occupazione:", .x = 354, .y = 426, .width = 212},
            {.record = F::Civile, .control = "txtCivile", .caption = "Stato civile:", .x = 573, .y = 426, .width = 210},
            {.record = F::Titoli, .control = "txtTitoli", .caption = "Titoli e qualifiche:", .x = 136, .y = 474, .width = 212},
            {.record = F::Prodotti, .control = "txtProdotti", .caption = "Prodotti o servizi di interesse:", .x = 354, .y = 474, .width = 212},
            {.record = F::Zona, .control = "txtZona", .caption = "Zona:", .x = 573, .y = 474, .width = 210},
            {.record = F::Questioni, .control = "txtQuestioni", .caption = "Questioni in sospeso:", .x = 136, .y = 538, .width = 488},
            {.record = F::Ricontatta, .control = "chkRicontatta", .caption = "Da ricontattare", .x = 640, .y = 536, .width = 137, .kind = C::CheckBox, .highlighted = false},
            {.record = F::Note, .control = "txtNote", .caption = "Note:", .x = 136, .y = 602, .width = 647},
        },
        .required = {
            {.record = F::Cliente, .what = "il nome del cliente."},
            {.record = F::IndirizzoRes, .what = "l'indirizzo di residenza del cliente."},
            {.record = F::ComuneRes, .what = "il Comune di residenza del cliente."},
            {.record = F::TelCel, .what = "il numero di cellulare del cliente."},
        },
        .enterChain = {
            F::Cliente, F::DataNasc, F::ComuneNasc, F::ProvNasc, F::Sesso, F::Recapito, F::IndirizzoRes,
            F::ProvRes, F::ComuneRes, F::CapRes, F::Estremi, F::TelCasa, F::TelUff, F::TelCel, F::Fax,
            F::Email, F::CodFisc, F::Carta, F::ScadeCarta, F::PartitaIva, F::Iban, F::Documento,
            F::Occupazione, F::Civile, F::Titoli, F::Prodotti, F::Zona, F::Questioni, F::Note
        },
        .keptOnNew = {},
        .hints = {
            {.control = "cmdNuovo", .text = "Prepara la schermata per la registrazione di una nuova scheda."},
            {.control = "cmdDuplica", .text = "Prepara la schermata per la registrazione di una nuova scheda duplicando i dati correnti."},
            {.control = "cmdFile", .text = "Allega file alla scheda corrente."},
            {.control = "cmdSalva", .text = "Salva la scheda corrente in archivio."},
            {.control = "cmdTrova", .text = "Trova una scheda in archivio."},
            {.control = "cmdAnteprima", .text = "Visualizza l'anteprima di stampa."},
            {.control = "cmdStampa", .text = "Stampa la scheda corrente."},
            {.control = "cmdPDF", .text = "Esporta la scheda in formato PDF."},
            {.control = "cmdRicontatta", .text = "Visualizza il riepilogo delle persone da ricontattare."},
            {.control = "cmdEsporta", .text = "Esporta le schede in archivio in un file di Microsoft Excel."},
            {.control = "cmdGuida", .text = "Visualizza la guida in linea."},
            {.control = "cmdEsci", .text = "Esci dalla schermata di lavoro corrente."},
            {.control = "cmdPrimo", .text = "Visualizza la prima scheda in archivio."},
            {.control = "cmdIndietro", .text = "Visualizza la scheda precedente in archivio."},
            {.control = "cmdAvanti", .text = "Visualizza la scheda successiva in archivio."},
            {.control = "cmdUltimo", .text = "Visualizza l'ultima scheda in archivio."},
            {.control = "btnEmail", .text = "Invia una e-mail all'indirizzo indicato."},
            {.control = "btnCodFisc", .text = "Controlla il codice fiscale."},
            {.control = "btnPartitaIva", .text = "Controlla il numero di partita IVA."},
            {.control = "btnIban", .text = "Controlla l'IBAN."},
            {.control = "btnCarta", .text = "Controlla il numero di carta di credito."},
            {.control = "chkRicontatta", .text = "Annota che il contatto è da ricontattare per questioni in sospeso."},
        },
    };
    // enterChain lists 29 records in the same order as the fields, leaving out only the Ricontatta
    // check box. The 22 hints cover the 12 controls of commandColumn in the same order, then
    // cmdPrimo to cmdUltimo, the five btn controls and the check box. Each of the four required
    // texts is the tail of a sentence, starting lower-case and ending with a full stop; keptOnNew
    // is empty for this card.
    return card;
}

const QList<Field>& fields()
{
    // The list belongs to the static description, so the reference stays valid and unchanged
    // across calls.
    return description().fields;
}

const Field* field(const QString& control)
{
    return description().field(control);
}

const QList<Command>& commandColumn()
{
    // Twelve commands. Each picture path is :/customers/ followed by the control name and .svg, so
    // renaming a control also means renaming its resource. Every control here also appears, in the
    // same order, among the hints of description().
    static const QList<Command> table = {
        {.id = CommandId::Nuovo, .control = "cmdNuovo", .caption = "Nuovo", .picture = ":/customers/cmdNuovo.svg"},
        {.id = CommandId::Duplica, .control = "cmdDuplica", .caption = "Duplica", .picture = ":/customers/cmdDuplica.svg"},
        {.id = CommandId::File, .control = "cmdFile", .caption = "Allega file", .picture = ":/customers/cmdFile.svg"},
        {.id = CommandId::Salva, .control = "cmdSalva", .caption = "Salva", .picture = ":/customers/cmdSalva.svg"},
        {.id = CommandId::Trova, .control = "cmdTrova", .caption = "Trova", .picture = ":/customers/cmdTrova.svg"},
        {.id = CommandId::Anteprima, .control = "cmdAnteprima", .caption = "Anteprima", .picture = ":/customers/cmdAnteprima.svg"},
        {.id = CommandId::Stampa, .control = "cmdStampa", .caption = "Stampa", .picture = ":/customers/cmdStampa.svg"},
        {.id = CommandId::Pdf, .control = "cmdPDF", .caption = "Crea PDF", .picture = ":/customers/cmdPDF.svg"},
        {.id = CommandId::Ricontatta, .control = "cmdRicontatta", .caption = "Da ricontattare", .picture = ":/customers/cmdRicontatta.svg"},
        {.id = CommandId::Esporta, .control = "cmdEsporta", .caption = "Esporta archivio", .picture = ":/customers/cmdEsporta.svg"},
        {.id = CommandId::Guida, .control = "cmdGuida", .caption = "Guida", .picture = ":/customers/cmdGuida.svg"},
        {.id = CommandId::Esci, .control = "cmdEsci", .caption = "Esci", .picture = ":/customers/cmdEsci.svg"},
    };
    return table;
}

QString hint(const QString& control)
{
    // Reads the hints list of description(), keyed by a control name such as cmdSalva.
    return description().hint(control);
}

QStringList hintedControls()
{
    return description().hintedControls();
}

QString readyText()
{
    // A fixed string; QStringLiteral builds its data at compile time, so no conversion runs on
    // each call.
    return QStringLiteral("Pronto per archiviare una nuova scheda...");
}

const QStringList& provinceCodes()
{
    // The adjacent literals join into one string before the split. Every piece but the last ends
    // in a space, so splitting on single spaces yields 112 two-letter codes in alphabetical order,
    // with no empty entry. A doubled space added while editing would put an empty string into the
    // list.
    static const QStringList codes = QStringLiteral(
        "AG AL AN AO AP AQ AR AT AV BA BG BI BL BN BO BR BS BT BZ CA CB CE CH CI CL CN CO CR CS "
        "CT CZ EE EN FC FE FG FI FM FO FR GE GO GR IM IS KR LC LE LI LO LT LU MB MC MD ME MI MN "
        "MO MS MT NA NO NU OG OR OT PA PC PD PE PG PI PN PO PR PT PU PV PZ RA RC RE RG RI RM RN "
        "RO SA SI SO SP SR SS SV TA TE TN TO TP TR TS TV UD VA VB VC VE VI VR VT VV")
        .split(QLatin1Char(' '));
    return codes;
}

} // namespace CustomerCard
