#pragma once
// The courier's slip: the deliveries a courier still has to make, printed on
// A4 portrait in large type so that it stays readable folded in a pocket.
//
// A delivery belongs to a courier when it holds the courier's name (trimmed,
// inner runs of blanks taken as one, small and capital letters alike) and,
// where both the courier's and the delivery's mobile are filled, the same
// mobile. A blank mobile on either side matches any mobile.
#include "report/ReportModel.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

namespace CourierSlip {

// The name as deliveries are told apart by it.
QString foldedName(const QString& name);
// Whether a delivery holding (deliveryCourier, deliveryMobile) belongs to the
// courier (courierName, courierMobile). A blank courier name owns nothing.
bool belongsTo(const QString& deliveryCourier, const QString& deliveryMobile, const QString& courierName,
               const QString& courierMobile);

// One delivery as the slip and the courier's day show it; texts decoded and trimmed.
struct Delivery {
    qint64 position = 0; // 1-based in the delivery archive
    QString date;        // "dd/mm/yyyy" as stored
    QString time;        // "hh:mm"
    QString customer;
    QString customerMobile;
    QString place;
    QString products;
    QString payment;
    QString notes;
    QString courier;
    QString courierMobile;
    bool delivered = false; // Terminato "Sì"
    bool underWay = false;  // Terminato "No": still to be delivered

    static Delivery of(const char* deliveryRecord, qint64 position);
};

// The courier's deliveries under way (Terminato exactly "No"), whatever
// their date, in archive order. Reads the delivery archive in one pass (a
// missing archive reads as empty and is not created). Throws ArchiveError.
QList<Delivery> select(const QString& courierName, const QString& courierMobile);

// The slip's template ("Foglio del corriere"): heading, one band per
// delivery (never split across pages), the total at the end.
std::unique_ptr<TReport> makeTemplate();

// Fills the template with the courier, the deliveries and the time of
// printing; deliveries of another day than `now` carry their date.
void fill(TReport& report, const QString& courierName, const QString& courierMobile,
          const QList<Delivery>& deliveries, const QDateTime& now);

// "Totale consegne in corso: N"
QString totalLine(qsizetype count);

} // namespace CourierSlip
