#pragma once
// One small delivery archive for the courier's slip and the courier's day,
// with the numbers worked out by hand. "Today" is 15/03/2024 (the FakeClock's
// day). Couriers: Esposito Luca with two different mobiles, Esposito Lucia
// (another name), Russo Marco.
#include "archive/Records.h"
#include "support/SearchFixtures.h"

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

// The courier's day of 15/03/2024, worked out by hand: label, taken, delivered, under way.
inline QList<QStringList> todayTable()
{
    return {
        {"Esposito Luca (3471111111)", "3", "1", "2"}, // 1, 2 (no mobile: the first Esposito Luca), 4
        {"Esposito Luca (3472222222)", "1", "0", "1"}, // 3
        {"Esposito Lucia", "1", "0", "1"},             // 10
        {"Russo Marco", "3", "1", "1"},                // 7, 8, 9 (9 is neither)
    };
}

} // namespace CourierDayFixture
