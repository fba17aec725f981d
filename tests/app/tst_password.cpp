// The scrambler, the password store and the login and change-password windows.
#include "app/PasswordStore.h"
#include "app/ui/TfrmCambiaPassword.h"
#include "app/ui/TfrmPassword.h"
#include "platform/Formats.h"
#include "support/Doubles.h"
#include "support/ReadOnlyPath.h"

#include <QFile>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

namespace {
// These messages must match, character for character, what the windows pass to `messages`.
const QString kWrong = QStringLiteral("Attenzione: password errata.");
const QString kReadError = QStringLiteral("Attenzione: si è verificato un errore durante la procedura di lettura "
                                          "della password. Si consiglia di reinstallare il software.");
const QString kWrongOld = QStringLiteral("Attenzione: vecchia password errata.");
const QString kNotConfirmed = QStringLiteral("Attenzione: la nuova password non è stata confermata correttamente. "
                                             "E' necessario reinserire entrambi i valori.");
const QString kChanged = QStringLiteral("Modifica della password completata con successo.");
const QString kChangeError = QStringLiteral("Attenzione: si è verificato un errore durante la procedura di "
                                            "modifica della password. Si consiglia di reinstallare il software.");

// Truncate makes a shorter content replace the file entirely, so no tail of an earlier store is
// left behind.
void writeFile(const QString& path, const QByteArray& content)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
}

// A missing or unreadable file gives an empty array, the same as an empty file.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Writes a complete CR LF store with the given text scrambled as it stands. Callers pass capitals,
// because `storedForm` turns typed passwords into capitals before comparing. `toLatin1` is enough
// because `scramble` yields only hex digits.
void storePassword(const QString& stored)
{
    writeFile(PasswordStore::fileName(), "[Accesso]\r\nValore=" + Password::scramble(stored).toLatin1() + "\r\n");
}

// Same lookup as in the launcher tests: a missing control ends the run through `qFatal`.
template <class T>
T* child(QWidget* window, const char* name)
{
    T* found = window->findChild<T*>(QString::fromLatin1(name));
    if (!found)
        qFatal("no control %s", name);
    return found;
}

// Focus checks need an active window, so the window is shown, activated and waited on before any
// key is sent.
void activate(QWidget* window)
{
    window->show();
    QApplication::setActiveWindow(window);
    QVERIFY(QTest::qWaitForWindowActive(window));
}
} // namespace

class TestPassword : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();

    void scrambleFormatAndRoundTrip_data();
    void scrambleFormatAndRoundTrip();
    void scrambleSharesPrefixes();
    void unscramble_data();
    void unscramble();
    void storedForm_data();
    void storedForm();

    void storeReadWrite();
    void storeKeepsOtherLines();
    void firstRunStore();

    void login_data();
    void login();
    void loginOkFollowsText();
    void loginFocusHighlight();

    void change_data();
    void change();
    void changeThenLoginInCapitals();
    void changeOnReadOnlyStore();
    void changeWindowFieldsAndFocus();
};

void TestPassword::initTestCase()
{
    installFontSubstitutions();
}

void TestPassword::scrambleFormatAndRoundTrip_data()
{
    QTest::addColumn<QString>("plain");
    QTest::newRow("first access") << QStringLiteral("GIRASOLEMARINO");
    QTest::newRow("one character") << QStringLiteral("X");
    QTest::newRow("accents and symbols") << QStringLiteral("ÀÈÌ òù ß ÿ!\"#");
    // The row covers every code from 0 to 255, NUL included, so the scrambler must handle every
    // one of them and round-trip it.
    QTest::newRow("all byte values") << [] {
        QString all;
        for (int code = 0; code < 256; ++code)
            all += QChar(char16_t(code));
        return all;
    }();
    // 255 characters is the longest new password that `change` accepts.
    QTest::newRow("255 characters") << QString(255, QLatin1Char('Z'));
}

void TestPassword::scrambleFormatAndRoundTrip()
{
    QFETCH(QString, plain);
    const QString hex = Password::scramble(plain);
    // Each character becomes exactly two hex digits, so "X" gives 2 digits and "GIRASOLEMARINO"
    // gives 28.
    QCOMPARE(hex.size(), plain.size() * 2);
    static const QRegularExpression upperHex(QStringLiteral("^[0-9A-F]*$"));
    QVERIFY2(upperHex.match(hex).hasMatch(), qPrintable(hex));
    QCOMPARE(Password::scramble(plain), hex); // the same every time
    QCOMPARE(Password::unscramble(hex).value_or(QStringLiteral("<failed>")), plain);
    // Lowercase digits unscramble just as uppercase ones do, although `scramble` writes only
    // uppercase.
    QCOMPARE(Password::unscramble(hex.toLower()).value_or(QStringLiteral("<failed>")), plain);
}

void TestPassword::scrambleSharesPrefixes()
{
    const QString a = Password::scramble(QStringLiteral("GIRASOLE"));
    const QString b = Password::scramble(QStringLiteral("GIRAFFA"));
    // Because each character scrambles on its own position, a shared 4-character prefix gives the
    // same first 8 digits.
    QCOMPARE(a.left(8), b.left(8));       // "GIRA": 4 characters, 8 digits
    QVERIFY(a.mid(8, 2) != b.mid(8, 2)); // then "S" and "F" part ways
    // The key runs on: the same letter further on scrambles differently.
    const QString twice = Password::scramble(QStringLiteral("AA"));
    // The same letter twice gives two different pairs, so the result depends on each position and
    // not only on the character.
    QVERIFY(twice.left(2) != twice.mid(2, 2));
}

void TestPassword::unscramble_data()
{
    QTest::addColumn<QString>("hex");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("plain");
    const QString abc = Password::scramble(QStringLiteral("ABC"));
    // Empty input is a success with an empty result, not a failure.
    QTest::newRow("empty") << QString() << true << QString();
    // A final digit with no partner is dropped. "ABC" scrambles to 6 digits, and adding "7" makes
    // 7 digits of which only 6 are read.
    QTest::newRow("odd digit ignored") << abc + QLatin1Char('7') << true << QStringLiteral("ABC");
    QTest::newRow("single digit") << QStringLiteral("F") << true << QString();
    // A pair with a non-hex digit, a blank, or plain text makes the whole result fail. It does not
    // skip that pair.
    QTest::newRow("not hex") << abc.left(2) + QStringLiteral("G1") << false << QString();
    QTest::newRow("blank inside a pair") << QStringLiteral(" 1") << false << QString();
    QTest::newRow("text") << QStringLiteral("password") << false << QString();
}

void TestPassword::unscramble()
{
    QFETCH(QString, hex);
    QFETCH(bool, ok);
    QFETCH(QString, plain);
    const std::optional<QString> result = Password::unscramble(hex);
    QCOMPARE(result.has_value(), ok);
    if (ok)
        QCOMPARE(*result, plain);
}

void TestPassword::storedForm_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    QTest::newRow("small letters") << QStringLiteral("girasolemarino") << QStringLiteral("GIRASOLEMARINO");
    // Blanks, tabs and line breaks are trimmed from both ends only. Blanks inside the text are
    // kept.
    QTest::newRow("blanks and controls trimmed") << QStringLiteral(" \t abc1 \r\n") << QStringLiteral("ABC1");
    QTest::newRow("inner blank kept") << QStringLiteral("a b") << QStringLiteral("A B");
    // Only the plain letters become capitals. Accented letters stay exactly as typed, so "è" does
    // not become "È".
    QTest::newRow("accents unchanged") << QStringLiteral("caffè àé") << QStringLiteral("CAFFè àé");
    // A text of blanks only gives an empty stored form.
    QTest::newRow("only blanks") << QStringLiteral("   ") << QString();
}

void TestPassword::storedForm()
{
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    QCOMPARE(Password::storedForm(typed), stored);
}

void TestPassword::storeReadWrite()
{
    TestWorld world;
    // With no store file, `read` succeeds with an empty password. It does not fail.
    QCOMPARE(PasswordStore::read().value_or(QStringLiteral("<failed>")), QString()); // no file
    QVERIFY(PasswordStore::write(QStringLiteral("0A1B")));
    // The store is the file unins000.dll in the world folder, written with CR LF line ends. A
    // second `write` replaces the value and does not add a line.
    QCOMPARE(readFile(world.file(QStringLiteral("unins000.dll"))), QByteArray("[Accesso]\r\nValore=0A1B\r\n"));
    QCOMPARE(PasswordStore::read().value_or(QString()), QStringLiteral("0A1B"));
    QVERIFY(PasswordStore::write(QStringLiteral("FF")));
    QCOMPARE(readFile(world.file(QStringLiteral("unins000.dll"))), QByteArray("[Accesso]\r\nValore=FF\r\n"));

    // A store that is a folder cannot be read: that is a reading error, not an empty password.
    QFile::remove(world.file(QStringLiteral("unins000.dll")));
    // A folder with the store's name makes `read` fail. `check` then reports `ReadError`, not
    // `Wrong`.
    QVERIFY(QDir(world.folder()).mkdir(QStringLiteral("unins000.dll")));
    QVERIFY(!PasswordStore::read().has_value());
    QCOMPARE(PasswordStore::check(QStringLiteral("x")), PasswordStore::LoginResult::ReadError);
}

void TestPassword::storeKeepsOtherLines()
{
    TestWorld world;
    const QString path = world.file(QStringLiteral("unins000.dll"));
    // The section name and key are matched without regard to case, and blanks around the key and
    // the value are trimmed. A `Valore` key in another section is left alone.
    writeFile(path, "; installed copy\n[Setup]\nValore=other\n\n[ACCESSO]\n  valore = 01 \nNota=x\n\n[Fine]\nA=1\n");
    QCOMPARE(PasswordStore::read().value_or(QString()), QStringLiteral("01"));
    QVERIFY(PasswordStore::write(QStringLiteral("ABCD")));
    // `write` keeps every other line and their order, turns all line ends into CR LF, and rewrites
    // only the matching key line as "Valore=" plus the value.
    QCOMPARE(readFile(path), QByteArray("; installed copy\r\n[Setup]\r\nValore=other\r\n\r\n[ACCESSO]\r\n"
                                        "Valore=ABCD\r\nNota=x\r\n\r\n[Fine]\r\nA=1\r\n"));

    // Section present without the key: the key joins the section.
    writeFile(path, "[Accesso]\nNota=x\n\n[Fine]\nA=1\n");
    QCOMPARE(PasswordStore::read().value_or(QStringLiteral("<failed>")), QString());
    QVERIFY(PasswordStore::write(QStringLiteral("EE")));
    QCOMPARE(readFile(path), QByteArray("[Accesso]\r\nNota=x\r\nValore=EE\r\n\r\n[Fine]\r\nA=1\r\n"));
}

void TestPassword::firstRunStore()
{
    TestWorld world;
    // With no store, `ensureExists` writes the scrambled first-access password in capitals, so
    // typing it in small letters logs in.
    PasswordStore::ensureExists();
    QCOMPARE(PasswordStore::check(QStringLiteral("girasolemarino")), PasswordStore::LoginResult::Correct);
    QCOMPARE(PasswordStore::read().value_or(QString()), Password::scramble(QStringLiteral("GIRASOLEMARINO")));

    // An existing store is never replaced.
    storePassword(QStringLiteral("ALTRA"));
    PasswordStore::ensureExists();
    QCOMPARE(PasswordStore::check(QStringLiteral("altra")), PasswordStore::LoginResult::Correct);
}

void TestPassword::login_data()
{
    QTest::addColumn<QByteArray>("store"); // empty: no file
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("loggedIn");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("fieldAfter");

    // The stored value has no final line break, so `read` must accept a last line without CR LF.
    const QByteArray first = "[Accesso]\r\nValore=" + Password::scramble(QStringLiteral("GIRASOLEMARINO")).toLatin1();
    QTest::newRow("small letters") << first << QStringLiteral("girasolemarino") << true << QString() << QString();
    // Mixed case and surrounding blanks still log in, because the typed text goes through
    // `storedForm` before it is compared.
    QTest::newRow("mixed case, blanks around") << first << QStringLiteral("  GiraSoleMarino ") << true << QString()
                                              << QString();
    QTest::newRow("wrong") << first << QStringLiteral("girasole") << false << kWrong << QString();
    // The trailing odd digit is dropped when the store is read, so the stored "ABC" still matches.
    QTest::newRow("odd number of digits") << QByteArray("[Accesso]\r\nValore=" + Password::scramble("ABC").toLatin1() + "9")
                                          << QStringLiteral("abc") << true << QString() << QString();
    // A store that cannot be unscrambled is a read error, and the typed text is kept in the field.
    // On a wrong password, the field is emptied instead.
    QTest::newRow("store not hex") << QByteArray("[Accesso]\r\nValore=ZZ01") << QStringLiteral("abc") << false
                                   << kReadError << QStringLiteral("abc");
    // A section without the key reads as an empty password, which no non-blank text can match, so
    // the result is `Wrong`.
    QTest::newRow("no key: nothing matches") << QByteArray("[Accesso]\r\n") << QStringLiteral("abc") << false << kWrong
                                            << QString();
}

void TestPassword::login()
{
    QFETCH(QByteArray, store);
    QFETCH(QString, typed);
    QFETCH(bool, loggedIn);
    QFETCH(QString, message);
    QFETCH(QString, fieldAfter);

    TestWorld world;
    writeFile(PasswordStore::fileName(), store);
    TfrmPassword window;
    activate(&window);
    QSignalSpy spy(&window, &TfrmPassword::loggedIn);
    auto* field = child<QLineEdit>(&window, "txtPassword");
    QTest::keyClicks(field, typed);
    // Return in the field submits just as OK does. On success `loggedIn` is emitted once, and no
    // message is shown.
    QTest::keyClick(field, Qt::Key_Return);

    QCOMPARE(spy.count(), loggedIn ? 1 : 0);
    QCOMPARE(world.messages.texts(), message.isEmpty() ? QStringList() : QStringList{message});
    if (!message.isEmpty())
        QCOMPARE(world.messages.lastKind(), Messages::Kind::Plain);
    if (!loggedIn) {
        QCOMPARE(field->text(), fieldAfter);
        // After any refusal, focus goes back to the password field so the user can type again.
        QCOMPARE(QApplication::focusWidget(), field);
    }
}

void TestPassword::loginOkFollowsText()
{
    TestWorld world;
    storePassword(QStringLiteral("ABC"));
    TfrmPassword window;
    activate(&window);
    QSignalSpy spy(&window, &TfrmPassword::loggedIn);
    auto* field = child<QLineEdit>(&window, "txtPassword");
    auto* ok = child<QPushButton>(&window, "cmdOK");
    // OK is enabled only while the trimmed text is not empty. Two blanks keep it disabled, and
    // deleting the only letter disables it again.
    QVERIFY(!ok->isEnabled());
    QTest::keyClicks(field, QStringLiteral("  "));
    QVERIFY(!ok->isEnabled());
    // With blank text, Return neither logs in nor shows a message.
    QTest::keyClick(field, Qt::Key_Return); // blank text: Enter does nothing
    QVERIFY(world.messages.shown.isEmpty());
    QTest::keyClicks(field, QStringLiteral("a"));
    QVERIFY(ok->isEnabled());
    QTest::keyClick(field, Qt::Key_Backspace);
    QVERIFY(!ok->isEnabled());
    QTest::keyClicks(field, QStringLiteral("abc"));
    QTest::mouseClick(ok, Qt::LeftButton);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(field->echoMode(), QLineEdit::Password);
}

void TestPassword::loginFocusHighlight()
{
    TestWorld world;
    TfrmPassword window;
    activate(&window);
    auto* field = child<QLineEdit>(&window, "txtPassword");
    auto* highlight = child<QFrame>(&window, "effPassword");
    QCOMPARE(QApplication::focusWidget(), field);
    QVERIFY(highlight->isVisible());
    // The highlight frame encloses the field and is visible only while the field has focus.
    QVERIFY(highlight->geometry().contains(field->geometry()));
    child<QPushButton>(&window, "btnCambiaPassword")->setFocus();
    QVERIFY(!highlight->isVisible());
    field->setFocus();
    QVERIFY(highlight->isVisible());
}

void TestPassword::change_data()
{
    QTest::addColumn<QString>("oldTyped");
    QTest::addColumn<QString>("newTyped");
    QTest::addColumn<QString>("confirmTyped");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("storedAfter");
    QTest::addColumn<QString>("focusAfter"); // empty: the window closed

    const QString tooLong(256, QLatin1Char('a'));
    // The new password is trimmed and put in capitals before it is stored, so "  nuovapass " is
    // stored as "NUOVAPASS". Its confirmation "nuovapass" matches once both are trimmed.
    QTest::newRow("changed") << QStringLiteral("vecchia") << QStringLiteral("  nuovapass ")
                             << QStringLiteral("nuovapass") << kChanged << QStringLiteral("NUOVAPASS") << QString();
    // The old password is compared in its stored form, so typing "VECCHIA" in capitals is accepted
    // as well.
    QTest::newRow("one character") << QStringLiteral("VECCHIA") << QStringLiteral("x") << QStringLiteral("x")
                                   << kChanged << QStringLiteral("X") << QString();
    QTest::newRow("255 characters") << QStringLiteral("vecchia") << QString(255, QLatin1Char('b'))
                                    << QString(255, QLatin1Char('b')) << kChanged << QString(255, QLatin1Char('B'))
                                    << QString();
    QTest::newRow("wrong old") << QStringLiteral("sbagliata") << QStringLiteral("nuova") << QStringLiteral("nuova")
                               << kWrongOld << QStringLiteral("VECCHIA") << QStringLiteral("txtPasswordOld");
    // The confirmation is compared with its case kept, so capitals that differ from the new
    // password are refused even though both would be stored the same.
    QTest::newRow("confirmed in capitals") << QStringLiteral("vecchia") << QStringLiteral("nuovapass")
                                           << QStringLiteral("NUOVAPASS") << kNotConfirmed << QStringLiteral("VECCHIA")
                                           << QStringLiteral("txtPasswordNew");
    // 256 characters is one more than the limit of 255, so this row is refused with the length
    // message.
    QTest::newRow("longer than 255") << QStringLiteral("vecchia") << tooLong << tooLong
                                     << QStringLiteral("Attenzione: la nuova password non può superare i 255 "
                                                       "caratteri. Scegliere una password più corta.")
                                     << QStringLiteral("VECCHIA") << QStringLiteral("txtPasswordNew");
    // Any character above code 255, such as "€", is refused, since the scrambler turns each
    // character into one byte.
    QTest::newRow("character above 255") << QStringLiteral("vecchia") << QStringLiteral("prezzo€")
                                         << QStringLiteral("prezzo€")
                                         << QStringLiteral("Attenzione: la nuova password contiene caratteri non "
                                                           "ammessi (ad esempio il simbolo dell'euro o lettere di "
                                                           "alfabeti non latini). Usare soltanto lettere, cifre e "
                                                           "simboli comuni.")
                                         << QStringLiteral("VECCHIA") << QStringLiteral("txtPasswordNew");
}

void TestPassword::change()
{
    QFETCH(QString, oldTyped);
    QFETCH(QString, newTyped);
    QFETCH(QString, confirmTyped);
    QFETCH(QString, message);
    QFETCH(QString, storedAfter);
    QFETCH(QString, focusAfter);

    TestWorld world;
    storePassword(QStringLiteral("VECCHIA"));
    TfrmCambiaPassword window;
    activate(&window);
    QSignalSpy closed(&window, &TfrmCambiaPassword::closed);
    // The texts are set directly, without key events. Since all three fields are non-empty, OK
    // starts enabled.
    child<QLineEdit>(&window, "txtPasswordOld")->setText(oldTyped);
    child<QLineEdit>(&window, "txtPasswordNew")->setText(newTyped);
    child<QLineEdit>(&window, "txtConferma")->setText(confirmTyped);
    auto* ok = child<QPushButton>(&window, "cmdOK");
    QVERIFY(ok->isEnabled());
    QTest::mouseClick(ok, Qt::LeftButton);

    QCOMPARE(world.messages.texts(), QStringList{message});
    QCOMPARE(world.messages.lastKind(), Messages::Kind::Plain);
    // After a refusal, the store still holds "VECCHIA". After success, it holds the new stored
    // form.
    QCOMPARE(PasswordStore::current().value_or(QStringLiteral("<failed>")), storedAfter);
    if (focusAfter.isEmpty()) {
        QCOMPARE(closed.count(), 1);
        QVERIFY(!window.isVisible());
        return;
    }
    QCOMPARE(closed.count(), 0);
    QCOMPARE(QApplication::focusWidget()->objectName(), focusAfter);
    // The field in error and, for the new password, its confirmation are emptied.
    QVERIFY(child<QLineEdit>(&window, qPrintable(focusAfter))->text().isEmpty());
    const bool newRefused = focusAfter == QLatin1String("txtPasswordNew");
    QCOMPARE(child<QLineEdit>(&window, "txtConferma")->text().isEmpty(), newRefused);
    QCOMPARE(child<QLineEdit>(&window, "txtPasswordOld")->text().isEmpty(), !newRefused);
    // One field is now empty, so OK is disabled again until it is refilled.
    QVERIFY(!ok->isEnabled());
}

void TestPassword::changeThenLoginInCapitals()
{
    TestWorld world;
    storePassword(QStringLiteral("VECCHIA"));
    // `change` works without any window. It takes the typed old, new and confirmation texts and
    // applies the same rules as the window.
    QCOMPARE(PasswordStore::change(QStringLiteral("vecchia"), QStringLiteral("primavera"),
                                   QStringLiteral("primavera")),
             PasswordStore::ChangeResult::Changed);
    // The new password was stored in capitals, so login succeeds in either case, and the old
    // password no longer matches.
    QCOMPARE(PasswordStore::check(QStringLiteral("PRIMAVERA")), PasswordStore::LoginResult::Correct);
    QCOMPARE(PasswordStore::check(QStringLiteral("primavera")), PasswordStore::LoginResult::Correct);
    QCOMPARE(PasswordStore::check(QStringLiteral("vecchia")), PasswordStore::LoginResult::Wrong);
}

void TestPassword::changeOnReadOnlyStore()
{
    TestWorld world;
    storePassword(QStringLiteral("VECCHIA"));
    const QByteArray before = readFile(PasswordStore::fileName());
    // When the store cannot be made read-only in this environment, the slot is skipped, not
    // failed.
    ReadOnlyPath readOnly(PasswordStore::fileName());
    if (!readOnly.ok())
        QSKIP(qPrintable(QStringLiteral("cannot make the store read-only: ") + readOnly.why()));

    TfrmCambiaPassword window;
    activate(&window);
    child<QLineEdit>(&window, "txtPasswordOld")->setText(QStringLiteral("vecchia"));
    child<QLineEdit>(&window, "txtPasswordNew")->setText(QStringLiteral("nuova"));
    child<QLineEdit>(&window, "txtConferma")->setText(QStringLiteral("nuova"));
    QTest::mouseClick(child<QPushButton>(&window, "cmdOK"), Qt::LeftButton);
    // A failed write shows the change-error message and leaves the file byte for byte as it was,
    // so the old password still logs in.
    QCOMPARE(world.messages.texts(), QStringList{kChangeError});
    QCOMPARE(readFile(PasswordStore::fileName()), before);
    QCOMPARE(PasswordStore::check(QStringLiteral("vecchia")), PasswordStore::LoginResult::Correct);
}

void TestPassword::changeWindowFieldsAndFocus()
{
    TestWorld world;
    storePassword(QStringLiteral("VECCHIA"));
    TfrmCambiaPassword window;
    activate(&window);
    auto* oldField = child<QLineEdit>(&window, "txtPasswordOld");
    auto* newField = child<QLineEdit>(&window, "txtPasswordNew");
    auto* confirm = child<QLineEdit>(&window, "txtConferma");
    auto* ok = child<QPushButton>(&window, "cmdOK");
    // The window opens with focus and highlight on the old-password field.
    QCOMPARE(QApplication::focusWidget(), oldField);
    QVERIFY(child<QFrame>(&window, "effPasswordOld")->isVisible());

    // Enter walks old -> new -> confirmation -> old; OK waits for all three.
    QTest::keyClicks(oldField, QStringLiteral("a"));
    // Return only moves focus along the cycle old, new, confirmation and back to old. The
    // highlight follows the focus.
    QTest::keyClick(oldField, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), newField);
    QVERIFY(child<QFrame>(&window, "effPasswordNew")->isVisible());
    QVERIFY(!child<QFrame>(&window, "effPasswordOld")->isVisible());
    QTest::keyClicks(newField, QStringLiteral("b"));
    QTest::keyClick(newField, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), confirm);
    QVERIFY(!ok->isEnabled());
    QTest::keyClicks(confirm, QStringLiteral(" "));
    // A confirmation of blanks only does not count as filled, so OK stays disabled until a letter
    // is typed.
    QVERIFY(!ok->isEnabled());
    QTest::keyClicks(confirm, QStringLiteral("b"));
    QVERIFY(ok->isEnabled());
    QTest::keyClick(confirm, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), oldField);
    // Even with OK enabled, Return on the confirmation moves focus back to the old field and never
    // submits.
    QVERIFY(world.messages.shown.isEmpty()); // Enter never confirms

    // "Chiudi" changes nothing; showing the window again starts empty.
    QSignalSpy closed(&window, &TfrmCambiaPassword::closed);
    // `cmdEsci` emits `closed` once and leaves the store as it was.
    QTest::mouseClick(child<QPushButton>(&window, "cmdEsci"), Qt::LeftButton);
    QCOMPARE(closed.count(), 1);
    QCOMPARE(PasswordStore::current().value_or(QString()), QStringLiteral("VECCHIA"));
    activate(&window);
    // Showing the window again starts with all three fields empty, so OK is disabled.
    QVERIFY(oldField->text().isEmpty() && newField->text().isEmpty() && confirm->text().isEmpty());
    QVERIFY(!ok->isEnabled());
}

QTEST_MAIN(TestPassword)
#include "tst_password.moc"
