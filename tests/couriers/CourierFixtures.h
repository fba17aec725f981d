#pragma once
// Small helpers shared by the courier tests: couriers stored as the card
// stores them, and photos told apart by their colour.
#include "archive/Records.h"
#include "archive/TArchivio.h"
#include "couriers/CourierPhotos.h"

#include <QColor>
#include <QImage>

namespace CourierFixtures {

inline qint64 storeCourier(const QString& name, const QString& cel = QStringLiteral("3331234567"))
{
    TSchedaDipendente record;
    record.setText(TSchedaDipendente::Dipendente, name);
    record.setText(TSchedaDipendente::Sesso, QStringLiteral("M"));
    record.setText(TSchedaDipendente::Cel, cel);
    record.setText(TSchedaDipendente::Qualifica, QStringLiteral("Rider"));
    record.setText(TSchedaDipendente::Reparto, QStringLiteral("Consegne"));
    TArchivio archive(TSchedaDipendente::Layout());
    archive.OpenOrCreate();
    const qint64 position = archive.Append(record);
    archive.Close();
    return position;
}

inline QImage solid(const QColor& colour, const QSize& size = QSize(64, 48))
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// True when the picture is, JPEG losses aside, one plain colour.
inline bool isColour(const QImage& picture, const QColor& colour, int tolerance = 12)
{
    if (picture.isNull())
        return false;
    const QColor c = picture.pixelColor(picture.width() / 2, picture.height() / 2);
    return qAbs(c.red() - colour.red()) <= tolerance && qAbs(c.green() - colour.green()) <= tolerance
        && qAbs(c.blue() - colour.blue()) <= tolerance;
}

} // namespace CourierFixtures
