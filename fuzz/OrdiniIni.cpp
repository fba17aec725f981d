#include "OrdiniIni.h"

#include "archive/ShortText.h"

#include <QSettings>
#include <QStringList>
#include <QVariant>

namespace OrdiniIni {

QString readOperator(const QString& path)
{
    QSettings settings(path, QSettings::IniFormat);
    const QVariant value = settings.value(QStringLiteral("Ordini/Operatore"));
    // An unquoted name with a comma reads back as a list: join it again.
    const QString name = value.typeId() == QMetaType::QStringList
        ? value.toStringList().join(QStringLiteral(", "))
        : value.toString();
    return ShortText::trimmed(name);
}

} // namespace OrdiniIni
