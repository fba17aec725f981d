// The order settings file as the delivery card reads it on opening, and the
// rewrite that remembers a new operator without losing the other keys, and
// the WhatsApp prefix read from it.
#include "deliveries/OrderSettings.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = OrderSettings::decode(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    const QString name = OrderSettings::valueIn(text, QStringLiteral("Ordini"), QStringLiteral("Operatore"));
    const QString rewritten = OrderSettings::withValue(text, QStringLiteral("Ordini"), QStringLiteral("Operatore"),
                                                       QStringLiteral("Rossi"));
    // What was just remembered reads back.
    if (OrderSettings::valueIn(rewritten, QStringLiteral("Ordini"), QStringLiteral("Operatore")) != QLatin1String("Rossi"))
        abort();
    // The WhatsApp prefix is digits only, whatever the file holds.
    for (QChar c : OrderSettings::whatsAppPrefixIn(text))
        if (c < u'0' || c > u'9')
            abort();
    (void)name;
    return 0;
}
