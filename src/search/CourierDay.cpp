/*
 * Builds a per-courier summary of the deliveries whose stored date falls in a range, and the table
 * text that shows it. compute reads every archive record, parses the date, hour, state and payment
 * fields straight from their stored bytes, and records each delivery as a Taken that keeps its
 * archive position. It groups deliveries by folded name and mobile, holds deliveries without a
 * mobile aside per name, and after the pass merges them into that name's first courier. Couriers
 * are then labelled and sorted. The kept positions let list and deliveries fetch the full records
 * again later.
 */
#include "search/CourierDay.h"

#include "archive/Money.h"
#include "archive/PaymentText.h"
#include "archive/Records.h"
#include "archive/ShortText.h"
#include "archive/TArchivio.h"
#include "archive/Windows1252.h"

#include <QHash>
#include <algorithm>
#include <iterator>

namespace CourierDay {

namespace {
using D = TSchedaConsegna;

// "dd/mm/yyyy" read straight from the stored bytes, without decoding.
QDate dateOfBytes(QByteArrayView b)
{
    b = ShortText::trimmedBytes(b);
    // After trimming, only exactly ten bytes with slashes at 2 and 5 pass: "07/03/2024" gives day
    // 7, month 3, year 2024, while "7/3/2024" is empty.
    if (b.size() != 10 || b[2] != '/' || b[5] != '/')
        return {};
    // Any byte that is not a digit gives -1, so a blank or sign inside a number rejects the whole
    // date.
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
    // Out-of-range numbers such as month 13 make an invalid QDate, which compute skips through
    // isValid.
    return QDate(year, month, day);
}

QByteArrayView stored(const char* record, int field)
{
    const RecordLayout& layout = D::Layout();
    // The field's bytes at its layout offset and capacity, trimmed, with no decoding.
    return ShortText::trimmedBytes(ShortText::bytes(record + layout.offset(field), layout.capacity(field)));
}

// The hour of the order, or -1.
int hourOf(const char* record)
{
    const QByteArrayView b = stored(record, D::Ore);
    // Only two digits starting 0 to 2 pass, so "7" is rejected; "25" passes this check and is
    // turned away by the next test.
    if (b.size() != 2 || b[0] < '0' || b[0] > '2' || b[1] < '0' || b[1] > '9')
        return -1;
    const int hour = (b[0] - '0') * 10 + (b[1] - '0');
    return hour < 24 ? hour : -1;
}

// The couriers of one name while the archive is read: one per mobile in
// order of first appearance; the deliveries without a mobile wait aside.
struct NameGroup {
    // Indexes follow the order in which each mobile first appears under this name, so the first
    // entry is the courier that later takes the deliveries without a mobile.
    QList<int> couriers; // indexes into the summary's couriers
    QList<Taken> withoutMobile;
    QString firstName;        // the name as the group's first delivery writes it
    QString withoutMobileName; // as the first delivery without a mobile writes it
};
} // namespace

// Parses the ASCII form directly and hands unusual text to PaymentText. Example "€ 1.234,50 -
// contanti": one euro digit, the group ".234" makes 1234, ",50" makes 123450 cents, and the method
// matches, giving Cash 123450.
Collected collected(QByteArrayView b)
{
    static const Collected noAmount{Collected::NoAmount, 0};
    // The decoded text is trimmed of characters up to 32 (ShortText::load),
    // then of blanks (PaymentText::parse); with a no-break space at an edge
    // the second trimming matters, and the text reader decides.
    b = ShortText::trimmedBytes(b);
    auto byReader = [&b] {
        const PaymentText::Parsed parsed = PaymentText::parse(Windows1252::decode(b.data(), b.size()));
        if (!parsed.hasAmount)
            return noAmount;
        if (!PaymentText::paidOnDelivery(parsed.method))
            return Collected{Collected::Neither, 0};
        return Collected{Collected::Cash, parsed.cents};
    };
    constexpr uchar noBreakSpace = 0xA0;
    if (!b.isEmpty() && (uchar(b.front()) == noBreakSpace || uchar(b.back()) == noBreakSpace))
        return byReader();

    auto digit = [&b](qsizetype i) { return i < b.size() && b[i] >= '0' && b[i] <= '9'; };
    auto value = [&b](qsizetype i) { return qint64(b[i] - '0'); };
    // "€ " (the euro is byte 0x80 in the code page).
    if (b.size() < 6 || uchar(b[0]) != 0x80 || b[1] != ' ')
        return noAmount;
    // The euros: "0", or one to three digits not starting with 0, then groups of ".ddd".
    qsizetype i = 2;
    qint64 euros = 0;
    // A leading 0 stands alone: "€ 0,50" is accepted, but "€ 01,00" stops at the '1' where a comma
    // is needed and gives NoAmount.
    if (b[i] == '0') {
        ++i;
    } else {
        // At most three digits before the first group, so "€ 1234,00" reads 123 and then fails on
        // the '4'.
        for (const qsizetype first = i; digit(i) && i - first < 3; ++i)
            euros = euros * 10 + value(i);
        // Still at index 2 means no digit was read.
        if (i == 2)
            return noAmount;
        while (i < b.size() && b[i] == '.' && digit(i + 1) && digit(i + 2) && digit(i + 3)) {
            euros = euros * 1000 + value(i + 1) * 100 + value(i + 2) * 10 + value(i + 3);
            i += 4;
            // Checked on each group so that a long run of groups stops as soon as the euros alone
            // exceed the limit; the cents are checked again below.
            if (euros > Money::kMaxCents)
                return noAmount;
        }
    }
    // ",dd"
    if (i >= b.size() || b[i] != ',' || !digit(i + 1) || !digit(i + 2))
        return noAmount;
    const qint64 cents = euros * 100 + value(i + 1) * 10 + value(i + 2);
    i += 3;
    if (cents > Money::kMaxCents)
        return noAmount;
    // For example "€ 5,00" with nothing after it.
    if (i == b.size())
        return {Collected::Neither, 0}; // an amount without a way of payment
    // " - " and the way of payment, which starts with no blank.
    if (b.size() - i < 4 || b[i] != ' ' || b[i + 1] != '-' || b[i + 2] != ' ')
        return noAmount;
    const QByteArrayView method = b.sliced(i + 3);
    for (char c : method)
        if (c < ' ' || c > '~')
            return byReader(); // letters beyond ASCII, control characters: the text reader decides
    // A second blank, as in "€ 5,00 -  contanti", is rejected rather than trimmed.
    if (method.front() == ' ')
        return noAmount;
    // Matches the whole method ignoring case, so "Contanti" matches but "contanti." does not.
    auto is = [&method](QByteArrayView word) {
        if (method.size() != word.size())
            return false;
        for (qsizetype k = 0; k < word.size(); ++k) {
            const char c = method[k]; // ASCII here: small and capital letters alike
            if ((c >= 'A' && c <= 'Z' ? char(c + ('a' - 'A')) : c) != word[k])
                return false;
        }
        return true;
    };
    if (is("contanti") || is("carta alla consegna"))
        return {Collected::Cash, cents};
    // Any other method, such as an online payment, collects nothing.
    return {Collected::Neither, 0};
}

bool Taken::counts(Count which) const
{
    switch (which) {
    case Count::Taken:
        return true;
    case Count::Delivered:
        return delivered;
    case Count::UnderWay:
        return underWay;
    case Count::Cash:
        return cash;
    case Count::NoAmount:
        return noAmount;
    }
    // Reached only for a value outside the enumerators.
    return false;
}

int Courier::count(Count which) const
{
    return int(std::count_if(taken.begin(), taken.end(), [which](const Taken& t) { return t.counts(which); }));
}

qint64 Courier::cash() const
{
    // Sums every delivery's cents; compute sets cents only for delivered ones, and collected gives
    // 0 for anything but Cash.
    qint64 sum = 0;
    for (const Taken& t : taken)
        sum += t.cents;
    return sum;
}

QList<qint64> Courier::list(Count which) const
{
    QList<qint64> out;
    for (const Taken& t : taken)
        if (t.counts(which))
            out.append(t.position);
    return out;
}

int Summary::total(Count which) const
{
    int sum = 0;
    for (const Courier& c : couriers)
        sum += c.count(which);
    return sum;
}

qint64 Summary::cash() const
{
    qint64 sum = 0;
    for (const Courier& c : couriers)
        sum += c.cash();
    return sum;
}

QList<qint64> Summary::list(qsizetype row, Count which) const
{
    // A row inside the couriers is that courier; the row just past them is the total row; any
    // other row is empty.
    if (row >= 0 && row < couriers.size())
        return couriers[row].list(which);
    if (row != couriers.size())
        return {};
    // The total row merges every courier's positions and sorts them into archive order.
    QList<qint64> all;
    for (const Courier& c : couriers)
        all += c.list(which);
    std::sort(all.begin(), all.end());
    return all;
}

QDate orderDate(QStringView text)
{
    // Characters outside Latin-1 cannot survive as digits or slashes, so such text gives an
    // invalid date.
    return dateOfBytes(text.toLatin1());
}

Summary compute(const QDate& from, const QDate& to)
{
    Summary summary;
    summary.from = from;
    summary.to = to;
    QHash<QString, NameGroup> byName;
    QStringList nameOrder;
    QHash<QString, int> courierOf; // folded name and mobile -> index into the couriers

    RecordScanner scanner(D::Layout(), RecordScanner::Missing::Empty);
    while (const char* record = scanner.next()) {
        const QDate date = dateOfBytes(stored(record, D::Data));
        // Both ends of the range are included.
        if (!date.isValid() || date < from || date > to)
            continue;
        const qint64 position = scanner.position();
        // A record with an unreadable hour still counts as a delivery, just not in perHour.
        if (const int hour = hourOf(record); hour >= 0)
            ++summary.perHour[size_t(hour)];
        Taken taken;
        taken.position = position;
        // Any other stored state is neither delivered nor under way, yet it still counts as taken.
        taken.delivered = stored(record, D::Terminato) == QByteArrayView("S\xEC", 2);
        taken.underWay = stored(record, D::Terminato) == QByteArrayView("No", 2);

        const RecordLayout& layout = D::Layout();
        // Payment is read only for delivered records, so under-way ones never add to the cash or
        // to NoAmount.
        if (taken.delivered) {
            // Only what the courier has collected counts.
            const Collected paid = collected(ShortText::bytes(record + layout.offset(D::Tipo), layout.capacity(D::Tipo)));
            taken.cash = paid.kind == Collected::Cash;
            taken.noAmount = paid.kind == Collected::NoAmount;
            taken.cents = paid.cents;
        }
        // simplified makes names that differ only in spacing group together.
        const QString name = ShortText::load(record + layout.offset(D::Tecnico), layout.capacity(D::Tecnico)).simplified();
        const QString mobile = ShortText::load(record + layout.offset(D::CelTec), layout.capacity(D::CelTec));
        const QString key = CourierSlip::foldedName(name);
        auto group = byName.find(key);
        if (group == byName.end()) {
            // The group keeps the first spelling of the name, used if the name never comes with a
            // mobile.
            group = byName.insert(key, NameGroup{{}, {}, name, {}});
            nameOrder.append(key);
        }
        if (mobile.isEmpty()) {
            if (group->withoutMobile.isEmpty())
                group->withoutMobileName = name;
            group->withoutMobile.append(taken);
            continue;
        }
        // The newline joins name and mobile, so one mobile under two names makes two couriers.
        const QString identity = key + QLatin1Char('\n') + mobile;
        auto found = courierOf.constFind(identity);
        int index;
        if (found == courierOf.cend()) {
            Courier courier;
            courier.name = name;
            courier.mobile = mobile;
            courier.key = key;
            summary.couriers.append(courier);
            index = int(summary.couriers.size() - 1);
            group->couriers.append(index);
            courierOf.insert(identity, index);
        } else {
            index = *found;
        }
        summary.couriers[index].taken.append(taken);
    }

    // The deliveries without a mobile go to the first courier of their name;
    // a name only ever written without a mobile is a courier of its own.
    for (const QString& key : std::as_const(nameOrder)) {
        NameGroup& group = byName[key];
        if (group.withoutMobile.isEmpty())
            continue;
        // A name never seen with a mobile becomes a courier with an empty mobile.
        if (group.couriers.isEmpty()) {
            Courier courier;
            courier.name = group.firstName;
            courier.key = key;
            summary.couriers.append(courier);
            group.couriers.append(int(summary.couriers.size() - 1));
        }
        Courier& first = summary.couriers[group.couriers.first()];
        // If the earliest position belongs to a delivery without a mobile, that delivery's
        // spelling names the courier.
        if (first.taken.isEmpty() || group.withoutMobile.first().position < first.taken.first().position)
            first.name = group.withoutMobileName; // a delivery without a mobile came first and names the courier
        first.taken += group.withoutMobile;
        // Merging appended the mobile-less deliveries at the end; sorting restores archive order
        // for list and deliveries.
        std::sort(first.taken.begin(), first.taken.end(),
                  [](const Taken& a, const Taken& b) { return a.position < b.position; });
    }
    for (Courier& c : summary.couriers) {
        // Every courier's key was inserted into byName during the pass, so this lookup always
        // finds a group.
        const bool shared = byName.constFind(c.key)->couriers.size() > 1;
        // The mobile is shown only when the same name has more than one courier.
        c.label = shared && !c.mobile.isEmpty() ? c.name + QStringLiteral(" (") + c.mobile + QLatin1Char(')') : c.name;
        if (c.label.isEmpty())
            c.label = QStringLiteral("(senza nome)");
    }
    // By name as couriers are told apart, then by mobile; the same order on every machine.
    std::sort(summary.couriers.begin(), summary.couriers.end(), [](const Courier& a, const Courier& b) {
        // After this sort the indexes in the name groups no longer match, and nothing reads them
        // afterwards.
        if (const int byKey = a.key.compare(b.key))
            return byKey < 0;
        return a.mobile < b.mobile;
    });
    return summary;
}

QList<CourierSlip::Delivery> deliveries(const QList<qint64>& positions)
{
    QList<CourierSlip::Delivery> out;
    // With no positions the archive is not opened at all.
    if (positions.isEmpty())
        return out;
    TSchedaConsegna record;
    TArchivio archive(D::Layout());
    archive.OpenReadOnly();
    const qint64 count = archive.RecordCount();
    for (qint64 position : positions) {
        // Positions are 1-based here; any out of range are skipped, and the rest keep the order
        // they were given in.
        if (position < 1 || position > count)
            continue;
        archive.Seek(position - 1);
        archive.ReadRecord(record);
        out.append(CourierSlip::Delivery::of(record.data(), position));
    }
    archive.Close();
    return out;
}

QStringList tableRow(const Courier& courier)
{
    // Columns in the order of tableCaptions; the Cash column shows the summed money, not a count.
    return {courier.label,
            QString::number(courier.count(Count::Taken)),
            QString::number(courier.count(Count::Delivered)),
            QString::number(courier.count(Count::UnderWay)),
            Money::text(courier.cash()),
            QString::number(courier.count(Count::NoAmount))};
}

QStringList totalRow(const Summary& summary)
{
    return {totalCaption(),
            QString::number(summary.total(Count::Taken)),
            QString::number(summary.total(Count::Delivered)),
            QString::number(summary.total(Count::UnderWay)),
            Money::text(summary.cash()),
            QString::number(summary.total(Count::NoAmount))};
}

QStringList tableCaptions()
{
    QStringList out{QStringLiteral("Corriere")};
    // Same Count order as countOfColumn, so column k of the table is counts[k - 1].
    for (Count which : {Count::Taken, Count::Delivered, Count::UnderWay, Count::Cash, Count::NoAmount})
        out.append(caption(which));
    return out;
}

QString caption(Count which)
{
    switch (which) {
    case Count::Taken:
        return QStringLiteral("Prese in carico");
    case Count::Delivered:
        return QStringLiteral("Consegnate");
    case Count::UnderWay:
        return QStringLiteral("In corso");
    case Count::Cash:
        return QStringLiteral("Incasso (€)");
    case Count::NoAmount:
        return QStringLiteral("Importo non indicato");
    }
    return {};
}

QString rule(Count which)
{
    // Only Cash and NoAmount have a rule; the other columns return empty text.
    switch (which) {
    case Count::Cash:
        return QStringLiteral("Quanto il corriere riporta: la somma degli importi di «Pagamento» delle consegne "
                              "effettuate, scritti nella forma «€ 18,50 - contanti» e pagati in contanti o con carta "
                              "alla consegna. Non vi entrano le consegne in corso né quelle pagate on-line.");
    case Count::NoAmount:
        return QStringLiteral("Consegne effettuate il cui «Pagamento» non porta un importo nella forma "
                              "«€ 18,50 - contanti» (per esempio «18 euro alla consegna»): non entrano "
                              "nell'incasso e vanno controllate a mano.");
    default:
        return {};
    }
}

bool countOfColumn(int column, Count* which)
{
    static const Count counts[] = {Count::Taken, Count::Delivered, Count::UnderWay, Count::Cash, Count::NoAmount};
    // Column 0 is the courier name, so only 1 to 5 name a count: column 4 gives Cash, and on false
    // *which is left untouched.
    if (column < 1 || column > int(std::size(counts)))
        return false;
    *which = counts[column - 1];
    return true;
}

QString totalCaption()
{
    return QStringLiteral("Totale");
}

} // namespace CourierDay
