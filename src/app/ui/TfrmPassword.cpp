/*
 * The login window: a masked password field, an OK button enabled only while the field holds more
 * than blanks, and buttons to exit or to change the password. It decides nothing beyond the check
 * itself: each outcome leaves through the signals loggedIn, exitRequested and
 * changePasswordRequested, which the owner connects. OK hands the text to PasswordStore::check; a
 * wrong password empties the field, a read error only warns. A close from the desktop is turned
 * into exitRequested, like "Esci".
 */
#include "app/ui/TfrmPassword.h"

#include "app/PasswordStore.h"
#include "archive/ShortText.h"
#include "platform/ui/Messages.h"
#include "widgets/Look.h"

#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TfrmPassword::TfrmPassword(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("frmPassword"));
    setWindowTitle(QStringLiteral(" Velorama - Autenticazione"));
    setFixedBorder(this, QSize(440, 292));
    setStyleSheet(shellStyleSheet());
    setAutoFillBackground(true);
    QPalette background = palette();
    background.setColor(QPalette::Window, QColor(0xEE, 0xF2, 0xF7));
    setPalette(background);

    addLogoBand(this, 440, 92);

    lblRigo05 = new QLabel(QStringLiteral("Immetti la password e premi OK."), this);
    lblRigo05->setObjectName(QStringLiteral("lblRigo05"));
    lblRigo05->setGeometry(30, 112, 380, 24);
    lblRigo05->setFont(QFont(QStringLiteral("Verdana"), 10));

    txtPassword = new QLineEdit(this);
    txtPassword->setObjectName(QStringLiteral("txtPassword"));
    txtPassword->setEchoMode(QLineEdit::Password);
    QFont passwordFont(QStringLiteral("Verdana"), 14);
    passwordFont.setBold(true);
    txtPassword->setFont(passwordFont);
    txtPassword->setGeometry(34, 148, 270, 40);
    // The filter re-evaluates OK on every key release in the field, on top of the textChanged
    // connection below.
    txtPassword->installEventFilter(this);
    effPassword = addFocusHighlight(txtPassword, QStringLiteral("effPassword"), 5);

    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setGeometry(320, 148, 90, 40);
    // Starts disabled because the field starts empty; updateOk keeps it in step afterwards.
    cmdOK->setEnabled(false);

    auto* rule = new QFrame(this);
    rule->setObjectName(QStringLiteral("shpRiga"));
    rule->setGeometry(30, 214, 380, 1);
    rule->setFrameShape(QFrame::HLine);
    rule->setStyleSheet(QStringLiteral("color: #c5cdd8;"));

    cmdEsci = new QPushButton(QStringLiteral("Esci"), this);
    cmdEsci->setObjectName(QStringLiteral("cmdEsci"));
    cmdEsci->setGeometry(30, 232, 110, 36);

    btnCambiaPassword = new QPushButton(QStringLiteral("Cambia password"), this);
    btnCambiaPassword->setObjectName(QStringLiteral("btnCambiaPassword"));
    btnCambiaPassword->setGeometry(250, 232, 160, 36);

    lblMemory = new QLabel(this);
    lblMemory->setObjectName(QStringLiteral("lblMemory"));
    lblMemory->hide();

    connect(txtPassword, &QLineEdit::textChanged, this, &TfrmPassword::updateOk);
    // Enter submits only when the trimmed text is not empty, matching OK's enabled state: a field
    // of three blanks does nothing.
    connect(txtPassword, &QLineEdit::returnPressed, this, [this] {
        if (!ShortText::trimmed(txtPassword->text()).isEmpty())
            cmdOKClick();
    });
    connect(cmdOK, &QPushButton::clicked, this, &TfrmPassword::cmdOKClick);
    connect(cmdEsci, &QPushButton::clicked, this, &TfrmPassword::cmdEsciClick);
    connect(btnCambiaPassword, &QPushButton::clicked, this, &TfrmPassword::btnCambiaPasswordClick);
    setTabOrder(txtPassword, cmdOK);
    setTabOrder(cmdOK, btnCambiaPassword);
    setTabOrder(btnCambiaPassword, cmdEsci);
}

void TfrmPassword::clearPassword()
{
    txtPassword->clear();
    lblMemory->clear();
    txtPassword->setFocus();
}

void TfrmPassword::updateOk()
{
    cmdOK->setEnabled(!ShortText::trimmed(txtPassword->text()).isEmpty());
}

void TfrmPassword::cmdOKClick()
{
    // The untrimmed text goes to the check, so leading or trailing blanks count as part of the
    // password.
    switch (PasswordStore::check(txtPassword->text())) {
    case PasswordStore::LoginResult::Correct:
        lblMemory->clear();
        Q_EMIT loggedIn();
        return;
    case PasswordStore::LoginResult::Wrong:
        Messages::plain(this, QStringLiteral("Attenzione: password errata."));
        // A wrong password empties the field and puts the focus back for a fresh attempt.
        txtPassword->clear();
        txtPassword->setFocus();
        return;
    case PasswordStore::LoginResult::ReadError:
        Messages::plain(this, QStringLiteral("Attenzione: si è verificato un errore durante la procedura di "
                                             "lettura della password. Si consiglia di reinstallare il software."));
        // A read error leaves the typed text and the focus as they were.
        return;
    }
}

void TfrmPassword::cmdEsciClick()
{
    Q_EMIT exitRequested();
}

void TfrmPassword::btnCambiaPasswordClick()
{
    Q_EMIT changePasswordRequested();
}

void TfrmPassword::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Activating the window on each show lets keystrokes reach the field at once when the window
    // comes back.
    activateWindow();
    txtPassword->setFocus();
}

void TfrmPassword::closeEvent(QCloseEvent* event)
{
    // The title bar has no close button, but the desktop may still close the
    // window (Alt+F4): that is the same as "Esci".
    event->accept();
    // While exitRequested is being handled, a further close of this window, for example one made
    // by that handler, is accepted without emitting the signal a second time.
    if (!m_leaving) {
        m_leaving = true;
        Q_EMIT exitRequested();
        m_leaving = false;
    }
}

bool TfrmPassword::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == txtPassword && event->type() == QEvent::KeyRelease)
        updateOk();
    // The event is never swallowed: it still goes on to the field after OK is updated.
    return QWidget::eventFilter(watched, event);
}
