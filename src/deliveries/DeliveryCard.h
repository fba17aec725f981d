#pragma once
#include "archive/CardDescription.h"

#include <QList>
#include <QPair>
#include <QString>

// What the delivery card is made of, as data: its fields with their captions
// and places, what Save requires, the Enter chain, the operator New keeps,
// the hints, and what the import arrows take from a customer or a courier.
namespace DeliveryCard {

const Card::Description& description();

// The delivery fields the import of a regular customer fills, with their
// texts: the customer, the mobile number and the place of delivery (address,
// two blanks, municipality).
QList<QPair<int, QString>> importFromCustomer(const TSchedaCliente& customer);
// The courier's name and mobile number.
QList<QPair<int, QString>> importFromCourier(const TSchedaDipendente& courier);

} // namespace DeliveryCard
