// What a shop and its operators type about money and products: the price
// list's CSV import, the products text of an order, the payment's fixed form
// and amounts in euro. Each reading must hold its own promises on any input.
#include "archive/Money.h"
#include "archive/PaymentText.h"
#include "deliveries/OrderLines.h"
#include "deliveries/PriceList.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));

    // A sound import holds only products a card can write.
    const PriceList::Parsed parsed = PriceList::parseCsv(bytes);
    if (parsed.ok()) {
        for (const PriceList::ImportLine& line : parsed.lines) {
            if (line.name.trimmed().isEmpty() || line.name.contains(QLatin1Char(',')) || line.name.size() > 50
                || line.cents < 0 || line.cents > Money::kMaxCents || line.line < 1)
                abort();
        }
    } else if (parsed.errorLine < 0) {
        abort();
    }

    const QString text = QString::fromUtf8(bytes);

    // An amount read writes back to an amount that reads the same.
    qint64 cents = -1;
    if (Money::parse(text, &cents)) {
        qint64 again = -1;
        if (cents < 0 || cents > Money::kMaxCents || !Money::parse(Money::text(cents), &again) || again != cents)
            abort();
    }

    // The fixed form reads back to exactly what it was.
    const PaymentText::Parsed paid = PaymentText::parse(text);
    if (paid.hasAmount && PaymentText::compose(paid.cents, paid.method) != text.trimmed())
        abort();

    // The products text: once read and written, reading and writing again
    // changes nothing, and the edits keep within the field.
    const QStringList known{QStringLiteral("Pizza prosciutto, funghi"), QStringLiteral("Birra 33 cl")};
    OrderLines lines = OrderLines::parse(text, known);
    const QString once = lines.text();
    if (OrderLines::parse(once, known).text() != once)
        abort();
    const int before = OrderLines::length(once);
    const QString refused = lines.add(QStringLiteral("Birra 33 cl"), 2);
    const int after = OrderLines::length(lines.text());
    if (refused.isEmpty() ? after > OrderLines::kCapacity && after > before : lines.text() != once)
        abort();
    return 0;
}
