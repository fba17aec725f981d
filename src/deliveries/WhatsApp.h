#pragma once
#include "archive/RecordTexts.h"
#include "archive/Records.h"

#include <QList>
#include <QString>

// The WhatsApp request to the courier: which card values it needs, the
// message composed from them and the link to WhatsApp's send page that hands
// the message to the web client or the installed app.
namespace WhatsApp {

// The card values the request reads, trimmed by whoever fills them.
struct Order {
    QString data, ore, minuti, utente, celUte, guasto, luogo, tipo, celTec;

    // The values of a delivery card as it stands, or of a stored delivery.
    static Order of(const RecordTexts& card);
    static Order fromRecord(const TSchedaConsegna& record);
    QString value(TSchedaConsegna::Field field) const;
};

// The fields the request needs, in the order they are checked: the fields the
// delivery card requires on Save, less the courier's name.
const QList<TSchedaConsegna::Field>& requiredFields();
// The warning for a missing field of requiredFields(), asking for what Save asks.
QString warning(TSchedaConsegna::Field field);
// The first missing field, or -1 when the order is complete.
int firstMissing(const Order& order);

// The message exactly as composed, before any encoding.
QString message(const Order& order);
// The page the link opens.
QString sendPage();
// The courier's number as WhatsApp wants it, in international form, digits
// only: blanks, "+" and other signs go; a leading "00" is dropped (already
// international); a number starting with "3" of 9 or 10 digits (an Italian
// mobile) or with "0" (an Italian landline) gets defaultPrefix in front;
// anything else is taken as already international. The stored record keeps
// the number as typed.
QString internationalPhone(const QString& number, const QString& defaultPrefix);

// sendPage() + "?phone=" + internationalPhone(courier mobile) + "&text=" +
// message, both percent-encoded as URL query values (UTF-8), so that "&",
// "#", "+" or "%" in a place arrive whole.
QString link(const Order& order, const QString& defaultPrefix);
// The same with the default prefix of Ordini.ini.
QString link(const Order& order);
// Percent-encoding of a query value: everything but letters, digits and
// - _ . ! ~ * ' ( ) is encoded, a blank as %20.
QString encodeComponent(const QString& value);

} // namespace WhatsApp
