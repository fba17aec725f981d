// The attached-files window: opening from a card, browse with copy and the
// overwrite question, failures, open, clear, apply by mode word, cancel.
#include "archive/Attachments.h"
#include "archive/Records.h"
#include "archive/ui/AttachEntry.h"
#include "archive/ui/CardProtocol.h"
#include "archive/ui/TfrmAllegaCartella.h"
#include "deliveries/ui/TfrmInterventi.h"
#include "support/Doubles.h"
#include "support/ReadOnlyPath.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

namespace {
// Builds a child's object name from a prefix and a slot by putting a "0" before the slot, so
// ("lblFile", 1) gives "lblFile01". The names only match for slots 1 to 9.
QString slotName(const char* prefix, int slot)
{
    return QLatin1String(prefix) + QStringLiteral("0%1").arg(slot);
}

// Finds one of the card's attachment labels by that name. findChild returns null when no label has
// the name, so a wrong prefix or slot crashes the calling test rather than failing it.
QLabel* cardLabel(QWidget* card, const char* prefix, int slot)
{
    return card->findChild<QLabel*>(slotName(prefix, slot));
}

// Succeeds only when the file opens and every byte is written, so a short write counts as a
// failure. Opening with WriteOnly truncates any earlier content.
bool writeFile(const QString& path, const QByteArray& content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

// Returns an empty array when the file cannot be opened, so a missing file and an empty file
// compare the same.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The whole overwrite question with its \r\n breaks, compared as one string, so any change to the
// wording must be made here too.
const QString kOverwrite = QString::fromUtf8("Attenzione: nella cartella dei documenti allegati è presente un file "
                                             "con lo stesso nome.\r\n\r\nSi vuole sovrascrivere il file esistente?");
} // namespace

// Each test builds its own TestWorld, which supplies the fake dialogs, message boxes, shell and
// program folder the window uses.
class TestAttach : public QObject {
    Q_OBJECT
private slots:
    void openFromStoredCard();
    void browseCopiesIntoFreshFolder();
    void overwriteQuestion_data();
    void overwriteQuestion();
    void cancelledBrowseChangesNothing();
    void failedCopyRestoresSlot();
    void openPassesQuotedPath_data();
    void openPassesQuotedPath();
    void openMissingCopySaysSo();
    void storableNames_data();
    void storableNames();
    void chosenNameComesBackAndOpens_data();
    void chosenNameComesBackAndOpens();
    void applyHandsBackTrimmed();
    void cancelKeepsCardButNotCopy();
    void nobodyTakesTheValuesStaysOpen();

private:
    // Source files that browse copies from. The directory lives as long as the test object, so
    // files from earlier tests stay; each test rewrites its own source with writeFile first.
    QTemporaryDir m_sources;
};

// The card's labels carry blanks at both ends, and the window is expected to show them trimmed.
// Slot 2 has a description but no file, so only its Open button must be disabled.
void TestAttach::openFromStoredCard()
{
    TestWorld world;
    TfrmInterventi card;
    cardLabel(&card, "lblFile", 1)->setText(QStringLiteral("  ricevuta.pdf "));
    cardLabel(&card, "lblDesc", 1)->setText(QStringLiteral(" Ricevuta del pagamento"));
    cardLabel(&card, "lblFile", 3)->setText(QStringLiteral("mappa.png"));
    cardLabel(&card, "lblDesc", 2)->setText(QStringLiteral("citofono rotto"));

    bool inspected = false;
    // openAttachments runs the window modally and does not return until it closes. A zero-delay
    // timer therefore runs this lambda inside the modal loop, where the window can be inspected.
    QTimer::singleShot(0, this, [&] {
        auto* window = qobject_cast<TfrmAllegaCartella*>(QApplication::activeModalWidget());
        QVERIFY(window);
        QCOMPARE(window->windowTitle(), QStringLiteral(" Allega file"));
        QCOMPARE(window->size(), QSize(634, 534));
        QCOMPARE(window->fileField(1)->text(), QStringLiteral("ricevuta.pdf"));
        QCOMPARE(window->descriptionField(1)->text(), QStringLiteral("Ricevuta del pagamento"));
        QCOMPARE(window->fileField(2)->text(), QString());
        QCOMPARE(window->descriptionField(2)->text(), QStringLiteral("citofono rotto"));
        QCOMPARE(window->fileField(3)->text(), QStringLiteral("mappa.png"));
        for (int slot = 1; slot <= 3; ++slot)
            QCOMPARE(window->findChild<QPushButton*>(slotName("btnApri", slot))->isEnabled(), slot != 2);
        QVERIFY(window->fileField(1)->isReadOnly());
        // Cancel ends the modal loop. Without this click openAttachments would never return and
        // the test would hang.
        window->findChild<QPushButton*>(QStringLiteral("btnAnnulla"))->click();
        inspected = true;
    });
    AttachEntry::openAttachments(card.protocol());
    // Proves the lambda actually ran. QVERIFY failures inside it only leave the lambda, not the
    // test.
    QVERIFY(inspected);
    QVERIFY(!card.findChild<TfrmAllegaCartella*>()); // destroyed when it closes
}

// The attachments folder does not exist beforehand, so browse has to create it before copying.
void TestAttach::browseCopiesIntoFreshFolder()
{
    TestWorld world;
    const QString source = m_sources.filePath(QStringLiteral("scontrino 12.pdf"));
    QVERIFY(writeFile(source, "receipt"));
    TfrmAllegaCartella window;
    QPushButton* open = window.findChild<QPushButton*>(QStringLiteral("btnApri02"));
    QVERIFY(!open->isEnabled());
    // The fake open dialog returns queued answers in order; this one makes browse pick the source
    // file.
    world.dialogs.openAnswers << source;
    window.findChild<QPushButton*>(QStringLiteral("btnSfoglia02"))->click();

    QCOMPARE(world.dialogs.openRequests.size(), 1);
    QCOMPARE(world.dialogs.openRequests[0].title, QStringLiteral("Selezionare il file da allegare:"));
    QVERIFY(world.dialogs.openRequests[0].filter.startsWith(QStringLiteral("Tutti i file (*.*")));
    // The field keeps only the bare file name, blanks included, never the source path, while the
    // copy receives the same bytes.
    QCOMPARE(window.fileField(2)->text(), QStringLiteral("scontrino 12.pdf"));
    QCOMPARE(readFile(world.file(QStringLiteral("Documenti_Allegati/scontrino 12.pdf"))), QByteArray("receipt"));
    QVERIFY(open->isEnabled());
    QVERIFY(world.messages.shown.isEmpty());
}

void TestAttach::overwriteQuestion_data()
{
    QTest::addColumn<bool>("yes");
    QTest::newRow("No keeps the earlier copy") << false;
    QTest::newRow("Yes replaces it") << true;
}

// An existing copy holds "old" and the chosen source, with the same name, holds "new". The answer
// to the question decides only the file content: in both rows the field switches from altro.txt to
// contratto.doc.
void TestAttach::overwriteQuestion()
{
    QFETCH(bool, yes);
    TestWorld world;
    QVERIFY(QDir().mkpath(world.file(QStringLiteral("Documenti_Allegati"))));
    const QString existing = world.file(QStringLiteral("Documenti_Allegati/contratto.doc"));
    QVERIFY(writeFile(existing, "old"));
    const QString source = m_sources.filePath(QStringLiteral("contratto.doc"));
    QVERIFY(writeFile(source, "new"));

    TfrmAllegaCartella window;
    window.fileField(1)->setText(QStringLiteral("altro.txt"));
    world.dialogs.openAnswers << source;
    world.messages.answerNext(yes);
    window.browse(1);
    QCOMPARE(world.messages.texts(), QStringList{kOverwrite});
    QCOMPARE(world.messages.lastKind(), Messages::Kind::Question);
    QCOMPARE(window.fileField(1)->text(), QStringLiteral("contratto.doc"));
    QCOMPARE(readFile(existing), yes ? QByteArray("new") : QByteArray("old"));
}

// With no answer queued the fake dialog counts as cancelled. The field, the messages and the
// filesystem must stay as they were; not even the folder is created.
void TestAttach::cancelledBrowseChangesNothing()
{
    TestWorld world;
    TfrmAllegaCartella window;
    window.fileField(3)->setText(QStringLiteral("foto.jpg"));
    window.browse(3); // no answer queued: the dialog is cancelled
    QCOMPARE(world.dialogs.openRequests.size(), 1);
    QCOMPARE(window.fileField(3)->text(), QStringLiteral("foto.jpg"));
    QVERIFY(world.messages.shown.isEmpty());
    QVERIFY(!QFileInfo::exists(world.file(QStringLiteral("Documenti_Allegati"))));
}

// ReadOnlyPath makes the world's folder unwritable, so creating the folder or copying into it
// fails. The test is skipped where that cannot be arranged.
void TestAttach::failedCopyRestoresSlot()
{
    TestWorld world;
    const QString source = m_sources.filePath(QStringLiteral("documento.pdf"));
    QVERIFY(writeFile(source, "pdf"));
    ReadOnlyPath readOnly(world.folder());
    if (!readOnly.ok())
        QSKIP(qPrintable(readOnly.why()));
    TfrmAllegaCartella window;
    window.fileField(1)->setText(QStringLiteral("prima.pdf"));
    world.dialogs.openAnswers << source;
    window.browse(1);
    // After the failure the slot goes back to the name it had before browse, a single warning is
    // shown and no partial copy is left behind.
    QCOMPARE(window.fileField(1)->text(), QStringLiteral("prima.pdf"));
    QCOMPARE(world.messages.shown.size(), 1);
    QCOMPARE(world.messages.lastKind(), Messages::Kind::Warning);
    QVERIFY(world.messages.lastText().startsWith(QStringLiteral("Attenzione:")));
    QVERIFY(!QFileInfo::exists(world.file(QStringLiteral("Documenti_Allegati/documento.pdf"))));
}

// Names that would reach outside the attachments folder are refused with a warning: a parent step
// with either separator, an absolute path, a sub folder, "." or "..". Dots inside a name or at its
// start are ordinary names.
void TestAttach::openPassesQuotedPath_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("opens");
    QTest::newRow("plain name") << " Fattura marzo.pdf " << true;
    QTest::newRow("accented name") << QString::fromUtf8("ricevuta caffè #2.pdf") << true;
    QTest::newRow("parent folder") << "../unins000.dll" << false;
    QTest::newRow("backslash parent") << "..\\Contatti.pro" << false;
    QTest::newRow("absolute path") << "/etc/passwd" << false;
    QTest::newRow("sub folder") << "Anagrafica/Scheda_Dipendente_1.jpg" << false;
    QTest::newRow("bare dots") << ".." << false;
    QTest::newRow("single dot") << "." << false;
    QTest::newRow("dots inside a name") << "v1..2.txt" << true;
    QTest::newRow("leading dots") << "..nascosto" << true;
}

void TestAttach::openPassesQuotedPath()
{
    QFETCH(QString, name);
    QFETCH(bool, opens);
    TestWorld world;
    // Only the rows expected to open get a real file, stored under the trimmed name.
    if (opens) {
        QVERIFY(QDir().mkpath(world.file(QStringLiteral("Documenti_Allegati"))));
        QVERIFY(writeFile(world.file(QStringLiteral("Documenti_Allegati/")) + name.trimmed(), "x"));
    }
    TfrmAllegaCartella window;
    window.fileField(2)->setText(name);
    window.findChild<QPushButton*>(QStringLiteral("btnApri02"))->click();
    if (opens) {
        QCOMPARE(world.shell.opened.size(), 1);
        // The shell receives a file URL of the folder plus the trimmed name, so " Fattura
        // marzo.pdf " opens "Fattura marzo.pdf".
        QCOMPARE(world.shell.opened[0],
                 QUrl::fromLocalFile(world.file(QStringLiteral("Documenti_Allegati/")) + name.trimmed()));
        QVERIFY(world.messages.shown.isEmpty());
    } else {
        QVERIFY(world.shell.opened.isEmpty());
        QCOMPARE(world.messages.lastKind(), Messages::Kind::Warning);
    }
}

// Opening a name whose copy is absent must not reach the shell. The warning quotes the name
// exactly as stored.
void TestAttach::openMissingCopySaysSo()
{
    TestWorld world;
    TfrmAllegaCartella window;
    window.fileField(1)->setText(QStringLiteral("sparito.pdf"));
    window.findChild<QPushButton*>(QStringLiteral("btnApri01"))->click();
    QVERIFY(world.shell.opened.isEmpty());
    QCOMPARE(world.messages.shown.size(), 1);
    QCOMPARE(world.messages.lastKind(), Messages::Kind::Warning);
    QCOMPARE(world.messages.lastText(),
             QString::fromUtf8("Attenzione: il file allegato \"sparito.pdf\" non è presente nella cartella dei "
                               "documenti allegati."));
}

// Characters the record cannot hold become "_" one each: "Отчёт" has five, giving "_____". An
// emoji is two UTF-16 units but gives one mark. Names are trimmed. Over 250 characters the stem is
// cut and the extension kept: 247 + 4 = 251 becomes 246 + 4. An all-blank name becomes "allegato".
void TestAttach::storableNames_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("stored");
    QTest::newRow("plain") << "Fattura marzo.pdf" << "Fattura marzo.pdf";
    QTest::newRow("accented, in the code page") << QString::fromUtf8("ricevuta caffè €.pdf")
                                                << QString::fromUtf8("ricevuta caffè €.pdf");
    QTest::newRow("cyrillic") << QString::fromUtf8("Отчёт.txt") << "_____.txt";
    QTest::newRow("one emoji is one mark") << QString::fromUtf8("menu 🍕.png") << "menu _.png";
    QTest::newRow("control characters") << "a\tb\nc.txt" << "a_b_c.txt";
    QTest::newRow("blanks at the ends") << "  nota.txt " << "nota.txt";
    QTest::newRow("251 characters keep the extension")
        << QString(247, u'a') + QStringLiteral(".txt") << QString(246, u'a') + QStringLiteral(".txt");
    QTest::newRow("long name, no extension") << QString(300, u'b') << QString(250, u'b');
    QTest::newRow("only blanks") << "   " << "allegato";
}

void TestAttach::storableNames()
{
    QFETCH(QString, chosen);
    QFETCH(QString, stored);
    // Besides the exact expected name, the result must fit the slot's capacity.
    const QString name = Attachments::storableName(chosen);
    QCOMPARE(name, stored);
    QVERIFY(name.size() <= Attachments::kNameCapacity);
    // What the slot keeps reads back as exactly that name.
    TSchedaConsegna record;
    // Writing the name into the File01 slot and reading it back proves that the record's encoding
    // loses nothing of a stored name.
    record.setText(TSchedaConsegna::File01, name);
    QCOMPARE(record.text(TSchedaConsegna::File01), name);
}

void TestAttach::chosenNameComesBackAndOpens_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::newRow("cyrillic") << QString::fromUtf8("Отчёт.txt");
    QTest::newRow("251 characters") << QString(247, u'r') + QStringLiteral(".txt");
}

// The whole round: copy, save on the card, load again, open.
void TestAttach::chosenNameComesBackAndOpens()
{
    // The source keeps its raw name. Browse must copy it under the storable name, e.g.
    // "_____.txt", because that is what the card saves and later opens.
    QFETCH(QString, chosen);
    TestWorld world;
    const QString source = m_sources.filePath(chosen);
    QVERIFY(writeFile(source, "contenuto"));
    TfrmAllegaCartella window;
    world.dialogs.openAnswers << source;
    window.browse(1);
    QVERIFY(world.messages.shown.isEmpty());

    TSchedaConsegna record;
    record.setText(TSchedaConsegna::File01, window.fileField(1)->text());
    const QString slot = record.text(TSchedaConsegna::File01);
    QCOMPARE(slot, window.fileField(1)->text());
    // The copy must sit at the path built from the name the card kept, or a reopened card would
    // not find it.
    QCOMPARE(readFile(Attachments::pathOf(slot)), QByteArray("contenuto"));

    // A fresh window stands in for reloading the card, so nothing can carry over from the first
    // window.
    TfrmAllegaCartella again;
    again.fileField(1)->setText(slot);
    again.openFile(1);
    QCOMPARE(world.shell.opened.size(), 1);
    QCOMPARE(world.shell.opened[0], QUrl::fromLocalFile(Attachments::pathOf(slot)));
    QVERIFY(world.messages.shown.isEmpty());
}

// Apply hands back trimmed texts, but not cut ones: the 300-character description arrives whole.
void TestAttach::applyHandsBackTrimmed()
{
    TestWorld world;
    TfrmInterventi card;
    cardLabel(&card, "lblFile", 2)->setText(QStringLiteral("vecchio.txt"));
    cardLabel(&card, "lblDesc", 2)->setText(QStringLiteral("da tenere"));
    TfrmAllegaCartella window(&card);
    // handBackTo registers where the values go: six strings, the three file names and then the
    // three descriptions, which setAttachments lays onto the card's labels.
    window.handBackTo([&card](const QStringList& six) { card.protocol()->setAttachments(six); });
    window.fileField(1)->setText(QStringLiteral("  a.pdf  "));
    window.descriptionField(1)->setText(QStringLiteral("  prima  "));
    window.fileField(2)->setText(QStringLiteral("vecchio.txt"));
    window.descriptionField(2)->setText(QStringLiteral("da tenere"));
    window.descriptionField(3)->setText(QString(300, QLatin1Char('x')));
    // The clear image of slot 2 empties only the file name. The description stays, and the Open
    // button turns off.
    qobject_cast<QAbstractButton*>(window.findChild<QWidget*>(QStringLiteral("imgCancella02")))->click();
    QCOMPARE(window.fileField(2)->text(), QString());
    QVERIFY(!window.findChild<QPushButton*>(QStringLiteral("btnApri02"))->isEnabled());

    window.findChild<QPushButton*>(QStringLiteral("btnApplica"))->click();
    QCOMPARE(window.result(), int(QDialog::Accepted));
    QCOMPARE(cardLabel(&card, "lblFile", 1)->text(), QStringLiteral("a.pdf"));
    QCOMPARE(cardLabel(&card, "lblDesc", 1)->text(), QStringLiteral("prima"));
    QCOMPARE(cardLabel(&card, "lblFile", 2)->text(), QString());
    QCOMPARE(cardLabel(&card, "lblDesc", 2)->text(), QStringLiteral("da tenere"));
    QCOMPARE(cardLabel(&card, "lblDesc", 3)->text(), QString(300, QLatin1Char('x')));
}

// Browse copies the file straight away, so cancelling afterwards leaves the card untouched but
// keeps the copy in the folder.
void TestAttach::cancelKeepsCardButNotCopy()
{
    TestWorld world;
    const QString source = m_sources.filePath(QStringLiteral("lista.xls"));
    QVERIFY(writeFile(source, "list"));
    TfrmInterventi card;
    QTimer::singleShot(0, this, [&] {
        auto* window = qobject_cast<TfrmAllegaCartella*>(QApplication::activeModalWidget());
        QVERIFY(window);
        world.dialogs.openAnswers << source;
        window->browse(1);
        window->descriptionField(1)->setText(QStringLiteral("listino"));
        window->findChild<QPushButton*>(QStringLiteral("btnAnnulla"))->click();
    });
    AttachEntry::openAttachments(card.protocol());
    QCOMPARE(cardLabel(&card, "lblFile", 1)->text(), QString());
    QCOMPARE(cardLabel(&card, "lblDesc", 1)->text(), QString());
    QCOMPARE(readFile(world.file(QStringLiteral("Documenti_Allegati/lista.xls"))), QByteArray("list"));
}

// Without handBackTo, apply has nowhere to send the values. It returns false, the window stays
// open and the card keeps its empty labels.
void TestAttach::nobodyTakesTheValuesStaysOpen()
{
    TestWorld world;
    TfrmInterventi card;
    TfrmAllegaCartella window(&card); // opened without saying where the values go
    window.fileField(1)->setText(QStringLiteral("x.txt"));
    window.show();
    QVERIFY(!window.apply());
    QVERIFY(window.isVisible());
    QCOMPARE(cardLabel(&card, "lblFile", 1)->text(), QString());
}

QTEST_MAIN(TestAttach)
#include "tst_attach.moc"
