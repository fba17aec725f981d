#pragma once
// Fixtures for the find and summary lists: records written straight into an
// archive of the test's program folder, and a stand-in card that records what
// a list window hands it.
#include "archive/Records.h"
#include "search/ui/RecordHandOff.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QWidget>

class QLabel;
class QLineEdit;

namespace SearchFixtures {
// Field number and text pairs of one record.
using Fields = QList<QPair<int, QString>>;
// Appends one record for each entry, its fields set as a card's Save sets them.
void addRecords(ArchiveKind archive, const QList<Fields>& records);
// Appends a record whose named fields hold the given texts; returns its position.
qint64 append(ArchiveKind archive, const QHash<QString, QString>& fields);
// Rewrites one field of the record at a 1-based position, as a card's save does.
void rewrite(ArchiveKind archive, qint64 position, const QString& field, const QString& text);
} // namespace SearchFixtures

// The controls of the delivery card that an import writes, a position label,
// and the slot every card offers to show a record.
class StandInCard : public QWidget {
    Q_OBJECT
public:
    StandInCard();
    QString text(const char* name) const;
    void setText(const char* name, const QString& text);

    QList<qint64> loaded; // positions passed to loadRecord, in order

    // What a card hands a list window: its loadRecord, or the delivery card's
    // imports of a customer or a courier into its fields.
    RecordHandOff::Receiver loader();
    RecordHandOff::Receiver importer();

public Q_SLOTS:
    bool loadRecord(qint64 position);
};
