/*
 * Holds one layout table per record type, each a function-local static built on first use. It also
 * maps an ArchiveKind to its layout, its command-line name and its yes/no fields. Each table must
 * list its fields in the same order as its class's Field enum, because the enum values are used as
 * field indexes into the table.
 */
#include "archive/Records.h"

const RecordLayout& TSchedaConsegna::Layout()
{
    // The file name and each field's name and capacity fix the file format. Changing a capacity
    // shifts every later offset and the record size, so existing files would no longer read. A
    // capacity of 2 holds "Sì", since Windows-1252 encodes it in two bytes.
    static const RecordLayout layout("Archivio_Vadodivo.pro", {
        {"Data", 10}, {"Ore", 2}, {"Minuti", 2}, {"Ora", 5}, {"Operatore", 50},
        {"Utente", 50}, {"CelUte", 30}, {"Guasto", 250}, {"Luogo", 250}, {"Tipo", 50},
        {"Tecnico", 50}, {"CelTec", 30}, {"Note", 250}, {"Terminato", 2},
        {"File01", 250}, {"File02", 250}, {"File03", 250},
        {"Desc01", 250}, {"Desc02", 250}, {"Desc03", 250},
    });
    return layout;
}

const RecordLayout& TSchedaDipendente::Layout()
{
    static const RecordLayout layout("Archivio_Dipendenti.pro", {
        {"Dipendente", 50}, {"Sesso", 1}, {"DataNasc", 10}, {"Cittadinanza", 50},
        {"LuogoNasc", 50}, {"Indirizzo", 120}, {"Citta", 50}, {"Cap", 10}, {"Nazione", 50},
        {"CodFisc", 16}, {"Civile", 50}, {"PartitaIva", 11}, {"Studio", 120}, {"Lingue", 120},
        {"Email", 50}, {"Tel", 30}, {"Cel", 30}, {"Qualifica", 50}, {"Reparto", 50},
        {"Disponibilita", 120}, {"Mansioni", 250}, {"Iban", 27}, {"DataAss", 10},
        {"Retribuzione", 250}, {"Note", 250},
        {"File01", 250}, {"File02", 250}, {"File03", 250},
        {"Desc01", 250}, {"Desc02", 250}, {"Desc03", 250},
    });
    return layout;
}

const RecordLayout& TSchedaCliente::Layout()
{
    static const RecordLayout layout("Contatti.pro", {
        {"Cliente", 50}, {"DataNasc", 30}, {"ComuneNasc", 50}, {"ProvNasc", 2}, {"Sesso", 1},
        {"Recapito", 50}, {"IndirizzoRes", 50}, {"ProvRes", 2}, {"ComuneRes", 50},
        {"CapRes", 5}, {"Estremi", 250}, {"TelCasa", 30}, {"TelUff", 30}, {"TelCel", 30},
        {"Fax", 30}, {"Email", 50}, {"CodFisc", 16}, {"Carta", 30}, {"ScadeCarta", 30},
        {"PartitaIva", 11}, {"Iban", 27}, {"Documento", 120}, {"Occupazione", 50},
        {"Civile", 50}, {"Titoli", 120}, {"Prodotti", 120}, {"Zona", 50}, {"Questioni", 250},
        {"Note", 250}, {"Ricontatta", 2},
        {"File01", 250}, {"File02", 250}, {"File03", 250},
        {"Desc01", 250}, {"Desc02", 250}, {"Desc03", 250},
    });
    return layout;
}

namespace Archives {

const RecordLayout& layout(ArchiveKind kind)
{
    switch (kind) {
    case ArchiveKind::Deliveries: return TSchedaConsegna::Layout();
    case ArchiveKind::Couriers: return TSchedaDipendente::Layout();
    // Customers breaks out of the switch to the return after it, so every path returns a value,
    // even for a value outside the enum.
    case ArchiveKind::Customers: break;
    }
    return TSchedaCliente::Layout();
}

QString name(ArchiveKind kind)
{
    switch (kind) {
    case ArchiveKind::Deliveries: return QStringLiteral("deliveries");
    case ArchiveKind::Couriers: return QStringLiteral("couriers");
    case ArchiveKind::Customers: break;
    }
    return QStringLiteral("customers");
}

bool fromName(QStringView text, ArchiveKind* kind)
{
    // Matching is exact and case-sensitive against name(), so only the three lower-case words are
    // accepted.
    for (ArchiveKind k : {ArchiveKind::Deliveries, ArchiveKind::Couriers, ArchiveKind::Customers}) {
        if (text == name(k)) {
            *kind = k;
            return true;
        }
    }
    return false;
}

QList<int> yesNoFields(ArchiveKind kind)
{
    switch (kind) {
    case ArchiveKind::Deliveries: return {TSchedaConsegna::Terminato};
    // Couriers have no yes/no field, so the list is empty.
    case ArchiveKind::Couriers: return {};
    case ArchiveKind::Customers: break;
    }
    return {TSchedaCliente::Ricontatta};
}

} // namespace Archives
