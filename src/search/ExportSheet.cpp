/*
 * Defines the two export sheets and reads a column's text out of a stored record. Each sheet pairs
 * its columns (grid and file headings and widths, the field or two fields they show) with the
 * record layout. cellBytes uses that layout to find a field's bytes and trims them; for a joined
 * column it copies both parts, with a blank between, into the caller's scratch buffer and trims
 * the whole again.
 */
#include "search/ExportSheet.h"

#include "archive/ShortText.h"

#include <cstring>

namespace Export {
namespace {

// Headings are UTF-8 literals, some with accented letters, turned into QString here; secondField
// defaults to -1, no join.
Column column(const char* gridHeader, int gridWidth, const char* fileHeader, int fileWidth, int field,
              int secondField = -1)
{
    return Column{QString::fromUtf8(gridHeader), gridWidth, QString::fromUtf8(fileHeader), fileWidth, field,
                  secondField};
}

// Twelve columns over the delivery record, each a single field, in the order the grid and the file
// show them.
Sheet deliveries()
{
    using R = TSchedaConsegna;
    return Sheet{ArchiveKind::Deliveries,
                 QStringLiteral("Riepilogo_Vadodivo.xls"),
                 QStringLiteral("Riepilogo Vadodivo"),
                 {
                     column("Data ordine", 150, "Data ordine", 180, R::Data),
                     column("Ora", 100, "Ora", 150, R::Ora),
                     column("Operatore", 200, "Operatore", 280, R::Operatore),
                     column("Cliente", 200, "Cliente", 280, R::Utente),
                     column("Tel. cellulare", 150, "Tel. cellulare", 200, R::CelUte),
                     column("Prodotti ordinati", 300, "Prodotti ordinati", 400, R::Guasto),
                     column("Luogo consegna", 280, "Luogo consegna", 400, R::Luogo),
                     column("Pagamento", 200, "Pagamento", 280, R::Tipo),
                     column("Corriere incaricato", 200, "Corriere incaricato", 280, R::Tecnico),
                     column("Tel. cellulare", 150, "Tel. cellulare", 200, R::CelTec),
                     column("Note", 300, "Note", 400, R::Note),
                     column("Consegna effettuata", 150, "Consegna effettuata", 200, R::Terminato),
                 },
                 &R::Layout()};
}

// The birth and the residence columns each join comune and province; every other column is a
// single field.
Sheet customers()
{
    using R = TSchedaCliente;
    return Sheet{ArchiveKind::Customers,
                 QStringLiteral("Contatti.xls"),
                 QStringLiteral("Riepilogo Contatti"),
                 {
                     column("Cognome e nome", 250, "Cognome e nome", 250, R::Cliente),
                     column("Data di nascita", 120, "Data di nascita", 200, R::DataNasc),
                     column("Comune / Stato estero di nascita", 250, "Comune di nascita", 250, R::ComuneNasc,
                            R::ProvNasc),
                     column("Tel. preferenziale", 200, "Tel. preferenziale", 250, R::Recapito),
                     column("Indirizzo di residenza", 250, "Indirizzo di residenza", 300, R::IndirizzoRes),
                     column("Comune di residenza", 250, "Comune di residenza", 250, R::ComuneRes, R::ProvRes),
                     column("Modalità di pagamento", 250, "Modalità di pagamento", 250, R::Estremi),
                     column("Tel. casa", 200, "Tel. casa", 250, R::TelCasa),
                     column("Tel. ufficio", 200, "Tel. ufficio", 250, R::TelUff),
                     column("Tel. cellulare", 200, "Tel. cellulare", 250, R::TelCel),
                     column("PEC", 200, "PEC", 250, R::Fax),
                     column("E-mail", 250, "E-mail", 250, R::Email),
                     column("Codice fiscale", 150, "Codice fiscale", 250, R::CodFisc),
                     column("Partita IVA", 150, "Partita IVA", 250, R::PartitaIva),
                     column("Carta di credito n.", 250, "Carta di credito n.", 300, R::Carta),
                     column("Scadenza", 160, "Scadenza", 150, R::ScadeCarta),
                     column("IBAN", 250, "IBAN", 300, R::Iban),
                     column("Estremi documento", 280, "Estremi documento", 280, R::Documento),
                     column("Occupazione", 250, "Occupazione", 250, R::Occupazione),
                     column("Stato civile", 250, "Stato civile", 250, R::Civile),
                     column("Titoli e qualifiche", 280, "Titoli e qualifiche", 280, R::Titoli),
                     column("Prodotti e servizi di interesse", 300, "Prodotti e servizi di interesse", 300,
                            R::Prodotti),
                     column("Zona", 250, "Zona", 250, R::Zona),
                     column("Questioni in sospeso", 300, "Questioni in sospeso", 300, R::Questioni),
                     column("Note", 350, "Note", 300, R::Note),
                 },
                 &R::Layout()};
}

// The field's bytes as ShortText reads them within the field's capacity, then trimmed.
QByteArrayView fieldBytes(const char* record, const RecordLayout& layout, int field)
{
    return trimmedBytes(ShortText::bytes(record + layout.offset(field), layout.capacity(field)));
}

} // namespace

const Sheet& sheet(ArchiveKind kind)
{
    // Both sheets are built once, on the first call. Every kind other than deliveries gets the
    // customers sheet; hasSheet tells which kinds have a sheet.
    static const Sheet d = deliveries();
    static const Sheet c = customers();
    return kind == ArchiveKind::Deliveries ? d : c;
}

bool hasSheet(ArchiveKind kind)
{
    return kind == ArchiveKind::Deliveries || kind == ArchiveKind::Customers;
}

QByteArrayView trimmedBytes(QByteArrayView bytes)
{
    return ShortText::trimmedBytes(bytes);
}

// A plain column gives a view into the record. A joined one is copied into scratch as first part,
// blank, second part, and the whole is trimmed, so an empty part leaves no stray blank: "Roma" and
// "RM" give "Roma RM", "" and "RM" give "RM".
QByteArrayView cellBytes(const char* record, const RecordLayout& layout, const Column& column, char* scratch)
{
    const QByteArrayView first = fieldBytes(record, layout, column.field);
    if (column.secondField < 0)
        return first;
    const QByteArrayView second = fieldBytes(record, layout, column.secondField);
    // Capacities are at most 255 each, so the join always fits 512 bytes.
    char* p = scratch;
    std::memcpy(p, first.data(), size_t(first.size()));
    p += first.size();
    *p++ = ' ';
    std::memcpy(p, second.data(), size_t(second.size()));
    p += second.size();
    return trimmedBytes(QByteArrayView(scratch, p - scratch));
}

} // namespace Export
