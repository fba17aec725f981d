/*
 * Turns records into single-line JSON objects and back. toLine writes the object by hand: the
 * position first, then each field in layout order, each value escaped by appendEscaped. fromLine
 * parses the line with QJsonDocument and maps each key to a field of the record's layout. It
 * stores each value through Record::setText, so trimming and cutting to capacity happen there.
 */
#include "archive/RecordJson.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

namespace {
void appendEscaped(QByteArray& out, const QString& text)
{
    static const char hex[] = "0123456789abcdef";
    // Escaping works on UTF-8 bytes. Every byte of a multibyte character is 0x80 or above and
    // passes through unchanged, so only the ASCII quote, backslash and control bytes are escaped.
    const QByteArray utf8 = text.toUtf8();
    out += '"';
    for (char c : utf8) {
        const uchar u = uchar(c);
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (u < 0x20 || u == 0x7f) {
                out += "\\u00";
                out += hex[u >> 4];
                out += hex[u & 15];
            } else {
                out += c;
            }
        }
    }
    out += '"';
}
} // namespace

namespace RecordJson {

QByteArray toLine(const Record& record, qint64 position)
{
    const RecordLayout& layout = record.layout();
    QByteArray out;
    // The reservation is an estimate: the record size plus room for each key and its quotes. The
    // array grows if the values need more.
    out.reserve(layout.size() + 24 * layout.fieldCount());
    out += "{\"position\":";
    out += QByteArray::number(position);
    for (int f = 0; f < layout.fieldCount(); ++f) {
        out += ",\"";
        // Field names are written without escaping, which works for the plain ASCII names the
        // layouts declare.
        out += layout.name(f).toLatin1();
        out += "\":";
        appendEscaped(out, record.text(f));
    }
    out += '}';
    return out;
}

bool fromLine(QByteArrayView line, Record* record, QString* error)
{
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(line.toByteArray(), &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        *error = QStringLiteral("bad JSON: ") + parseError.errorString();
        return false;
    }
    if (!doc.isObject()) {
        *error = QStringLiteral("bad JSON: a line must hold one object");
        return false;
    }
    const QJsonObject object = doc.object();
    const RecordLayout& layout = record->layout();
    // Clearing first leaves every field whose key the line omits empty.
    record->clear();
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (it.key() == QLatin1String("position"))
            continue;
        const int field = layout.indexOf(it.key());
        if (field < 0) {
            *error = QStringLiteral("unknown key: ") + it.key();
            return false;
        }
        // A JSON null is accepted. toString gives an empty string for it, so a null empties the
        // field.
        if (!it.value().isString() && !it.value().isNull()) {
            *error = QStringLiteral("the value of %1 is not text").arg(it.key());
            return false;
        }
        record->setText(field, it.value().toString());
    }
    // Comparing layout addresses identifies the single static delivery layout. An "Ora" given in
    // the line is kept as it is. Otherwise "Ora" is built only when both parts are present: "09"
    // and "30" give "09:30".
    if (&layout == &TSchedaConsegna::Layout() && !object.contains(QLatin1String("Ora"))) {
        const QString hour = record->text(TSchedaConsegna::Ore);
        const QString minute = record->text(TSchedaConsegna::Minuti);
        if (!hour.isEmpty() && !minute.isEmpty())
            record->setText(TSchedaConsegna::Ora, hour + QLatin1Char(':') + minute);
    }
    return true;
}

} // namespace RecordJson
