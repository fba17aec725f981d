/*
 * Test fixtures write records straight into the archive files through TArchivio. Each helper opens
 * or creates the file, changes it and closes it again, so no handle stays open between calls.
 * StandInCard carries line edits and a label named like the delivery card's controls. It records
 * the positions it is asked to load, and its importer routes the delivery card's import mappings
 * into those same-named controls.
 */
#include "support/SearchFixtures.h"

#include "archive/TArchivio.h"
#include "deliveries/DeliveryCard.h"

#include <QLabel>
#include <QLineEdit>

namespace SearchFixtures {

void addRecords(ArchiveKind archive, const QList<Fields>& records)
{
    // All the records go in through one opening of the archive, in list order.
    TArchivio file(Archives::layout(archive));
    file.OpenOrCreate();
    for (const Fields& fields : records) {
        Record record(Archives::layout(archive));
        for (const auto& [field, text] : fields)
            record.setText(field, text);
        file.Append(record);
    }
    file.Close();
}

qint64 append(ArchiveKind archive, const QHash<QString, QString>& fields)
{
    const RecordLayout& layout = Archives::layout(archive);
    Record record(layout);
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        const int field = layout.indexOf(it.key());
        // An unknown field name stops the test only in builds where Q_ASSERT_X is active.
        Q_ASSERT_X(field >= 0, "SearchFixtures::append", qPrintable(it.key()));
        record.setText(field, it.value());
    }
    TArchivio file(layout);
    file.OpenOrCreate();
    // The position returned by Append is what rewrite() and a card's loadRecord take.
    const qint64 position = file.Append(record);
    file.Close();
    return position;
}

void rewrite(ArchiveKind archive, qint64 position, const QString& field, const QString& text)
{
    const RecordLayout& layout = Archives::layout(archive);
    Record record(layout);
    TArchivio file(layout);
    file.OpenOrCreate();
    // Seek counts from zero while positions count from one, so position 1 is seek 0.
    file.Seek(position - 1);
    file.ReadRecord(record);
    // The field name is not checked here.
    record.setText(layout.indexOf(field), text);
    // Reading moved the file on, so the second seek returns to the same record before writing over
    // it.
    file.Seek(position - 1);
    file.WriteRecord(record);
    file.Close();
}

} // namespace SearchFixtures

StandInCard::StandInCard()
{
    // findChild looks the controls up by these object names, so they must stay the same as the
    // delivery card's control names.
    for (const char* name : {"txtUtente", "txtCelUte", "txtLuogo", "txtTecnico", "txtCelTec"}) {
        auto* edit = new QLineEdit(this);
        edit->setObjectName(QLatin1String(name));
    }
    auto* position = new QLabel(this);
    position->setObjectName(QStringLiteral("lblPosizione"));
}

QString StandInCard::text(const char* name) const
{
    // Line edits are looked up first; a name that matches neither kind of control gives an empty
    // string.
    if (auto* edit = findChild<QLineEdit*>(QLatin1String(name)))
        return edit->text();
    if (auto* label = findChild<QLabel*>(QLatin1String(name)))
        return label->text();
    return QString();
}

void StandInCard::setText(const char* name, const QString& text)
{
    // A name with no matching control is silently ignored.
    if (auto* edit = findChild<QLineEdit*>(QLatin1String(name)))
        edit->setText(text);
    else if (auto* label = findChild<QLabel*>(QLatin1String(name)))
        label->setText(text);
}

bool StandInCard::loadRecord(qint64 position)
{
    loaded.append(position);
    // The label shows the last loaded position, so tests can read it back through text().
    setText("lblPosizione", QString::number(position));
    return true;
}

RecordHandOff::Receiver StandInCard::loader()
{
    // Only load is set; the import members of the Receiver are left empty.
    return {.load = [this](qint64 position) { return loadRecord(position); }};
}

RecordHandOff::Receiver StandInCard::importer()
{
    // The delivery card's own mapping, written into the same-named controls.
    auto write = [this](const QList<QPair<int, QString>>& values) {
        for (const auto& [field, text] : values)
            setText(DeliveryCard::description().field(field)->control, text);
    };
    return {.importCustomer = [write](const TSchedaCliente& r) { write(DeliveryCard::importFromCustomer(r)); },
            .importCourier = [write](const TSchedaDipendente& r) { write(DeliveryCard::importFromCourier(r)); }};
}
