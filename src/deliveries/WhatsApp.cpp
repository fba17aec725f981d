/*
 * Builds the WhatsApp request to the courier for a delivery. Order collects the card's texts field
 * by field, and value maps a field number back to that text so the checks can walk fields
 * generically. requiredFields, warning and firstMissing check an order against the card's Save
 * requirements. message composes the text, and link joins the send page, the courier number
 * normalized by internationalPhone and the message, with both query values percent-encoded by
 * encodeComponent.
 */
#include "deliveries/WhatsApp.h"

#include "archive/ShortText.h"
#include "deliveries/DeliveryCard.h"
#include "deliveries/OrderSettings.h"

#include <QUrl>

namespace WhatsApp {

using F = TSchedaConsegna;

// Copies the nine texts as text() returns them, without trimming; firstMissing and message trim
// each value themselves.
Order Order::of(const RecordTexts& card)
{
    Order order;
    order.data = card.text(F::Data);
    order.ore = card.text(F::Ore);
    order.minuti = card.text(F::Minuti);
    order.utente = card.text(F::Utente);
    order.celUte = card.text(F::CelUte);
    order.guasto = card.text(F::Guasto);
    order.luogo = card.text(F::Luogo);
    order.tipo = card.text(F::Tipo);
    order.celTec = card.text(F::CelTec);
    return order;
}

Order Order::fromRecord(const TSchedaConsegna& record)
{
    return of(RecordTexts::of(record));
}

QString Order::value(TSchedaConsegna::Field field) const
{
    switch (field) {
    case F::Data: return data;
    case F::Ore: return ore;
    case F::Minuti: return minuti;
    case F::Utente: return utente;
    case F::CelUte: return celUte;
    case F::Guasto: return guasto;
    case F::Luogo: return luogo;
    case F::Tipo: return tipo;
    case F::CelTec: return celTec;
    // Fields outside the nine give an empty string, which firstMissing would count as missing.
    default: return QString();
    }
}

// Built once, on the first call, from the required list of the card description, keeping its
// order; the description is not read again afterwards.
const QList<TSchedaConsegna::Field>& requiredFields()
{
    // The courier's name is not part of the request; the number it goes to is.
    static const QList<F::Field> fields = [] {
        QList<F::Field> list;
        for (const Card::Required& r : DeliveryCard::description().required)
            if (r.record != F::Tecnico)
                list.append(F::Field(r.record));
        return list;
    }();
    return fields;
}

QString warning(TSchedaConsegna::Field field)
{
    // Checked first, so the courier's name, required on Save but left out here, gets no warning.
    if (!requiredFields().contains(field))
        return QString();
    for (const Card::Required& r : DeliveryCard::description().required)
        if (r.record == field)
            return QString::fromUtf8("Attenzione: per inviare il messaggio tramite WhatsApp è necessario indicare ")
                + QString::fromUtf8(r.what);
    // A required field with no entry for its record falls through to an empty warning.
    return QString();
}

int firstMissing(const Order& order)
{
    // Values are trimmed first, so a field holding only blanks is missing; the first in
    // requiredFields order wins. For example, with Luogo set to "  " the number of Luogo is
    // returned.
    for (F::Field field : requiredFields())
        if (ShortText::trimmed(order.value(field)).isEmpty())
            return field;
    return -1;
}

QString message(const Order& order)
{
    // Each value is trimmed before it goes in; an empty one leaves its phrase followed by nothing.
    auto t = [](const QString& value) { return ShortText::trimmed(value); };
    return QStringLiteral("Si richiede di consegnare presso ") + t(order.luogo)
        + QStringLiteral(" i seguenti prodotti: ") + t(order.guasto)
        + QStringLiteral(" ordinati in data ") + t(order.data)
        + QStringLiteral(" alle ore ") + t(order.ore) + QLatin1Char(':') + t(order.minuti)
        + QStringLiteral(" dal cliente ") + t(order.utente)
        + QStringLiteral(" reperibile al cellulare ") + t(order.celUte)
        + QStringLiteral(". Dati pagamento: ") + t(order.tipo);
}

QString sendPage()
{
    return QStringLiteral("https://api.whatsapp.com/send");
}

QString encodeComponent(const QString& value)
{
    // The listed signs stay as they are, in addition to the unreserved ones Qt already keeps; for
    // example "a & b" becomes a%20%26%20b.
    return QString::fromLatin1(QUrl::toPercentEncoding(value, QByteArrayLiteral("!~*'()")));
}

QString internationalPhone(const QString& number, const QString& defaultPrefix)
{
    // Examples: "+39 333 1234567" gives 393331234567, twelve digits, returned as is; "333 1234567"
    // gives 3331234567, ten digits starting with 3, so the prefix goes in front; "0039 333..."
    // loses its "00"; "06 1234567" gets the prefix.
    QString digits;
    for (QChar c : number)
        if (c >= u'0' && c <= u'9')
            digits.append(c);
    if (digits.startsWith(QLatin1String("00")))
        return digits.mid(2);
    const bool italianMobile = digits.startsWith(QLatin1Char('3')) && (digits.size() == 9 || digits.size() == 10);
    if (italianMobile || digits.startsWith(QLatin1Char('0')))
        return defaultPrefix + digits;
    return digits;
}

QString link(const Order& order, const QString& defaultPrefix)
{
    return sendPage() + QStringLiteral("?phone=") + encodeComponent(internationalPhone(order.celTec, defaultPrefix))
        + QStringLiteral("&text=") + encodeComponent(message(order));
}

QString link(const Order& order)
{
    return link(order, OrderSettings::whatsAppPrefix());
}

} // namespace WhatsApp
