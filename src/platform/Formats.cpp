/*
 * Sets the process-wide Italian locale and formats dates, hours and minutes with fixed patterns
 * that do not depend on that locale; a separate free function maps five font names to DejaVu and
 * Liberation families.
 */
#include "platform/Formats.h"

#include <QFont>
#include <QLocale>

namespace Formats {

void apply()
{
    QLocale italian(QLocale::Italian, QLocale::Italy);
    // Numbers then print without a thousands separator, e.g. 1234,5 rather than 1.234,5.
    italian.setNumberOptions(QLocale::OmitGroupSeparator);
    QLocale::setDefault(italian);
}

QString date(const QDate& date)
{
    return date.toString(QStringLiteral("dd/MM/yyyy"));
}

QString hour(const QTime& time)
{
    return time.toString(QStringLiteral("HH"));
}

QString minute(const QTime& time)
{
    return time.toString(QStringLiteral("mm"));
}

} // namespace Formats

void installFontSubstitutions()
{
    QFont::insertSubstitution(QStringLiteral("Verdana"), QStringLiteral("DejaVu Sans"));
    QFont::insertSubstitution(QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans"));
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("DejaVu Sans"));
    QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("Courier New"), QStringLiteral("Liberation Mono"));
}
