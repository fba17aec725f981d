/*
 * Builds the delivery card's layout and rules as one constant value, and converts a regular
 * customer's or a courier's record into the delivery fields and texts they fill. The description
 * holds the fields, each with a control name, caption, position, width and kind. It also holds the
 * fields Save requires, each with a phrase for its message, the order Enter moves through, the
 * field kept when a new card is started, and a hint per control. The two import functions return
 * pairs of a TSchedaConsegna field number and its text.
 */
#include "deliveries/DeliveryCard.h"

namespace DeliveryCard {

using F = TSchedaConsegna;
using R = Card::TypingRule;
using C = Card::Control;

// The description is a function-local static, so it is built once on the first call and then
// shared by every caller. Fourteen fields are listed but the Enter chain has twelve: Terminato, a
// check box, and Ora, a hidden field, are left out. Ten fields are required; Operatore, Note,
// Terminato and Ora are not. Every required phrase carries its article and closing full stop, so
// it can complete a sentence. Fields that do not set highlighted take whatever default
// Card::Description gives them.
const Card::Description& description()
{
    // Places are in units of the card's fixed 994 x 692 panel.
    static const Card::Description card{
        .archive = ArchiveKind::Deliveries,
        .fields = {
            {.record = F::Data, .control = "txtData", .caption = "Data ordine:", .x = 123, .y = 128, .width = 133,
             .centred = true, .highlighted = false},
            {.record = F::Ore, .control = "txtOre", .caption = "Ore:", .x = 409, .y = 128, .width = 72,
             .kind = C::DropDown, .highlighted = false},
            {.record = F::Minuti, .control = "txtMinuti", .caption = "Minuti:", .x = 497, .y = 128, .width = 72,
             .kind = C::DropDown, .highlighted = false},
            {.record = F::Operatore, .control = "txtOperatore", .caption = "Operatore:", .x = 691, .y = 128,
             .width = 258, .highlighted = false},
            {.record = F::Utente, .control = "txtUtente", .caption = "Cliente:", .x = 306, .y = 216, .width = 392},
            {.record = F::CelUte, .control = "txtCelUte", .caption = "Tel. cellulare:", .x = 742, .y = 216,
             .width = 200, .rule = R::Digits},
            {.record = F::Guasto, .control = "txtGuasto", .caption = "Prodotti ordinati:", .x = 306, .y = 272,
             .width = 636},
            // Narrower than the products by the map button beside it.
            {.record = F::Luogo, .control = "txtLuogo", .caption = "Luogo di consegna:", .x = 306, .y = 328,
             .width = 392},
            {.record = F::Tipo, .control = "txtTipo", .caption = "Pagamento:", .x = 742, .y = 328, .width = 200},
            {.record = F::Tecnico, .control = "txtTecnico", .caption = "Corriere incaricato:", .x = 306, .y = 384,
             .width = 392},
            {.record = F::CelTec, .control = "txtCelTec", .caption = "Tel. cellulare:", .x = 742, .y = 384,
             .width = 200, .rule = R::Digits},
            // The notes carry their caption inside the field, as a placeholder.
            {.record = F::Note, .control = "txtNote", .caption = "Note", .x = 106, .y = 537, .width = 848},
            {.record = F::Terminato, .control = "chkTerminato", .caption = "Consegna effettuata", .x = 776, .y = 586,
             .width = 186, .kind = C::CheckBox, .highlighted = false},
            // Hours and minutes joined, built on Save.
            {.record = F::Ora, .control = "lblOra", .kind = C::Hidden, .highlighted = false},
        },
        .required = {
            {.record = F::Data, .what = "la data dell'ordine."},
            {.record = F::Ore, .what = "l'ora dell'ordine."},
            {.record = F::Minuti, .what = "i minuti dell'ora dell'ordine."},
            {.record = F::Utente, .what = "il nome del cliente che ha effettuato l'ordine."},
            {.record = F::CelUte, .what = "il numero di cellulare del cliente che ha effettuato l'ordine."},
            {.record = F::Guasto, .what = "i prodotti ordinati dal cliente."},
            {.record = F::Luogo, .what = "il luogo di consegna."},
            {.record = F::Tipo, .what = "i dati del pagamento."},
            {.record = F::Tecnico, .what = "il nome del corriere incaricato."},
            {.record = F::CelTec, .what = "il numero di cellulare del corriere incaricato."},
        },
        .enterChain = {F::Data, F::Ore, F::Minuti, F::Operatore, F::Utente, F::CelUte, F::Guasto, F::Luogo,
                       F::Tipo, F::Tecnico, F::CelTec, F::Note},
        // The operator at the telephone stays for the next order.
        .keptOnNew = {F::Operatore},
        .hints = {
            {.control = "cmdNuovo", .text = "Prepara la schermata per l'inserimento di una nuova scheda."},
            {.control = "cmdDuplica",
             .text = "Prepara la schermata per l'inserimento di una nuova scheda duplicando i dati correnti."},
            {.control = "cmdSalva", .text = "Salva la scheda in archivio."},
            {.control = "cmdTrova", .text = "Trova una scheda in archivio."},
            {.control = "cmdFile", .text = "Allega file alla scheda."},
            {.control = "cmdStampa", .text = "Stampa la scheda."},
            {.control = "cmdPrimo", .text = "Visualizza la prima scheda in archivio."},
            {.control = "cmdIndietro", .text = "Visualizza la scheda precedente in archivio."},
            {.control = "cmdAvanti", .text = "Visualizza la scheda successiva in archivio."},
            {.control = "cmdUltimo", .text = "Visualizza l'ultima scheda in archivio."},
            {.control = "cmdEsporta", .text = "Esporta archivio in Excel."},
            {.control = "cmdPendenti", .text = "Visualizza il riepilogo delle consegne in corso."},
            {.control = "cmdConsegne",
             .text = "Mostra le consegne in corso, raggruppate per corriere, aggiornate da sole."},
            {.control = "cmdListino", .text = "Visualizza e modifica il listino prezzi dei prodotti."},
            {.control = "cmdGuida", .text = "Visualizza la guida."},
            {.control = "cmdEsci", .text = "Esci da questa schermata di lavoro."},
            {.control = "impData", .text = "Importa la data dal calendario."},
            {.control = "impCliente", .text = "Importa i dati dall'archivio dei clienti abituali."},
            {.control = "impTecnico", .text = "Importa i dati dall'archivio dei corrieri."},
            {.control = "btnUltimiOrdini", .text = "Visualizza gli ultimi ordini del cliente e ripetine uno."},
            {.control = "btnMappa", .text = "Mostra il luogo di consegna sulla mappa."},
            {.control = "btnProdotti",
             .text = "Scegli i prodotti ordinati dal listino, per nome, con le quantità e il totale (F4)."},
            {.control = "btnPagamento",
             .text = "Scegli la modalità di pagamento: il pagamento riporta il totale dell'ordine."},
            {.control = "btnWhatsApp",
             .text = "Invia al corriere incaricato un messaggio di WhatsApp con la richiesta di consegna."},
            {.control = "chkTerminato", .text = "Spunta questa casella per annotare che la consegna è stata effettuata."},
        },
    };
    // Returns a reference to the static, which stays valid until the program exits, so callers
    // must not try to own or free it.
    return card;
}

// The pairs are in card order: Utente, CelUte, Luogo. The place joins the home address and the
// municipality with two blanks. For example, "Via Roma 1" and "Milano" give "Via Roma 1  Milano".
// A customer with neither still yields two blanks, not an empty text. Texts are passed on as the
// customer record holds them, with no digit filtering of the mobile number.
QList<QPair<int, QString>> importFromCustomer(const TSchedaCliente& customer)
{
    using K = TSchedaCliente;
    return {
        {F::Utente, customer.text(K::Cliente)},
        {F::CelUte, customer.text(K::TelCel)},
        {F::Luogo, customer.text(K::IndirizzoRes) + QStringLiteral("  ") + customer.text(K::ComuneRes)},
    };
}

// Only the courier's name and mobile number are filled, as Tecnico and CelTec. The mobile is
// passed as stored, so the card's Digits typing rule is not applied to it here.
QList<QPair<int, QString>> importFromCourier(const TSchedaDipendente& courier)
{
    using D = TSchedaDipendente;
    return {
        {F::Tecnico, courier.text(D::Dipendente)},
        {F::CelTec, courier.text(D::Cel)},
    };
}

} // namespace DeliveryCard
