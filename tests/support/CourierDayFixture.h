#pragma once
// One small delivery archive for the courier's slip and the courier's day,
// with the numbers worked out by hand. "Today" is 15/03/2024 (the FakeClock's
// day). Couriers: Esposito Luca with two different mobiles, Esposito Lucia
// (another name), Russo Marco; their payments are free text, so their cash
// is nothing and every delivered one is "importo non indicato".
//
// A second day, 18/03/2024 (cashDay), for the cash each courier brings back:
// payments in the card's fixed form with every way of payment, free text,
// a delivery still under way and one the day after.
#include "archive/Records.h"
#include "support/SearchFixtures.h"

#include <QDate>
#include <QHash>
#include <QString>

namespace CourierDayFixture {

struct Row {
    const char* date;
    const char* time;
    const char* courier;
    const char* mobile;
    const char* terminato;
    const char* customer;
};

// Position = index + 1.
inline const Row rows[] = {
    {"15/03/2024", "09:05", "Esposito Luca", "3471111111", "No", "Rossi Mario"},          // 1
    {"15/03/2024", "10:15", "  esposito   LUCA ", "", "No", "Bianchi Anna"},              // 2 no mobile
    {"15/03/2024", "10:40", "Esposito Luca", "3472222222", "No", "Verdi Carlo"},          // 3 other mobile
    {"15/03/2024", "11:00", "ESPOSITO LUCA", "3471111111", "S\xC3\xAC", "Neri Paola"},    // 4 delivered
    {"14/03/2024", "12:00", "Esposito Luca", "3471111111", "No", "Gialli Ugo"},           // 5 the day before
    {"16/03/2024", "08:00", "Esposito Luca", "3471111111", "S\xC3\xAC", "Marrone Ivo"},   // 6 the day after
    {"15/03/2024", "12:30", "Russo Marco", "3403333333", "No", "Blu Sara"},               // 7
    {"15/03/2024", "12:45", "Russo Marco", "3403333333", "S\xC3\xAC", "Viola Ada"},       // 8 delivered
    {"15/03/2024", "13:10", "Russo Marco", "3403333333", "forse", "Rosa Eva"},            // 9 damaged Terminato
    {"15/03/2024", "23:50", "Esposito Lucia", "3471111111", "No", "Grigi Teo"},           // 10 another name
};

inline QHash<QString, QString> fields(const Row& r, int index)
{
    const QString time = QString::fromUtf8(r.time);
    return {
        {QStringLiteral("Data"), QString::fromUtf8(r.date)},
        {QStringLiteral("Ore"), time.left(2)},
        {QStringLiteral("Minuti"), time.mid(3)},
        {QStringLiteral("Ora"), time},
        {QStringLiteral("Utente"), QString::fromUtf8(r.customer)},
        {QStringLiteral("CelUte"), QStringLiteral("33300000%1").arg(index + 1, 2, 10, QLatin1Char('0'))},
        {QStringLiteral("Guasto"), QStringLiteral("Pizza margherita x%1").arg(index + 1)},
        {QStringLiteral("Luogo"), QStringLiteral("Via Roma %1, Napoli").arg(index + 1)},
        {QStringLiteral("Tipo"), QStringLiteral("Contanti %1 euro").arg(10 + index)},
        {QStringLiteral("Tecnico"), QString::fromUtf8(r.courier)},
        {QStringLiteral("CelTec"), QString::fromUtf8(r.mobile)},
        {QStringLiteral("Note"), index == 0 ? QStringLiteral("Citofono guasto") : QString()},
        {QStringLiteral("Terminato"), QString::fromUtf8(r.terminato)},
    };
}

// Writes the ten deliveries into the delivery archive of the current program folder.
inline void write()
{
    int i = 0;
    for (const Row& r : rows) {
        SearchFixtures::append(ArchiveKind::Deliveries, fields(r, i));
        ++i;
    }
}

// The courier's day of 15/03/2024, worked out by hand: label, taken,
// delivered, under way, cash, delivered without an amount.
inline QList<QStringList> todayTable()
{
    return {
        {"Esposito Luca (3471111111)", "3", "1", "2", "0,00", "1"}, // 1, 2 (no mobile: the first Esposito Luca), 4
        {"Esposito Luca (3472222222)", "1", "0", "1", "0,00", "0"}, // 3
        {"Esposito Lucia", "1", "0", "1", "0,00", "0"},             // 10
        {"Russo Marco", "3", "1", "1", "0,00", "1"},                // 7, 8, 9 (9 is neither)
    };
}

// A table as velorama-cli couriers-day prints it: the same first four cells,
// then the cash without thousands dots, and no count without an amount.
inline QList<QStringList> asCli(QList<QStringList> table)
{
    for (QStringList& row : table) {
        row.removeLast();
        row.last().remove(QLatin1Char('.'));
    }
    return table;
}

// The cash day. Position = index + 1 in an archive holding only these.
inline QDate cashDay() { return QDate(2024, 3, 18); }

struct Paid {
    const char* date;
    const char* courier;
    const char* mobile;
    const char* terminato;
    const char* payment;
};

inline const Paid cashRows[] = {
    {"18/03/2024", "Gallo Bruno", "3401000001", "S\xC3\xAC", "\xE2\x82\xAC 18,50 - contanti"},           // 1 cash
    {"18/03/2024", "Gallo Bruno", "3401000001", "S\xC3\xAC", "\xE2\x82\xAC 22,00 - carta alla consegna"}, // 2 card at the door
    {"18/03/2024", "Gallo Bruno", "3401000001", "S\xC3\xAC", "\xE2\x82\xAC 30,00 - pagato on-line"},      // 3 paid before
    {"18/03/2024", "Gallo Bruno", "3401000001", "No", "\xE2\x82\xAC 12,00 - contanti"},                   // 4 under way
    {"18/03/2024", "Gallo Bruno", "3401000001", "S\xC3\xAC", "18 euro alla consegna"},                     // 5 free text
    {"18/03/2024", "Fontana Carla", "3402000002", "S\xC3\xAC", "\xE2\x82\xAC 1.234,50 - CONTANTI"},       // 6 capitals
    {"18/03/2024", "Fontana Carla", "3402000002", "S\xC3\xAC", "\xE2\x82\xAC 9,90 - buono pasto"},        // 7 another way
    {"18/03/2024", "Fontana Carla", "3402000002", "S\xC3\xAC", "\xE2\x82\xAC 5,5 - contanti"},            // 8 not the form
    {"18/03/2024", "Fontana Carla", "3402000002", "S\xC3\xAC", ""},                                        // 9 nothing written
    {"18/03/2024", "Greco Dario", "", "S\xC3\xAC", "\xE2\x82\xAC 7,00 - contanti"},                       // 10 no mobile
    {"18/03/2024", "Greco Dario", "", "S\xC3\xAC", "\xE2\x82\xAC 15,00"},                                 // 11 no way of payment
    {"19/03/2024", "Gallo Bruno", "3401000001", "S\xC3\xAC", "\xE2\x82\xAC 50,00 - contanti"},           // 12 the day after
    {"18/03/2024", "Greco Dario", "", "forse", "\xE2\x82\xAC 4,00 - contanti"},                           // 13 damaged Terminato
};

// Writes the thirteen deliveries into the delivery archive of the current program folder.
inline void writeCashDay()
{
    int i = 0;
    for (const Paid& p : cashRows) {
        SearchFixtures::append(ArchiveKind::Deliveries,
                               {{QStringLiteral("Data"), QString::fromUtf8(p.date)},
                                {QStringLiteral("Ore"), QStringLiteral("%1").arg(11 + i, 2, 10, QLatin1Char('0'))},
                                {QStringLiteral("Minuti"), QStringLiteral("00")},
                                {QStringLiteral("Utente"), QStringLiteral("Cliente %1").arg(i + 1)},
                                {QStringLiteral("Guasto"), QStringLiteral("Pizza margherita x%1").arg(i + 1)},
                                {QStringLiteral("Tipo"), QString::fromUtf8(p.payment)},
                                {QStringLiteral("Tecnico"), QString::fromUtf8(p.courier)},
                                {QStringLiteral("CelTec"), QString::fromUtf8(p.mobile)},
                                {QStringLiteral("Terminato"), QString::fromUtf8(p.terminato)}});
        ++i;
    }
}

// The cash day worked out by hand, the total row last.
inline QList<QStringList> cashDayTable()
{
    return {
        {"Fontana Carla", "4", "4", "0", "1.234,50", "2"}, // 6; 8 and 9 without an amount; 7 neither
        {"Gallo Bruno", "5", "4", "1", "40,50", "1"},      // 18,50 + 22,00; 5 without an amount; 3 and 4 neither
        {"Greco Dario", "3", "2", "0", "7,00", "0"},       // 10; 11 and 13 neither
        {"Totale", "12", "10", "1", "1.282,00", "3"},      // 1.234,50 + 40,50 + 7,00
    };
}

} // namespace CourierDayFixture
