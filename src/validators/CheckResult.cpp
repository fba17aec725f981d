#include "validators/CheckResult.h"

#include "archive/ShortText.h"

namespace Validators {

QString upperCased(const QString& text)
{
    QString result = text;
    for (QChar& c : result)
        c = c.toUpper();
    return result;
}

QString asHeldByField(const QString& value, int maxLength)
{
    return ShortText::trimmed(value).left(maxLength);
}

} // namespace Validators
