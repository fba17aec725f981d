// Archive files: record counts, positions, appends, failures and concurrent appends.
#include "archive/Records.h"
#include "archive/TArchivio.h"
#include "support/Doubles.h"
#include "support/ReadOnlyPath.h"

#include <QProcess>
#include <QtTest>

namespace {
// Builds the raw bytes of one delivery record with only the customer set and the finished field
// set to no, so tests can write an archive file directly without going through TArchivio.
QByteArray deliveryNamed(const QString& customer)
{
    TSchedaConsegna r;
    r.setText(TSchedaConsegna::Utente, customer);
    r.setText(TSchedaConsegna::Terminato, YesNo::no());
    return r.bytes();
}

// Opens the deliveries archive, appends one record and closes it again; the returned position is
// 1-based, as the first append into an empty archive gives 1.
qint64 appendNamed(const QString& customer)
{
    TSchedaConsegna r;
    r.setText(TSchedaConsegna::Utente, customer);
    TArchivio archive(TSchedaConsegna::Layout());
    archive.OpenOrCreate();
    const qint64 position = archive.Append(r);
    archive.Close();
    return position;
}

QString customerAt(qint64 position)
{
    TSchedaConsegna r;
    TArchivio archive(TSchedaConsegna::Layout());
    archive.OpenOrCreate();
    // Seek takes a 0-based record number while positions are 1-based, so position 2 is record
    // number 1.
    archive.Seek(position - 1);
    archive.ReadRecord(r);
    archive.Close();
    return r.text(TSchedaConsegna::Utente);
}
} // namespace

class TestArchive : public QObject {
    Q_OBJECT
private slots:
    void freshArchiveIsCreatedEmpty();
    void threeDeliveriesMake7653Bytes();
    void partialTailIsIgnoredAndOverwrittenByNextAppend();
    void overwriteKeepsPosition();
    void existingFileIsNeverTruncated();
    void readingPastTheEndFails();
    void readOnlyFolderGivesTheArchiveError();
    void scannerReadsEveryRecordInBlocks();
    void concurrentAppendsLandInDistinctSlots();

private:
    void appendConcurrently();
};

// Opening a missing archive creates it as a zero-length file, with no records and the cursor
// already at the end.
void TestArchive::freshArchiveIsCreatedEmpty()
{
    TestWorld world;
    TArchivio archive(TSchedaCliente::Layout());
    archive.OpenOrCreate();
    QCOMPARE(archive.RecordCount(), 0);
    QVERIFY(archive.AtEnd());
    archive.Close();
    QVERIFY(QFile::exists(world.file("Contatti.pro")));
    QCOMPARE(QFileInfo(world.file("Contatti.pro")).size(), 0);
}

// Each delivery record takes 2551 bytes, so three appends at positions 1, 2 and 3 give 3 × 2551 =
// 7653 bytes.
void TestArchive::threeDeliveriesMake7653Bytes()
{
    TestWorld world;
    for (int i = 1; i <= 3; ++i)
        QCOMPARE(appendNamed(QStringLiteral("Cliente %1").arg(i)), i);
    QCOMPARE(QFileInfo(world.file("Archivio_Vadodivo.pro")).size(), 7653);
    QCOMPARE(customerAt(2), QStringLiteral("Cliente 2"));
    for (int i = 4; i <= 7; ++i)
        appendNamed(QStringLiteral("Cliente %1").arg(i));
    QCOMPARE(appendNamed(QStringLiteral("Ottavo")), 8); // record number 7, position 8
    QCOMPARE(customerAt(8), QStringLiteral("Ottavo"));
}

// The file holds 2 × 2551 + 1000 bytes; the record count rounds down to 2, and the next append
// starts at byte 5102, so the file ends at exactly 3 × 2551 with the 1000 stray bytes overwritten.
void TestArchive::partialTailIsIgnoredAndOverwrittenByNextAppend()
{
    TestWorld world;
    QFile file(world.file("Archivio_Vadodivo.pro"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(deliveryNamed("Primo"));
    file.write(deliveryNamed("Secondo"));
    file.write(QByteArray(1000, 'Z')); // a record cut short by a crash
    file.close();

    TArchivio archive(TSchedaConsegna::Layout());
    archive.OpenOrCreate();
    QCOMPARE(archive.RecordCount(), 2);
    archive.Close();
    QCOMPARE(appendNamed("Terzo"), 3);
    QCOMPARE(QFileInfo(file).size(), 3 * 2551);
    QCOMPARE(customerAt(3), QStringLiteral("Terzo"));
}

// WriteRecord after Seek(0) replaces record 1 in place: the cursor then stands at 1, past the
// written record, and the count stays at 2.
void TestArchive::overwriteKeepsPosition()
{
    TestWorld world;
    appendNamed("Uno");
    appendNamed("Due");
    TArchivio archive(TSchedaConsegna::Layout());
    archive.OpenOrCreate();
    archive.Seek(0);
    TSchedaConsegna r;
    r.setText(TSchedaConsegna::Utente, "Uno bis");
    archive.WriteRecord(r);
    QCOMPARE(archive.Position(), 1);
    QCOMPARE(archive.RecordCount(), 2);
    archive.Close();
    QCOMPARE(customerAt(1), QStringLiteral("Uno bis"));
    QCOMPARE(customerAt(2), QStringLiteral("Due"));
}

// An existing archive keeps its record when it is opened, even when it is opened a second time on
// the same object.
void TestArchive::existingFileIsNeverTruncated()
{
    TestWorld world;
    appendNamed("Uno");
    TArchivio archive(TSchedaConsegna::Layout());
    archive.OpenOrCreate();
    archive.OpenOrCreate(); // reopening twice in a row changes nothing
    QCOMPARE(archive.RecordCount(), 1);
}

// With one record, Seek(1) is the end itself: reading there throws, seeking past it throws, and an
// object that was never opened throws even on RecordCount.
void TestArchive::readingPastTheEndFails()
{
    TestWorld world;
    appendNamed("Uno");
    TArchivio archive(TSchedaConsegna::Layout());
    archive.OpenOrCreate();
    TSchedaConsegna r;
    archive.Seek(1);
    QVERIFY_THROWS_EXCEPTION(ArchiveError, archive.ReadRecord(r));
    QVERIFY_THROWS_EXCEPTION(ArchiveError, archive.Seek(2));
    TArchivio closed(TSchedaConsegna::Layout());
    QVERIFY_THROWS_EXCEPTION(ArchiveError, closed.RecordCount());
}

// Where the folder cannot be made unwritable the test is skipped; otherwise opening must throw,
// leave no file behind, and give this exact message.
void TestArchive::readOnlyFolderGivesTheArchiveError()
{
    TestWorld world;
    ReadOnlyPath readOnly(world.dir.path());
    if (!readOnly.ok())
        QSKIP(qPrintable(QStringLiteral("cannot make a folder unwritable here: ") + readOnly.why()));
    TArchivio archive(TSchedaDipendente::Layout());
    QVERIFY_THROWS_EXCEPTION(ArchiveError, archive.OpenOrCreate());
    QVERIFY(!QFile::exists(world.file("Archivio_Dipendenti.pro")));
    QCOMPARE(ArchiveError::message(),
             QString::fromUtf8("Attenzione: il sistema non permette di accedere all'archivio.\n\r\n\r"
                               "Accertarsi di possedere i privilegi di scrittura nella cartella di "
                               "installazione del programma."));
}

// 1000 records then 4 bytes of tail: the count ignores the tail, next() returns each record in
// turn and then null, and position() is the 1-based position of the record just returned.
void TestArchive::scannerReadsEveryRecordInBlocks()
{
    TestWorld world;
    // More records than one block holds, plus a partial tail.
    QFile file(world.file("Archivio_Vadodivo.pro"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    const int count = 1000;
    for (int i = 1; i <= count; ++i)
        file.write(deliveryNamed(QString::number(i)));
    file.write("tail");
    file.close();

    RecordScanner scanner(TSchedaConsegna::Layout());
    QCOMPARE(scanner.recordCount(), count);
    TSchedaConsegna r;
    int seen = 0;
    while (const char* bytes = scanner.next()) {
        ++seen;
        // The scanner hands out a bare pointer, so the view is cut to exactly one record's length
        // from the layout.
        r.setBytes(QByteArrayView(bytes, r.layout().size()));
        QCOMPARE(r.text(TSchedaConsegna::Utente), QString::number(seen));
        QCOMPARE(scanner.position(), seen);
    }
    QCOMPARE(seen, count);

    // With Missing::Empty a missing archive reads as empty and is not created.
    RecordScanner missing(TSchedaCliente::Layout(), RecordScanner::Missing::Empty);
    QCOMPARE(missing.next(), nullptr);
    QVERIFY(!QFile::exists(world.file("Contatti.pro")));
}

// Two copies of the program appending at once must never write into one slot.
// The overlap of two processes is a matter of scheduling, so the race is run
// a few times over.
void TestArchive::concurrentAppendsLandInDistinctSlots()
{
    // Each round starts from a fresh folder, and the rounds stop at the first failure so that one
    // failed race does not pile up further reports.
    for (int round = 0; round < 5; ++round) {
        appendConcurrently();
        if (QTest::currentTestFailed())
            return;
    }
}

void TestArchive::appendConcurrently()
{
    TestWorld world;
    const int each = 500;
    QList<QProcess*> writers;
    for (const char* who : {"A", "B"}) {
        QFile input(world.file(QStringLiteral("orders-%1.jsonl").arg(who)));
        QVERIFY(input.open(QIODevice::WriteOnly));
        for (int i = 0; i < each; ++i)
            input.write(QStringLiteral("{\"Utente\":\"%1-%2\",\"Note\":\"%3\"}\n")
                            .arg(who).arg(i).arg(QString(200, QChar(u'a' + i % 26))).toUtf8());
        input.close();
        auto* process = new QProcess(this);
        process->setStandardInputFile(input.fileName()); // no pipe: both start at once
        writers.append(process);
    }
    for (QProcess* p : writers)
        p->start(VELORAMA_CLI, {"--folder", world.dir.path(), "append", "deliveries"});
    for (QProcess* p : writers) {
        QVERIFY(p->waitForFinished(60000));
        QCOMPARE(p->exitCode(), 0);
    }

    // 1000 orders × 2551 bytes, with no partial or missing slot.
    QCOMPARE(QFileInfo(world.file("Archivio_Vadodivo.pro")).size(), qint64(2 * each) * 2551);
    QSet<QString> seen;
    RecordScanner scanner(TSchedaConsegna::Layout());
    TSchedaConsegna r;
    while (const char* bytes = scanner.next()) {
        r.setBytes(QByteArrayView(bytes, r.layout().size()));
        const QString name = r.text(TSchedaConsegna::Utente);
        // The index follows the dash: "B-27" gives 27.
        const int i = name.section('-', 1).toInt();
        QCOMPARE(r.text(TSchedaConsegna::Note), QString(200, QChar(u'a' + i % 26)));
        QVERIFY2(!seen.contains(name), qPrintable(name));
        seen.insert(name);
    }
    // Together with the check for duplicates, this means every one of the 1000 names landed
    // exactly once.
    QCOMPARE(seen.size(), 2 * each);
}

QTEST_GUILESS_MAIN(TestArchive)
#include "tst_archive.moc"
