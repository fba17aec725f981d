#pragma once
#include <QString>

// Who makes Velorama and where to reach them: shown by the about and splash
// windows and the launcher's site picture.
namespace Maker {
inline QString productName() { return QStringLiteral("Velorama"); }
inline QString name() { return QStringLiteral("Velorama Software S.r.l."); }
inline QString email() { return QStringLiteral("info@velorama.it"); }
inline QString webAddress() { return QStringLiteral("https://www.velorama.it"); }
inline QString webLabel() { return QStringLiteral("www.velorama.it"); }
} // namespace Maker
