// The delivery card saving over a record another workstation changed after the
// card loaded it: the operator is asked; "No" writes nothing and shows the
// record as it is now; "Sì" writes; with nobody else writing nothing is asked.
#include "archive/Records.h"
#include "archive/TArchivio.h"
#include "deliveries/ui/TfrmInterventi.h"
#include "platform/Formats.h"
#include "platform/ProgramFolder.h"
#include "support/Doubles.h"
#include "support/ModalDialogs.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QtTest>

namespace {
using F = TSchedaConsegna;
using Kind = Messages::Kind;
constexpr int kSize = 2551;

const QString kQuestion = QStringLiteral("Un'altra postazione ha modificato questa scheda dopo che l'hai aperta.\n"
                                         "Vuoi sovrascrivere le sue modifiche?");
const QString kKeptTheirs = QStringLiteral("Le modifiche non sono state salvate: la scheda mostra ora la versione "
                                           "salvata dall'altra postazione.");
const QString kGone = QString::fromUtf8("Attenzione: questa scheda non si trova più in archivio: l'archivio è stato "
                                        "accorciato da un'altra postazione o da un ripristino.\n"
                                        "Le modifiche non sono state salvate.");
const QString kOverwritten = QStringLiteral("Le modifiche apportate alla scheda corrente sono state salvate in archivio.");

QString archivePath()
{
    return ProgramFolder::file(F::Layout().fileName());
}

QByteArray fileBytes()
{
    QFile file(archivePath());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

F recordAt(qint64 position)
{
    F record;
    record.setBytes(fileBytes().mid((position - 1) * kSize, kSize));
    return record;
}

F delivery(const QString& customer, const QString& place, const QString& notes)
{
    F r;
    r.setText(F::Data, QStringLiteral("15/03/2024"));
    r.setText(F::Ore, QStringLiteral("12"));
    r.setText(F::Minuti, QStringLiteral("30"));
    r.setText(F::Ora, QStringLiteral("12:30"));
    r.setText(F::Utente, customer);
    r.setText(F::CelUte, QStringLiteral("3331234567"));
    r.setText(F::Guasto, QStringLiteral("2 pizze"));
    r.setText(F::Luogo, place);
    r.setText(F::Tipo, QStringLiteral("contanti"));
    r.setText(F::Tecnico, QStringLiteral("Luca Bianchi"));
    r.setText(F::CelTec, QStringLiteral("3479876543"));
    r.setText(F::Note, notes);
    r.setText(F::Terminato, YesNo::no());
    return r;
}

void seed()
{
    TArchivio archive(F::Layout());
    archive.OpenOrCreate();
    archive.Append(delivery(QStringLiteral("Bar Centrale"), QStringLiteral("Via Roma 1"), QString()));
    archive.Append(delivery(QStringLiteral("Trattoria Gino"), QStringLiteral("Via Po 7"), QString()));
    archive.Append(delivery(QStringLiteral("Hotel Sole"), QStringLiteral("Corso Italia 3"), QString()));
    archive.Close();
}

// Another workstation saving delivery 2: it moved the place and marked it delivered.
void anotherWorkstationSaves()
{
    F theirs = recordAt(2);
    theirs.setText(F::Luogo, QStringLiteral("Via Po 9, scala B"));
    theirs.setText(F::Terminato, YesNo::yes());
    TArchivio archive(F::Layout());
    archive.OpenOrCreate();
    archive.Seek(1);
    archive.WriteRecord(theirs);
    archive.Close();
}

template <class T = QLineEdit>
T* control(QWidget* card, const char* name)
{
    T* found = card->findChild<T*>(QLatin1String(name));
    Q_ASSERT_X(found, "control", name);
    return found;
}

void clickSave(QWidget* card)
{
    control<QAbstractButton>(card, "cmdSalva")->click();
}

// The card showing delivery 2, loaded as a find window, the summary or the
// board loads it, with the operator's note typed in.
void loadAndEdit(TfrmInterventi& card)
{
    QVERIFY(card.loadRecord(2));
    control(&card, "txtNote")->setText(QStringLiteral("citofonare due volte"));
}
} // namespace

class TestCardGuard : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void saveOverRecord_data();
    void saveOverRecord();
    void recordGone();
    void realQuestionBox();
};

void TestCardGuard::initTestCase()
{
    Formats::apply();
}

void TestCardGuard::saveOverRecord_data()
{
    QTest::addColumn<bool>("otherSaved");
    QTest::addColumn<bool>("answer");
    QTest::newRow("nobody else wrote: silent") << false << false;
    QTest::newRow("changed meanwhile, answered No") << true << false;
    QTest::newRow("changed meanwhile, answered Sì") << true << true;
}

void TestCardGuard::saveOverRecord()
{
    QFETCH(bool, otherSaved);
    QFETCH(bool, answer);
    TestWorld world;
    seed();
    TfrmInterventi card;
    card.show();
    loadAndEdit(card);
    if (otherSaved)
        anotherWorkstationSaves();
    const QByteArray before = fileBytes();
    const F theirs = recordAt(2);
    if (otherSaved)
        world.messages.answerNext(answer);

    clickSave(&card);

    QCOMPARE(world.messages.unexpected, 0);
    QCOMPARE(control<QLabel>(&card, "lblPosizione")->text(), QStringLiteral("2"));
    const QByteArray after = fileBytes();
    QCOMPARE(after.size(), before.size());
    QCOMPARE(after.left(kSize), before.left(kSize));      // delivery 1
    QCOMPARE(after.mid(2 * kSize), before.mid(2 * kSize)); // delivery 3
    if (otherSaved && !answer) {
        QCOMPARE(world.messages.texts(), (QStringList{kQuestion, kKeptTheirs}));
        QCOMPARE(world.messages.shown[0].kind, Kind::Caution);
        QCOMPARE(world.messages.shown[1].kind, Kind::Information);
        QCOMPARE(after, before); // nothing written
        // The card now shows the other workstation's record, its own note gone.
        QCOMPARE(control(&card, "txtLuogo")->text(), QStringLiteral("Via Po 9, scala B"));
        QCOMPARE(control(&card, "txtNote")->text(), QString());
        QVERIFY(control<QCheckBox>(&card, "chkTerminato")->isChecked());

        // What it shows is what it compares with from now on: saving again is silent.
        world.messages.clear();
        control(&card, "txtNote")->setText(QStringLiteral("seconda prova"));
        clickSave(&card);
        QCOMPARE(world.messages.texts(), QStringList{kOverwritten});
        QCOMPARE(recordAt(2).text(F::Note), QStringLiteral("seconda prova"));
        QCOMPARE(recordAt(2).text(F::Luogo), QStringLiteral("Via Po 9, scala B"));
        return;
    }
    if (otherSaved) {
        QCOMPARE(world.messages.texts(), (QStringList{kQuestion, kOverwritten}));
        QCOMPARE(world.messages.shown[0].kind, Kind::Caution);
    } else {
        QCOMPARE(world.messages.texts(), QStringList{kOverwritten});
    }
    // The card's version is on disk, whole: the other workstation's place and tick are replaced.
    const F stored = recordAt(2);
    QCOMPARE(stored.text(F::Note), QStringLiteral("citofonare due volte"));
    QCOMPARE(stored.text(F::Luogo), QStringLiteral("Via Po 7"));
    QCOMPARE(stored.text(F::Terminato), YesNo::no());
    QCOMPARE(stored.text(F::Utente), QStringLiteral("Trattoria Gino"));

    // The card compares with what it wrote: a second Save asks nothing.
    world.messages.clear();
    clickSave(&card);
    QCOMPARE(world.messages.texts(), QStringList{kOverwritten});
}

// The archive was cut short (restored from an older copy) under the card.
void TestCardGuard::recordGone()
{
    TestWorld world;
    seed();
    TfrmInterventi card;
    card.show();
    loadAndEdit(card);
    QVERIFY(QFile::resize(archivePath(), kSize + 10));
    const QByteArray before = fileBytes();
    clickSave(&card);
    QCOMPARE(world.messages.texts(), QStringList{kGone});
    QCOMPARE(world.messages.lastKind(), Kind::Warning);
    QCOMPARE(fileBytes(), before);
    // The operator's typing is still on the card.
    QCOMPARE(control(&card, "txtNote")->text(), QStringLiteral("citofonare due volte"));
    QCOMPARE(control<QLabel>(&card, "lblPosizione")->text(), QStringLiteral("2"));
}

// The question as the operator sees it: a real box with "Sì" and "No", shown
// while the archive is not locked (another workstation may save meanwhile).
void TestCardGuard::realQuestionBox()
{
    TestWorld world;
    seed();
    TfrmInterventi card;
    card.show();
    loadAndEdit(card);
    anotherWorkstationSaves();
    const QByteArray before = fileBytes();

    Messages::install(nullptr); // the real boxes
    QString asked;
    QStringList buttons;
    bool appendedWhileAsked = false;
    auto script = ModalDialogs::onNext<QMessageBox>([&](QMessageBox* box) {
        asked = box->text();
        for (QAbstractButton* b : box->buttons())
            buttons.append(b->text());
        // Another workstation adds an order while this one is asked: no lock stands in its way.
        TArchivio archive(F::Layout());
        archive.OpenOrCreate();
        appendedWhileAsked = archive.Append(delivery(QStringLiteral("Pizzeria Nuova"), QStringLiteral("Via Tevere 2"),
                                                     QString())) == 4;
        archive.Close();
        Messages::install(&world.messages); // the next box is recorded
        box->button(QMessageBox::No)->click();
    });
    clickSave(&card);

    QCOMPARE(asked, kQuestion);
    buttons.sort();
    QCOMPARE(buttons, (QStringList{QStringLiteral("No"), QString::fromUtf8("Sì")}));
    QVERIFY(appendedWhileAsked);
    QCOMPARE(world.messages.texts(), QStringList{kKeptTheirs});
    QCOMPARE(fileBytes().left(3 * kSize), before);
    QCOMPARE(control(&card, "txtLuogo")->text(), QStringLiteral("Via Po 9, scala B"));
}

QTEST_MAIN(TestCardGuard)
#include "tst_cardguard.moc"
