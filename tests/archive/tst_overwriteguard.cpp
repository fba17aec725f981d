// Saving over a record that another workstation may have changed since it was
// read: written when unchanged, reported or asked about when changed, never
// written when the record is gone or the archive cannot be reached.
#include "archive/GuardedOverwrite.h"
#include "archive/Records.h"
#include "archive/TArchivio.h"
#include "platform/ProgramFolder.h"
#include "support/Doubles.h"

#include <QDir>
#include <QFile>
#include <QtTest>

#include <atomic>
#include <fcntl.h>
#include <thread>
#include <unistd.h>

namespace {
using F = TSchedaConsegna;
constexpr int kSize = 2551;

QString archivePath()
{
    return ProgramFolder::file(F::Layout().fileName());
}

QByteArray fileBytes()
{
    QFile file(archivePath());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray recordAt(qint64 position)
{
    return fileBytes().mid((position - 1) * kSize, kSize);
}

F delivery(const QString& customer, const QString& notes = QString())
{
    F record;
    record.setText(F::Utente, customer);
    record.setText(F::Note, notes);
    record.setText(F::Terminato, YesNo::no());
    return record;
}

// Another workstation saving its own version of a record.
void writeAsAnotherWorkstation(qint64 position, const F& record)
{
    TArchivio archive(F::Layout());
    archive.OpenOrCreate();
    archive.Seek(position - 1);
    archive.WriteRecord(record);
    archive.Close();
}

// Whether another process could take the archive's lock now.
bool archiveLockFree()
{
    const int fd = ::open(QFile::encodeName(archivePath()).constData(), O_RDWR | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct flock probe {};
    probe.l_type = F_WRLCK;
    probe.l_whence = SEEK_SET;
    const bool free = ::fcntl(fd, F_OFD_GETLK, &probe) == 0 && probe.l_type == F_UNLCK;
    ::close(fd);
    return free;
}

enum class Final { Ours, Theirs, Third, Original };
} // namespace

Q_DECLARE_METATYPE(OverwriteOutcome)
Q_DECLARE_METATYPE(Final)

class TestOverwriteGuard : public QObject {
    Q_OBJECT
private slots:
    void guardedOverwrite_data();
    void guardedOverwrite();
    void unreachableArchiveWritesNothing();
    void readWaitsForAWriteUnderWay();
};

void TestOverwriteGuard::guardedOverwrite_data()
{
    QTest::addColumn<bool>("changedBefore");   // another workstation saved after our read
    QTest::addColumn<bool>("withQuestion");    // a confirm callback is given
    QTest::addColumn<QList<bool>>("answers");  // its answers, in order
    QTest::addColumn<bool>("changedWhileAsked"); // a third save lands while the first question is open
    QTest::addColumn<bool>("shortened");       // the file no longer reaches the record
    QTest::addColumn<OverwriteOutcome>("outcome");
    QTest::addColumn<int>("asked");
    QTest::addColumn<Final>("final");

    using O = OverwriteOutcome;
    QTest::newRow("unchanged: written, nothing asked")
        << false << true << QList<bool>{} << false << false << O::Written << 0 << Final::Ours;
    QTest::newRow("changed, no question given: reported")
        << true << false << QList<bool>{} << false << false << O::ChangedMeanwhile << 0 << Final::Theirs;
    QTest::newRow("changed, answered yes: written")
        << true << true << QList<bool>{true} << false << false << O::Written << 1 << Final::Ours;
    QTest::newRow("changed, answered no: theirs kept")
        << true << true << QList<bool>{false} << false << false << O::ChangedMeanwhile << 1 << Final::Theirs;
    QTest::newRow("changed again while asked: asked again, yes")
        << true << true << QList<bool>{true, true} << true << false << O::Written << 2 << Final::Ours;
    QTest::newRow("changed again while asked: asked again, no")
        << true << true << QList<bool>{true, false} << true << false << O::ChangedMeanwhile << 2 << Final::Third;
    QTest::newRow("record gone: nothing written, nothing asked")
        << false << true << QList<bool>{true} << false << true << O::Gone << 0 << Final::Original;
}

void TestOverwriteGuard::guardedOverwrite()
{
    QFETCH(bool, changedBefore);
    QFETCH(bool, withQuestion);
    QFETCH(QList<bool>, answers);
    QFETCH(bool, changedWhileAsked);
    QFETCH(bool, shortened);
    QFETCH(OverwriteOutcome, outcome);
    QFETCH(int, asked);
    QFETCH(Final, final);

    TestWorld world;
    {
        TArchivio archive(F::Layout());
        archive.OpenOrCreate();
        for (int i = 1; i <= 3; ++i)
            archive.Append(delivery(QStringLiteral("Cliente %1").arg(i)));
        archive.Close();
    }
    const QByteArray read = recordAt(2); // what the card loaded
    const F ours = delivery(QStringLiteral("Cliente 2"), QStringLiteral("citofonare"));
    const F theirs = delivery(QStringLiteral("Cliente 2"), QStringLiteral("secondo piano"));
    const F third = delivery(QStringLiteral("Cliente 2"), QStringLiteral("pagato"));
    if (changedBefore)
        writeAsAnotherWorkstation(2, theirs);
    if (shortened)
        QVERIFY(QFile::resize(archivePath(), kSize + 100));
    const QByteArray before = fileBytes();

    int questions = 0;
    QList<QByteArray> toldAbout;
    bool lockFreeWhileAsked = true;
    Records::ConfirmOverwrite confirm;
    if (withQuestion) {
        confirm = [&](const QByteArray& onDisk) {
            ++questions;
            toldAbout.append(onDisk);
            lockFreeWhileAsked = lockFreeWhileAsked && archiveLockFree();
            if (changedWhileAsked && questions == 1)
                writeAsAnotherWorkstation(2, third);
            return questions <= answers.size() && answers[questions - 1];
        };
    }
    const Records::Overwrite result = Records::overwrite(ArchiveKind::Deliveries, 2, read, ours, confirm);

    QCOMPARE(result.outcome, outcome);
    QCOMPARE(questions, asked);
    QVERIFY(lockFreeWhileAsked);
    if (asked >= 1)
        QCOMPARE(toldAbout[0], theirs.bytes());
    if (asked >= 2)
        QCOMPARE(toldAbout[1], third.bytes());

    const QByteArray after = fileBytes();
    switch (final) {
    case Final::Ours: QCOMPARE(recordAt(2), ours.bytes()); break;
    case Final::Theirs: QCOMPARE(recordAt(2), theirs.bytes()); break;
    case Final::Third: QCOMPARE(recordAt(2), third.bytes()); break;
    case Final::Original: QCOMPARE(after, before); break;
    }
    if (final != Final::Original) {
        QCOMPARE(result.onDisk, recordAt(2));
        // The neighbours and the length are as they were.
        QCOMPARE(after.size(), before.size());
        QCOMPARE(after.left(kSize), before.left(kSize));
        QCOMPARE(after.mid(2 * kSize), before.mid(2 * kSize));
    } else {
        QVERIFY(result.onDisk.isEmpty());
    }
}

// An archive that cannot be opened (here a folder stands where the file should
// be) is an archive error, and the question is never asked.
void TestOverwriteGuard::unreachableArchiveWritesNothing()
{
    TestWorld world;
    QVERIFY(QDir(world.folder()).mkdir(F::Layout().fileName()));
    bool asked = false;
    bool failed = false;
    try {
        Records::overwrite(ArchiveKind::Deliveries, 1, QByteArray(kSize, '\0'), delivery(QStringLiteral("X")),
                           [&](const QByteArray&) { return asked = true; });
    } catch (const ArchiveError&) {
        failed = true;
    }
    QVERIFY(failed);
    QVERIFY(!asked);
    QVERIFY(QFileInfo(archivePath()).isDir());
}

// A card reads the record it will compare with while no other workstation is
// half-way through writing it: the read waits for the writer's lock.
void TestOverwriteGuard::readWaitsForAWriteUnderWay()
{
    TestWorld world;
    {
        TArchivio archive(F::Layout());
        archive.OpenOrCreate();
        archive.Append(delivery(QStringLiteral("Cliente 1")));
        archive.Close();
    }
    // Another workstation locks the file as every writer does and starts writing.
    const int writer = ::open(QFile::encodeName(archivePath()).constData(), O_RDWR | O_CLOEXEC);
    QVERIFY(writer >= 0);
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    QVERIFY(::fcntl(writer, F_OFD_SETLK, &lock) == 0);
    const F changed = delivery(QStringLiteral("Cliente 1"), QStringLiteral("secondo piano"));
    QCOMPARE(::pwrite(writer, changed.data(), 1000, 0), ssize_t(1000)); // the first part only, so far

    F read;
    std::atomic<bool> done = false;
    std::thread card([&] {
        TArchivio archive(F::Layout());
        archive.OpenOrCreate();
        archive.ReadRecord(read);
        archive.Close();
        done = true;
    });
    QThread::msleep(100);
    const bool readDuringTheWrite = done;
    QCOMPARE(::pwrite(writer, changed.data() + 1000, kSize - 1000, 1000), ssize_t(kSize - 1000));
    lock.l_type = F_UNLCK;
    ::fcntl(writer, F_OFD_SETLK, &lock);
    card.join();
    ::close(writer);
    QVERIFY(!readDuringTheWrite);
    QCOMPARE(read.bytes(), changed.bytes());
}

QTEST_GUILESS_MAIN(TestOverwriteGuard)
#include "tst_overwriteguard.moc"
