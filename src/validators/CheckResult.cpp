/*
 * Copies text, then upper-cases each QChar in place.
 */
#include "validators/CheckResult.h"

namespace Validators {

QString upperCased(const QString& text)
{
    QString result = text;
    for (QChar& c : result)
        c = c.toUpper();
    return result;
}

} // namespace Validators
