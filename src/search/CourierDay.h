#pragma once
// The courier's day: for a range of order dates, each courier's deliveries
// taken (ordered in the range), delivered and still under way, the cash the
// courier brings back, with the deliveries behind each number and the orders
// per hour of the day.
//
// The cash ("Incasso") is what the courier has collected at the door: the
// amounts of the delivered deliveries ("Consegna effettuata" Sì) whose
// payment is written in the card's fixed form ("€ 18,50 - contanti", see
// PaymentText) with a way of payment collected on delivery (cash or card on
// delivery). A delivered delivery whose payment holds no amount in that form
// is counted apart ("Importo non indicato"), never guessed. One paid on-line,
// or in the fixed form with any other way of payment or none ("€ 18,50"), is
// in neither: it has an amount, and the courier brings nothing back for it.
//
// Couriers are told apart as the courier's slip tells them (CourierSlip::
// belongsTo): by name, trimmed and with small and capital letters alike, and
// by mobile where one is filled. Deliveries of one name with different
// mobiles belong to different couriers; a delivery of that name without a
// mobile is counted with the first of them in archive order.
#include "printouts/CourierSlip.h"

#include <QByteArrayView>
#include <QDate>
#include <QList>
#include <QStringList>
#include <array>

namespace CourierDay {

enum class Count {
    Taken,
    Delivered,
    UnderWay,
    Cash,     // delivered, amount in the fixed form, collected at the door
    NoAmount, // delivered, no amount in the fixed form: "importo non indicato"
};

// One delivery taken in the range, as little as the numbers need: the rest
// is read again from the archive when its list is asked for.
struct Taken {
    qint64 position = 0; // 1-based in the delivery archive
    qint64 cents = 0;    // the amount collected; 0 unless `cash`
    bool delivered = false;
    bool underWay = false;
    bool cash = false;
    bool noAmount = false;
    bool counts(Count which) const;
};

struct Courier {
    QString name;    // as the courier's first delivery in the range writes it
    QString mobile;  // empty when none of its deliveries holds one
    QString label;   // the name; with the mobile in brackets when another courier has the same name
    QList<Taken> taken; // archive order
    QString key;        // the name as couriers are told apart by it (CourierSlip::foldedName)
    int count(Count which) const;
    qint64 cash() const; // cents
    QList<qint64> list(Count which) const; // positions, archive order
};

struct Summary {
    QDate from;
    QDate to;
    QList<Courier> couriers;      // by name, then by mobile
    std::array<int, 24> perHour{}; // orders taken in the range by hour of the order
    int total(Count which) const;
    qint64 cash() const; // cents, every courier
    // The deliveries behind one number (positions, archive order); row ==
    // couriers.size() is the total row.
    QList<qint64> list(qsizetype row, Count which) const;
};

// What one delivered delivery's stored payment (the Windows-1252 bytes of
// "Pagamento") adds to its courier's cash, read on the bytes without
// decoding: the same as PaymentText::parse and PaymentText::paidOnDelivery
// give for the text the card shows. A way of payment beyond plain ASCII, or a
// no-break space at an edge, is decoded and left to them.
struct Collected {
    enum Kind { Cash, NoAmount, Neither } kind = NoAmount;
    qint64 cents = 0; // the amount, when kind is Cash
};
Collected collected(QByteArrayView storedPayment);

// One pass over the delivery archive (a missing archive reads as empty and
// is not created); only the deliveries ordered in the range are decoded, and
// only their courier and, once delivered, their payment. Orders whose date cannot be read are outside every
// range. Throws ArchiveError.
Summary compute(const QDate& from, const QDate& to);

// The deliveries at these positions, read from the archive. Throws ArchiveError.
QList<CourierSlip::Delivery> deliveries(const QList<qint64>& positions);

// The order date of a stored "dd/mm/yyyy"; invalid when it is not one.
QDate orderDate(QStringView text);

// One row of the table as the window, the printout and the spreadsheet show
// it: the label, the taken, delivered and under-way numbers, the cash
// (Money::text, "1.234,50") and the number of deliveries without an amount.
// totalRow is the row after the couriers, headed by totalCaption.
QStringList tableRow(const Courier& courier);
QStringList totalRow(const Summary& summary);
QString totalCaption(); // "Totale"

// The table's headings: "Corriere", then caption(which) for each Count in
// its order (the columns of tableRow).
QStringList tableCaptions();
QString caption(Count which); // "Prese in carico", ..., "Incasso (€)", "Importo non indicato"
// The rule behind the cash and the deliveries without an amount, as the
// window's tooltips and the printout's note tell it; empty for the other counts.
QString rule(Count which);
// The Count of a column of tableRow; false for the courier's column or none.
bool countOfColumn(int column, Count* which);

} // namespace CourierDay
