#include "search/CourierDay.h"

#include "archive/Records.h"
#include "archive/ShortText.h"
#include "archive/TArchivio.h"

#include <QHash>
#include <algorithm>

namespace CourierDay {

namespace {
using D = TSchedaConsegna;

bool counts(const CourierSlip::Delivery& d, Count which)
{
    switch (which) {
    case Count::Taken:
        return true;
    case Count::Delivered:
        return d.delivered;
    case Count::UnderWay:
        return d.underWay;
    }
    return false;
}

// "dd/mm/yyyy" read straight from the stored bytes, without decoding.
QDate dateOfBytes(QByteArrayView b)
{
    b = ShortText::trimmedBytes(b);
    if (b.size() != 10 || b[2] != '/' || b[5] != '/')
        return {};
    auto number = [&b](qsizetype at, qsizetype digits) {
        int value = 0;
        for (qsizetype i = at; i < at + digits; ++i) {
            if (b[i] < '0' || b[i] > '9')
                return -1;
            value = value * 10 + (b[i] - '0');
        }
        return value;
    };
    const int day = number(0, 2), month = number(3, 2), year = number(6, 4);
    if (day < 0 || month < 0 || year < 0)
        return {};
    return QDate(year, month, day);
}
} // namespace

int Courier::count(Count which) const
{
    return int(std::count_if(taken.begin(), taken.end(), [which](const auto& d) { return counts(d, which); }));
}

QList<CourierSlip::Delivery> Courier::list(Count which) const
{
    QList<CourierSlip::Delivery> out;
    for (const CourierSlip::Delivery& d : taken)
        if (counts(d, which))
            out.append(d);
    return out;
}

int Summary::total(Count which) const
{
    int sum = 0;
    for (const Courier& c : couriers)
        sum += c.count(which);
    return sum;
}

QList<CourierSlip::Delivery> Summary::list(qsizetype row, Count which) const
{
    if (row >= 0 && row < couriers.size())
        return couriers[row].list(which);
    if (row != couriers.size())
        return {};
    QList<CourierSlip::Delivery> all;
    for (const Courier& c : couriers)
        all += c.list(which);
    std::sort(all.begin(), all.end(), [](const auto& a, const auto& b) { return a.position < b.position; });
    return all;
}

QDate orderDate(QStringView text)
{
    const QByteArray latin = text.toLatin1();
    return dateOfBytes(latin);
}

Summary summarise(const QDate& from, const QDate& to, const QList<CourierSlip::Delivery>& deliveries)
{
    Summary summary;
    summary.from = from;
    summary.to = to;

    // Couriers by folded name; within a name, one courier per mobile in order
    // of first appearance, and one without a mobile when no delivery of the
    // name holds one.
    struct Group {
        QList<int> couriers;   // indexes into summary.couriers
        QList<CourierSlip::Delivery> withoutMobile;
    };
    QHash<QString, Group> byName;
    QStringList nameOrder;
    for (const CourierSlip::Delivery& d : deliveries) {
        const QDate date = orderDate(d.date);
        if (!date.isValid() || date < from || date > to)
            continue;
        bool hourOk = false;
        const int hour = d.time.left(2).toInt(&hourOk);
        if (hourOk && d.time.size() >= 2 && hour >= 0 && hour < 24)
            ++summary.perHour[size_t(hour)];

        const QString key = CourierSlip::foldedName(d.courier);
        auto it = byName.find(key);
        if (it == byName.end()) {
            it = byName.insert(key, Group{});
            nameOrder.append(key);
        }
        if (d.courierMobile.isEmpty()) {
            it->withoutMobile.append(d);
            continue;
        }
        auto found = std::find_if(it->couriers.begin(), it->couriers.end(), [&](int index) {
            return summary.couriers[index].mobile == d.courierMobile;
        });
        if (found == it->couriers.end()) {
            Courier c;
            c.name = d.courier.simplified();
            c.mobile = d.courierMobile;
            summary.couriers.append(c);
            it->couriers.append(int(summary.couriers.size() - 1));
            found = it->couriers.end() - 1;
        }
        summary.couriers[*found].taken.append(d);
    }
    for (const QString& key : std::as_const(nameOrder)) {
        Group& group = byName[key];
        if (group.withoutMobile.isEmpty())
            continue;
        if (group.couriers.isEmpty()) {
            Courier c;
            c.name = group.withoutMobile.first().courier.simplified();
            summary.couriers.append(c);
            group.couriers.append(int(summary.couriers.size() - 1));
        }
        Courier& first = summary.couriers[group.couriers.first()];
        first.taken += group.withoutMobile;
        std::sort(first.taken.begin(), first.taken.end(),
                  [](const auto& a, const auto& b) { return a.position < b.position; });
    }
    for (Courier& c : summary.couriers) {
        c.name = c.taken.first().courier.simplified(); // the first delivery in archive order names the courier
        const bool shared = byName.value(CourierSlip::foldedName(c.name)).couriers.size() > 1;
        c.label = shared && !c.mobile.isEmpty() ? c.name + QStringLiteral(" (") + c.mobile + QLatin1Char(')') : c.name;
        if (c.label.isEmpty())
            c.label = QStringLiteral("(senza nome)");
    }
    std::stable_sort(summary.couriers.begin(), summary.couriers.end(), [](const Courier& a, const Courier& b) {
        const QString x = CourierSlip::foldedName(a.name), y = CourierSlip::foldedName(b.name);
        if (x != y)
            return QString::localeAwareCompare(x, y) < 0;
        return a.mobile < b.mobile;
    });
    return summary;
}

Summary compute(const QDate& from, const QDate& to)
{
    // Only deliveries ordered in the range are decoded.
    const RecordLayout& layout = D::Layout();
    const int dataOffset = layout.offset(D::Data);
    const int dataCapacity = layout.capacity(D::Data);
    QList<CourierSlip::Delivery> inRange;
    RecordScanner scanner(layout, RecordScanner::Missing::Empty);
    while (const char* record = scanner.next()) {
        const QDate date = dateOfBytes(ShortText::bytes(record + dataOffset, dataCapacity));
        if (date.isValid() && date >= from && date <= to)
            inRange.append(CourierSlip::Delivery::of(record, scanner.position()));
    }
    return summarise(from, to, inRange);
}

QStringList tableRow(const Courier& courier)
{
    return {courier.label, QString::number(courier.count(Count::Taken)), QString::number(courier.count(Count::Delivered)),
            QString::number(courier.count(Count::UnderWay))};
}

QString totalCaption()
{
    return QStringLiteral("Totale");
}

} // namespace CourierDay
