/*
 * Holds the fixed tables behind the three find windows and the two summary lists, one constant
 * each, and the lookups over them. FindSetup::of picks a find table by archive, and pending() and
 * recontact() return the two summary tables. Each lookup returns a reference to a static constant
 * that lives as long as the program. fieldNamed and recordFieldName translate between a table
 * field and the name of its record field through the archive's layout.
 */
#include "search/FindSetup.h"

namespace {
using D = TSchedaConsegna;
using C = TSchedaDipendente;
using K = TSchedaCliente;

// In each of the three tables, Enter moves through the ten fields in the order listed and from
// Note back to the first. A fullWidthFrom of 10 means no field spans both columns.
const FindSetup kDeliveries{
    ArchiveKind::Deliveries, "TfrmTrovaInterventi", " Trova schede consegne in archivio", false, "",
    "Riepilogo schede consegne in archivio",
    {{
        {"Data ordine (gg/mm/aaaa):", "txtData", D::Data, "effCampo01", "txtOperatore"},
        {"Operatore:", "txtOperatore", D::Operatore, "effCampo02", "txtUtente"},
        {"Cliente:", "txtUtente", D::Utente, "effCampo09", "txtCelUte"},
        {"Tel. cellulare:", "txtCelUte", D::CelUte, "effCampo10", "txtGuasto"},
        {"Prodotti ordinati:", "txtGuasto", D::Guasto, "effCampo05", "txtLuogo"},
        {"Luogo consegna:", "txtLuogo", D::Luogo, "effCampo06", "txtTecnico"},
        {"Corriere incaricato:", "txtTecnico", D::Tecnico, "effCampo07", "txtCelTec"},
        {"Tel. cellulare:", "txtCelTec", D::CelTec, "effCampo08", "txtTipo"},
        {"Pagamento:", "txtTipo", D::Tipo, "effCampo03", "txtNote"},
        {"Note:", "txtNote", D::Note, "effCampo04", "txtData"},
    }},
    10,
};

// Sorted, unlike deliveries, and with an empty count suffix.
const FindSetup kCouriers{
    ArchiveKind::Couriers, "TfrmTrovaDipendenti", " Trova schede corrieri in archivio", true, "",
    "Riepilogo schede corrieri in archivio",
    {{
        {"Cognome e nome:", "txtDipendente", C::Dipendente, "effCampo01", "txtDataNasc"},
        {"Data di nascita (gg/mm/aaaa):", "txtDataNasc", C::DataNasc, "effCampo02", "txtCittadinanza"},
        {"Cittadinanza:", "txtCittadinanza", C::Cittadinanza, "effCampo09", "txtLuogoNasc"},
        {"Luogo di nascita:", "txtLuogoNasc", C::LuogoNasc, "effCampo10", "txtCodFisc"},
        {"Codice fiscale:", "txtCodFisc", C::CodFisc, "effCampo05", "txtDisponibilita"},
        {"Disponibilità:", "txtDisponibilita", C::Disponibilita, "effCampo06", "txtQualifica"},
        {"Qualifica:", "txtQualifica", C::Qualifica, "effCampo07", "txtReparto"},
        {"Reparto:", "txtReparto", C::Reparto, "effCampo08", "txtMansioni"},
        {"Veicoli assegnati in uso:", "txtMansioni", C::Mansioni, "effCampo03", "txtNote"},
        {"Note:", "txtNote", C::Note, "effCampo04", "txtDipendente"},
    }},
    10,
};

// A fullWidthFrom of 8 makes the last two fields, Questioni in sospeso and Note, span both
// columns. The "." suffix ends the count label with a full stop.
const FindSetup kCustomers{
    ArchiveKind::Customers, "TfrmTrovaClienti", " Trova clienti in archivio", true, ".",
    "Riepilogo clienti in archivio",
    {{
        {"Cognome e nome:", "txtCliente", K::Cliente, "effCliente", "txtComuneRes"},
        {"Comune di residenza:", "txtComuneRes", K::ComuneRes, "effComuneRes", "txtPartitaIva"},
        {"Partita IVA:", "txtPartitaIva", K::PartitaIva, "effPartitaIva", "txtCodFisc"},
        {"Codice fiscale:", "txtCodFisc", K::CodFisc, "effCodFisc", "txtDocumento"},
        {"Estremi documento:", "txtDocumento", K::Documento, "effDocumento", "txtOccupazione"},
        {"Occupazione:", "txtOccupazione", K::Occupazione, "effOccupazione", "txtProdotti"},
        {"Prodotti e servizi di interesse:", "txtProdotti", K::Prodotti, "effProdotti", "txtZona"},
        {"Zona di appartenenza:", "txtZona", K::Zona, "effZona", "txtQuestioni"},
        {"Questioni in sospeso:", "txtQuestioni", K::Questioni, "effQuestioni", "txtNote"},
        {"Note:", "txtNote", K::Note, "effNote", "txtCliente"},
    }},
    8,
};

// Pending deliveries are shown as delivery lines, unsorted.
const SummarySetup kPending{
    ArchiveKind::Deliveries, "TfrmPendenti", " Riepilogo consegne in corso", "RIEPILOGO VADODIVO IN CORSO",
    "Riepilogo consegne in corso", LineKind::Delivery, false,
};

// Customers to recontact use recontact lines and are sorted.
const SummarySetup kRecontact{
    ArchiveKind::Customers, "TfrmRicontatta", " Riepilogo clienti da ricontattare", "CLIENTI DA RICONTATTARE",
    "Riepilogo clienti da ricontattare", LineKind::Recontact, true,
};
} // namespace

QString FindSetup::countText(qsizetype lines) const
{
    // Example: 3 lines give "Il presente riepilogo contiene 3 schede." in the customers window,
    // and the same without the full stop in the other two.
    return QStringLiteral("Il presente riepilogo contiene ") + QString::number(lines) + QStringLiteral(" schede")
        + QLatin1String(countSuffix);
}

const FindField* FindSetup::fieldNamed(QStringView recordFieldName) const
{
    // The name is turned into the layout's field index once. The ten fields are then searched in
    // order, and the first field using that index is returned, or nullptr when none does.
    const int index = Archives::layout(archive).indexOf(recordFieldName);
    for (const FindField& f : fields)
        if (f.recordField == index)
            return &f;
    return nullptr;
}

QString FindSetup::recordFieldName(const FindField& field) const
{
    return Archives::layout(archive).name(field.recordField);
}

const FindSetup& FindSetup::of(ArchiveKind archive)
{
    // Customers, and any value other than the two listed first, fall through to kCustomers.
    switch (archive) {
    case ArchiveKind::Deliveries: return kDeliveries;
    case ArchiveKind::Couriers: return kCouriers;
    case ArchiveKind::Customers: break;
    }
    return kCustomers;
}

const SummarySetup& SummarySetup::pending() { return kPending; }
const SummarySetup& SummarySetup::recontact() { return kRecontact; }
