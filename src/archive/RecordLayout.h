#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <initializer_list>
#include <vector>

// The layout of one record type, described once as a table of field names and
// capacities; offsets and the record size follow from it.
class RecordLayout {
public:
    struct Field {
        const char* name;
        int capacity;
    };

    RecordLayout(const char* fileName, std::initializer_list<Field> fields);

    QString fileName() const { return QString::fromLatin1(m_fileName); }
    int size() const { return m_size; }
    int fieldCount() const { return int(m_fields.size()); }
    QString name(int field) const { return QString::fromLatin1(m_fields[size_t(field)].name); }
    int capacity(int field) const { return m_fields[size_t(field)].capacity; }
    int offset(int field) const { return m_offsets[size_t(field)]; }
    int indexOf(QStringView name) const; // -1 when unknown
    QStringList names() const;

private:
    const char* m_fileName;
    std::vector<Field> m_fields;
    std::vector<int> m_offsets;
    int m_size = 0;
};

// One record buffer of a given layout. Writers reuse it; bytes after a field's
// text are zeroed by setText.
class Record {
public:
    explicit Record(const RecordLayout& layout);

    const RecordLayout& layout() const { return *m_layout; }
    char* data() { return m_bytes.data(); }
    const char* data() const { return m_bytes.constData(); }
    const QByteArray& bytes() const { return m_bytes; }
    void setBytes(QByteArrayView bytes); // exactly size() bytes
    void clear();

    QString text(int field) const;              // decoded and trimmed
    QByteArrayView raw(int field) const;         // significant bytes
    void setText(int field, const QString& text); // trimmed, cut to capacity
    // Sets a field to bytes as given (length byte first), for fixed values.
    void setRawField(int field, QByteArrayView lengthAndText);

private:
    const RecordLayout* m_layout;
    QByteArray m_bytes;
};

// Yes/no fields hold "Sì" or "No".
namespace YesNo {
inline const QString& yes()
{
    static const QString s = QString::fromUtf8("Sì");
    return s;
}
inline const QString& no()
{
    static const QString s = QStringLiteral("No");
    return s;
}
inline QString of(bool value) { return value ? yes() : no(); }
} // namespace YesNo
