#pragma once
#include <QByteArray>
#include <QList>
#include <QString>
#include <atomic>

// A customer's last deliveries, for the delivery card's "Ultimi ordini": one
// pass over Archivio_Vadodivo.pro keeping the newest few.
//
// Which deliveries are the customer's: the card's customer name and mobile
// number are compared with each delivery's Utente and CelUte.
// - The name: both trimmed, capital and small letters alike (A-Z and the
//   accented letters of the record files' code page); nothing else is folded.
// - The mobile: digits only on both sides ("347 111 2222" is "3471112222").
// - A card holding both matches on both; a card holding only one of the two
//   matches on that one; a card holding neither has no last orders.
// Newest first by the order's date and time (Data, Ore, Minuti), deliveries
// of the same minute by their position, the later one first. A date or time
// that is not one sorts before every real one.
namespace LastOrders {

constexpr int kShown = 10;

struct Customer {
    QString name;
    QString mobile;
    bool isEmpty() const;
};

struct Order {
    qint64 position = 0; // 1-based, in Archivio_Vadodivo.pro
    QString data, ora, guasto, luogo, tipo, tecnico;
    bool delivered = false; // Terminato reads "Sì"
};

// Compares records with a customer on their Windows-1252 bytes.
class Matcher {
public:
    explicit Matcher(const Customer& customer);
    bool isEmpty() const { return m_name.isEmpty() && m_mobile.isEmpty(); }
    bool matches(const char* deliveryRecord) const;

private:
    QByteArray m_name;   // folded
    QByteArray m_mobile; // digits
};

// The order's date and time as one number that sorts as they do; 0 when the
// record holds no real date and time.
quint64 orderTime(const char* deliveryRecord);

// The customer's newest `count` deliveries in the archive of the program
// folder, newest first. A missing archive has none. `stop`, when given and
// set from another thread, ends the pass early (the result is then
// incomplete and meant to be dropped). Throws ArchiveError when the archive
// cannot be read.
QList<Order> find(const Customer& customer, const std::atomic<bool>* stop = nullptr, int count = kShown);

} // namespace LastOrders
