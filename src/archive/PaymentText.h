#pragma once
#include <QString>
#include <QStringList>

// The payment of a delivery ("Pagamento", the record's Tipo) in the fixed form
// the delivery card writes once the order has a total:
//
//     "€ 18,50 - contanti"
//
// the euro sign, a blank, the amount as Money::text writes it (two decimals,
// comma, thousands with a dot), then " - " and the way of payment. Without a
// way of payment it is "€ 18,50". Anything else typed in the field stays the
// operator's free text and carries no amount: readers never guess one.
namespace PaymentText {

// The ways of payment the card offers, in its list's order.
QString cash();           // "contanti"
QString cardOnDelivery(); // "carta alla consegna"
QString paidOnline();     // "pagato on-line"
QStringList methods();    // the three above

// The fixed form for an amount and a way of payment (trimmed; may be empty).
QString compose(qint64 cents, const QString& method);

struct Parsed {
    bool hasAmount = false; // the text is in the fixed form
    qint64 cents = 0;
    QString method;         // as written, trimmed; empty when none
};
// Reads the fixed form; hasAmount is false for any other text.
Parsed parse(const QString& text);

// Whether the courier collects the amount at the door: cash or card on
// delivery (compared trimmed, small and capital letters alike).
bool paidOnDelivery(const QString& method);

} // namespace PaymentText
