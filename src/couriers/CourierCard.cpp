/*
 * Describes the courier card as one static Card::Description, built on the first call and returned
 * by reference. Each field ties a record field to its control name, caption and place on the
 * panel, and may add a typing rule or centring. Five fields must hold a value to save, each paired
 * with a phrase naming what is missing. The Enter chain lists all 25 fields in the same order as
 * the field table, nothing is kept when a new card is begun, and the hints give the text for each
 * command and photo button.
 */
#include "couriers/CourierCard.h"

namespace CourierCard {

using F = TSchedaDipendente;
using R = Card::TypingRule;

// Fields sit in rows from y 164 to y 548, 48 apart, with Note alone at 596. Most rows start at x
// 364 and end at 964: 794 + 170, 610 + 354, 706 + 258, 744 + 220 and 364 + 600 all give 964. Note
// spans 32 + 932 = 964, so it matches the 32 margin on the right of the 996 panel. Sesso, CodFisc
// and Iban use TrimUpper, PartitaIva and Cel use Digits, Email uses Trim, and Sesso alone is
// centred.
const Card::Description& description()
{
    // Places are in units of the card's fixed 996 x 692 panel.
    static const Card::Description card{
        .archive = ArchiveKind::Couriers,
        .fields = {
            {.record = F::Dipendente, .control = "txtDipendente", .caption = "Cognome e nome:", .x = 364, .y = 164, .width = 240},
            {.record = F::Sesso, .control = "txtSesso", .caption = "Sesso:", .x = 610, .y = 164, .width = 64, .rule = R::TrimUpper, .centred = true},
            {.record = F::DataNasc, .control = "txtDataNasc", .caption = "Data nascita:", .x = 680, .y = 164, .width = 108},
            {.record = F::Cittadinanza, .control = "txtCittadinanza", .caption = "Cittadinanza:", .x = 794, .y = 164, .width = 170},
            {.record = F::LuogoNasc, .control = "txtLuogoNasc", .caption = "Luogo nascita:", .x = 364, .y = 212, .width = 240},
            {.record = F::Indirizzo, .control = "txtIndirizzo", .caption = "Indirizzo residenza:", .x = 610, .y = 212, .width = 354},
            {.record = F::Citta, .control = "txtCitta", .caption = "Città:", .x = 364, .y = 260, .width = 240},
            {.record = F::Cap, .control = "txtCap", .caption = "CAP:", .x = 610, .y = 260, .width = 90},
            {.record = F::Nazione, .control = "txtNazione", .caption = "Nazione:", .x = 706, .y = 260, .width = 258},
            {.record = F::CodFisc, .control = "txtCodFisc", .caption = "Codice fiscale:", .x = 364, .y = 308, .width = 214, .rule = R::TrimUpper},
            {.record = F::Civile, .control = "txtCivile", .caption = "Stato civile:", .x = 610, .y = 308, .width = 174},
            {.record = F::PartitaIva, .control = "txtPartitaIva", .caption = "Partita IVA:", .x = 790, .y = 308, .width = 148, .rule = R::Digits},
            {.record = F::Studio, .control = "txtStudio", .caption = "Titolo di studio:", .x = 364, .y = 356, .width = 240},
            {.record = F::Lingue, .control = "txtLingue", .caption = "Lingue conosciute:", .x = 610, .y = 356, .width = 354},
            {.record = F::Email, .control = "txtEmail", .caption = "E-mail:", .x = 364, .y = 404, .width = 214, .rule = R::Trim},
            {.record = F::Tel, .control = "txtTel", .caption = "Tel. casa:", .x = 610, .y = 404, .width = 174},
            {.record = F::Cel, .control = "txtCel", .caption = "Tel. cellulare:", .x = 790, .y = 404, .width = 174, .rule = R::Digits},
            {.record = F::Qualifica, .control = "txtQualifica", .caption = "Qualifica:", .x = 364, .y = 452, .width = 214},
            {.record = F::Reparto, .control = "txtReparto", .caption = "Reparto:", .x = 584, .y = 452, .width = 154},
            {.record = F::Disponibilita, .control = "txtDisponibilita", .caption = "Disponibilità:", .x = 744, .y = 452, .width = 220},
            {.record = F::Mansioni, .control = "txtMansioni", .caption = "Veicoli assegnati in uso:", .x = 364, .y = 500, .width = 600},
            {.record = F::Iban, .control = "txtIban", .caption = "IBAN:", .x = 364, .y = 548, .width = 258, .rule = R::TrimUpper},
            {.record = F::DataAss, .control = "txtDataAss", .caption = "Data assunzione:", .x = 654, .y = 548, .width = 130},
            {.record = F::Retribuzione, .control = "txtRetribuzione", .caption = "Retribuzione:", .x = 790, .y = 548, .width = 174},
            {.record = F::Note, .control = "txtNote", .caption = "Note:", .x = 32, .y = 596, .width = 932},
        },
        .required = {
            {.record = F::Dipendente, .what = "cognome e nome del corriere."},
            {.record = F::Sesso, .what = "il sesso del corriere (M o F)."},
            {.record = F::Cel, .what = "il numero di cellulare del corriere."},
            {.record = F::Qualifica, .what = "la qualifica del corriere."},
            {.record = F::Reparto, .what = "il reparto del corriere."},
        },
        .enterChain = {
            F::Dipendente, F::Sesso, F::DataNasc, F::Cittadinanza, F::LuogoNasc, F::Indirizzo, F::Citta,
            F::Cap, F::Nazione, F::CodFisc, F::Civile, F::PartitaIva, F::Studio, F::Lingue, F::Email, F::Tel,
            F::Cel, F::Qualifica, F::Reparto, F::Disponibilita, F::Mansioni, F::Iban, F::DataAss,
            F::Retribuzione, F::Note
        },
        .keptOnNew = {},
        .hints = {
            {.control = "cmdNuovo", .text = "Prepara la schermata per l'inserimento di una nuova scheda."},
            {.control = "cmdDuplica", .text = "Prepara la schermata per l'inserimento di una nuova scheda duplicando i dati correnti."},
            {.control = "cmdSalva", .text = "Salva la scheda in archivio."},
            {.control = "cmdTrova", .text = "Trova una scheda in archivio."},
            {.control = "cmdFile", .text = "Allega file alla scheda."},
            {.control = "cmdAnteprima", .text = "Visualizza l'anteprima di stampa della scheda."},
            {.control = "cmdStampa", .text = "Stampa la scheda."},
            {.control = "cmdPrimo", .text = "Visualizza la prima scheda in archivio."},
            {.control = "cmdIndietro", .text = "Visualizza la scheda precedente in archivio."},
            {.control = "cmdAvanti", .text = "Visualizza la scheda successiva in archivio."},
            {.control = "cmdUltimo", .text = "Visualizza l'ultima scheda in archivio."},
            {.control = "cmdSlideshow", .text = "Esegui lo slide show."},
            {.control = "cmdGuida", .text = "Visualizza la guida."},
            {.control = "cmdEsci", .text = "Esci da questa schermata di lavoro."},
            {.control = "cmdFoglio", .text = "Stampa il foglio delle consegne in corso del corriere."},
            {.control = "cmdGiornata", .text = "Visualizza la giornata dei corrieri: consegne prese in carico, consegnate e in corso."},
            {.control = "btnCaricaFoto", .text = "Carica una foto esistente."},
            {.control = "btnWebcam", .text = "Cattura la foto con una webcam."},
            {.control = "btnSalvaFoto", .text = "Salva la foto su disco."},
            {.control = "btnCancFoto", .text = "Cancella la foto."},
            {.control = "btnZoomFoto", .text = "Visualizza la foto nelle sue dimensioni reali."},
        },
    };
    // The language builds the static once, on the first call, even when calls race; every later
    // call returns that same object, so callers may keep the reference.
    return card;
}

} // namespace CourierCard
