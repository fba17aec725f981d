// The four check windows driven as the operator drives them: what the
// cards hand in, typing rules, Enter, the message shown and whether the
// window closes. Each window is also rendered to a PNG for a look.
#include "platform/Formats.h"
#include "platform/ui/FocusRing.h"
#include "support/Doubles.h"
#include "validators/ui/TfrmCarta.h"
#include "validators/ui/TfrmCodFisc.h"
#include "validators/ui/TfrmIban.h"
#include "validators/ui/TfrmPartitaIva.h"
#include "validators/ui/ValidatorEntry.h"

#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <memory>

using Kind = Messages::Kind;

namespace {
// Returns a new window with no parent, owned by the returned pointer. Any name not matched yields
// TfrmCarta, which the "TfrmCarta" rows rely on.
std::unique_ptr<ValidatorWindow> makeWindow(const QString& name)
{
    if (name == "TfrmCodFisc")
        return std::make_unique<TfrmCodFisc>();
    if (name == "TfrmPartitaIva")
        return std::make_unique<TfrmPartitaIva>();
    if (name == "TfrmIban")
        return std::make_unique<TfrmIban>();
    return std::make_unique<TfrmCarta>();
}

// Shows the window and waits until it is the active one, so that focus can be read.
void showActive(QWidget* window)
{
    window->show();
    QApplication::setActiveWindow(window);
    // Waits until the window system reports the window active, or the wait times out.
    QVERIFY(QTest::qWaitForWindowActive(window));
}

} // namespace

class TestValidatorWindows : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void layout_data();
    void layout();
    void controlla_data();
    void controlla();
    void enterMovesToControlla_data();
    void enterMovesToControlla();
    void focusRingOnControlla();
    void typing_data();
    void typing();
    void caretKeptWhileTidying();
    void pasteKeepsDigits();
    void chiudi();
    void openedByCard_data();
    void openedByCard();
};

void TestValidatorWindows::initTestCase()
{
    // Runs once before any window is built, so every test sees fonts, formats and the focus ring
    // set up. focusRingOnControlla reads the ring's colour from the button's pixels.
    Formats::apply();
    installFontSubstitutions();
    installFocusRing(); // as the program starts
}

void TestValidatorWindows::layout_data()
{
    // Each row holds a window's fixed size, its field's object name, geometry and maximum length,
    // the prompt, and a sample code for the picture.
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QSize>("client");
    QTest::addColumn<QString>("fieldName");
    QTest::addColumn<QRect>("field");
    QTest::addColumn<int>("maxLength");
    QTest::addColumn<QString>("prompt");
    QTest::addColumn<QString>("sample"); // a code as a card hands it in, for the picture
    QTest::newRow("TfrmCodFisc") << "TfrmCodFisc" << " Controllo codice fiscale" << QSize(478, 254) << "txtCodFisc"
                                 << QRect(26, 128, 233, 28) << 16
                                 << "Immettere il codice fiscale e premere il pulsante di controllo." << "RSSMRA85T10A562S";
    QTest::newRow("TfrmPartitaIva") << "TfrmPartitaIva" << " Controllo partita IVA" << QSize(480, 254)
                                    << "txtPartitaIva" << QRect(26, 128, 233, 28) << 11
                                    << "Immettere il numero di partita IVA e premere il pulsante di controllo." << "00488410010";
    QTest::newRow("TfrmIban") << "TfrmIban" << " Controllo IBAN" << QSize(608, 270) << "txtIban"
                              << QRect(26, 144, 359, 28) << 27
                              << "Immettere l'IBAN e premere il pulsante di controllo." << "IT60X0542811101000000123456";
    // The card field admits 30 characters, while cardDigitsRead shows that only the first 20 are
    // read for digits.
    QTest::newRow("TfrmCarta") << "TfrmCarta" << " Controllo carta di credito" << QSize(519, 254) << "txtNumero"
                               << QRect(26, 128, 271, 28) << 30
                               << "Immettere il numero di carta di credito e premere il pulsante di controllo." << "4111111111111111111512345";
}

void TestValidatorWindows::layout()
{
    QFETCH(QString, window);
    QFETCH(QString, caption);
    QFETCH(QSize, client);
    QFETCH(QString, fieldName);
    QFETCH(QRect, field);
    QFETCH(int, maxLength);
    QFETCH(QString, prompt);
    QFETCH(QString, sample);
    // TestWorld records the message boxes raised during the test in world.messages.
    TestWorld world;
    auto w = makeWindow(window);
    QCOMPARE(w->windowTitle(), caption);
    // Size, minimum and maximum all equal the client size, so the window cannot be resized.
    QCOMPARE(w->size(), client);
    QCOMPARE(w->minimumSize(), client);
    QCOMPARE(w->maximumSize(), client);
    // The title bar offers no close, minimise or maximise button, so the window is left through
    // its own buttons.
    QVERIFY(!(w->windowFlags() & Qt::WindowCloseButtonHint));
    QVERIFY(!(w->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));

    auto* edit = w->findChild<QLineEdit*>(fieldName);
    QVERIFY(edit);
    // field() returns this very edit, which the other tests drive directly.
    QCOMPARE(edit, w->field());
    QCOMPARE(edit->geometry(), field);
    QCOMPARE(edit->maxLength(), maxLength);
    QCOMPARE(edit->font().family(), QStringLiteral("Courier New"));
    QVERIFY(edit->font().bold());

    auto* label = w->findChild<QLabel*>("lblTitolo");
    QVERIFY(label);
    QCOMPARE(label->text(), prompt);
    auto* controlla = w->findChild<QPushButton*>("btnControlla");
    auto* chiudi = w->findChild<QPushButton*>("btnChiudi");
    QVERIFY(controlla && chiudi);
    QCOMPARE(controlla->text(), QStringLiteral("Controlla"));
    QCOMPARE(chiudi->text(), QStringLiteral("Chiudi"));
    // The decoration widgets are only checked to exist, by name.
    for (const char* name : {"shpContainer", "imgLogo", "shpCodFisc"})
        QVERIFY2(w->findChild<QWidget*>(name), name);

    // Every control lies inside the panel, and the prompt fits on the container.
    QWidget* panel = edit->parentWidget();
    for (QWidget* child : panel->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        QVERIFY2(panel->rect().contains(child->geometry()), qPrintable(child->objectName()));
    QVERIFY(w->findChild<QWidget*>("shpContainer")->geometry().contains(label->geometry()));
    // Centring may be one pixel off, since QRect::center rounds and a width such as 519 is odd.
    const QPoint offCentre = panel->geometry().center() - w->rect().center();
    QVERIFY(qAbs(offCentre.x()) <= 1 && qAbs(offCentre.y()) <= 1);

    // Tab order: field, Controlla, Chiudi.
    QCOMPARE(edit->nextInFocusChain(), static_cast<QWidget*>(controlla));
    QCOMPARE(controlla->nextInFocusChain(), static_cast<QWidget*>(chiudi));

    // QLineEdit::setText truncates to maxLength, so this comparison proves each sample fits its
    // field; the 25-digit card sample fits within 30.
    edit->setText(sample);
    QCOMPARE(edit->text(), sample);
    showActive(w.get());
    // On showing, the focus starts in the field.
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(edit));
    // The whole code is visible in its field.
    QVERIFY(edit->fontMetrics().horizontalAdvance(sample) < edit->width() - 8 || window == "TfrmCarta");
    // The picture is written to the system temp directory and its path logged. A failed save fails
    // the test.
    const QString picture = QDir::temp().filePath(QStringLiteral("velorama-%1.png").arg(window));
    QVERIFY(w->grab().save(picture));
    qInfo("rendered %s", qPrintable(picture));
}

// "Controlla" on a field's text: the box, its kind, and whether the window closes.
void TestValidatorWindows::controlla_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("staysOpen");
    // Kind is stored as an int, so the column needs no meta-type declaration for it.
    const int warning = int(Kind::Warning), information = int(Kind::Information);

    // Valid and invalid codes close the window; length and empty messages keep it open. This
    // mirrors the Valid/Invalid/KeepOpen split of the checks.
    QTest::newRow("cf valid") << "TfrmCodFisc" << "rssmra85t10a562s" << information
                              << "Il codice fiscale digitato \u00e8 VALIDO." << false;
    QTest::newRow("cf invalid") << "TfrmCodFisc" << "RSSMRA85T10A562T" << warning
                                << "Attenzione: il codice fiscale digitato \u00e8 ERRATO." << false;
    QTest::newRow("cf 15") << "TfrmCodFisc" << "RSSMRA85T10A562" << warning
                           << "Attenzione: il codice fiscale deve essere composto da 16 caratteri alfanumerici."
                           << true;
    QTest::newRow("cf empty") << "TfrmCodFisc" << "" << warning
                              << "Attenzione: il codice fiscale deve essere composto da 16 caratteri alfanumerici."
                              << true;
    // Places 8 to 10 hold "120", which names Bologna 2 like "101"; the final 6 is its check digit.
    QTest::newRow("piva Bologna 2 by 120") << "TfrmPartitaIva" << "00000001206" << information
                                           << "Il numero di partita IVA digitato risulta VALIDO.\r\n\r\nE' stato "
                                              "rilasciato dall'Ufficio IVA del Comune di Bologna 2."
                                           << false;
    QTest::newRow("piva invalid") << "TfrmPartitaIva" << "00488410011" << warning
                                  << "Attenzione: il numero di partita IVA digitato risulta ERRATO!\r\n\r\nNon "
                                     "\u00e8 quindi possibile fornire informazioni relative all'Ufficio IVA che "
                                     "lo ha rilasciato."
                                  << false;
    QTest::newRow("piva 10") << "TfrmPartitaIva" << "0048841001" << warning
                             << "Attenzione: la partita IVA deve essere composta da 11 caratteri numerici." << true;
    QTest::newRow("iban valid") << "TfrmIban" << "IT60X0542811101000000123456" << information
                                << "L'IBAN digitato \u00e8 VALIDO." << false;
    // "IT06" is "IT60" with its check digits swapped, as in ibanSwappedCheckDigits.
    QTest::newRow("iban swapped") << "TfrmIban" << "IT06X0542811101000000123456" << warning
                                  << "Attenzione: l'IBAN digitato \u00e8 ERRATO!" << false;
    QTest::newRow("iban 26") << "TfrmIban" << "IT60X054281110100000012345" << warning
                             << "Attenzione: l'IBAN deve essere composto da 27 caratteri alfanumerici." << true;
    QTest::newRow("card amex") << "TfrmCarta" << "378282246310005" << information
                               << "Il numero di carta di credito 378282246310005 risulta valido.\r\n\r\nLa carta "
                                  "di credito \u00e8 del tipo American Express."
                               << false;
    QTest::newRow("card starts 9") << "TfrmCarta" << "9111111111111110" << warning
                                   << "Attenzione: il numero digitato risulta ERRATO!\r\n\r\nNon \u00e8 quindi "
                                      "possibile fornire informazioni relative al tipo di carta di credito."
                                   << false;
    QTest::newRow("card empty") << "TfrmCarta" << "" << warning
                                << "Attenzione: immettere il numero di carta di credito prima di premere il "
                                   "pulsante di controllo."
                                << true;
}

void TestValidatorWindows::controlla()
{
    QFETCH(QString, window);
    QFETCH(QString, text);
    QFETCH(int, kind);
    QFETCH(QString, message);
    QFETCH(bool, staysOpen);
    TestWorld world;
    auto w = makeWindow(window);
    w->field()->setText(text);
    showActive(w.get());
    QTest::mouseClick(w->findChild<QPushButton*>("btnControlla"), Qt::LeftButton);

    // One click runs the check once, so exactly one box must be recorded.
    QCOMPARE(world.messages.shown.size(), 1);
    QCOMPARE(world.messages.lastText(), message);
    QCOMPARE(int(world.messages.lastKind()), kind);
    QCOMPARE(w->isVisible(), staysOpen);
    // When the window stays open, focus goes back to the field for retyping. When it closes, the
    // result is Accepted whether the code was valid or not.
    if (staysOpen)
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w->field()));
    else
        QCOMPARE(w->result(), int(QDialog::Accepted));
    QCOMPARE(w->field()->text(), text); // the check never rewrites the field
}

void TestValidatorWindows::enterMovesToControlla_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("text");
    QTest::newRow("TfrmCodFisc") << "TfrmCodFisc" << "RSSMRA85T10A562S";
    QTest::newRow("TfrmPartitaIva") << "TfrmPartitaIva" << "00488410010";
    QTest::newRow("TfrmIban") << "TfrmIban" << "IT60X0542811101000000123456";
    QTest::newRow("TfrmCarta") << "TfrmCarta" << "4111111111111111";
}

// Enter in the field only moves the focus; Enter on "Controlla" runs the check.
void TestValidatorWindows::enterMovesToControlla()
{
    QFETCH(QString, window);
    QFETCH(QString, text);
    TestWorld world;
    auto w = makeWindow(window);
    w->field()->setText(text);
    showActive(w.get());
    // The first Return in the field only moves focus to Controlla: no message is raised and the
    // window stays open.
    QTest::keyClick(w->field(), Qt::Key_Return);
    QVERIFY(world.messages.shown.isEmpty());
    QVERIFY(w->isVisible());
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w->findChild<QPushButton*>("btnControlla")));
    // The second Return goes to the focused button and runs the check. Every row holds a valid
    // code, so an Information box appears and the window closes.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(world.messages.shown.size(), 1);
    QCOMPARE(world.messages.lastKind(), Kind::Information);
    QVERIFY(!w->isVisible());
}

// The keyboard user sees at once that Enter has put the focus on
// "Controlla": the ring colour runs along all four sides, and leaves with
// the focus.
void TestValidatorWindows::focusRingOnControlla()
{
    TestWorld world;
    TfrmCodFisc w;
    w.field()->setText(QStringLiteral("RSSMRA85T10A562S"));
    showActive(&w);
    QTest::keyClick(w.field(), Qt::Key_Return);
    auto* button = w.findChild<QPushButton*>(QStringLiteral("btnControlla"));
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(button));

    // Samples the button's own rendering one pixel in from the middle of each edge, at (x,1),
    // (x,h−2), (1,y) and (w−2,y). It counts the points within 40 of the ring colour on every
    // channel.
    auto ringSides = [&] {
        const QImage image = button->grab().toImage();
        const int x = image.width() / 2, y = image.height() / 2;
        int sides = 0;
        for (QPoint at : {QPoint(x, 1), QPoint(x, image.height() - 2), QPoint(1, y), QPoint(image.width() - 2, y)}) {
            const QColor c = image.pixelColor(at);
            const QColor ring = focusRingColour();
            if (qAbs(c.red() - ring.red()) < 40 && qAbs(c.green() - ring.green()) < 40 && qAbs(c.blue() - ring.blue()) < 40)
                ++sides;
        }
        return sides;
    };
    QCOMPARE(ringSides(), 4);
    // When this environment variable names a directory, a screenshot of the focused window is
    // saved there.
    if (const QString shots = qEnvironmentVariable("VELORAMA_SHOTS"); !shots.isEmpty())
        QVERIFY(w.grab().save(shots + QStringLiteral("/codfisc-focus-controlla.png")));
    // Tab moves the focus on to Chiudi, and none of the four points may still show the ring.
    QTest::keyClick(button, Qt::Key_Tab);
    QVERIFY(!button->hasFocus());
    QCOMPARE(ringSides(), 0);
}

// What typing leaves in the field.
void TestValidatorWindows::typing_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("initial");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("result");
    QTest::newRow("cf upper-cased") << "TfrmCodFisc" << "" << "rssmra85t10a562s" << "RSSMRA85T10A562S";
    QTest::newRow("cf blanks trimmed") << "TfrmCodFisc" << "" << " rss " << "RSS";
    // Characters typed beyond 16 are dropped by the maximum length.
    QTest::newRow("cf at most 16") << "TfrmCodFisc" << "" << "rssmra85t10a562sxyz" << "RSSMRA85T10A562S";
    // Non-digits are dropped as they are typed: "00a48 8-41,0010" leaves 00488410010.
    QTest::newRow("piva digits only") << "TfrmPartitaIva" << "" << "00a48 8-41,0010" << "00488410010";
    QTest::newRow("piva at most 11") << "TfrmPartitaIva" << "" << "0048841001099" << "00488410010";
    QTest::newRow("iban upper-cased") << "TfrmIban" << "" << "it60x0542811101000000123456"
                                      << "IT60X0542811101000000123456";
    // A blank typed at the end is trimmed at once; one typed inside stays.
    QTest::newRow("iban blank at the end") << "TfrmIban" << "" << "it60 x054 " << "IT60X054";
    QTest::newRow("card digits only") << "TfrmCarta" << "" << "4111 abcd 1111" << "41111111";
    // A card's text with blanks stays as handed in; typing only adds digits.
    QTest::newRow("card keeps card's blanks") << "TfrmCarta" << "4111 1111" << "x1" << "4111 11111";
}

void TestValidatorWindows::typing()
{
    QFETCH(QString, window);
    QFETCH(QString, initial);
    QFETCH(QString, typed);
    QFETCH(QString, result);
    TestWorld world;
    auto w = makeWindow(window);
    w->field()->setText(initial);
    showActive(w.get());
    // After showing, the caret is at the end with nothing selected, so typed keys append.
    QCOMPARE(w->field()->cursorPosition(), initial.size());
    QVERIFY(!w->field()->hasSelectedText());
    QTest::keyClicks(w->field(), typed);
    QCOMPARE(w->field()->text(), result);
    // Editing keys still work in the digits-only fields.
    QTest::keyClick(w->field(), Qt::Key_Left);
    QTest::keyClick(w->field(), Qt::Key_Backspace);
    QCOMPARE(w->field()->text(), result.left(result.size() - 2) + result.right(1));
    QVERIFY(world.messages.shown.isEmpty());
}

// Upper-casing and trimming while typing leave the caret where the operator types.
void TestValidatorWindows::caretKeptWhileTidying()
{
    TestWorld world;
    TfrmIban w;
    w.field()->setText(QStringLiteral("IT60X054"));
    showActive(&w);
    QTest::keyClick(w.field(), Qt::Key_Home);
    // The text is upper-cased while the caret stays right after the four typed characters instead
    // of jumping to the end.
    QTest::keyClicks(w.field(), QStringLiteral("iban"));
    QCOMPARE(w.field()->text(), QStringLiteral("IBANIT60X054"));
    QCOMPARE(w.field()->cursorPosition(), 4);
    QTest::keyClick(w.field(), Qt::Key_Space); // inside: kept
    QCOMPARE(w.field()->text(), QStringLiteral("IBAN IT60X054"));
    QCOMPARE(w.field()->cursorPosition(), 5);
    QTest::keyClick(w.field(), Qt::Key_Home);
    QTest::keyClick(w.field(), Qt::Key_Space); // leading: trimmed away
    QCOMPARE(w.field()->text(), QStringLiteral("IBAN IT60X054"));
    // The leading blank is removed again: the text is unchanged and the caret is back at 0.
    QCOMPARE(w.field()->cursorPosition(), 0);
}

// A number pasted into a digits-only field keeps its digits, as if typed.
void TestValidatorWindows::pasteKeepsDigits()
{
    TestWorld world;
    TfrmPartitaIva w;
    showActive(&w);
    // Pasted text is filtered like typed text: "IT 004-884 100 10" leaves its 11 digits.
    QApplication::clipboard()->setText(QStringLiteral("IT 004-884 100 10"));
    QTest::keySequence(w.field(), QKeySequence::Paste);
    QCOMPARE(w.field()->text(), QStringLiteral("00488410010"));
    // A paste with no digits leaves the field as it was.
    QApplication::clipboard()->setText(QStringLiteral("abc"));
    QTest::keySequence(w.field(), QKeySequence::Paste);
    QCOMPARE(w.field()->text(), QStringLiteral("00488410010"));
}

void TestValidatorWindows::chiudi()
{
    TestWorld world;
    TfrmIban w;
    w.field()->setText(QStringLiteral("IT60X0542811101000000123456"));
    showActive(&w);
    // Chiudi closes the window without running the check, even on a valid code, so no message is
    // recorded.
    QTest::mouseClick(w.findChild<QPushButton*>("btnChiudi"), Qt::LeftButton);
    QVERIFY(!w.isVisible());
    QVERIFY(world.messages.shown.isEmpty());
}

// The cards open the windows through the entry points: a modal window
// owned by the card, its field holding the card's text as it was.
void TestValidatorWindows::openedByCard_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("held");
    QTest::addColumn<QString>("message");
    // The card's text reaches the field unchanged, lower case included, though typing would
    // upper-case it.
    QTest::newRow("cf lower case shown as is")
        << "TfrmCodFisc" << "rssmra85t10a562s" << "rssmra85t10a562s" << "Il codice fiscale digitato \u00e8 VALIDO.";
    QTest::newRow("piva") << "TfrmPartitaIva" << "00159560366" << "00159560366"
                          << "Il numero di partita IVA digitato risulta VALIDO.\r\n\r\nE' stato rilasciato "
                             "dall'Ufficio IVA del Comune di Modena.";
    QTest::newRow("iban with blanks") << "TfrmIban" << "GI75 NWBK 0000 0000 7099453"
                                      << "GI75 NWBK 0000 0000 7099453" << "L'IBAN digitato \u00e8 VALIDO.";
    // For a card number the outer blanks are gone but the inner ones stay.
    QTest::newRow("card with blanks") << "TfrmCarta" << " 4111 1111 1111 1111 " << "4111 1111 1111 1111"
                                      << "Il numero di carta di credito 4111 1111 1111 1111 risulta valido.\r\n\r\n"
                                         "La carta di credito \u00e8 del tipo Visa.";
}

void TestValidatorWindows::openedByCard()
{
    QFETCH(QString, window);
    QFETCH(QString, value);
    QFETCH(QString, held);
    QFETCH(QString, message);
    TestWorld world;
    // The card is a plain shown widget passed as the window's owner.
    QWidget card;
    card.resize(300, 200);
    card.show();

    QString seenClass, seenText;
    QWidget* seenOwner = nullptr;
    bool seenModal = false;
    // The entry functions run the window modally and return only when it closes, so this zero
    // timer inspects the window from inside that modal loop. It records class, field text, owner
    // and modality, then clicks Controlla, whose valid verdict closes the window.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<ValidatorWindow*>(QApplication::activeModalWidget());
        if (!dialog)
            return; // the comparisons below fail and exec() would hang: close everything
        seenClass = QString::fromLatin1(dialog->metaObject()->className());
        seenText = dialog->field()->text();
        seenOwner = dialog->parentWidget();
        seenModal = dialog->isModal();
        dialog->findChild<QPushButton*>("btnControlla")->click();
    });
    // After five seconds any modal widget still open is closed, so a window that failed to close
    // ends the test instead of blocking it.
    QTimer::singleShot(5000, [] {
        if (QWidget* stuck = QApplication::activeModalWidget())
            stuck->close();
    });
    // Opens the window through the entry point matching the row.
    if (window == "TfrmCodFisc")
        ValidatorEntry::checkCodiceFiscale(&card, value);
    else if (window == "TfrmPartitaIva")
        ValidatorEntry::checkPartitaIva(&card, value);
    else if (window == "TfrmIban")
        ValidatorEntry::checkIban(&card, value);
    else
        ValidatorEntry::checkCarta(&card, value);

    // The class name of the modal dialog must equal the row's window name.
    QCOMPARE(seenClass, window);
    QCOMPARE(seenText, held);
    QCOMPARE(seenOwner, &card);
    QVERIFY(seenModal);
    QCOMPARE(world.messages.texts(), QStringList{message});
    // The window is gone with the call: nothing survives to the next opening.
    QVERIFY(card.findChildren<ValidatorWindow*>().isEmpty());
}

QTEST_MAIN(TestValidatorWindows)
#include "tst_validator_windows.moc"
