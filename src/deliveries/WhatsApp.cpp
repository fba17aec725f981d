#include "deliveries/WhatsApp.h"

#include "archive/ShortText.h"

#include <QUrl>

namespace WhatsApp {

using F = TSchedaConsegna;

Order Order::fromRecord(const TSchedaConsegna& record)
{
    Order order;
    order.data = record.text(F::Data);
    order.ore = record.text(F::Ore);
    order.minuti = record.text(F::Minuti);
    order.utente = record.text(F::Utente);
    order.celUte = record.text(F::CelUte);
    order.guasto = record.text(F::Guasto);
    order.luogo = record.text(F::Luogo);
    order.tipo = record.text(F::Tipo);
    order.celTec = record.text(F::CelTec);
    return order;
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
    default: return QString();
    }
}

const QList<TSchedaConsegna::Field>& requiredFields()
{
    // The courier's name, the operator and the notes are not part of the request.
    static const QList<F::Field> fields = {F::Data, F::Ore, F::Minuti, F::Utente, F::CelUte,
                                           F::Guasto, F::Luogo, F::Tipo, F::CelTec};
    return fields;
}

QString warning(TSchedaConsegna::Field field)
{
    const char* what = "";
    switch (field) {
    case F::Data: what = "la data dell'ordine."; break;
    case F::Ore: what = "l'ora dell'ordine."; break;
    case F::Minuti: what = "i minuti dell'ora dell'ordine."; break;
    case F::Utente: what = "il nome del cliente che ha effettuato l'ordine."; break;
    case F::CelUte: what = "il numero di cellulare del cliente che ha effettuato l'ordine."; break;
    case F::Guasto: what = "i prodotti ordinati dal cliente."; break;
    case F::Luogo: what = "il luogo di consegna."; break;
    case F::Tipo: what = "i dati del pagamento."; break;
    case F::CelTec: what = "il numero di cellulare del corriere incaricato."; break;
    default: return QString();
    }
    return QString::fromUtf8("Attenzione: per inviare il messaggio tramite WhatsApp è necessario indicare ")
        + QString::fromUtf8(what);
}

int firstMissing(const Order& order)
{
    for (F::Field field : requiredFields())
        if (ShortText::trimmed(order.value(field)).isEmpty())
            return field;
    return -1;
}

QString message(const Order& order)
{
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
    return QString::fromLatin1(QUrl::toPercentEncoding(value, QByteArrayLiteral("!~*'()")));
}

QString link(const Order& order)
{
    return sendPage() + QStringLiteral("?phone=") + encodeComponent(ShortText::trimmed(order.celTec))
        + QStringLiteral("&text=") + encodeComponent(message(order));
}

} // namespace WhatsApp
