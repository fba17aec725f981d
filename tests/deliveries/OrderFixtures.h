#pragma once
// The shop's price list and delivery fee the order tests work with, written
// into the test's program folder as the price list window would store them.
#include "archive/Money.h"
#include "archive/TArchivio.h"
#include "deliveries/OrderSettings.h"
#include "deliveries/PriceList.h"

#include <QFile>
#include <QList>
#include <QString>

namespace OrderFixtures {

inline PriceList::Product product(const QString& name, const QString& price, bool onSale = true,
                                  bool deleted = false)
{
    PriceList::Product p;
    p.name = name;
    p.category = QStringLiteral("Cucina");
    Money::parse(price, &p.cents);
    p.onSale = onSale;
    p.deleted = deleted;
    return p;
}

// Listino.pro with these products, in this order.
inline void writePriceList(const QList<PriceList::Product>& products)
{
    TArchivio archive(TSchedaProdotto::Layout());
    archive.OpenOrCreate();
    TSchedaProdotto record;
    for (const PriceList::Product& p : products) {
        PriceList::toRecord(p, record);
        archive.Append(record);
    }
    archive.Close();
}

// A small pizzeria's list: two products that are no longer sold or deleted,
// one with a comma in its name.
inline QList<PriceList::Product> pizzeria()
{
    return {
        product(QStringLiteral("Pizza margherita"), QStringLiteral("6,50")),
        product(QStringLiteral("Pizza diavola"), QStringLiteral("7,50")),
        product(QStringLiteral("Calzone piccante"), QStringLiteral("8,00")),
        product(QStringLiteral("Birra 33 cl"), QStringLiteral("3,00")),
        product(QStringLiteral("Acqua"), QStringLiteral("0,10")),
        product(QString::fromUtf8("Caffè"), QStringLiteral("1,20")),
        product(QStringLiteral("Pizza prosciutto, funghi"), QStringLiteral("8,50")),
        product(QStringLiteral("Panino vecchio"), QStringLiteral("4,00"), false),
        product(QStringLiteral("Tiramisù"), QStringLiteral("4,50"), true, true),
    };
}

// Ordini.ini with the delivery fee as written by hand ("2,50"); empty for none.
inline bool writeFee(const QString& fee)
{
    QFile file(OrderSettings::fileName());
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray text = "[Consegne]\r\nCostoConsegna=" + fee.toLatin1() + "\r\n";
    return file.write(text) == text.size();
}

} // namespace OrderFixtures
