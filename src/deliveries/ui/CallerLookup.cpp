/*
 * Looks up the card's caller in the customer archive on worker threads and applies the answer on
 * the window thread. takeCall, lookUpFromArrow and the mobile field's focus-out all reach lookUp,
 * which records the field's text and calls start. start stamps a Result with a new generation, the
 * card position and the number's key, then runs PhoneLookup::customers on a QThread. The answer
 * comes back queued to arrived, which drops it if a newer generation exists and otherwise parks it
 * in m_pending. applyWhenFree polls through m_retry while a modal window is open, then checks
 * isCurrent and lets apply fill the card, list several customers or report.
 */
#include "deliveries/ui/CallerLookup.h"

#include "archive/ShortText.h"
#include "archive/TArchivio.h"
#include "archive/ui/CardProtocol.h"
#include "deliveries/DeliveryCard.h"
#include "platform/ui/Messages.h"
#include "search/PhoneLookup.h"
#include "search/ui/RecordHandOff.h"
#include "search/ui/SearchEntry.h"

#include <QApplication>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QThread>
#include <QTimer>

#include <utility>

namespace {
using F = TSchedaConsegna;

// While another window of the card is open (a message, the calendar, a find
// window), a result waits for it to close, looking again this often.
constexpr int kRetryMs = 150;

// Focus that comes and goes with the window or a list popup is not the
// operator entering or leaving the field.
bool operatorMoved(const QEvent* event)
{
    // Only FocusIn and FocusOut events are passed in, so the cast holds.
    const Qt::FocusReason reason = static_cast<const QFocusEvent*>(event)->reason();
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
}
} // namespace

// The lookup is a child of the card's window; m_protocol is a QPointer so the protocol's
// destruction can be detected.
CallerLookup::CallerLookup(const Card& card)
    : QObject(card.window)
    , m_card(card)
    , m_protocol(card.protocol)
    , m_retry(new QTimer(this))
{
    m_retry->setInterval(kRetryMs);
    // Single-shot: while a modal window stays open, takeCall and applyWhenFree restart it
    // explicitly each time.
    m_retry->setSingleShot(true);
    connect(m_retry, &QTimer::timeout, this, &CallerLookup::applyWhenFree);
    // The filter watches the mobile field's focus to decide when a typed number is looked up.
    m_card.mobile->installEventFilter(this);
}

CallerLookup::~CallerLookup()
{
    // Threads that already finished have deleted themselves, and their QPointer reads null; only
    // live ones are waited for.
    for (const QPointer<QThread>& thread : std::as_const(m_threads))
        if (thread)
            thread->wait();
}

// ---- the texts ------------------------------------------------------------------

QString CallerLookup::noneText(const QString& number)
{
    return QStringLiteral("Nessun cliente in archivio con il numero %1.").arg(number);
}

QString CallerLookup::foundText(const QString& customer)
{
    return QStringLiteral("Cliente trovato in archivio: %1.").arg(customer);
}

QString CallerLookup::severalText(const QString& number, qsizetype count)
{
    // The count goes into %1 and the number into %2 through the two chained arg calls.
    return QStringLiteral("%1 clienti in archivio con il numero %2: scegliere quello giusto dall'elenco.")
        .arg(count)
        .arg(number);
}

QString CallerLookup::replaceQuestion(const QString& number, const QString& customer, const QString& place)
{
    return QString::fromUtf8("Il numero %1 è del cliente in archivio %2 (%3).\n\n"
                             "Sostituire con i suoi dati il cliente e il luogo di consegna della scheda?")
        .arg(number, customer, place);
}

QString CallerLookup::keptText(const QString& number)
{
    return QString::fromUtf8("Cliente e luogo di consegna lasciati com'erano (numero %1).").arg(number);
}

QString CallerLookup::callQuestion(const QString& number)
{
    return QString::fromUtf8("Chiamata in arrivo dal numero %1.\n\n"
                             "La scheda contiene dati non salvati, che andrebbero persi. "
                             "Aprire una nuova scheda per la chiamata?")
        .arg(number);
}

QString CallerLookup::callKeptText(const QString& number)
{
    return QString::fromUtf8("Chiamata in arrivo dal numero %1: la scheda non salvata è rimasta com'era.").arg(number);
}

// ---- starting a search ------------------------------------------------------------

bool CallerLookup::lookUpFromArrow()
{
    // Only text passing PhoneLookup::isNumber starts a search; otherwise the caller opens the find
    // window.
    if (!PhoneLookup::isNumber(m_card.mobile->text()))
        return false;
    lookUp();
    return true;
}

void CallerLookup::takeCall(const QString& number)
{
    // A number for which PhoneLookup gives no key is ignored without any message.
    const QString key = PhoneLookup::key(number);
    if (key.isEmpty())
        return;
    if (QApplication::activeModalWidget()) {
        // A window open over the card (a message, the calendar, a list) is
        // finished first; the call waits for it, a later call replacing it.
        m_waitingCall = number;
        m_retry->start();
        return;
    }
    // Cleared before any question is asked, so applyWhenFree does not take this call a second
    // time.
    m_waitingCall.clear();
    // If the operator declines, the card stays as it is, and the strip shows the normalized key
    // rather than the raw number.
    if (holdsUnsavedTyping() && !Messages::caution(m_card.window, callQuestion(key))) {
        showInStrip(callKeptText(key));
        return;
    }
    m_card.protocol->newCard();
    m_card.mobile->setText(key);
    // Setting the entry text to the key keeps a later focus-out without edits from searching
    // again.
    m_textAtEntry = m_card.mobile->text();
    lookUp();
}

void CallerLookup::lookUp()
{
    // The next focus-out compares against this text, so the same number is not looked up twice.
    m_textAtEntry = m_card.mobile->text();
    start();
}

void CallerLookup::start()
{
    // Each search takes the next generation. For example, if search 1 is still running when search
    // 2 starts, result 1 is stale on arrival.
    Result result{++m_generation, m_card.protocol->position(), PhoneLookup::key(m_card.mobile->text()), {}};
    m_pending.reset(); // whatever waited is older than this
    // An empty key still advances the generation, so any running search is superseded, but no
    // thread starts and no settled is emitted for it.
    if (result.key.isEmpty())
        return;
    // m_running counts results not yet back in arrived; isSearching reads it together with
    // m_pending.
    ++m_running;
    QPointer<CallerLookup> self(this);
    // The worker gets a copy of result and a guarded self, and touches nothing of the lookup on
    // its own thread.
    QThread* thread = QThread::create([self, result]() mutable {
        try {
            result.positions = PhoneLookup::customers(result.key);
        } catch (const std::exception&) {
            // Only std::exception is caught; failed makes apply show the archive error in the
            // strip.
            result.failed = true;
        }
        // Back on the window thread; dropped there if the card is gone.
        QMetaObject::invokeMethod(
            self.data(), [self, result] {
                if (self)
                    self->arrived(result);
            },
            Qt::QueuedConnection);
    });
    // Each thread deletes itself when it finishes; m_threads holds QPointers, so a deleted thread
    // reads as null there.
    connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    // Null entries are pruned at each start, keeping the list to threads that may still be
    // running.
    m_threads.removeIf([](const QPointer<QThread>& t) { return t.isNull(); });
    m_threads.append(thread);
    thread->start();
}

// ---- the result -------------------------------------------------------------------

void CallerLookup::arrived(Result result)
{
    // Every result decrements m_running, stale or not, so isSearching ends only when all threads
    // are back.
    --m_running;
    if (result.generation != m_generation) {
        Q_EMIT settled(); // a newer search is under way
        return;
    }
    // Parked so that a modal window can delay it; applyWhenFree shows it now or after later
    // retries.
    m_pending = std::move(result);
    applyWhenFree();
}

void CallerLookup::applyWhenFree()
{
    // While a modal window is open, the timer is restarted only if a result or a call is waiting;
    // otherwise nothing is scheduled.
    if (QApplication::activeModalWidget()) {
        if (m_pending || !m_waitingCall.isEmpty())
            m_retry->start();
        return;
    }
    // A waiting call goes first; if takeCall starts a new search, that search discards the pending
    // result.
    if (!m_waitingCall.isEmpty()) {
        // std::exchange clears m_waitingCall and passes its number on in one step.
        takeCall(std::exchange(m_waitingCall, QString()));
        return;
    }
    if (!m_pending)
        return;
    // Taken out and reset before apply, so a timer pass that re-enters while apply's questions are
    // open finds nothing pending.
    const Result result = *m_pending;
    m_pending.reset();
    if (isCurrent(result))
        apply(result);
    Q_EMIT settled();
}

bool CallerLookup::isCurrent(const Result& result) const
{
    // A result is stale if any of these holds: a newer generation exists, the protocol is gone,
    // the window is hidden, the card shows another record, or the field's key has changed since
    // the search began.
    return result.generation == m_generation && m_protocol && m_card.window->isVisible()
        && m_card.protocol->position() == result.cardPosition
        && PhoneLookup::key(m_card.mobile->text()) == result.key;
}

void CallerLookup::apply(const Result& result)
{
    // Texts show the field's text as CardProtocol reads it, not the search key.
    const QString number = CardProtocol::textOf(m_card.mobile);
    if (result.failed) {
        showInStrip(ArchiveError::message());
        return;
    }
    if (result.positions.isEmpty()) {
        showInStrip(noneText(number));
        return;
    }
    if (result.positions.size() == 1) {
        fillFrom(result.positions.first());
        return;
    }
    // With several matches, the strip gives the count and the find window opens on just those
    // positions, its import wired to the card's own.
    showInStrip(severalText(number, result.positions.size()));
    try {
        SearchEntry::openFound(m_card.window, ArchiveKind::Customers, result.positions,
                               {.importCustomer = m_card.importCustomer});
    } catch (const ArchiveError&) {
        Messages::error(m_card.window, ArchiveError::message());
    }
}

void CallerLookup::fillFrom(qint64 position)
{
    TSchedaCliente customer;
    try {
        // A read failure goes to the strip, and the card stays untouched.
        customer = RecordHandOff::readRecord<TSchedaCliente>(position);
    } catch (const ArchiveError&) {
        showInStrip(ArchiveError::message());
        return;
    }
    QString name, place;
    // Name and place come from what the customer import would write, so the comparison uses the
    // values the import would put on the card; the place is trimmed, the name is not.
    for (const auto& [field, text] : DeliveryCard::importFromCustomer(customer)) {
        if (field == F::Utente)
            name = text;
        else if (field == F::Luogo)
            place = ShortText::trimmed(text);
    }
    // Another customer or place already on the card is replaced only when the operator says so.
    const QString onCardName = CardProtocol::textOf(m_card.customer);
    const QString onCardPlace = CardProtocol::textOf(m_card.place);
    // Empty card fields never count as differing; for example, a card with no name and no place is
    // filled without asking.
    const bool differs = (!onCardName.isEmpty() && onCardName != name)
        || (!onCardPlace.isEmpty() && onCardPlace != place);
    const QString number = CardProtocol::textOf(m_card.mobile);
    if (differs && !Messages::question(m_card.window, replaceQuestion(number, name, place))) {
        showInStrip(keptText(number));
        return;
    }
    m_card.importCustomer(customer);
    // The strip names the customer by the Utente text of the import.
    showInStrip(foundText(name));
}

void CallerLookup::showInStrip(const QString& text)
{
    // The card may have no info strip; the texts are then simply not shown.
    if (m_card.infoStrip)
        m_card.infoStrip->setText(text);
}

// ---- the card's state -------------------------------------------------------------

bool CallerLookup::holdsUnsavedTyping() const
{
    const RecordLayout& layout = F::Layout();
    TSchedaConsegna onCard;
    m_card.protocol->storeInto(onCard);
    const qint64 position = m_card.protocol->position();
    // A position of 0 is taken as a card not yet stored; otherwise position - 1 is the record the
    // archive seeks to.
    if (position == 0) {
        for (int field = 0; field < layout.fieldCount(); ++field) {
            switch (field) {
            case F::Data: case F::Ore: case F::Minuti: case F::Ora: case F::Operatore:
                continue; // the card puts these in by itself
            // Terminato counts only when it reads yes, so its initial value on a new card is not
            // typing.
            case F::Terminato:
                if (onCard.text(field) == YesNo::yes())
                    return true;
                continue;
            default:
                if (!onCard.text(field).isEmpty())
                    return true;
            }
        }
        return false;
    }
    TSchedaConsegna stored;
    try {
        // A separate archive is opened and closed here only to read the stored record.
        TArchivio archive(layout);
        archive.OpenOrCreate();
        archive.Seek(position - 1);
        archive.ReadRecord(stored);
        archive.Close();
    } catch (const ArchiveError&) {
        return true; // nothing to compare with: better ask than lose typing
    }
    for (int field = 0; field < layout.fieldCount(); ++field)
        if (field != F::Ora && onCard.text(field) != stored.text(field))
            return true;
    return false;
}

bool CallerLookup::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_card.mobile && m_protocol) {
        // Entering records the text. Leaving searches only if the text changed and is a number;
        // for example, entering with 3331234567 and leaving it unchanged starts nothing.
        if (event->type() == QEvent::FocusIn && operatorMoved(event)) {
            m_textAtEntry = m_card.mobile->text();
        } else if (event->type() == QEvent::FocusOut && operatorMoved(event)) {
            // Only a number typed or changed since the operator came in is looked up.
            if (m_card.mobile->text() != m_textAtEntry && PhoneLookup::isNumber(m_card.mobile->text()))
                lookUp();
        }
    }
    // The event always goes on to the field; the filter only observes it.
    return QObject::eventFilter(watched, event);
}
