#pragma once
#include "archive/RecordLayout.h"

// The three record types. Field enums follow the record order; the layouts
// (names and capacities) are the single description of each file format.

class TSchedaConsegna : public Record {
public:
    enum Field {
        Data, Ore, Minuti, Ora, Operatore, Utente, CelUte, Guasto, Luogo, Tipo,
        Tecnico, CelTec, Note, Terminato, File01, File02, File03, Desc01, Desc02, Desc03,
        FieldCount
    };
    static const RecordLayout& Layout();
    TSchedaConsegna() : Record(Layout()) {}
};

class TSchedaDipendente : public Record {
public:
    enum Field {
        Dipendente, Sesso, DataNasc, Cittadinanza, LuogoNasc, Indirizzo, Citta, Cap, Nazione,
        CodFisc, Civile, PartitaIva, Studio, Lingue, Email, Tel, Cel, Qualifica, Reparto,
        Disponibilita, Mansioni, Iban, DataAss, Retribuzione, Note,
        File01, File02, File03, Desc01, Desc02, Desc03,
        FieldCount
    };
    static const RecordLayout& Layout();
    TSchedaDipendente() : Record(Layout()) {}
};

class TSchedaCliente : public Record {
public:
    enum Field {
        Cliente, DataNasc, ComuneNasc, ProvNasc, Sesso, Recapito, IndirizzoRes, ProvRes,
        ComuneRes, CapRes, Estremi, TelCasa, TelUff, TelCel, Fax, Email, CodFisc, Carta,
        ScadeCarta, PartitaIva, Iban, Documento, Occupazione, Civile, Titoli, Prodotti, Zona,
        Questioni, Note, Ricontatta, File01, File02, File03, Desc01, Desc02, Desc03,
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
QList<int> requiredFields(ArchiveKind kind);    // fields a card never saves empty
} // namespace Archives
