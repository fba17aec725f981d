// The window flow: login alone at start, the launcher after a correct
// password, one card at a time, back to the launcher when a card closes, and
// the ways the program ends.
#include "app/PasswordStore.h"
#include "app/ui/AppFlow.h"
#include "app/ui/TfrmCambiaPassword.h"
#include "app/ui/TfrmPassword.h"
#include "couriers/ui/TfrmDipendenti.h"
#include "customers/ui/TfrmClienti.h"
#include "deliveries/ui/TfrmInterventi.h"
#include "platform/Formats.h"
#include "shell/ui/TfrmGuida.h"
#include "support/Doubles.h"
#include "support/ModalDialogs.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

namespace {
// Aborts the whole run with the missing name instead of returning null, so a renamed control fails
// at once rather than crashing later.
template <class T = QWidget>
T* child(QWidget* window, const char* name)
{
    T* found = window->findChild<T*>(QString::fromLatin1(name));
    if (!found)
        qFatal("no control %s", name);
    return found;
}

// Collects the top-level widgets that are shown; each test compares this with a one-element list
// to prove that exactly one window is up.
QList<QWidget*> visibleWindows()
{
    QList<QWidget*> shown;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->isVisible())
            shown.append(widget);
    }
    return shown;
}

// Logs in with the first-access password, as a fresh installation does.
void logIn(AppFlow& flow)
{
    // Typing and then pressing Return in the field drives the login the same way a user would.
    auto* field = child<QLineEdit>(flow.login(), "txtPassword");
    QTest::keyClicks(field, QStringLiteral("girasolemarino"));
    QTest::keyClick(field, Qt::Key_Return);
}
} // namespace

// Each test builds its own TestWorld and AppFlow, so no window or state carries over from one test
// to the next.
class TestAppFlow : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void startShowsLoginAlone();
    void loginShowsLauncher();
    void wrongPasswordStaysOnLogin();
    void cardsOpenAndCloseBackToLauncher_data();
    void cardsOpenAndCloseBackToLauncher();
    void cardRefusingCloseStaysOpen();
    void cardExitButtonsBringLauncherBack();
    void launcherEndsProgram_data();
    void launcherEndsProgram();
    void loginEsciEndsProgram();
    void changePasswordRoundTrip();
    void dialogIsFreshEachTime();
    void callWaitsForLoginThenOpensTheDeliveryCard();
};

void TestAppFlow::initTestCase()
{
    installFontSubstitutions();
}

void TestAppFlow::startShowsLoginAlone()
{
    // Declared before the flow, so the world is destroyed after it, since locals die in reverse
    // order.
    TestWorld world;
    AppFlow flow;
    flow.start();
    QVERIFY(QTest::qWaitForWindowExposed(flow.login()));
    QCOMPARE(visibleWindows(), QList<QWidget*>{flow.login()});
    // The window is activated and the test waits for it before reading focusWidget, because the
    // focus check only makes sense for the active window.
    QApplication::setActiveWindow(flow.login());
    QVERIFY(QTest::qWaitForWindowActive(flow.login()));
    // The password field must own the focus as soon as the login appears.
    QCOMPARE(QApplication::focusWidget(), child(flow.login(), "txtPassword"));

    // The six long-lived windows, each of its class, with their captions.
    using App = TfrmAvvio::App;
    QCOMPARE(flow.login()->windowTitle(), QStringLiteral(" Velorama - Autenticazione"));
    QCOMPARE(flow.launcher()->windowTitle(), QStringLiteral(" Velorama"));
    QCOMPARE(flow.changePassword()->windowTitle(), QStringLiteral(" Cambia password"));
    // qobject_cast confirms that each card slot holds the expected form class, not just some
    // widget.
    QVERIFY(qobject_cast<TfrmInterventi*>(flow.card(App::Deliveries)));
    QVERIFY(qobject_cast<TfrmDipendenti*>(flow.card(App::Couriers)));
    QVERIFY(qobject_cast<TfrmClienti*>(flow.card(App::Customers)));
    QCOMPARE(flow.card(App::Deliveries)->windowTitle(), QStringLiteral(" Velorama - Gestione Vadodivo"));
    QCOMPARE(flow.card(App::Couriers)->windowTitle(), QStringLiteral(" Velorama - Archivio Corrieri"));
    QCOMPARE(flow.card(App::Customers)->windowTitle(), QStringLiteral(" Velorama - Clienti Abituali"));

    // Fixed border without title-bar buttons.
    const Qt::WindowFlags flags = flow.login()->windowFlags();
    // CustomizeWindowHint without WindowCloseButtonHint removes the title-bar close button.
    QVERIFY(flags.testFlag(Qt::CustomizeWindowHint));
    QVERIFY(!flags.testFlag(Qt::WindowCloseButtonHint));
    // Equal minimum and maximum sizes mean the login cannot be resized.
    QCOMPARE(flow.login()->minimumSize(), flow.login()->maximumSize());

    // A fresh program folder gets its password store.
    QVERIFY(QFile::exists(world.file(QStringLiteral("unins000.dll"))));
}

void TestAppFlow::loginShowsLauncher()
{
    TestWorld world;
    AppFlow flow;
    flow.start();
    logIn(flow);
    // After a correct password the login is hidden and only the launcher is shown.
    QCOMPARE(visibleWindows(), QList<QWidget*>{flow.launcher()});
    QVERIFY(flow.launcher()->windowState().testFlag(Qt::WindowMaximized));
    // A correct login shows no message box.
    QVERIFY(world.messages.shown.isEmpty());
    // The launcher's content panel is centred in the maximised window.
    QWidget* panel = child(flow.launcher(), "pnlAvvio");
    QCOMPARE(panel->size(), QSize(995, 692));
    // A tolerance of one pixel allows for rounding when the free width is odd.
    QVERIFY(qAbs(panel->geometry().center().x() - flow.launcher()->rect().center().x()) <= 1);
}

void TestAppFlow::wrongPasswordStaysOnLogin()
{
    TestWorld world;
    AppFlow flow;
    flow.start();
    auto* field = child<QLineEdit>(flow.login(), "txtPassword");
    QTest::keyClicks(field, QStringLiteral("girasole"));
    QTest::keyClick(field, Qt::Key_Return);
    // Exactly one message is shown, with this text, and the login stays the only window.
    QCOMPARE(world.messages.texts(), QStringList{QStringLiteral("Attenzione: password errata.")});
    QCOMPARE(visibleWindows(), QList<QWidget*>{flow.login()});
}

void TestAppFlow::cardsOpenAndCloseBackToLauncher_data()
{
    // Each card is opened once by its picture (img) and once by its button (btn), giving six rows.
    QTest::addColumn<QByteArray>("control");
    QTest::addColumn<QByteArray>("cardClass");
    QTest::newRow("imgApp01") << QByteArray("imgApp01") << QByteArray("TfrmDipendenti");
    QTest::newRow("btnApp01") << QByteArray("btnApp01") << QByteArray("TfrmDipendenti");
    QTest::newRow("imgApp02") << QByteArray("imgApp02") << QByteArray("TfrmClienti");
    QTest::newRow("btnApp02") << QByteArray("btnApp02") << QByteArray("TfrmClienti");
    QTest::newRow("imgApp03") << QByteArray("imgApp03") << QByteArray("TfrmInterventi");
    QTest::newRow("btnApp03") << QByteArray("btnApp03") << QByteArray("TfrmInterventi");
}

void TestAppFlow::cardsOpenAndCloseBackToLauncher()
{
    QFETCH(QByteArray, control);
    QFETCH(QByteArray, cardClass);
    TestWorld world;
    AppFlow flow;
    QSignalSpy finished(&flow, &AppFlow::finished);
    flow.start();
    logIn(flow);
    // The card the launcher opens is the flow's card of that class.
    QWidget* card = nullptr;
    // Picks the flow's card whose class matches the row by class name through QObject::inherits.
    for (TfrmAvvio::App app : {TfrmAvvio::App::Couriers, TfrmAvvio::App::Customers, TfrmAvvio::App::Deliveries})
        if (flow.card(app)->inherits(cardClass.constData()))
            card = flow.card(app);
    QVERIFY(card);

    // Two rounds show that the same card object can be reopened after closing, and that both ways
    // of closing lead back to the launcher.
    for (int round = 0; round < 2; ++round) {
        QTest::mouseClick(child(flow.launcher(), control.constData()), Qt::LeftButton);
        QCOMPARE(visibleWindows(), QList<QWidget*>{card});
        QVERIFY(card->windowState().testFlag(Qt::WindowMaximized));
        // The title bar's close (round 0) and the card's own close() from its
        // exit button (round 1) are the same close.
        if (round == 0)
            QVERIFY(card->close());
        else
            QMetaObject::invokeMethod(card, "close");
        QCOMPARE(visibleWindows(), QList<QWidget*>{flow.launcher()});
    }
    // Closing a card never ends the program; finished stays unemitted.
    QCOMPARE(finished.count(), 0);
}

void TestAppFlow::cardRefusingCloseStaysOpen()
{
    // A card may refuse to close (a question answered "No" in its own close
    // handling): the launcher then stays hidden.
    TestWorld world;
    AppFlow flow;
    flow.start();
    logIn(flow);
    QWidget* card = flow.card(TfrmAvvio::App::Customers);
    // Swallows each Close event and ignores it, so close() returns false as if the card had
    // refused.
    struct Refuse final : QObject {
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (event->type() == QEvent::Close) {
                event->ignore();
                return true;
            }
            return false;
        }
    } refuse;
    QTest::mouseClick(child(flow.launcher(), "btnApp02"), Qt::LeftButton);
    // The filter is installed only after the card is shown, so opening it is not affected.
    card->installEventFilter(&refuse);
    QVERIFY(!card->close());
    QCOMPARE(visibleWindows(), QList<QWidget*>{card});
    // Once the filter is removed the same card closes normally, and the launcher comes back.
    card->removeEventFilter(&refuse);
    QVERIFY(card->close());
    QCOMPARE(visibleWindows(), QList<QWidget*>{flow.launcher()});
}

void TestAppFlow::cardExitButtonsBringLauncherBack()
{
    // Each card's own exit button, as the card builds it, ends in the launcher.
    TestWorld world;
    AppFlow flow;
    flow.start();
    logIn(flow);
    const QList<QPair<QByteArray, TfrmAvvio::App>> cards = {{"btnApp01", TfrmAvvio::App::Couriers},
                                                            {"btnApp02", TfrmAvvio::App::Customers},
                                                            {"btnApp03", TfrmAvvio::App::Deliveries}};
    int exits = 0;
    for (const auto& [button, app] : cards) {
        QWidget* card = flow.card(app);
        // Looks for cmdEsci anywhere among the card's descendants.
        auto* exit = card->findChild<QWidget*>(QStringLiteral("cmdEsci"));
        if (!exit)
            continue; // that card's controls are still to come
        QTest::mouseClick(child(flow.launcher(), button.constData()), Qt::LeftButton);
        QCOMPARE(visibleWindows(), QList<QWidget*>{card});
        QTest::mouseClick(exit, Qt::LeftButton);
        QCOMPARE(visibleWindows(), QList<QWidget*>{flow.launcher()});
        ++exits;
    }
    // Fails if no card has an exit button yet, so the loop cannot pass without testing anything.
    QVERIFY(exits > 0);
}

void TestAppFlow::launcherEndsProgram_data()
{
    // titleBar closes the launcher as its title bar would; cardVisitedFirst opens and closes a
    // card first, to show that a visit does not change how the program ends.
    QTest::addColumn<bool>("titleBar");
    QTest::addColumn<bool>("cardVisitedFirst");
    QTest::newRow("imgEsci") << false << false;
    QTest::newRow("title bar") << true << false;
    QTest::newRow("imgEsci after a card") << false << true;
}

void TestAppFlow::launcherEndsProgram()
{
    QFETCH(bool, titleBar);
    QFETCH(bool, cardVisitedFirst);
    TestWorld world;
    AppFlow flow;
    QSignalSpy finished(&flow, &AppFlow::finished);
    flow.start();
    logIn(flow);
    if (cardVisitedFirst) {
        QTest::mouseClick(child(flow.launcher(), "imgApp03"), Qt::LeftButton);
        // Closing the card returns to the launcher before the launcher itself is closed.
        flow.card(TfrmAvvio::App::Deliveries)->close();
    }
    if (titleBar)
        flow.launcher()->close();
    else
        QTest::mouseClick(child(flow.launcher(), "imgEsci"), Qt::LeftButton);
    // finished must be emitted exactly once, whichever way the launcher is left.
    QCOMPARE(finished.count(), 1);
    QVERIFY(world.messages.shown.isEmpty()); // no confirmation
}

void TestAppFlow::loginEsciEndsProgram()
{
    TestWorld world;
    AppFlow flow;
    QSignalSpy finished(&flow, &AppFlow::finished);
    flow.start();
    QTest::mouseClick(child<QPushButton>(flow.login(), "cmdEsci"), Qt::LeftButton);
    QCOMPARE(finished.count(), 1);
    // Leaving from the login ends the program and also hides the login.
    QVERIFY(!flow.login()->isVisible());
}

void TestAppFlow::changePasswordRoundTrip()
{
    TestWorld world;
    AppFlow flow;
    flow.start();
    auto* password = child<QLineEdit>(flow.login(), "txtPassword");
    // Text typed before switching windows must be gone when the login returns (checked below).
    QTest::keyClicks(password, QStringLiteral("typed before"));
    QTest::mouseClick(child<QPushButton>(flow.login(), "btnCambiaPassword"), Qt::LeftButton);
    QCOMPARE(visibleWindows(), QList<QWidget*>{flow.changePassword()});

    // The fields are filled with setText, not by typing, because only the OK button's handling is
    // under test.
    child<QLineEdit>(flow.changePassword(), "txtPasswordOld")->setText(QStringLiteral("girasolemarino"));
    child<QLineEdit>(flow.changePassword(), "txtPasswordNew")->setText(QStringLiteral("lunapiena"));
    child<QLineEdit>(flow.changePassword(), "txtConferma")->setText(QStringLiteral("lunapiena"));
    QTest::mouseClick(child<QPushButton>(flow.changePassword(), "cmdOK"), Qt::LeftButton);
    QCOMPARE(world.messages.texts(), QStringList{QStringLiteral("Modifica della password completata con successo.")});

    // Back on the login, emptied and focused; the new password opens the launcher.
    QCOMPARE(visibleWindows(), QList<QWidget*>{flow.login()});
    QVERIFY(password->text().isEmpty());
    QApplication::setActiveWindow(flow.login());
    QVERIFY(QTest::qWaitForWindowActive(flow.login()));
    QCOMPARE(QApplication::focusWidget(), password);
    // Typed in capitals, the new password still opens the launcher, so this test requires the
    // password check to ignore letter case.
    QTest::keyClicks(password, QStringLiteral("LUNAPIENA"));
    QTest::keyClick(password, Qt::Key_Return);
    QCOMPARE(visibleWindows(), QList<QWidget*>{flow.launcher()});
}

void TestAppFlow::dialogIsFreshEachTime()
{
    TestWorld world;
    AppFlow flow;
    flow.start();
    logIn(flow);
    // A guarded pointer becomes null when the dialog is deleted, which shows whether the dialog
    // was destroyed.
    QPointer<QWidget> first;
    // whileModal runs the first callback to open the modal dialog and hands that dialog to the
    // second.
    whileModal([&] { QTest::mouseClick(child(flow.launcher(), "imgGuida"), Qt::LeftButton); },
               [&](QWidget* dialog) {
                   first = dialog;
                   QCOMPARE(dialog->parentWidget(), flow.launcher());
                   // Whatever happened to this opening...
                   child<QLabel>(dialog, "lblTitolo")->setText(QStringLiteral("altro"));
                   child<QPlainTextEdit>(dialog, "txtGuida")->setPlainText(QStringLiteral("scritto a mano"));
               });
    QVERIFY(first.isNull()); // destroyed on closing
    whileModal([&] { QTest::mouseClick(child(flow.launcher(), "imgGuida"), Qt::LeftButton); },
               [&](QWidget* dialog) {
                   // ...is gone the next time.
                   QCOMPARE(child<QLabel>(dialog, "lblTitolo")->text(), QStringLiteral("Uno sguardo a Velorama"));
                   QVERIFY(child<QPlainTextEdit>(dialog, "txtGuida")->toPlainText().startsWith(
                       HelpText::paragraph(1)));
               });
    QCOMPARE(visibleWindows(), QList<QWidget*>{flow.launcher()});
}

void TestAppFlow::callWaitsForLoginThenOpensTheDeliveryCard()
{
    TestWorld world;
    AppFlow flow;
    flow.start();
    auto* card = static_cast<TfrmInterventi*>(flow.card(TfrmAvvio::App::Deliveries));
    auto* mobile = child<QLineEdit>(card, "txtCelUte");
    // Before the login nothing opens; the call waits, and the latest one counts.
    flow.takeCall(QStringLiteral("3471112222"));
    flow.takeCall(QStringLiteral("+39 333 000 0001"));
    QCOMPARE(visibleWindows(), QList<QWidget*>{flow.login()});
    logIn(flow);
    QCOMPARE(visibleWindows(), QList<QWidget*>{card});
    // The latest number, "+39 333 000 0001", reaches the field as "3330000001": spaces and the +39
    // prefix removed.
    QCOMPARE(mobile->text(), QStringLiteral("3330000001"));

    // Back at the launcher, a call opens the card again as a new card.
    QVERIFY(card->close());
    QCOMPARE(visibleWindows(), QList<QWidget*>{flow.launcher()});
    // A call that arrives while the launcher is showing opens the card at once; the "0039" form of
    // the prefix is dropped too.
    flow.takeCall(QStringLiteral("0039 347 1112222"));
    QCOMPARE(visibleWindows(), QList<QWidget*>{card});
    QCOMPARE(mobile->text(), QStringLiteral("3471112222"));
    // No message box appears at any point in the call flow.
    QVERIFY(world.messages.shown.isEmpty());
}

QTEST_MAIN(TestAppFlow)
#include "tst_appflow.moc"
