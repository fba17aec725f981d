/*
 * Computes each field's offset and the record size from the layout table, and gives Record a byte
 * buffer with per-field access that goes through ShortText at those offsets. Each field takes
 * capacity + 1 bytes, the first of them holding the length.
 */
#include "archive/RecordLayout.h"

#include "archive/ShortText.h"

#include <cstring>

RecordLayout::RecordLayout(const char* fileName, std::initializer_list<Field> fields)
    : m_fileName(fileName)
    , m_fields(fields)
{
    m_offsets.reserve(m_fields.size());
    for (const Field& f : m_fields) {
        m_offsets.push_back(m_size);
        // Offsets accumulate capacity + 1 per field: "Data" (10) sits at 0, "Ore" (2) at 11 and
        // "Minuti" at 14.
        m_size += f.capacity + 1;
    }
}

int RecordLayout::indexOf(QStringView name) const
{
    // The search is linear, exact and case-sensitive.
    for (size_t i = 0; i < m_fields.size(); ++i)
        if (name == QLatin1String(m_fields[i].name))
            return int(i);
    return -1;
}

QStringList RecordLayout::names() const
{
    QStringList result;
    for (const Field& f : m_fields)
        result.append(QString::fromLatin1(f.name));
    return result;
}

Record::Record(const RecordLayout& layout)
    : m_layout(&layout)
    , m_bytes(layout.size(), '\0')
{
}

void Record::setBytes(QByteArrayView bytes)
{
    Q_ASSERT(bytes.size() == m_bytes.size());
    // Only the smaller of the two sizes is copied, so a wrong size in a build where Q_ASSERT is
    // disabled still copies no more than the buffer holds.
    std::memcpy(m_bytes.data(), bytes.data(), size_t(std::min(bytes.size(), m_bytes.size())));
}

void Record::clear()
{
    m_bytes.fill('\0');
}

QString Record::text(int field) const
{
    return ShortText::load(data() + m_layout->offset(field), m_layout->capacity(field));
}

QByteArrayView Record::raw(int field) const
{
    return ShortText::bytes(data() + m_layout->offset(field), m_layout->capacity(field));
}

void Record::setText(int field, const QString& text)
{
    ShortText::store(data() + m_layout->offset(field), m_layout->capacity(field), text);
}

void Record::setRawField(int field, QByteArrayView lengthAndText)
{
    const int room = m_layout->capacity(field) + 1;
    char* at = data() + m_layout->offset(field);
    // The length byte and the whole text area are zeroed first, and the copy is cut to capacity +
    // 1 bytes. The length byte is stored as given and is not checked against the text.
    std::memset(at, 0, size_t(room));
    std::memcpy(at, lengthAndText.data(), size_t(std::min<qsizetype>(lengthAndText.size(), room)));
}
