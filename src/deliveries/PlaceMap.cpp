/*
 * Builds an OpenStreetMap search link for a delivery place, or returns empty when the trimmed
 * place is blank.
 */
#include "deliveries/PlaceMap.h"

#include "archive/ShortText.h"

#include <QUrl>

namespace PlaceMap {

QString link(const QString& place)
{
    const QString query = ShortText::trimmed(place);
    if (query.isEmpty())
        return QString();
    return QStringLiteral("https://www.openstreetmap.org/search?query=")
        + QString::fromLatin1(QUrl::toPercentEncoding(query));
}

} // namespace PlaceMap
