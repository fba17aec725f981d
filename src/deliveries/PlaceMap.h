#pragma once
#include <QString>

// The delivery place shown on a map: OpenStreetMap's search page with the
// place as its query.
namespace PlaceMap {

// "https://www.openstreetmap.org/search?query=" + the trimmed place,
// percent-encoded as UTF-8 (a blank as %20, "&", "/", "#" and accented
// letters encoded too); empty when the place is blank.
QString link(const QString& place);

} // namespace PlaceMap
