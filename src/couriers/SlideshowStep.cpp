/*
 * Computes one slideshow tick from the position label. It opens or creates the courier archive,
 * looks at the record after the one last shown and reports Show with its position, Wrap after the
 * last record, or Empty.
 */
#include "couriers/SlideshowStep.h"

#include "archive/Records.h"
#include "archive/ShortText.h"
#include "archive/TArchivio.h"

SlideshowStep SlideshowStep::advance(const QString& positionLabel)
{
    TArchivio archive(TSchedaDipendente::Layout());
    archive.OpenOrCreate();

    // An empty label counts as "0"; so does anything that is not a number.
    const qint64 shown = qMax<qint64>(0, ShortText::trimmed(positionLabel).toLongLong());
    const qint64 count = archive.RecordCount();

    SlideshowStep step;
    if (count == 0) {
        step.kind = Empty;
        step.label = QString();
    } else if (shown < count) {
        TSchedaDipendente record;
        archive.Seek(shown);
        archive.ReadRecord(record);
        step.kind = Show;
        step.position = shown + 1;
        step.label = QString::number(step.position);
    } else {
        step.kind = Wrap;
        step.label = QStringLiteral("0");
    }
    archive.Close();
    return step;
}
