/*
 * Builds the one-line text summary of a record for the result lists, as Windows-1252 bytes. write
 * lays out each line kind as captions and fixed-width columns through LineWriter, which copies
 * straight into caller memory and relies on the room that maxLength promises. So append first
 * grows the output by maxLength, writes, and then shrinks it to the length written. fieldOffsets
 * gives the byte offsets of the same five fields, in the order the line shows them. bytes and text
 * wrap append for a single record.
 */
#include "search/ResultLines.h"

#include "archive/ShortText.h"
#include "archive/Windows1252.h"

#include <cstring>

namespace {

// A field's significant bytes without leading and trailing bytes up to 32,
// which is how every reader trims the decoded text.
QByteArrayView trimmedField(const char* record, const RecordLayout& layout, int field)
{
    // The field is read at its layout offset and capacity, then stripped of bytes up to 32 at both
    // ends.
    return ShortText::trimmedBytes(ShortText::bytes(record + layout.offset(field), layout.capacity(field)));
}

// Writes a line straight into memory the caller made room for (at most
// maxLength bytes): a line is a handful of short copies, too small for the
// bookkeeping of a growing array on each.
class LineWriter {
public:
    LineWriter(const char* record, const RecordLayout& layout, char* out)
        : m_record(record), m_layout(layout), m_out(out) {}

    template <size_t N>
    LineWriter& literal(const char (&text)[N])
    {
        // Copies N - 1 bytes, leaving out the literal's terminating NUL.
        std::memcpy(m_out, text, N - 1);
        m_out += N - 1;
        return *this;
    }
    // Exactly width characters: the trimmed text cut or filled with blanks.
    LineWriter& column(int field, int width)
    {
        const QByteArrayView b = trimmedField(m_record, m_layout, field);
        // Example: Rossi in a width of 26 gives 5 bytes and 21 blanks, while a 30-byte text keeps
        // only its first 26.
        const qsizetype kept = std::min<qsizetype>(b.size(), width);
        std::memcpy(m_out, b.data(), size_t(kept));
        if (kept < width)
            std::memset(m_out + kept, ' ', size_t(width - kept));
        m_out += width;
        return *this;
    }
    // The last column: the trimmed text, no filling. Returns the line's end.
    char* rest(int field)
    {
        // The whole trimmed field goes out, so the line's length depends on this last field.
        const QByteArrayView b = trimmedField(m_record, m_layout, field);
        std::memcpy(m_out, b.data(), size_t(b.size()));
        return m_out + b.size();
    }

private:
    const char* m_record;
    const RecordLayout& m_layout;
    char* m_out;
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
    // Any value other than Deliveries or Couriers maps to Customer; Recontact is never returned
    // here.
    return LineKind::Customer;
}

std::vector<int> fieldOffsets(LineKind kind)
{
    // Offsets come from each layout in the order write shows the fields, so the i-th offset
    // belongs to the i-th column of the line.
    auto offsets = [](const RecordLayout& layout, std::initializer_list<int> fields) {
        std::vector<int> out;
        for (int field : fields)
            out.push_back(layout.offset(field));
        return out;
    };
    switch (kind) {
    case LineKind::Delivery: {
        using F = TSchedaConsegna;
        return offsets(F::Layout(), {F::Data, F::Utente, F::CelUte, F::Luogo, F::Tecnico});
    }
    case LineKind::Courier: {
        using F = TSchedaDipendente;
        return offsets(F::Layout(), {F::Dipendente, F::Cel, F::Qualifica, F::Reparto, F::Disponibilita});
    }
    case LineKind::Customer:
    case LineKind::Recontact: break;
    }
    using F = TSchedaCliente;
    // Customer and Recontact share the first four fields. The fifth is Questioni for Recontact and
    // Note otherwise, as in write.
    return offsets(F::Layout(), {F::Cliente, F::Recapito, F::Occupazione, F::Prodotti,
                                 kind == LineKind::Recontact ? F::Questioni : F::Note});
}

qsizetype maxLength(LineKind kind)
{
    // Never more than the record's bytes and the captions between the columns.
    switch (kind) {
    case LineKind::Delivery: return TSchedaConsegna::Layout().size() + 128;
    case LineKind::Courier: return TSchedaDipendente::Layout().size() + 128;
    case LineKind::Customer:
    case LineKind::Recontact: break;
    }
    return TSchedaCliente::Layout().size() + 128;
}

qsizetype write(LineKind kind, const char* record, char* out)
{
    char* end = out;
    switch (kind) {
    case LineKind::Delivery: {
        using F = TSchedaConsegna;
        end = LineWriter(record, F::Layout(), out)
                  .literal("Data: ").column(F::Data, 10)
                  .literal("  Cliente: ").column(F::Utente, 26)
                  .literal("  Cel. ").column(F::CelUte, 14)
                  .literal("  Luogo: ").column(F::Luogo, 32)
                  .literal("  Corriere: ").rest(F::Tecnico);
        break;
    }
    case LineKind::Courier: {
        using F = TSchedaDipendente;
        end = LineWriter(record, F::Layout(), out)
                  .column(F::Dipendente, 26)
                  .literal("  Cel. ").column(F::Cel, 14)
                  .literal("  Qual. ").column(F::Qualifica, 24)
                  .literal("  Rep. ").column(F::Reparto, 24)
                  .literal("  Disp. ").rest(F::Disponibilita);
        break;
    }
    case LineKind::Customer:
    case LineKind::Recontact: {
        using F = TSchedaCliente;
        end = LineWriter(record, F::Layout(), out)
                  .column(F::Cliente, 26)
                  .literal("  Tel. ").column(F::Recapito, 15)
                  .literal("  ").column(F::Occupazione, 25)
                  .literal("  Prod. ").column(F::Prodotti, 30)
                  .literal("  ").rest(kind == LineKind::Recontact ? F::Questioni : F::Note);
        break;
    }
    }
    // The length of the line, measured up to the pointer that rest returned.
    return end - out;
}

void append(LineKind kind, const char* record, QByteArray& out)
{
    const qsizetype at = out.size();
    // Grows by the longest possible line, writes in place, then shrinks to the real length,
    // keeping whatever out held before. Example: a 100-byte out plus a 60-byte line ends at 160
    // bytes.
    out.resize(at + maxLength(kind));
    out.resize(at + write(kind, record, out.data() + at));
}

QByteArray bytes(LineKind kind, const char* record)
{
    QByteArray out;
    append(kind, record, out);
    return out;
}

QString text(LineKind kind, const char* record)
{
    // Decoded from Windows-1252 only once the whole byte line is built.
    return Windows1252::decode(bytes(kind, record));
}

} // namespace ResultLines
