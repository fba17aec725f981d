#pragma once
#include "archive/Records.h"

#include <QByteArray>
#include <QString>

// Records as JSON Lines: one object a record, keyed by record-field name.
namespace RecordJson {
// {"position":P,"Field":"value",...} in record order, values decoded and trimmed.
QByteArray toLine(const Record& record, qint64 position);

// Fills a record from one JSON object as a card's Save would: every value
// trimmed and cut to its field's capacity, missing keys empty, yes/no values
// as given. A "position" key is accepted and ignored. For deliveries a missing
// "Ora" is built from "Ore" and "Minuti", as the card builds it. Returns false
// with *error set for bad JSON, a non-object, an unknown key or a non-text value.
bool fromLine(QByteArrayView line, Record* record, QString* error);
} // namespace RecordJson
