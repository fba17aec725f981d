#include "search/ResultLines.h"

#include "archive/ShortText.h"
#include "archive/Windows1252.h"

namespace {

// A field's significant bytes without leading and trailing bytes up to 32,
// which is how every reader trims the decoded text.
QByteArrayView trimmedField(const char* record, const RecordLayout& layout, int field)
{
    return ShortText::trimmedBytes(ShortText::bytes(record + layout.offset(field), layout.capacity(field)));
}

class LineWriter {
public:
    LineWriter(const char* record, const RecordLayout& layout, QByteArray& out)
        : m_record(record), m_layout(layout), m_out(out) {}

    LineWriter& literal(const char* text)
    {
        m_out.append(text);
        return *this;
    }
    // Exactly width characters: the trimmed text cut or filled with blanks.
    LineWriter& column(int field, int width)
    {
        const QByteArrayView b = trimmedField(m_record, m_layout, field);
        const qsizetype kept = std::min<qsizetype>(b.size(), width);
        m_out.append(b.data(), kept);
        if (kept < width)
            m_out.append(width - kept, ' ');
        return *this;
    }
    // The last column: the trimmed text, no filling.
    void rest(int field) { m_out.append(trimmedField(m_record, m_layout, field)); }

private:
    const char* m_record;
    const RecordLayout& m_layout;
    QByteArray& m_out;
};

} // namespace

namespace ResultLines {

LineKind forArchive(ArchiveKind archive)
{
    switch (archive) {
    case ArchiveKind::Deliveries: return LineKind::Delivery;
    case ArchiveKind::Couriers: return LineKind::Courier;
    case ArchiveKind::Customers: break;
    }
    return LineKind::Customer;
}

void append(LineKind kind, const char* record, QByteArray& out)
{
    switch (kind) {
    case LineKind::Delivery: {
        using F = TSchedaConsegna;
        LineWriter(record, F::Layout(), out)
            .literal("Data: ").column(F::Data, 10)
            .literal("  Cliente: ").column(F::Utente, 26)
            .literal("  Cel. ").column(F::CelUte, 14)
            .literal("  Luogo: ").column(F::Luogo, 32)
            .literal("  Corriere: ").rest(F::Tecnico);
        return;
    }
    case LineKind::Courier: {
        using F = TSchedaDipendente;
        LineWriter(record, F::Layout(), out)
            .column(F::Dipendente, 26)
            .literal("  Cel. ").column(F::Cel, 14)
            .literal("  Qual. ").column(F::Qualifica, 24)
            .literal("  Rep. ").column(F::Reparto, 24)
            .literal("  Disp. ").rest(F::Disponibilita);
        return;
    }
    case LineKind::Customer:
    case LineKind::Recontact: {
        using F = TSchedaCliente;
        LineWriter(record, F::Layout(), out)
            .column(F::Cliente, 26)
            .literal("  Tel. ").column(F::Recapito, 15)
            .literal("  ").column(F::Occupazione, 25)
            .literal("  Prod. ").column(F::Prodotti, 30)
            .literal("  ").rest(kind == LineKind::Recontact ? F::Questioni : F::Note);
        return;
    }
    }
}

QByteArray bytes(LineKind kind, const char* record)
{
    QByteArray out;
    append(kind, record, out);
    return out;
}

QString text(LineKind kind, const char* record)
{
    return Windows1252::decode(bytes(kind, record));
}

} // namespace ResultLines
