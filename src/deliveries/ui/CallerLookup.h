#pragma once
#include "archive/Records.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <optional>

class CardProtocol;
class QLabel;
class QLineEdit;
class QThread;
class QTimer;
class QWidget;

// The delivery card's lookup of the caller by telephone number. Leaving the
// customer's mobile field with a new number in it, the import arrow with a
// number there, or an incoming call search the customer archive off the
// window thread, so typing goes on meanwhile. One customer found fills the
// card as the customer import does (asking first where the card holds another
// customer or place), several open the customer find window with just them,
// none is told in the info strip. A result that comes back after the card has
// moved to another record, or the number has changed, is dropped; a newer
// search supersedes an older one.
class CallerLookup : public QObject {
    Q_OBJECT
public:
    // The card's parts the lookup reads and writes.
    struct Card {
        QWidget* window = nullptr;
        CardProtocol* protocol = nullptr;
        QLineEdit* mobile = nullptr;   // txtCelUte
        QLineEdit* customer = nullptr; // txtUtente
        QLineEdit* place = nullptr;    // txtLuogo
        QLabel* infoStrip = nullptr;   // panInfo
        // The customer import of the card (its import arrow's hand-off).
        std::function<void(const TSchedaCliente&)> importCustomer;
    };

    explicit CallerLookup(const Card& card);
    ~CallerLookup() override; // waits for a search still running

    // The import arrow: with a number in the mobile field it looks the number
    // up and returns true; otherwise false, and the arrow opens the find window.
    bool lookUpFromArrow();
    // An incoming call: a new card with the number in the mobile field, then
    // its lookup. A card holding typing not yet stored is replaced only when
    // the operator says so; otherwise it stays and the info strip shows the
    // caller's number.
    void takeCall(const QString& number);
    // Searches the number now in the mobile field.
    void lookUp();

    // Whether the card holds typing that Save has not stored: on a new card
    // any customer, order, courier or note field filled in (date, time and
    // operator come by themselves); on a stored card any field differing from
    // its record.
    bool holdsUnsavedTyping() const;
    bool isSearching() const { return m_running > 0 || m_pending.has_value(); }

    // Texts shown to the operator.
    static QString noneText(const QString& number);
    static QString foundText(const QString& customer);
    static QString severalText(const QString& number, qsizetype count);
    static QString replaceQuestion(const QString& number, const QString& customer, const QString& place);
    static QString keptText(const QString& number);
    static QString callQuestion(const QString& number);
    static QString callKeptText(const QString& number);

Q_SIGNALS:
    // A search's result has been shown on the card, or dropped as stale.
    void settled();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Result {
        int generation;
        qint64 cardPosition;
        QString key;
        QList<qint64> positions;
        bool failed = false;
    };
    void start();
    void arrived(Result result);
    void applyWhenFree();
    bool isCurrent(const Result& result) const;
    void apply(const Result& result);
    void fillFrom(qint64 position);
    void showInStrip(const QString& text);

    Card m_card;
    // The protocol goes before the card's fields when the card is destroyed,
    // and a focus change on the way must not reach it.
    QPointer<CardProtocol> m_protocol;
    int m_generation = 0;
    int m_running = 0;
    QList<QPointer<QThread>> m_threads;
    std::optional<Result> m_pending; // arrived while a modal window was open
    QTimer* m_retry;
    QString m_waitingCall; // a call that came while a window was open over the card
    QString m_textAtEntry; // the mobile field's text when the operator entered it
};
