// The keyboard on the three cards: each command's key clicks it exactly once
// from whatever field holds the focus, a disabled or hidden command ignores
// its key, no single key closes a card, and after Save the focus is in a field
// the operator can type in.
#include "archive/ui/CardProtocol.h"
#include "couriers/CourierCard.h"
#include "couriers/ui/TfrmDipendenti.h"
#include "customers/CustomerCard.h"
#include "customers/ui/TfrmClienti.h"
#include "deliveries/DeliveryCard.h"
#include "deliveries/ui/TfrmInterventi.h"
#include "platform/Formats.h"
#include "support/Doubles.h"
#include "support/ReportDoubles.h"
#include "widgets/Look.h"
#include "widgets/ToolStrip.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace {

// "delivery" and "courier" choose their cards; any other name, "customer" included, yields the
// customer card.
std::unique_ptr<QWidget> makeCard(const QString& kind)
{
    if (kind == QLatin1String("delivery"))
        return std::make_unique<TfrmInterventi>();
    if (kind == QLatin1String("courier"))
        return std::make_unique<TfrmDipendenti>();
    return std::make_unique<TfrmClienti>();
}

// The card must be one of the three card windows. Anything that is neither a delivery nor a
// courier card is treated as a customer card by the static cast.
CardProtocol* protocolOf(QWidget* card)
{
    if (auto* c = qobject_cast<TfrmInterventi*>(card))
        return c->protocol();
    if (auto* c = qobject_cast<TfrmDipendenti*>(card))
        return c->protocol();
    return static_cast<TfrmClienti*>(card)->protocol();
}

// Same dispatch as protocolOf, returning the description of the card's kind. It is used to learn
// which fields Save requires.
const Card::Description& descriptionOf(QWidget* card)
{
    if (qobject_cast<TfrmInterventi*>(card))
        return DeliveryCard::description();
    if (qobject_cast<TfrmDipendenti*>(card))
        return CourierCard::description();
    return CustomerCard::description();
}

// The name field each card starts with: the default focus of the key rows, and where "Rossi" is
// typed.
QString firstFieldOf(const QString& kind)
{
    if (kind == QLatin1String("delivery"))
        return QStringLiteral("txtUtente");
    if (kind == QLatin1String("courier"))
        return QStringLiteral("txtDipendente");
    return QStringLiteral("txtCliente");
}

// Key clicks go to the focus widget, and a widget holds focus only in the active window. So the
// card is shown, made active, and the result says whether it really became active.
bool showActive(QWidget* card)
{
    card->show();
    QApplication::setActiveWindow(card);
    return QTest::qWaitForWindowActive(card);
}

// In a release build the assert is compiled out, and a missing name returns null.
QWidget* field(QWidget* card, const QString& name)
{
    auto* found = card->findChild<QWidget*>(name);
    Q_ASSERT_X(found, "field", qPrintable(name));
    return found;
}

// Sends only the first chord of the sequence, to whatever widget holds the focus, so the caller
// must set the focus first.
void press(const QKeySequence& key)
{
    QTest::keyClick(QApplication::focusWidget(), key[0].key(), key[0].keyboardModifiers());
}

// A click spy on every button of the card, by object name.
struct ClickSpies {
    // Only buttons with an object name are watched; clicks on unnamed buttons go unseen. Spies
    // made after the card is shown count only clicks from then on.
    explicit ClickSpies(QWidget* card)
    {
        const auto buttons = card->findChildren<QAbstractButton*>();
        for (QAbstractButton* b : buttons)
            if (!b->objectName().isEmpty())
                spies.emplace_back(b->objectName(), std::make_unique<QSignalSpy>(b, &QAbstractButton::clicked));
    }
    // "cmdSalva=1" for each button clicked since the spies were made.
    QStringList clicked() const
    {
        // A button clicked twice by one key gives "cmdSalva=2", which fails the tests' comparison
        // with "cmdSalva=1". So a key reaching its command twice is caught as surely as a wrong
        // command.
        QStringList out;
        for (const auto& [name, spy] : spies)
            if (spy->count() > 0)
                out.append(QStringLiteral("%1=%2").arg(name).arg(spy->count()));
        return out;
    }
    // Each spy is held by pointer, so the vector can grow without moving the spies.
    std::vector<std::pair<QString, std::unique_ptr<QSignalSpy>>> spies;
};

// Closes every modal window a command opens (find, print, help, calendar),
// noting its class, so that a test never waits on one.
struct ModalCloser {
    // A command's modal window runs its own event loop, and the timer keeps firing inside it. So
    // within about 10 ms the window is closed and the key press returns.
    ModalCloser()
    {
        QObject::connect(&timer, &QTimer::timeout, &timer, [this] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                // The class name is kept so that a test can require that no window opened, as with
                // the date field's calendar.
                closed.append(QString::fromLatin1(modal->metaObject()->className()));
                modal->close();
            }
        });
        // Polling starts at construction, so the closer must exist before the key is pressed; it
        // stops when the closer goes out of scope.
        timer.start(10);
    }
    QTimer timer;
    QStringList closed;
};

// command is the button's object name. caption and key together make the expected tooltip,
// "caption (key)".
struct StandardKey {
    const char* command;
    const char* caption;
    QKeySequence key;
};
// Every card is expected to carry these ten commands, giving thirty rows with the focus in each
// card's first field.
const StandardKey kStandardKeys[] = {
    {"cmdNuovo", "Nuovo", QKeySequence(Qt::CTRL | Qt::Key_N)},
    {"cmdDuplica", "Duplica", QKeySequence(Qt::CTRL | Qt::Key_D)},
    {"cmdSalva", "Salva", QKeySequence(Qt::CTRL | Qt::Key_S)},
    {"cmdTrova", "Trova", QKeySequence(Qt::CTRL | Qt::Key_F)},
    {"cmdStampa", "Stampa", QKeySequence(Qt::CTRL | Qt::Key_P)},
    {"cmdGuida", "Guida", QKeySequence(Qt::Key_F1)},
    {"cmdPrimo", "Prima scheda", QKeySequence(Qt::CTRL | Qt::Key_Home)},
    {"cmdIndietro", "Scheda precedente", QKeySequence(Qt::Key_PageUp)},
    {"cmdAvanti", "Scheda successiva", QKeySequence(Qt::Key_PageDown)},
    {"cmdUltimo", "Ultima scheda", QKeySequence(Qt::CTRL | Qt::Key_End)},
};

// Fills every required field the card left empty, so that Save writes.
void fillRequired(QWidget* card)
{
    // Each required record is mapped to its control through the card's protocol. Only empty
    // controls get "1", so a default the card already filled in stays as it is.
    CardProtocol* protocol = protocolOf(card);
    for (const Card::Required& r : descriptionOf(card).required) {
        QWidget* control = protocol->control(r.record);
        if (CardProtocol::textOf(control).isEmpty())
            CardProtocol::setTextOf(control, QStringLiteral("1"));
    }
}

} // namespace

class TestCardKeys : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void keyClicksItsCommandOnce_data();
    void keyClicksItsCommandOnce();
    void disabledOrHiddenCommandIgnoresItsKey_data();
    void disabledOrHiddenCommandIgnoresItsKey();
    void singleKeysLeaveTheCardOpen_data();
    void singleKeysLeaveTheCardOpen();
    void focusAfterSave_data();
    void focusAfterSave();
    void tooltipsReadAsTheOperatorSeesThem_data();
    void tooltipsReadAsTheOperatorSeesThem();
};

void TestCardKeys::initTestCase()
{
    installFontSubstitutions();
    Formats::apply();
}

void TestCardKeys::keyClicksItsCommandOnce_data()
{
    QTest::addColumn<QString>("card");
    QTest::addColumn<QString>("focus");
    QTest::addColumn<QKeySequence>("key");
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("caption");

    // Every standard key is tried on every card from the card's first field.
    for (const char* card : {"delivery", "courier", "customer"}) {
        const QString kind = QLatin1String(card);
        for (const StandardKey& k : kStandardKeys)
            QTest::addRow("%s %s", card, k.command)
                << kind << firstFieldOf(kind) << k.key << QString::fromLatin1(k.command) << QString::fromUtf8(k.caption);
    }
    // Delivery-only commands, each pressed from a field other than the first: F9 from the notes,
    // Ctrl+L from the fault field.
    QTest::addRow("delivery F9 WhatsApp") << "delivery" << "txtNote" << QKeySequence(Qt::Key_F9) << "btnWhatsApp"
                                          << "WhatsApp";
    QTest::addRow("delivery Ctrl+L price list") << "delivery" << "txtGuasto" << QKeySequence(Qt::CTRL | Qt::Key_L)
                                                << "cmdListino" << "Listino prezzi";
    // Fields that keep some keys for themselves, and the date that opens its
    // calendar on any key.
    const QKeySequence ctrlHome(Qt::CTRL | Qt::Key_Home);
    const QKeySequence ctrlEnd(Qt::CTRL | Qt::Key_End);
    const QKeySequence pgUp(Qt::Key_PageUp);
    const QKeySequence pgDn(Qt::Key_PageDown);
    // These focus widgets could use the key themselves, such as lists with PgUp/PgDn or
    // Ctrl+Home/End. The row still expects the command to be clicked exactly once.
    QTest::addRow("hour list PgDn") << "delivery" << "txtOre" << pgDn << "cmdAvanti" << "Scheda successiva";
    QTest::addRow("hour list PgUp") << "delivery" << "txtOre" << pgUp << "cmdIndietro" << "Scheda precedente";
    QTest::addRow("minute list Ctrl+Home") << "delivery" << "txtMinuti" << ctrlHome << "cmdPrimo" << "Prima scheda";
    QTest::addRow("minute list Ctrl+End") << "delivery" << "txtMinuti" << ctrlEnd << "cmdUltimo" << "Ultima scheda";
    QTest::addRow("digits field Ctrl+End") << "delivery" << "txtCelUte" << ctrlEnd << "cmdUltimo" << "Ultima scheda";
    // From the date field the key must reach the command and not open the calendar; the test
    // checks that no modal window was closed.
    QTest::addRow("date field Ctrl+N") << "delivery" << "txtData" << QKeySequence(Qt::CTRL | Qt::Key_N) << "cmdNuovo"
                                       << "Nuovo";
    QTest::addRow("date field PgDn") << "delivery" << "txtData" << pgDn << "cmdAvanti" << "Scheda successiva";
    QTest::addRow("province list PgDn") << "customer" << "txtProvNasc" << pgDn << "cmdAvanti" << "Scheda successiva";
    QTest::addRow("province list Ctrl+Home") << "customer" << "txtProvRes" << ctrlHome << "cmdPrimo"
                                             << "Prima scheda";
    QTest::addRow("courier notes Ctrl+End") << "courier" << "txtNote" << ctrlEnd << "cmdUltimo" << "Ultima scheda";
}

void TestCardKeys::keyClicksItsCommandOnce()
{
    QFETCH(QString, card);
    QFETCH(QString, focus);
    QFETCH(QKeySequence, key);
    QFETCH(QString, command);
    QFETCH(QString, caption);

    TestWorld world;
    // Ctrl+P rows print. The printer is given a file inside world and lives for the whole row.
    ScriptedPrinter printer(world.file(QStringLiteral("print.pdf")));
    auto window = makeCard(card);
    QVERIFY(showActive(window.get()));
    auto* button = window->findChild<QAbstractButton*>(command);
    QVERIFY(button);
    // Native key text keeps the expected tooltip in the platform's own wording;
    // tooltipsReadAsTheOperatorSeesThem checks the literal words.
    QCOMPARE(button->toolTip(), QStringLiteral("%1 (%2)").arg(caption, key.toString(QKeySequence::NativeText)));
    QCOMPARE(ToolStrip::shortcutOf(button), key);

    field(window.get(), focus)->setFocus();
    ClickSpies spies(window.get());
    // The closer must exist before the press: Find, Print and Help open modal windows, and without
    // it press() would not return.
    ModalCloser closer;
    press(key);
    QCoreApplication::processEvents(); // anything the key left for later
    // Exactly one entry, for the expected command, with a count of one. A key that clicks a second
    // button, or its own twice, fails here.
    QCOMPARE(spies.clicked(), QStringList{command + QStringLiteral("=1")});
    if (focus == QLatin1String("txtData"))
        QCOMPARE(closer.closed, QStringList()); // the key did not reach the date field
    // A command's key must never close the card.
    QVERIFY(window->isVisible());
}

void TestCardKeys::disabledOrHiddenCommandIgnoresItsKey_data()
{
    QTest::addColumn<QString>("card");
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("hidden"); // else disabled
    QTest::addColumn<QKeySequence>("key");
    QTest::addColumn<bool>("fieldKeeps"); // a line edit asks for this key itself

    // Ctrl+S, F9 and Ctrl+N are keys a line edit does not claim. Ctrl+Home and Ctrl+End move its
    // caret, so the field is expected to claim them once the command is out of reach.
    QTest::newRow("disabled Save") << "delivery" << "cmdSalva" << false << QKeySequence(Qt::CTRL | Qt::Key_S) << false;
    QTest::newRow("disabled WhatsApp") << "delivery" << "btnWhatsApp" << false << QKeySequence(Qt::Key_F9) << false;
    QTest::newRow("hidden New") << "courier" << "cmdNuovo" << true << QKeySequence(Qt::CTRL | Qt::Key_N) << false;
    QTest::newRow("hidden First") << "customer" << "cmdPrimo" << true << QKeySequence(Qt::CTRL | Qt::Key_Home) << true;
    QTest::newRow("disabled Last") << "delivery" << "cmdUltimo" << false << QKeySequence(Qt::CTRL | Qt::Key_End)
                                   << true;
}

void TestCardKeys::disabledOrHiddenCommandIgnoresItsKey()
{
    QFETCH(QString, card);
    QFETCH(QString, command);
    QFETCH(bool, hidden);
    QFETCH(QKeySequence, key);
    QFETCH(bool, fieldKeeps);

    TestWorld world;
    auto window = makeCard(card);
    QVERIFY(showActive(window.get()));
    // The command must exist on that card, since the button is used without a null check. It is
    // hidden or disabled only after the card is shown.
    auto* button = window->findChild<QAbstractButton*>(command);
    if (hidden)
        button->hide();
    else
        button->setEnabled(false);
    // Each card's first field must be a line edit.
    auto* first = qobject_cast<QLineEdit*>(field(window.get(), firstFieldOf(card)));
    first->setFocus();
    // Typed text gives the key something it could change. The comparison after the press shows the
    // field kept it.
    QTest::keyClicks(first, QStringLiteral("Rossi"));
    const QString typed = first->text();

    ClickSpies spies(window.get());
    ModalCloser closer;
    press(key);
    QCoreApplication::processEvents();
    // Nothing clicked, no message shown, no modal window opened, and the typed text unchanged.
    QCOMPARE(spies.clicked(), QStringList());
    QCOMPARE(world.messages.texts(), QStringList());
    QCOMPARE(closer.closed, QStringList());
    QCOMPARE(first->text(), typed);
    // With its command out of reach the key is the field's again.
    QKeyEvent probe(QEvent::ShortcutOverride, key[0].key(), key[0].keyboardModifiers());
    probe.ignore();
    QApplication::sendEvent(first, &probe);
    QCOMPARE(probe.isAccepted(), fieldKeeps);
}

void TestCardKeys::singleKeysLeaveTheCardOpen_data()
{
    QTest::addColumn<QString>("card");
    QTest::addColumn<QString>("focus");
    QTest::newRow("delivery") << "delivery" << "txtUtente";
    QTest::newRow("delivery, hour list") << "delivery" << "txtOre";
    QTest::newRow("courier") << "courier" << "txtDipendente";
    QTest::newRow("customer") << "customer" << "txtCliente";
}

// A card is the operator's work in progress, not a dialog: Esc and the other
// keys that close dialogs leave it open with what was typed.
void TestCardKeys::singleKeysLeaveTheCardOpen()
{
    QFETCH(QString, card);
    QFETCH(QString, focus);
    TestWorld world;
    auto window = makeCard(card);
    QVERIFY(showActive(window.get()));
    auto* first = qobject_cast<QLineEdit*>(field(window.get(), firstFieldOf(card)));
    first->setFocus();
    QTest::keyClicks(first, QStringLiteral("Rossi"));
    const QString typed = CardProtocol::textOf(first);

    ModalCloser closer;
    // Escape is pressed both first and after the other keys. The focus is set again before each
    // key, because a key such as Return or Space may move it.
    for (Qt::Key key : {Qt::Key_Escape, Qt::Key_Return, Qt::Key_Space, Qt::Key_F10, Qt::Key_F12, Qt::Key_Escape}) {
        field(window.get(), focus)->setFocus();
        QTest::keyClick(QApplication::focusWidget(), key);
        QCoreApplication::processEvents();
        // The failure message names the key that closed the card.
        QVERIFY2(window->isVisible(), qPrintable(QKeySequence(key).toString()));
    }
    QCOMPARE(CardProtocol::textOf(first), typed);
    QCOMPARE(closer.closed, QStringList());
}

void TestCardKeys::focusAfterSave_data()
{
    QTest::addColumn<QString>("card");
    QTest::addColumn<QString>("editing"); // where the operator is when saving
    QTest::addColumn<QString>("after");
    QTest::newRow("delivery") << "delivery" << "txtNote" << "txtUtente";
    QTest::newRow("delivery, from the minutes") << "delivery" << "txtMinuti" << "txtUtente";
    QTest::newRow("courier") << "courier" << "txtNote" << "txtDipendente";
    // The customer card keeps the focus where the operator is.
    QTest::newRow("customer") << "customer" << "txtNote" << "txtNote";
}

void TestCardKeys::focusAfterSave()
{
    QFETCH(QString, card);
    QFETCH(QString, editing);
    QFETCH(QString, after);
    TestWorld world;
    auto window = makeCard(card);
    QVERIFY(showActive(window.get()));
    // With every required field filled, Save writes instead of warning, so the last message must
    // be an information message.
    fillRequired(window.get());

    for (int save = 0; save < 2; ++save) { // a new record, then the same one again
        field(window.get(), editing)->setFocus();
        // Ctrl+S goes to the field being edited, as if the operator saved from there.
        press(QKeySequence(Qt::CTRL | Qt::Key_S));
        QCOMPARE(world.messages.lastKind(), Messages::Kind::Information);
        QWidget* focused = QApplication::focusWidget();
        QVERIFY(focused);
        QCOMPARE(focused->objectName(), after);
        // The focused widget must take typing: visible, enabled and, when it is a line edit, not
        // read-only.
        QVERIFY(focused->isVisible() && focused->isEnabled());
        if (auto* edit = qobject_cast<QLineEdit*>(focused))
            QVERIFY(!edit->isReadOnly());
    }
    // After both saves the card stands at position 1, the position a single saved record gives.
    QCOMPARE(protocolOf(window.get())->position(), qint64(1));
}

void TestCardKeys::tooltipsReadAsTheOperatorSeesThem_data()
{
    QTest::addColumn<QString>("card");
    QTest::newRow("delivery") << "delivery";
    QTest::newRow("courier") << "courier";
    QTest::newRow("customer") << "customer";
}

// The other tests compare tooltips with the key's own wording; here, the words.
void TestCardKeys::tooltipsReadAsTheOperatorSeesThem()
{
    QFETCH(QString, card);
    TestWorld world;
    // The card is never shown, so the tooltips must already be set when it is constructed.
    auto window = makeCard(card);
    // Every command asked for must exist on every card, since the button is used without a null
    // check.
    auto tip = [&](const char* command) { return window->findChild<QAbstractButton*>(command)->toolTip(); };
    QCOMPARE(tip("cmdNuovo"), QStringLiteral("Nuovo (Ctrl+N)"));
    QCOMPARE(tip("cmdSalva"), QStringLiteral("Salva (Ctrl+S)"));
    QCOMPARE(tip("cmdGuida"), QStringLiteral("Guida (F1)"));
    // Only the delivery card has the WhatsApp button.
    if (card == QLatin1String("delivery"))
        QCOMPARE(tip("btnWhatsApp"), QStringLiteral("WhatsApp (F9)"));
    // Commands without a key keep no tooltip of their own.
    QCOMPARE(tip("cmdEsci"), QString());
}

QTEST_MAIN(TestCardKeys)
#include "tst_cardkeys.moc"
