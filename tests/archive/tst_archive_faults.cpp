// Archive files when the disk fails: a write that fails half-way over an
// existing record, appends on a full disk, files that are not regular files,
// read-only opening, and how stored control characters are shown.
#include "archive/ArchiveCheck.h"
#include "archive/Records.h"
#include "archive/TArchivio.h"
#include "deliveries/DeliveryCard.h"
#include "platform/DisplayText.h"
#include "search/ResultListModel.h"
#include "search/ui/TfrmExport.h"
#include "support/Doubles.h"

#include <QtTest>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <type_traits>
#include <unistd.h>

namespace {
// Unlike the helper in the other test, the finished field is left as a fresh record has it.
QByteArray deliveryNamed(const QString& customer)
{
    TSchedaConsegna r;
    r.setText(TSchedaConsegna::Utente, customer);
    return r.bytes();
}

QByteArray readAll(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened reads as empty, so the comparison fails instead of the test
    // stopping.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeAll(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // A QVERIFY or QCOMPARE failing here returns only from this helper; the calling test goes on
    // and fails at its own comparisons.
    QCOMPARE(file.write(bytes), bytes.size());
}

// A device that writes the first half of one write and then reports an I/O
// error, as a network folder can; every later write works.
int g_failuresLeft = 0;
// While g_failuresLeft is above zero, each call writes half of the buffer (1275 bytes of a
// 2551-byte record) and then reports EIO, using up one failure; the count of half-written bytes is
// ignored.
ssize_t halfThenError(int fd, const void* buffer, size_t size, off_t offset)
{
    if (g_failuresLeft > 0) {
        --g_failuresLeft;
        const ssize_t n = ::pwrite(fd, buffer, size / 2, offset);
        (void)n;
        errno = EIO;
        return -1;
    }
    return ::pwrite(fd, buffer, size, offset);
}

// A write cut short (half the bytes written, no error), then normal writes.
ssize_t shortOnce(int fd, const void* buffer, size_t size, off_t offset)
{
    if (g_failuresLeft > 0) {
        --g_failuresLeft;
        // The partial count comes back without an error, so the archive has to see for itself that
        // fewer bytes were written than asked.
        return ::pwrite(fd, buffer, size / 2, offset);
    }
    return ::pwrite(fd, buffer, size, offset);
}

// A file-size limit for this process, as a full disk shows itself to a writer.
class FileSizeLimit {
public:
    // Lowers only the soft limit on file size; SIGXFSZ is ignored so that a write past the limit
    // fails with an error instead of ending the process.
    explicit FileSizeLimit(rlim_t bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &m_old);
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit limit = m_old;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    // Puts back both the earlier limit and the earlier signal handler, so later tests write
    // without a cap.
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }

private:
    struct rlimit m_old;
    void (*m_oldHandler)(int);
};
} // namespace

class TestArchiveFaults : public QObject {
    Q_OBJECT
private slots:
    void failedOverwriteKeepsTheOldRecord_data();
    void failedOverwriteKeepsTheOldRecord();
    void failedAppendLeavesThePreviousLength_data();
    void failedAppendLeavesThePreviousLength();
    void batchLandsWholeOrNotAtAll();
    void nonRegularFilesAreRefusedAtOnce_data();
    void nonRegularFilesAreRefusedAtOnce();
    void readOnlyOpeningCreatesNothing();
    void findingsAreCountedIn64Bits();
    void controlCharactersAreShownNotObeyed_data();
    void controlCharactersAreShownNotObeyed();
    void resultListsShowOneLinePerResult();
    void exportWindowNeverReplacesAnArchive();
};

void TestArchiveFaults::failedOverwriteKeepsTheOldRecord_data()
{
    QTest::addColumn<bool>("errorAfterHalf");
    QTest::newRow("I/O error after half the record") << true;
    QTest::newRow("short write") << false;
}

// Record 2 of three is overwritten while one injected failure is pending; the write must throw and
// the whole file must stay byte-identical, so no half of the new record may remain.
void TestArchiveFaults::failedOverwriteKeepsTheOldRecord()
{
    QFETCH(bool, errorAfterHalf);
    TestWorld world;
    const QString path = world.file("Archivio_Vadodivo.pro");
    writeAll(path, deliveryNamed("Primo") + deliveryNamed("Secondo") + deliveryNamed("Terzo"));
    const QByteArray before = readAll(path);

    TSchedaConsegna changed;
    // Long values make the new bytes differ from the stored record, so any part of them that
    // stayed on disk would show in the comparison.
    changed.setText(TSchedaConsegna::Utente, QString(40, u'Z'));
    changed.setText(TSchedaConsegna::Note, QString(200, u'N'));
    g_failuresLeft = 1;
    const ArchiveIo::Pwrite previous = ArchiveIo::setPwrite(errorAfterHalf ? halfThenError : shortOnce);
    bool failed = false;
    try {
        TArchivio archive(TSchedaConsegna::Layout());
        archive.OpenOrCreate();
        archive.Seek(1);
        archive.WriteRecord(changed);
    } catch (const ArchiveError&) {
        failed = true;
    }
    // The write function is restored before any check, because a failing QVERIFY returns at once
    // and would leave the fault in place for the writes below.
    ArchiveIo::setPwrite(previous);
    QVERIFY(failed);
    QCOMPARE(readAll(path), before);

    // The same overwrite on a sound disk lands whole.
    TArchivio archive(TSchedaConsegna::Layout());
    archive.OpenOrCreate();
    archive.Seek(1);
    archive.WriteRecord(changed);
    archive.Close();
    // Bytes 2551 to 5101 are the slot of position 2.
    QCOMPARE(readAll(path).mid(2551, 2551), changed.bytes());
}

void TestArchiveFaults::failedAppendLeavesThePreviousLength_data()
{
    QTest::addColumn<int>("tail");
    QTest::newRow("whole records") << 0;
    QTest::newRow("a partial last record") << 1222;
}

// The file holds one record, or one record plus 1222 stray bytes; the limit of 3826 bytes stops
// the append, which would reach 5102, and the file must stay byte-identical, tail included.
void TestArchiveFaults::failedAppendLeavesThePreviousLength()
{
    QFETCH(int, tail);
    TestWorld world;
    const QString path = world.file("Archivio_Vadodivo.pro");
    writeAll(path, deliveryNamed("Primo") + QByteArray(tail, 'T'));
    const QByteArray before = readAll(path);

    bool failed = false;
    {
        // Room for half a record more: the append cannot complete.
        FileSizeLimit full(2551 + 1275);
        try {
            TSchedaConsegna r;
            r.setText(TSchedaConsegna::Utente, QStringLiteral("Nuovo"));
            TArchivio archive(TSchedaConsegna::Layout());
            archive.OpenOrCreate();
            archive.Append(r);
        } catch (const ArchiveError&) {
            failed = true;
        }
    }
    QVERIFY(failed);
    QCOMPARE(readAll(path), before);
}

// A batch of 1000 records needs more than the 800-record limit, so the commit must throw, and the
// file must shrink back to its single record even though some blocks had already been written.
void TestArchiveFaults::batchLandsWholeOrNotAtAll()
{
    TestWorld world;
    const QString path = world.file("Archivio_Vadodivo.pro");
    writeAll(path, deliveryNamed("Primo"));
    TSchedaConsegna r;
    {
        // More than the batch's write block, so that part is on the file before the failure.
        FileSizeLimit full(2551 * 800);
        TArchivio archive(TSchedaConsegna::Layout());
        archive.OpenOrCreate();
        AppendBatch batch(archive);
        QVERIFY_THROWS_EXCEPTION(ArchiveError, {
            for (int i = 0; i < 1000; ++i)
                batch.add(r);
            batch.commit();
        });
    }
    QCOMPARE(QFileInfo(path).size(), 2551);

    // Given up without commit: nothing stays either.
    {
        TArchivio archive(TSchedaConsegna::Layout());
        archive.OpenOrCreate();
        AppendBatch batch(archive);
        // The batch is destroyed at the end of this block without a commit, so the 600 added
        // records must not stay.
        for (int i = 0; i < 600; ++i)
            batch.add(r);
    }
    QCOMPARE(QFileInfo(path).size(), 2551);

    TArchivio archive(TSchedaConsegna::Layout());
    archive.OpenOrCreate();
    AppendBatch batch(archive);
    for (int i = 0; i < 600; ++i)
        batch.add(r);
    batch.commit();
    // The committed batch starts right after the one existing record and counts exactly the
    // records added.
    QCOMPARE(batch.firstPosition(), 2);
    QCOMPARE(batch.count(), 600);
    QCOMPARE(QFileInfo(path).size(), 2551 * 601);
}

void TestArchiveFaults::nonRegularFilesAreRefusedAtOnce_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("named pipe") << "fifo";
    QTest::newRow("folder") << "folder";
}

// A named pipe or a folder stands where the archive file should be; every way of opening it and
// the archive check must throw.
void TestArchiveFaults::nonRegularFilesAreRefusedAtOnce()
{
    QFETCH(QString, kind);
    TestWorld world;
    const QString path = world.file("Archivio_Vadodivo.pro");
    if (kind == QLatin1String("fifo"))
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0666), 0);
    else
        QVERIFY(QDir().mkdir(path));

    QElapsedTimer clock;
    clock.start();
    QVERIFY_THROWS_EXCEPTION(ArchiveError, TArchivio(TSchedaConsegna::Layout()).OpenOrCreate());
    QVERIFY_THROWS_EXCEPTION(ArchiveError, TArchivio(TSchedaConsegna::Layout()).OpenReadOnly());
    QVERIFY_THROWS_EXCEPTION(ArchiveError, RecordScanner(TSchedaConsegna::Layout(), RecordScanner::Missing::Empty));
    QVERIFY_THROWS_EXCEPTION(ArchiveError, RecordScanner(TSchedaConsegna::Layout()));
    QVERIFY_THROWS_EXCEPTION(ArchiveError, ArchiveCheck::checkFile(ArchiveKind::Deliveries, {}, path, {}));
    // Opening a FIFO for reading blocks until a writer opens it, so a refusal that took a wait
    // shows up as a run of five seconds or more.
    QVERIFY(clock.elapsed() < 5000);
}

// Contatti.pro is a link to a file that does not exist; read-only opening treats it as an empty
// archive, refuses both reading and writing, and must not create the target.
void TestArchiveFaults::readOnlyOpeningCreatesNothing()
{
    TestWorld world;
    // A dangling link: reading through it must not create its target.
    const QString target = world.file("altrove.pro");
    QVERIFY(QFile::link(target, world.file("Contatti.pro")));
    TArchivio archive(TSchedaCliente::Layout());
    archive.OpenReadOnly();
    QCOMPARE(archive.RecordCount(), 0);
    QVERIFY(archive.AtEnd());
    TSchedaCliente r;
    QVERIFY_THROWS_EXCEPTION(ArchiveError, archive.ReadRecord(r));
    QVERIFY_THROWS_EXCEPTION(ArchiveError, archive.WriteRecord(r));
    archive.Close();

    // Scans open read-only only while this switch is on, so it is switched off again before the
    // checks.
    ArchiveOpening::setReadOnlyScans(true);
    const qint64 count = RecordScanner(TSchedaCliente::Layout()).recordCount();
    ArchiveOpening::setReadOnlyScans(false);
    QCOMPARE(count, 0);
    QVERIFY(!QFileInfo::exists(target));

    // The windows' scans keep creating a missing archive.
    RecordScanner created(TSchedaConsegna::Layout());
    QVERIFY(QFileInfo::exists(world.file("Archivio_Vadodivo.pro")));
}

// The static_asserts fail the build, not the run, if either check returns anything but qint64.
void TestArchiveFaults::findingsAreCountedIn64Bits()
{
    // An archive of a few gigabytes can hold more findings than an int counts.
    static_assert(std::is_same_v<decltype(ArchiveCheck::checkFile(ArchiveKind::Deliveries, {}, QString(), {})), qint64>);
    static_assert(std::is_same_v<decltype(ArchiveCheck::checkRecord(ArchiveKind::Deliveries, {}, nullptr, 0, {})), qint64>);
    TestWorld world;
    // Two whole records of zero bytes plus 7 bytes over.
    writeAll(world.file("Archivio_Vadodivo.pro"), QByteArray(2551 * 2 + 7, '\0'));
    qint64 reported = 0;
    const qint64 findings = ArchiveCheck::checkFile(ArchiveKind::Deliveries, DeliveryCard::description().requiredFields(),
                                                    world.file("Archivio_Vadodivo.pro"),
                                                    [&](const ArchiveCheck::Finding&) { ++reported; });
    // Ten required fields and the yes/no field, twice, and the partial tail.
    QCOMPARE(findings, 2 * 11 + 1);
    // The callback is called once per finding, so its count equals the returned total.
    QCOMPARE(reported, findings);
}

// escaped writes each control character as a backslash escape, and blanked puts one space in its
// place: "a\r\nb\tc" becomes "a  b c", with two spaces for the line break and one for the tab.
void TestArchiveFaults::controlCharactersAreShownNotObeyed_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("escaped");
    QTest::addColumn<QString>("blanked");
    QTest::newRow("plain") << QString::fromUtf8("Caffè Rossi") << QString::fromUtf8("Caffè Rossi")
                           << QString::fromUtf8("Caffè Rossi");
    QTest::newRow("escape sequence") << "\x1b[2Jx" << "\\x1b[2Jx" << " [2Jx";
    QTest::newRow("line breaks and tab") << "a\r\nb\tc" << "a\\r\\nb\\tc" << "a  b c";
    QTest::newRow("delete and C1") << QString::fromUtf8("x\x7f\u009by") << "x\\x7f\\u009by" << "x  y";
}

void TestArchiveFaults::controlCharactersAreShownNotObeyed()
{
    QFETCH(QString, stored);
    QFETCH(QString, escaped);
    QFETCH(QString, blanked);
    QCOMPARE(DisplayText::escaped(stored), escaped);
    QCOMPARE(DisplayText::blanked(stored), blanked);
}

// The stored line holds a line break and an escape character; the shown text has neither yet has
// the stored length, so each control character is replaced one for one, not dropped.
void TestArchiveFaults::resultListsShowOneLinePerResult()
{
    TestWorld world;
    ResultList lines;
    lines.appendLine("Rossi\nseconda riga\x1b[31m", 1);
    ResultListModel model;
    model.setResults(lines);
    const QString shown = model.data(model.index(0)).toString();
    QVERIFY(!shown.contains(QLatin1Char('\n')));
    QVERIFY(!shown.contains(QChar(0x1b)));
    QCOMPARE(shown.size(), lines.line(0).size());
}

// The export file is made a link to the customer archive; exporting, with the next question
// answered yes, must end in an error naming Contatti.pro, leave the archive byte-identical, and
// leave the link a link.
void TestArchiveFaults::exportWindowNeverReplacesAnArchive()
{
    TestWorld world;
    TSchedaCliente r;
    r.setText(TSchedaCliente::Cliente, QStringLiteral("Uno"));
    TArchivio archive(TSchedaCliente::Layout());
    archive.OpenOrCreate();
    archive.Append(r);
    archive.Close();
    const QByteArray before = readAll(world.file("Contatti.pro"));

    TfrmExpClienti window;
    // The export's file turned into a link to the customer archive.
    QVERIFY(QFile::link(world.file("Contatti.pro"), window.exportPath()));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // QTRY_VERIFY polls, since the window fills its list only after it is shown.
    QTRY_VERIFY(window.isFilled());
    world.messages.answerNext(true);
    window.cmdEsportaClick();
    QCOMPARE(world.messages.lastKind(), Messages::Kind::Error);
    QVERIFY2(world.messages.lastText().contains(QStringLiteral("(Contatti.pro)")), qPrintable(world.messages.lastText()));
    QCOMPARE(readAll(world.file("Contatti.pro")), before);
    QVERIFY(QFileInfo(window.exportPath()).isSymLink());
}

QTEST_MAIN(TestArchiveFaults)
#include "tst_archive_faults.moc"
