/*
 * Writes and reads the payment text of a delivery. compose joins the euro sign, the amount from
 * Money::text and an optional way of payment. parse accepts only that exact shape and hands the
 * amount to Money::parse for its cents and its upper limit.
 */
#include "archive/PaymentText.h"
#include "archive/Money.h"

#include <QRegularExpression>

namespace PaymentText {

QString cash() { return QStringLiteral("contanti"); }
QString cardOnDelivery() { return QStringLiteral("carta alla consegna"); }
QString paidOnline() { return QStringLiteral("pagato on-line"); }
QStringList methods() { return {cash(), cardOnDelivery(), paidOnline()}; }

QString compose(qint64 cents, const QString& method)
{
    QString out = QChar(0x20AC) + QLatin1Char(' ') + Money::text(cents);
    const QString m = method.trimmed();
    if (!m.isEmpty())
        out += QStringLiteral(" - ") + m;
    return out;
}

Parsed parse(const QString& text)
{
    // Exactly what compose writes: a stray blank, a missing decimal or a
    // different separator is free text, not an amount.
    static const QRegularExpression form(QString::fromUtf8(
        "^\u20AC ((?:[1-9]\\d{0,2}(?:\\.\\d{3})*)|0),(\\d{2})(?: - (\\S.*))?$"));
    Parsed out;
    const QString trimmed = text.trimmed();
    // The pattern's whole part is "0" or digits without a leading zero, grouped by dots, so
    // "05,00" and "1234,00" stay free text.
    const auto match = form.match(trimmed);
    if (!match.hasMatch())
        return out;
    qint64 cents = 0;
    // The amount starts after the euro sign and the blank (index 2) and ends with the decimals.
    // Money::parse still rejects amounts the pattern lets through, such as "€ 10.000.000,00",
    // which has eight whole digits.
    if (!Money::parse(QStringView(trimmed).mid(2, match.capturedEnd(2) - 2), &cents))
        return out;
    out.hasAmount = true;
    out.cents = cents;
    out.method = match.captured(3).trimmed();
    return out;
}

bool paidOnDelivery(const QString& method)
{
    const QString m = method.trimmed();
    // "pagato on-line" and any other text count as not collected at the door.
    return m.compare(cash(), Qt::CaseInsensitive) == 0 || m.compare(cardOnDelivery(), Qt::CaseInsensitive) == 0;
}

} // namespace PaymentText
