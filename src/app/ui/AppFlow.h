#pragma once
#include "app/ui/TfrmAvvio.h"

#include <QObject>

class TfrmPassword;
class TfrmCambiaPassword;
class TfrmInterventi;
class TfrmDipendenti;
class TfrmClienti;

// The six windows that live for the whole run and the way the user moves
// between them: login, change password, launcher, one card at a time.
class AppFlow : public QObject {
    Q_OBJECT
public:
    AppFlow();
    ~AppFlow() override;

    // Shows the login window alone, its password field focused.
    void start();

    TfrmPassword* login() const { return m_login; }
    TfrmAvvio* launcher() const { return m_launcher; }
    TfrmCambiaPassword* changePassword() const { return m_change; }
    QWidget* card(TfrmAvvio::App app) const;

public Q_SLOTS:
    // An incoming call (velorama-cli call): the delivery card comes to the
    // front, opened if it is not, with a new card holding the caller's number
    // looked up. Before the login the call waits, the login window comes to
    // the front, and the delivery card opens with it right after the login
    // (a later call replaces a waiting one).
    void takeCall(const QString& number);

Q_SIGNALS:
    // The user ended the program (launcher closed, "Esci" on the login).
    void finished();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showLauncher();
    void openCard(TfrmAvvio::App app);

    TfrmPassword* m_login;
    TfrmAvvio* m_launcher;
    TfrmCambiaPassword* m_change;
    TfrmInterventi* m_deliveries;
    TfrmDipendenti* m_couriers;
    TfrmClienti* m_customers;
    QList<QWidget*> m_closing; // cards whose close is under way
    bool m_finished = false;
    bool m_loggedIn = false;
    QString m_waitingCall; // arrived before the login
};
