#pragma once
#include "archive/RecordLayout.h"

// The three record types. Field enums follow the record order; the layouts
// (names and capacities) are the single description of each file format.

// A delivery (one telephone order). The stored names are older than the
// program's trade; where they mislead, the line beside says what they hold.
class TSchedaConsegna : public Record {
public:
    enum Field {
        Data, Ore, Minuti,
        Ora,        // hours and minutes joined ("hh:mm"), built on Save
        Operatore,
        Utente,     // the customer who ordered
        CelUte,     // the customer's mobile number
        Guasto,     // the products ordered
        Luogo,      // the place of delivery
        Tipo,       // the payment
        Tecnico,    // the courier in charge
        CelTec,     // the courier's mobile number
        Note,
        Terminato,  // "Sì" once delivered
        File01, File02, File03, Desc01, Desc02, Desc03,
        FieldCount
    };
    static const RecordLayout& Layout();
    TSchedaConsegna() : Record(Layout()) {}
};

// A courier (the file keeps the name of an employee archive).
class TSchedaDipendente : public Record {
public:
    enum Field {
        Dipendente, // the courier's name
        Sesso, DataNasc, Cittadinanza, LuogoNasc, Indirizzo, Citta, Cap, Nazione,
        CodFisc, Civile, PartitaIva, Studio, Lingue, Email,
        Tel,        // the home telephone
        Cel, Qualifica, Reparto, Disponibilita,
        Mansioni,   // the vehicles assigned to the courier
        Iban, DataAss, Retribuzione, Note,
        File01, File02, File03, Desc01, Desc02, Desc03,
        FieldCount
    };
    static const RecordLayout& Layout();
    TSchedaDipendente() : Record(Layout()) {}
};

// A regular customer.
class TSchedaCliente : public Record {
public:
    enum Field {
        Cliente, DataNasc, ComuneNasc, ProvNasc, Sesso,
        Recapito,   // the preferred telephone
        IndirizzoRes, ProvRes, ComuneRes, CapRes,
        Estremi,    // the way of payment
        TelCasa, TelUff, TelCel,
        Fax,        // the certified e-mail address (PEC)
        Email, CodFisc, Carta, ScadeCarta, PartitaIva, Iban, Documento, Occupazione, Civile, Titoli,
        Prodotti, Zona, Questioni, Note,
        Ricontatta, // "Sì" when the customer is to be called back
        File01, File02, File03, Desc01, Desc02, Desc03,
        FieldCount
    };
    static const RecordLayout& Layout();
    TSchedaCliente() : Record(Layout()) {}
};

// The three archives by the names the command-line tool uses.
enum class ArchiveKind { Deliveries, Couriers, Customers };

namespace Archives {
const RecordLayout& layout(ArchiveKind kind);
QString name(ArchiveKind kind);                 // "deliveries", "couriers", "customers"
bool fromName(QStringView name, ArchiveKind* kind);
QList<int> yesNoFields(ArchiveKind kind);       // fields that hold "Sì" or "No"
// The fields a card never saves empty are part of each card's description
// (DeliveryCard, CourierCard, CustomerCard), which sits above the archive.
} // namespace Archives
