/*
 * Drives the windows of one session: login, the password change, the launcher and the three cards.
 * It creates them all once and moves the user between them through signal handlers. Shared state
 * decides the routing: whether the user has logged in, a phone number that arrived before login,
 * whether finished has already been emitted, and the cards whose close is pending. finished is
 * emitted at most once between calls to start. A card closing brings the launcher back through the
 * event filter rather than through a signal.
 */
#include "app/ui/AppFlow.h"

#include "app/PasswordStore.h"
#include "app/ui/TfrmCambiaPassword.h"
#include "app/ui/TfrmPassword.h"
#include "couriers/ui/TfrmDipendenti.h"
#include "customers/ui/TfrmClienti.h"
#include "deliveries/ui/TfrmInterventi.h"
#include "widgets/Look.h"

#include <QEvent>

#include <utility>

AppFlow::AppFlow()
{
    // The store is made before the login window can be used, so a fresh folder accepts the
    // first-access password.
    PasswordStore::ensureExists();

    m_login = new TfrmPassword;
    m_launcher = new TfrmAvvio;
    m_change = new TfrmCambiaPassword;
    m_deliveries = new TfrmInterventi;
    m_couriers = new TfrmDipendenti;
    m_customers = new TfrmClienti;

    // A call that came in during login opens the deliveries card instead of the launcher. exchange
    // empties the number, so a later login does not take the same call again.
    connect(m_login, &TfrmPassword::loggedIn, this, [this] {
        m_loggedIn = true;
        if (m_waitingCall.isEmpty())
            showLauncher();
        else
            takeCall(std::exchange(m_waitingCall, QString()));
        m_login->hide();
    });
    connect(m_login, &TfrmPassword::changePasswordRequested, this, [this] {
        centerOnScreen(m_change);
        m_change->show();
        m_login->hide();
    });
    connect(m_login, &TfrmPassword::exitRequested, this, [this] {
        // The guard keeps a second exit request from emitting finished twice in the same session.
        m_login->hide();
        if (!m_finished) {
            m_finished = true;
            Q_EMIT finished();
        }
    });
    connect(m_change, &TfrmCambiaPassword::closed, this, [this] {
        m_login->clearPassword();
        centerOnScreen(m_login);
        m_login->show();
        m_change->hide();
        m_login->clearPassword();
    });
    connect(m_launcher, &TfrmAvvio::appRequested, this, &AppFlow::openCard);
    connect(m_launcher, &TfrmAvvio::exitRequested, this, [this] {
        m_launcher->hide();
        if (!m_finished) {
            m_finished = true;
            Q_EMIT finished();
        }
    });

    // However a card is closed (its exit button or the title bar), the
    // launcher comes back once the card has accepted the close and gone.
    for (QWidget* card : {static_cast<QWidget*>(m_deliveries), static_cast<QWidget*>(m_couriers),
                          static_cast<QWidget*>(m_customers)}) {
        card->installEventFilter(this);
    }
}

AppFlow::~AppFlow()
{
    // Each window's filter is removed before it is deleted. A hide sent while a window is being
    // destroyed therefore never reaches the flow, and never brings the launcher back.
    for (QWidget* window : {static_cast<QWidget*>(m_customers), static_cast<QWidget*>(m_couriers),
                            static_cast<QWidget*>(m_deliveries), static_cast<QWidget*>(m_change),
                            static_cast<QWidget*>(m_launcher), static_cast<QWidget*>(m_login)}) {
        window->removeEventFilter(this);
        delete window;
    }
}

void AppFlow::start()
{
    m_finished = false;
    centerOnScreen(m_login);
    m_login->show();
}

QWidget* AppFlow::card(TfrmAvvio::App app) const
{
    switch (app) {
    case TfrmAvvio::App::Couriers:
        return m_couriers;
    case TfrmAvvio::App::Customers:
        return m_customers;
    case TfrmAvvio::App::Deliveries:
        return m_deliveries;
    }
    return nullptr;
}

void AppFlow::showLauncher()
{
    m_launcher->showMaximized();
    m_launcher->activateWindow();
}

void AppFlow::openCard(TfrmAvvio::App app)
{
    QWidget* window = card(app);
    window->showMaximized();
    window->activateWindow();
    m_launcher->hide();
}

void AppFlow::takeCall(const QString& number)
{
    if (m_finished)
        return;
    // Before login only the latest number is kept, so a second call replaces the first. Whichever
    // of login or password change is on screen is brought forward.
    if (!m_loggedIn) {
        m_waitingCall = number;
        QWidget* front = m_change->isVisible() ? static_cast<QWidget*>(m_change) : m_login;
        front->raise();
        front->activateWindow();
        return;
    }
    // A courier or customer card left open stays behind, with whatever it holds.
    if (!m_deliveries->isVisible() || m_deliveries->isMinimized())
        openCard(TfrmAvvio::App::Deliveries);
    m_deliveries->raise();
    m_deliveries->activateWindow();
    m_deliveries->takeCall(number);
}

bool AppFlow::eventFilter(QObject* watched, QEvent* event)
{
    auto* window = qobject_cast<QWidget*>(watched);
    if (window && window->isWindow()) {
        // A Close only marks the card. If the card refuses the close it never hides, and the mark
        // is dropped on its next Show, so a later plain hide does not bring the launcher back.
        switch (event->type()) {
        case QEvent::Close:
            m_closing.append(window);
            break;
        case QEvent::Show:
            m_closing.removeAll(window);
            break;
        case QEvent::Hide:
            // A hide that follows a close the card accepted; a close the card
            // refused leaves it open and the mark is cleared on its next show.
            if (m_closing.removeAll(window) > 0 && !m_finished)
                showLauncher();
            break;
        default:
            break;
        }
    }
    // Events are never consumed here, so the card still handles its own close and show.
    return QObject::eventFilter(watched, event);
}
