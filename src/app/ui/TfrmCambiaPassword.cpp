/*
 * Shows a fixed 460x356 window in which the user changes the password: three masked fields, each
 * with a yellow focus rectangle, and an OK button enabled only while none of the three is empty
 * after ShortText::trimmed. OK passes the three texts to PasswordStore::change and acts on the
 * result: success closes the window; a wrong old password empties only the old field; a
 * confirmation, length or character error empties the two new fields and puts focus back on the
 * new one; an error leaves the fields as typed. Each show empties all three fields, and each close
 * emits closed().
 */
#include "app/ui/TfrmCambiaPassword.h"

#include "app/PasswordStore.h"
#include "archive/ShortText.h"
#include "platform/ui/Messages.h"
#include "widgets/Look.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TfrmCambiaPassword::TfrmCambiaPassword(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("frmCambiaPassword"));
    setWindowTitle(QStringLiteral(" Cambia password"));
    setFixedBorder(this, QSize(460, 356));
    setStyleSheet(shellStyleSheet());
    setAutoFillBackground(true);
    QPalette background = palette();
    background.setColor(QPalette::Window, QColor(0xEE, 0xF2, 0xF7));
    setPalette(background);

    // Vertical layout: the logo band is 0 to 92 with its rule to 95, the fields are 34 tall at
    // 120, 170 and 220, the separator is at 276, and the buttons run from 296 to 332.
    addLogoBand(this, 460, 92);

    txtPasswordOld = addField(QStringLiteral("txtPasswordOld"), QStringLiteral("Vecchia password:"), 120);
    txtPasswordNew = addField(QStringLiteral("txtPasswordNew"), QStringLiteral("Nuova password:"), 170);
    txtConferma = addField(QStringLiteral("txtConferma"), QStringLiteral("Conferma nuova password:"), 220);
    effPasswordOld = addFocusHighlight(txtPasswordOld, QStringLiteral("effPasswordOld"));
    effPasswordNew = addFocusHighlight(txtPasswordNew, QStringLiteral("effPasswordNew"));
    effConferma = addFocusHighlight(txtConferma, QStringLiteral("effConferma"));

    auto* rule = new QFrame(this);
    rule->setObjectName(QStringLiteral("shpRiga"));
    rule->setGeometry(30, 276, 400, 1);
    rule->setFrameShape(QFrame::HLine);
    rule->setStyleSheet(QStringLiteral("color: #c5cdd8;"));

    cmdEsci = new QPushButton(QStringLiteral("Chiudi"), this);
    cmdEsci->setObjectName(QStringLiteral("cmdEsci"));
    cmdEsci->setGeometry(30, 296, 110, 36);

    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setGeometry(320, 296, 110, 36);
    // Starts disabled; only updateOk turns it on.
    cmdOK->setEnabled(false);

    lblMemory = new QLabel(this);
    lblMemory->setObjectName(QStringLiteral("lblMemory"));
    lblMemory->hide();

    connect(cmdOK, &QPushButton::clicked, this, &TfrmCambiaPassword::cmdOKClick);
    connect(cmdEsci, &QPushButton::clicked, this, &TfrmCambiaPassword::cmdEsciClick);
    // Tab walks the fields in order, then OK, then Chiudi.
    setTabOrder(txtPasswordOld, txtPasswordNew);
    setTabOrder(txtPasswordNew, txtConferma);
    setTabOrder(txtConferma, cmdOK);
    setTabOrder(cmdOK, cmdEsci);
}

QLineEdit* TfrmCambiaPassword::addField(const QString& name, const QString& caption, int top)
{
    auto* label = new QLabel(caption, this);
    // Drops the three-letter prefix, so "txtPasswordOld" gets the label "lblPasswordOld".
    label->setObjectName(QStringLiteral("lbl") + name.mid(3));
    label->setFont(QFont(QStringLiteral("Verdana"), 10));
    label->setGeometry(30, top, 190, 34);
    label->setAlignment(Qt::AlignVCenter | Qt::AlignLeft);

    auto* field = new QLineEdit(this);
    field->setObjectName(name);
    field->setEchoMode(QLineEdit::Password);
    QFont font(QStringLiteral("Verdana"), 11);
    font.setBold(true);
    field->setFont(font);
    field->setGeometry(226, top, 204, 34);
    // Lets this window's eventFilter see the field's keys, for Enter and for key releases.
    field->installEventFilter(this);
    connect(field, &QLineEdit::textChanged, this, &TfrmCambiaPassword::updateOk);
    label->setBuddy(field);
    return field;
}

void TfrmCambiaPassword::updateOk()
{
    cmdOK->setEnabled(!ShortText::trimmed(txtPasswordOld->text()).isEmpty()
                      && !ShortText::trimmed(txtPasswordNew->text()).isEmpty()
                      && !ShortText::trimmed(txtConferma->text()).isEmpty());
}

void TfrmCambiaPassword::cmdOKClick()
{
    // The texts go to the store as typed; trimming only decides whether OK is enabled.
    switch (PasswordStore::change(txtPasswordOld->text(), txtPasswordNew->text(), txtConferma->text())) {
    case PasswordStore::ChangeResult::Changed:
        Messages::plain(this, QStringLiteral("Modifica della password completata con successo."));
        // close() runs closeEvent, which sends closed().
        close();
        return;
    case PasswordStore::ChangeResult::WrongOld:
        Messages::plain(this, QStringLiteral("Attenzione: vecchia password errata."));
        // Only the old field is emptied; the two new values stay in place for the next try.
        txtPasswordOld->clear();
        txtPasswordOld->setFocus();
        return;
    case PasswordStore::ChangeResult::NotConfirmed:
        Messages::plain(this, QStringLiteral("Attenzione: la nuova password non è stata confermata correttamente. "
                                             "E' necessario reinserire entrambi i valori."));
        // The cases that break fall through to the shared ending below, which empties both new
        // fields and puts focus back on the new one.
        break;
    case PasswordStore::ChangeResult::TooLong:
        // The store keeps at most 255 characters: a longer password could
        // never be typed back to match.
        Messages::plain(this, QStringLiteral("Attenzione: la nuova password non può superare i 255 caratteri. "
                                             "Scegliere una password più corta."));
        break;
    case PasswordStore::ChangeResult::BadCharacter:
        Messages::plain(this, QStringLiteral("Attenzione: la nuova password contiene caratteri non ammessi "
                                             "(ad esempio il simbolo dell'euro o lettere di alfabeti non latini). "
                                             "Usare soltanto lettere, cifre e simboli comuni."));
        break;
    case PasswordStore::ChangeResult::Error:
        Messages::plain(this, QStringLiteral("Attenzione: si è verificato un errore durante la procedura di "
                                             "modifica della password. Si consiglia di reinstallare il software."));
        // Returns without clearing anything, so the fields stay as typed.
        return;
    }
    txtPasswordNew->clear();
    txtConferma->clear();
    txtPasswordNew->setFocus();
}

void TfrmCambiaPassword::cmdEsciClick()
{
    close();
}

void TfrmCambiaPassword::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A reopened window never shows earlier typing. Clearing sends textChanged, so updateOk
    // disables OK again.
    txtPasswordOld->clear();
    txtPasswordNew->clear();
    txtConferma->clear();
    lblMemory->clear();
    // Brings the window to the front, so the focus given next lands in the old-password field.
    activateWindow();
    txtPasswordOld->setFocus();
}

void TfrmCambiaPassword::closeEvent(QCloseEvent* event)
{
    event->accept();
    Q_EMIT closed();
}

bool TfrmCambiaPassword::eventFilter(QObject* watched, QEvent* event)
{
    auto* field = qobject_cast<QLineEdit*>(watched);
    if (field && event->type() == QEvent::KeyRelease)
        updateOk();
    if (field && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Enter walks the three fields in a ring.
            QLineEdit* next = field == txtPasswordOld ? txtPasswordNew
                            : field == txtPasswordNew ? txtConferma
                                                      : txtPasswordOld;
            next->setFocus();
            // Consumed, so the field itself never sees the Enter key.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
