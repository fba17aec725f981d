#pragma once
// The courier's day: for a range of order dates, each courier's deliveries
// taken (ordered in the range), delivered and still under way, with the
// deliveries behind each number and the orders per hour of the day.
//
// Couriers are told apart as the courier's slip tells them (CourierSlip::
// belongsTo): by name, trimmed and with small and capital letters alike, and
// by mobile where one is filled. Deliveries of one name with different
// mobiles belong to different couriers; a delivery of that name without a
// mobile is counted with the first of them in archive order.
#include "printouts/CourierSlip.h"

#include <QDate>
#include <QList>
#include <QStringList>
#include <array>

namespace CourierDay {

enum class Count { Taken, Delivered, UnderWay };

// One delivery taken in the range, as little as the numbers need: the rest
// is read again from the archive when its list is asked for.
struct Taken {
    qint64 position = 0; // 1-based in the delivery archive
    bool delivered = false;
    bool underWay = false;
    bool counts(Count which) const;
};

struct Courier {
    QString name;    // as the courier's first delivery in the range writes it
    QString mobile;  // empty when none of its deliveries holds one
    QString label;   // the name; with the mobile in brackets when another courier has the same name
    QList<Taken> taken; // archive order
    QString key;        // the name as couriers are told apart by it (CourierSlip::foldedName)
    int count(Count which) const;
    QList<qint64> list(Count which) const; // positions, archive order
};

struct Summary {
    QDate from;
    QDate to;
    QList<Courier> couriers;      // by name, then by mobile
    std::array<int, 24> perHour{}; // orders taken in the range by hour of the order
    int total(Count which) const;
    // The deliveries behind one number (positions, archive order); row ==
    // couriers.size() is the total row.
    QList<qint64> list(qsizetype row, Count which) const;
};

// One pass over the delivery archive (a missing archive reads as empty and
// is not created); only the deliveries ordered in the range are decoded, and
// only their courier. Orders whose date cannot be read are outside every
// range. Throws ArchiveError.
Summary compute(const QDate& from, const QDate& to);

// The deliveries at these positions, read from the archive. Throws ArchiveError.
QList<CourierSlip::Delivery> deliveries(const QList<qint64>& positions);

// The order date of a stored "dd/mm/yyyy"; invalid when it is not one.
QDate orderDate(QStringView text);

// One row of the table as the window and velorama-cli show it: the label,
// then the taken, delivered and under-way numbers. The window adds the total
// row (totalCaption and Summary::total) after the couriers.
QStringList tableRow(const Courier& courier);
QString totalCaption(); // "Totale"

} // namespace CourierDay
