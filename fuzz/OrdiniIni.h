#pragma once
#include <QString>

// The reading of the order settings file as the delivery card does it on
// opening: the remembered operator of section [Ordini].
namespace OrdiniIni {
QString readOperator(const QString& path);
} // namespace OrdiniIni
