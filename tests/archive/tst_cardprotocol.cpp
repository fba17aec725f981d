// The card protocol on a bare card of delivery fields: Save, Duplicate, New,
// navigation, required fields, hints, highlight, Enter chain and digits filter.
#include "archive/Records.h"
#include "archive/TArchivio.h"
#include "archive/ui/CardProtocol.h"
#include "platform/ProgramFolder.h"
#include "support/Doubles.h"
#include "support/ReadOnlyPath.h"
#include "widgets/PictureButtons.h"

#include <QCheckBox>
#include <QClipboard>
#include <QMenu>
#include <QSignalSpy>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QtTest>

namespace {
using F = TSchedaConsegna;

// The order of required fields. When several are empty, the first in this order is reported and
// focused, whatever order the test emptied them in.
const F::Field kRequired[] = {F::Data, F::Ore, F::Minuti, F::Utente, F::CelUte,
                              F::Guasto, F::Luogo, F::Tipo, F::Tecnico, F::CelTec};

// A card with one edit per delivery text field, named txt + field name.
class FixtureCard : public QWidget {
public:
    // A test card that binds one line edit to each text field of the delivery layout, plus a check
    // box, attachment labels, a position label, an info strip, required fields, hints, an Enter
    // chain and a digits-only field.
    FixtureCard()
    {
        resize(600, 400);
        const RecordLayout& layout = F::Layout();
        protocol = new CardProtocol(this, layout);
        int y = 0;
        for (int field = 0; field < F::FieldCount; ++field) {
            // Terminato is bound to the check box below, and fields from File01 on are covered by
            // the attachment labels, so neither gets an edit.
            if (field == F::Terminato || field >= F::File01)
                continue;
            auto* edit = new QLineEdit(this);
            edit->setObjectName(QLatin1String("txt") + layout.name(field));
            // Each edit sits 22 px below the one before.
            edit->setGeometry(10, y += 22, 200, 20);
            edits.insert(field, edit);
            protocol->bindText(edit, field);
        }
        done = new QCheckBox(QStringLiteral("Consegna effettuata"), this);
        done->setObjectName(QStringLiteral("chkTerminato"));
        protocol->bindYesNo(done, F::Terminato);
        // Creates the labels that the tests reach by their names, lblFile0n and lblDesc0n.
        protocol->createAttachmentLabels();
        position = new QLabel(this);
        position->setObjectName(QStringLiteral("lblPosizione"));
        protocol->setPositionLabel(position);
        info = new QLabel(this);
        info->setObjectName(QStringLiteral("panInfo"));
        protocol->setInfoStrip(info);
        // A label with no hint, so that moving the mouse onto it leaves every hinted control.
        background = new QLabel(QStringLiteral("decoration"), this);
        background->setGeometry(300, 300, 100, 50);
        // New keeps the operator's text, and Duplicate unchecks the Terminato box.
        protocol->keepOnNew(edit(F::Operatore));
        protocol->clearOnDuplicate(done);
        protocol->setFirstField(edit(F::Utente));
        protocol->setSaveTakesFocus(true);
        // Entry i is the warning for kRequired[i], so both lists must keep the same order and the
        // same ten entries.
        const QStringList warnings = {QStringLiteral("w-data"),   QStringLiteral("w-ore"),   QStringLiteral("w-minuti"),
                                      QStringLiteral("w-utente"), QStringLiteral("w-celute"), QStringLiteral("w-guasto"),
                                      QStringLiteral("w-luogo"),  QStringLiteral("w-tipo"),  QStringLiteral("w-tecnico"),
                                      QStringLiteral("w-celtec")};
        for (int i = 0; i < 10; ++i)
            protocol->addRequired(edit(kRequired[i]), warnings[i]);
        protocol->setEnterChain({edit(F::Utente), edit(F::CelUte), edit(F::Guasto)});
        protocol->setDigitsOnly(edit(F::CelUte));
        protocol->highlightWithColours({edit(F::Utente), edit(F::CelUte)});
        // Seven command images, one per command, each with its hint. They sit 40 px apart from x
        // 250, and the position in hints follows this list, which the command lambda below relies
        // on.
        for (auto [name, hint] : {std::pair{"cmdNuovo", "hint nuovo"}, {"cmdDuplica", "hint duplica"},
                                  {"cmdSalva", "hint salva"}, {"cmdPrimo", "hint primo"},
                                  {"cmdIndietro", "hint indietro"}, {"cmdAvanti", "hint avanti"},
                                  {"cmdUltimo", "hint ultimo"}}) {
            auto* command = new CommandImage(QLatin1String(name), QStringLiteral(":/cards/nuovo.svg"),
                                             QRect(250 + 40 * int(hints.size()), 10, 37, 39), this);
            hints.append(command);
            protocol->setHint(command, QLatin1String(hint));
        }
        // The images are used as buttons: connectCommands takes QAbstractButton pointers, and
        // click() finds them through findChild<QAbstractButton*>.
        auto command = [this](int i) { return static_cast<QAbstractButton*>(hints[i]); };
        protocol->connectCommands({.nuovo = command(0), .duplica = command(1), .salva = command(2),
                                   .primo = command(3), .indietro = command(4), .avanti = command(5),
                                   .ultimo = command(6)});
    }
    QLineEdit* edit(int field) const { return edits.value(field); }
    // Every required field gets "1" and the customer is then replaced, so after this call save
    // passes the required check.
    void fillRequired(const QString& customer = QStringLiteral("Bar Centrale"))
    {
        for (F::Field f : kRequired)
            edit(f)->setText(QStringLiteral("1"));
        edit(F::Utente)->setText(customer);
    }
    QLabel* label(const char* name) const { return findChild<QLabel*>(QLatin1String(name)); }
    // Dereferences the lookup directly, so a misspelt command name crashes the test.
    void click(const char* name) { findChild<QAbstractButton*>(QLatin1String(name))->click(); }

    CardProtocol* protocol;
    QHash<int, QLineEdit*> edits;
    QCheckBox* done;
    QLabel* position;
    QLabel* info;
    QLabel* background;
    QList<QWidget*> hints;
};

QString archivePath()
{
    return ProgramFolder::file(F::Layout().fileName());
}

// An archive of n deliveries whose customers are "Cliente 1" ... "Cliente n".
void seed(int n)
{
    TArchivio archive(F::Layout());
    archive.OpenOrCreate();
    for (int i = 1; i <= n; ++i) {
        F record;
        record.setText(F::Utente, QStringLiteral("Cliente %1").arg(i));
        // Even records are marked done, so record 4 loads with the box checked and record 1 with
        // it clear.
        record.setText(F::Terminato, YesNo::of(i % 2 == 0));
        archive.Append(record);
    }
    archive.Close();
}

// Positions are 1-based: record n starts at (n-1) times the record size. The result is empty when
// the archive cannot be opened, and short when the position is past the end.
QByteArray recordBytes(qint64 position)
{
    QFile file(archivePath());
    if (!file.open(QIODevice::ReadOnly))
        return {};
    file.seek((position - 1) * F::Layout().size());
    return file.read(F::Layout().size());
}

// QFileInfo reports 0 for a missing file, so tests that need the file to exist check that
// separately.
qint64 fileSize()
{
    return QFileInfo(archivePath()).size();
}

const QString kInserted = QString::fromUtf8("La scheda corrente è stata inserita in archivio.");
const QString kOverwritten = QStringLiteral("Le modifiche apportate alla scheda corrente sono state salvate in archivio.");
const QString kEmpty = QStringLiteral("L'archivio non contiene nessuna scheda.");
} // namespace

class TestCardProtocol : public QObject {
    Q_OBJECT
private slots:
    void textsAsTheCardStands();
    void saveAppendsThenOverwrites();
    void duplicateThenSaveAppends();
    void duplicateOnNewCardOnlyWarns();
    void newKeepsOperatorAndClearsTheRest();
    void navigation_data();
    void navigation();
    void requiredFields_data();
    void requiredFields();
    void storeTrimsAndCuts();
    void loadLeavesCheckBoxOnOddValue();
    void archiveFailureLeavesCard();
    void hintsFollowTheMouse();
    void enterChainAndDigits();
    void digitsFieldPastesDigits_data();
    void digitsFieldPastesDigits();
    void digitsFieldSelectsCopiesAndCuts();
    void highlightFollowsFocus();
};

// On a new card, with an empty position, save appends: position "1" and one record of 2551 bytes.
// The second save overwrites that record in place, so the size stays the same. An unchecked box is
// stored as "No".
void TestCardProtocol::saveAppendsThenOverwrites()
{
    TestWorld world;
    FixtureCard card;
    card.fillRequired();
    QVERIFY(card.protocol->save());
    QCOMPARE(card.position->text(), QStringLiteral("1"));
    QCOMPARE(fileSize(), qint64(2551));
    QCOMPARE(world.messages.lastText(), kInserted);
    QCOMPARE(world.messages.lastKind(), Messages::Kind::Information);

    card.edit(F::Utente)->setText(QStringLiteral("Trattoria da Gino"));
    card.click("cmdSalva");
    QCOMPARE(card.position->text(), QStringLiteral("1"));
    QCOMPARE(fileSize(), qint64(2551));
    QCOMPARE(world.messages.lastText(), kOverwritten);
    F stored;
    stored.setBytes(recordBytes(1));
    QCOMPARE(stored.text(F::Utente), QStringLiteral("Trattoria da Gino"));
    QCOMPARE(stored.text(F::Terminato), QStringLiteral("No"));
}

// Duplicate turns a loaded card into a new one that keeps the edits but drops the position, the
// attachments and the done mark. The following save appends record 11 and leaves record 4 byte for
// byte as it was.
void TestCardProtocol::duplicateThenSaveAppends()
{
    TestWorld world;
    seed(10);
    FixtureCard card;
    QVERIFY(card.protocol->loadRecord(4));
    const QByteArray before = recordBytes(4);
    QCOMPARE(card.edit(F::Utente)->text(), QStringLiteral("Cliente 4"));
    QVERIFY(card.done->isChecked());
    card.label("lblFile01")->setText(QStringLiteral("ricevuta.pdf"));
    card.label("lblDesc03")->setText(QStringLiteral("scontrino"));
    card.fillRequired(QStringLiteral("Cliente 4 bis"));

    card.click("cmdDuplica");
    QCOMPARE(world.messages.lastText(),
             QStringLiteral("E' ora possibile apportare le proprie modifiche alla scheda corrente.\n\r\n\r"
                            "Al termine premere Salva per inserire la scheda in archivio."));
    QCOMPARE(card.position->text(), QString());
    QCOMPARE(card.label("lblFile01")->text(), QString());
    QCOMPARE(card.label("lblDesc03")->text(), QString());
    QVERIFY(!card.done->isChecked());
    QCOMPARE(card.edit(F::Utente)->text(), QStringLiteral("Cliente 4 bis"));

    QVERIFY(card.protocol->save());
    QCOMPARE(card.position->text(), QStringLiteral("11"));
    QCOMPARE(fileSize(), qint64(11) * 2551);
    QCOMPARE(recordBytes(4), before);
    F added;
    added.setBytes(recordBytes(11));
    QCOMPARE(added.text(F::Utente), QStringLiteral("Cliente 4 bis"));
}

// A card never saved cannot be duplicated. Only the warning appears: the card keeps its values and
// the archive is not even created.
void TestCardProtocol::duplicateOnNewCardOnlyWarns()
{
    TestWorld world;
    FixtureCard card;
    card.fillRequired();
    card.label("lblFile02")->setText(QStringLiteral("a.txt"));
    card.protocol->duplicate();
    QCOMPARE(world.messages.texts(),
             QStringList{QString::fromUtf8("Attenzione: la duplicazione di una scheda può avvenire soltanto dopo "
                                           "che questa è stata inserita in archivio.")});
    QCOMPARE(world.messages.lastKind(), Messages::Kind::Warning);
    QCOMPARE(card.label("lblFile02")->text(), QStringLiteral("a.txt"));
    QCOMPARE(card.edit(F::Utente)->text(), QStringLiteral("Bar Centrale"));
    QVERIFY(!QFile::exists(archivePath()));
}

// New clears every field except the one kept with keepOnNew, along with the labels, the position
// and the box, and shows no message.
void TestCardProtocol::newKeepsOperatorAndClearsTheRest()
{
    TestWorld world;
    seed(2);
    FixtureCard card;
    QVERIFY(card.protocol->loadRecord(2));
    card.edit(F::Operatore)->setText(QStringLiteral("Giulia"));
    card.label("lblDesc01")->setText(QStringLiteral("x"));
    card.click("cmdNuovo");
    QCOMPARE(card.edit(F::Operatore)->text(), QStringLiteral("Giulia"));
    QCOMPARE(card.edit(F::Utente)->text(), QString());
    QCOMPARE(card.label("lblDesc01")->text(), QString());
    QCOMPARE(card.position->text(), QString());
    QVERIFY(!card.done->isChecked());
    QVERIFY(world.messages.shown.isEmpty());
}

// The position label is the navigation state, and an empty one means a new card. From a new card
// both Next and Previous go to record 1. At either end the position stays put. On an empty archive
// every command reports kEmpty and clears a stale position, except Previous at 1, which does
// nothing.
void TestCardProtocol::navigation_data()
{
    QTest::addColumn<int>("records");
    QTest::addColumn<QString>("shown"); // lblPosizione before
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("expected"); // lblPosizione after
    QTest::addColumn<QString>("message");

    QTest::newRow("first") << 10 << "5" << "cmdPrimo" << "1" << "";
    QTest::newRow("last") << 10 << "5" << "cmdUltimo" << "10" << "";
    QTest::newRow("next") << 10 << "4" << "cmdAvanti" << "5" << "";
    QTest::newRow("previous") << 10 << "4" << "cmdIndietro" << "3" << "";
    QTest::newRow("next at the end") << 10 << "10" << "cmdAvanti" << "10" << "";
    QTest::newRow("previous at 1") << 10 << "1" << "cmdIndietro" << "1" << "";
    QTest::newRow("next on a new card") << 10 << "" << "cmdAvanti" << "1" << "";
    QTest::newRow("previous on a new card") << 10 << "" << "cmdIndietro" << "1" << "";
    QTest::newRow("first, empty") << 0 << "" << "cmdPrimo" << "" << kEmpty;
    QTest::newRow("last, empty") << 0 << "" << "cmdUltimo" << "" << kEmpty;
    QTest::newRow("next, empty") << 0 << "" << "cmdAvanti" << "" << kEmpty;
    QTest::newRow("previous, empty") << 0 << "" << "cmdIndietro" << "" << kEmpty;
    QTest::newRow("next, empty, stale position") << 0 << "3" << "cmdAvanti" << "" << kEmpty;
    QTest::newRow("previous, empty, at 1") << 0 << "1" << "cmdIndietro" << "1" << "";
}

void TestCardProtocol::navigation()
{
    QFETCH(int, records);
    QFETCH(QString, shown);
    QFETCH(QString, command);
    QFETCH(QString, expected);
    QFETCH(QString, message);

    TestWorld world;
    seed(records);
    FixtureCard card;
    card.edit(F::Utente)->setText(QStringLiteral("unsaved"));
    card.position->setText(shown);
    card.click(command.toLatin1().constData());

    QCOMPARE(card.position->text(), expected);
    QCOMPARE(world.messages.texts(), message.isEmpty() ? QStringList() : QStringList{message});
    // A record was loaded only if the position changed to a non-empty value. Otherwise the unsaved
    // customer must survive, so Next at the end does not reload record 10.
    const bool moved = expected != shown && !expected.isEmpty();
    QCOMPARE(card.edit(F::Utente)->text(),
             moved ? QStringLiteral("Cliente %1").arg(expected) : QStringLiteral("unsaved"));
    // Except for Previous at 1, every command on an empty archive creates the archive file, left
    // empty.
    if (records == 0 && !(shown == QLatin1String("1") && command == QLatin1String("cmdIndietro"))) {
        QVERIFY2(QFile::exists(archivePath()), "the command creates the archive");
        QCOMPARE(fileSize(), qint64(0));
    }
}

void TestCardProtocol::requiredFields_data()
{
    // Field numbers to blank out, and the text to put in them: blanks and tabs count as empty.
    QTest::addColumn<QList<int>>("empty");
    QTest::addColumn<QString>("blank"); // what "empty" fields hold
    QTest::addColumn<int>("focusField");
    QTest::addColumn<QString>("warning");

    QTest::newRow("only the customer") << QList<int>{F::Utente} << "" << int(F::Utente) << "w-utente";
    QTest::newRow("customer first of several")
        << QList<int>{F::Utente, F::Tecnico, F::CelTec} << "" << int(F::Utente) << "w-utente";
    QTest::newRow("blanks count as empty") << QList<int>{F::Tipo, F::CelTec} << "   " << int(F::Tipo) << "w-tipo";
    QTest::newRow("date before all") << QList<int>{F::CelTec, F::Data} << "" << int(F::Data) << "w-data";
    QTest::newRow("last one") << QList<int>{F::CelTec} << " \t" << int(F::CelTec) << "w-celtec";
}

void TestCardProtocol::requiredFields()
{
    QFETCH(QList<int>, empty);
    QFETCH(QString, blank);
    QFETCH(int, focusField);
    QFETCH(QString, warning);

    TestWorld world;
    FixtureCard card;
    card.show();
    QApplication::setActiveWindow(&card);
    QVERIFY(QTest::qWaitForWindowActive(&card));
    card.fillRequired();
    for (int f : empty)
        card.edit(f)->setText(blank);
    // Focus starts on Note, so the focus check proves that the failed save moved it to the
    // reported field.
    card.edit(F::Note)->setFocus();

    // The required check runs before any archive access, so no file is created and the card stays
    // new.
    QVERIFY(!card.protocol->save());
    QCOMPARE(world.messages.texts(), QStringList{warning});
    QCOMPARE(world.messages.lastKind(), Messages::Kind::Warning);
    QCOMPARE(QApplication::focusWidget(), card.edit(focusField));
    QVERIFY(!QFile::exists(archivePath()));
    QCOMPARE(card.position->text(), QString());
}

// Stored text is trimmed, as the raw customer bytes show. The 300-character description is cut to
// 250, and the checked box is stored as its fixed raw bytes.
void TestCardProtocol::storeTrimsAndCuts()
{
    TestWorld world;
    FixtureCard card;
    card.fillRequired(QStringLiteral("  Bar Centrale \t"));
    card.edit(F::Operatore)->setText(QString()); // not required
    card.label("lblDesc02")->setText(QString(300, QLatin1Char('d')));
    card.done->setChecked(true);
    QVERIFY(card.protocol->save());
    F stored;
    stored.setBytes(recordBytes(1));
    QCOMPARE(stored.raw(F::Utente), QByteArrayView("Bar Centrale"));
    QCOMPARE(stored.text(F::Desc02), QString(250, QLatin1Char('d')));
    QCOMPARE(stored.raw(F::Terminato), QByteArrayView("S\xEC"));
    QCOMPARE(stored.text(F::Operatore), QString());
}

// A Terminato value that reads as neither yes nor no leaves the check box as it was, here already
// checked. Loading trims the text.
void TestCardProtocol::loadLeavesCheckBoxOnOddValue()
{
    TestWorld world;
    {
        TArchivio archive(F::Layout());
        archive.OpenOrCreate();
        F damaged;
        damaged.setText(F::Utente, QStringLiteral("  Rossi  "));
        damaged.setText(F::Terminato, QStringLiteral("Xy"));
        archive.Append(damaged);
        archive.Close();
    }
    FixtureCard card;
    card.done->setChecked(true);
    QVERIFY(card.protocol->loadRecord(1));
    QVERIFY(card.done->isChecked());
    QCOMPARE(card.edit(F::Utente)->text(), QStringLiteral("Rossi"));
    // Record 2 lies past the end of the one-record archive: loading fails with an error, and the
    // position stays at 1.
    QVERIFY(!card.protocol->loadRecord(2));
    QCOMPARE(world.messages.lastKind(), Messages::Kind::Error);
    QCOMPARE(card.position->text(), QStringLiteral("1"));
}

// With the folder read-only the archive cannot be created. The save fails with the archive error
// and hands focus back to the field being typed in, leaving the card's text as it was.
void TestCardProtocol::archiveFailureLeavesCard()
{
    TestWorld world;
    ReadOnlyPath readOnly(world.folder());
    if (!readOnly.ok())
        QSKIP(qPrintable(readOnly.why()));
    FixtureCard card;
    card.show();
    QApplication::setActiveWindow(&card);
    QVERIFY(QTest::qWaitForWindowActive(&card));
    card.fillRequired();
    card.edit(F::Note)->setFocus();
    QVERIFY(!card.protocol->save());
    QCOMPARE(world.messages.texts(), QStringList{ArchiveError::message()});
    QCOMPARE(world.messages.lastKind(), Messages::Kind::Error);
    QCOMPARE(QApplication::focusWidget(), card.edit(F::Note)); // back where the operator was typing
    QCOMPARE(card.position->text(), QString());
    QCOMPARE(card.edit(F::Utente)->text(), QStringLiteral("Bar Centrale"));
    world.messages.clear();
    // Navigation meets the same failure and reports the same error.
    card.protocol->first();
    QCOMPARE(world.messages.texts(), QStringList{ArchiveError::message()});
    QVERIFY(!QFile::exists(archivePath()));
}

void TestCardProtocol::hintsFollowTheMouse()
{
    TestWorld world;
    FixtureCard card;
    card.show();
    QVERIFY(QTest::qWaitForWindowExposed(&card));
    QCOMPARE(card.info->text(), CardProtocol::readyText());

    // Sends an Enter event with the same point in the widget's, window's and screen coordinates,
    // as if the mouse had just arrived on it.
    auto enter = [](QWidget* w) {
        QEnterEvent event(QPointF(2, 2), w->mapTo(w->window(), QPointF(2, 2)), w->mapToGlobal(QPointF(2, 2)));
        QCoreApplication::sendEvent(w, &event);
    };
    enter(card.findChild<QWidget*>(QStringLiteral("cmdAvanti")));
    QCOMPARE(card.info->text(), QStringLiteral("hint avanti"));
    // An edit has no hint, so entering it keeps the last hint shown.
    enter(card.edit(F::Note));
    QCOMPARE(card.info->text(), QStringLiteral("hint avanti"));
    // The mouse move reaches the strip asynchronously, so the check retries until the text
    // empties.
    QTest::mouseMove(card.background, QPoint(20, 20));
    QTRY_COMPARE(card.info->text(), QString());
    enter(card.findChild<QWidget*>(QStringLiteral("cmdSalva")));
    QCOMPARE(card.info->text(), QStringLiteral("hint salva"));
    // Moving back onto the bare card (no Enter event there) empties it too.
    QTest::mouseMove(&card, QPoint(590, 390));
    QTRY_COMPARE(card.info->text(), QString());
}

void TestCardProtocol::enterChainAndDigits()
{
    TestWorld world;
    FixtureCard card;
    card.show();
    QApplication::setActiveWindow(&card);
    QVERIFY(QTest::qWaitForWindowActive(&card));
    QLineEdit* mobile = card.edit(F::CelUte);
    mobile->setFocus();
    // The digits filter drops every other key: "33a+4 7-x9" leaves "33479".
    QTest::keyClicks(mobile, QStringLiteral("33a+4 7-x9"));
    QCOMPARE(mobile->text(), QStringLiteral("33479"));
    // Left puts the caret before 9, Backspace removes 7, Home is refused so the caret stays put,
    // and Delete removes 9, leaving "334".
    QTest::keyClick(mobile, Qt::Key_Left);
    QTest::keyClick(mobile, Qt::Key_Backspace);
    QTest::keyClick(mobile, Qt::Key_Home); // not a key this field accepts
    QTest::keyClick(mobile, Qt::Key_Delete);
    QCOMPARE(mobile->text(), QStringLiteral("334"));
    mobile->insert(QStringLiteral("12ab")); // pasted text is refused as a whole
    QCOMPARE(mobile->text(), QStringLiteral("334"));

    // Return moves to the next edit in the chain. Enter on the last edit, Guasto, wraps round to
    // the first, Utente.
    QTest::keyClick(mobile, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), card.edit(F::Guasto));
    QTest::keyClick(card.edit(F::Guasto), Qt::Key_Enter);
    QCOMPARE(QApplication::focusWidget(), card.edit(F::Utente));
}

// Pasting keeps only the clipboard's digits and cuts them to the room left. With "12" and a limit
// of 5 there is room for 3, so "3456789" gives "12345". A selection is replaced. A clipboard with
// no digits, or an empty one, changes nothing.
void TestCardProtocol::digitsFieldPastesDigits_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<bool>("selectAll"); // else the caret is at the end
    QTest::addColumn<int>("maxLength");
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QKeySequence>("paste");
    QTest::addColumn<QString>("expected");

    const QKeySequence ctrlV(Qt::CTRL | Qt::Key_V);
    const QKeySequence shiftInsert(Qt::SHIFT | Qt::Key_Insert);
    QTest::newRow("Italian mobile with prefix") << "" << false << 30 << "+39 347 111 2222" << ctrlV << "393471112222";
    QTest::newRow("over the selection") << "555" << true << 30 << "+39 347 111 2222" << shiftInsert
                                        << "393471112222";
    QTest::newRow("cut to the field") << "" << false << 8 << "+39 347 111 2222" << ctrlV << "39347111";
    QTest::newRow("cut to the room left") << "12" << false << 5 << "(345) 67-89" << ctrlV << "12345";
    QTest::newRow("no digits changes nothing") << "334" << true << 30 << "abc - ?" << ctrlV << "334";
    QTest::newRow("empty clipboard") << "334" << true << 30 << "" << shiftInsert << "334";
}

void TestCardProtocol::digitsFieldPastesDigits()
{
    QFETCH(QString, start);
    QFETCH(bool, selectAll);
    QFETCH(int, maxLength);
    QFETCH(QString, clipboard);
    QFETCH(QKeySequence, paste);
    QFETCH(QString, expected);

    TestWorld world;
    FixtureCard card;
    card.show();
    QApplication::setActiveWindow(&card);
    QVERIFY(QTest::qWaitForWindowActive(&card));
    QLineEdit* mobile = card.edit(F::CelUte);
    mobile->setMaxLength(maxLength);
    mobile->setText(start);
    mobile->setFocus();
    if (selectAll)
        QTest::keyClick(mobile, Qt::Key_A, Qt::ControlModifier);
    else
        mobile->end(false);
    QGuiApplication::clipboard()->setText(clipboard);
    QSignalSpy edited(mobile, &QLineEdit::textEdited);
    // A QKeySequence can hold several chords; the test sends only the first.
    QTest::keyClick(mobile, paste[0].key(), paste[0].keyboardModifiers());
    QCOMPARE(mobile->text(), expected);
    // A paste that changes the text emits exactly one textEdited, as typing would, and one that
    // changes nothing emits none.
    QCOMPARE(edited.count(), expected == start ? 0 : 1); // as typing, for the field's own rules
    // Filtering works on a copy: the clipboard keeps its original text.
    QCOMPARE(QGuiApplication::clipboard()->text(), clipboard);

    // The field's menu pastes the same way.
    mobile->setText(start);
    if (selectAll)
        mobile->selectAll();
    else
        mobile->end(false);
    // The test expects the menu to be open as the active popup after the event returns, so its
    // paste entry can be triggered directly.
    QContextMenuEvent menuEvent(QContextMenuEvent::Keyboard, QPoint(5, 5), mobile->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(mobile, &menuEvent);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QVERIFY(menu);
    QAction* menuPaste = CardProtocol::pasteAction(menu);
    QVERIFY(menuPaste);
    // The check of the label shows that the menu found is the Italian one the operator sees.
    QVERIFY(menuPaste->text().startsWith(QStringLiteral("&Incolla"))); // the menu the operator sees
    menuPaste->trigger();
    menu->close();
    QCOMPARE(mobile->text(), expected);
}

// Select all, copy, cut and paste by key all work in the digits field. Ctrl with a letter other
// than those, and plain letters or symbols, still insert nothing.
void TestCardProtocol::digitsFieldSelectsCopiesAndCuts()
{
    TestWorld world;
    FixtureCard card;
    card.show();
    QApplication::setActiveWindow(&card);
    QVERIFY(QTest::qWaitForWindowActive(&card));
    QLineEdit* mobile = card.edit(F::CelUte);
    mobile->setFocus();
    QTest::keyClicks(mobile, QStringLiteral("3471112222"));
    QGuiApplication::clipboard()->clear();

    QTest::keyClick(mobile, Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(mobile->selectedText(), QStringLiteral("3471112222"));
    QTest::keyClick(mobile, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("3471112222"));
    QCOMPARE(mobile->text(), QStringLiteral("3471112222"));
    QTest::keyClick(mobile, Qt::Key_X, Qt::ControlModifier);
    QCOMPARE(mobile->text(), QString());
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("3471112222"));
    QTest::keyClick(mobile, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(mobile->text(), QStringLiteral("3471112222"));
    // Still no letters by key, with or without Ctrl.
    QTest::keyClick(mobile, Qt::Key_B, Qt::ControlModifier);
    QTest::keyClicks(mobile, QStringLiteral("a+"));
    QCOMPARE(mobile->text(), QStringLiteral("3471112222"));
}

// Edits given to highlightWithColours show the resting colour until focused, then the focus
// colour, which is also set as their Base palette colour. An edit not in the list reports an
// invalid colour.
void TestCardProtocol::highlightFollowsFocus()
{
    TestWorld world;
    FixtureCard card;
    card.show();
    QApplication::setActiveWindow(&card);
    QVERIFY(QTest::qWaitForWindowActive(&card));
    QLineEdit* customer = card.edit(F::Utente);
    QCOMPARE(CardProtocol::highlightOf(card.edit(F::CelUte)), CardProtocol::restingColour());
    customer->setFocus();
    QCOMPARE(CardProtocol::highlightOf(customer), CardProtocol::focusColour());
    QCOMPARE(customer->palette().color(QPalette::Base), CardProtocol::focusColour());
    card.edit(F::CelUte)->setFocus();
    QCOMPARE(CardProtocol::highlightOf(customer), CardProtocol::restingColour());
    QCOMPARE(customer->palette().color(QPalette::Base), CardProtocol::restingColour());
    QVERIFY(!CardProtocol::highlightOf(card.edit(F::Note)).isValid());
}

// What a card hands its printouts and the WhatsApp request: each bound
// field's text as shown (trimmed, not cut, not encoded), "Sì"/"No" for the
// check box, the attachments; and each field's control, by record field.
void TestCardProtocol::textsAsTheCardStands()
{
    TestWorld world;
    FixtureCard card;
    // 300 extra characters, more than any stored field keeps, show that texts() trims but does not
    // cut.
    const QString products = QString::fromUtf8("  2 pizze • 1 birra ") + QString(300, QLatin1Char('x'));
    card.edit(F::Guasto)->setText(products);
    card.edit(F::Utente)->setText(QStringLiteral(" Bar Centrale "));
    card.done->setChecked(true);
    // The six values are the three file names and then the three descriptions, so index 3 is
    // Desc01.
    card.protocol->setAttachments({QStringLiteral(" a.pdf "), QString(), QString(), QStringLiteral("ricevuta"),
                                   QString(), QString()});

    const RecordTexts texts = card.protocol->texts();
    // texts() refers to the card's own layout object, compared by address.
    QCOMPARE(&texts.layout(), &F::Layout());
    QCOMPARE(texts.text(F::Guasto), products.trimmed());
    QCOMPARE(texts.text(F::Utente), QStringLiteral("Bar Centrale"));
    QCOMPARE(texts.text(F::Terminato), YesNo::yes());
    QCOMPARE(texts.text(F::File01), QStringLiteral("a.pdf"));
    QCOMPARE(texts.text(F::Desc01), QStringLiteral("ricevuta"));
    QCOMPARE(card.protocol->attachments(),
             (QStringList{QStringLiteral("a.pdf"), QString(), QString(), QStringLiteral("ricevuta"), QString(), QString()}));
    card.done->setChecked(false);
    QCOMPARE(card.protocol->texts().text(F::Terminato), YesNo::no());

    // control() maps a record field back to its widget: an edit, the check box, or an attachment
    // label.
    QCOMPARE(card.protocol->control(F::Guasto), card.edit(F::Guasto));
    QCOMPARE(card.protocol->control(F::Terminato), static_cast<QWidget*>(card.done));
    QCOMPARE(card.protocol->control(F::File01), static_cast<QWidget*>(card.label("lblFile01")));
}

QTEST_MAIN(TestCardProtocol)
#include "tst_cardprotocol.moc"
