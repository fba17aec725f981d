// velorama-cli against hostile input and failing disks, run as the real
// program: outputs aimed at the program's own files, appends on a full disk,
// stored control characters, read commands on missing, linked, unwritable and
// non-regular archives, and PDF copies into folders that cannot take them.
#include "support/Doubles.h"
#include "support/ReadOnlyPath.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QtTest>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// Outcome of one run of the tool: its exit code, the raw bytes of standard output and standard
// error, and the wall time in milliseconds from just before start to the end of the wait, which
// lets a prompt refusal be told from a hang.
struct Run {
    int code;
    QByteArray out;
    QByteArray err;
    qint64 ms;
};

// fileSizeLimit > 0 runs the tool as on a disk with that much room per file.
Run cli(const QString& folder, const QStringList& args, const QByteArray& input = QByteArray(),
        rlim_t fileSizeLimit = 0)
{
    QProcess p;
    // The limit is set inside the child between fork and exec, so it binds only the tool and not
    // the test process, which still reads and writes the archives freely.
    if (fileSizeLimit > 0) {
        p.setChildProcessModifier([fileSizeLimit] {
            // Under the default action the kernel would kill the tool with SIGXFSZ at the first
            // write past the limit. Ignored, that write fails with EFBIG instead, so the tool can
            // report the error and exit with its own code. An ignored disposition survives exec.
            std::signal(SIGXFSZ, SIG_IGN);
            struct rlimit limit;
            ::getrlimit(RLIMIT_FSIZE, &limit);
            limit.rlim_cur = fileSizeLimit;
            ::setrlimit(RLIMIT_FSIZE, &limit);
        });
    }
    QElapsedTimer clock;
    clock.start();
    // The folder always goes first and the test's command follows it.
    p.start(VELORAMA_CLI, QStringList{"--folder", folder} + args);
    p.waitForStarted();
    // With empty input the tool sees end of input at once; closing the write channel below is what
    // gives it end of input at all, since an append would otherwise wait for more lines until the
    // timeout.
    p.write(input);
    p.closeWriteChannel();
    // Each run gets 20 seconds. On timeout the tool is killed and the run reports code -1 with
    // "timed out" as its error, which fails any check for a real exit code.
    if (!p.waitForFinished(20000)) {
        p.kill();
        p.waitForFinished();
        return {-1, {}, "timed out", clock.elapsed()};
    }
    return {p.exitCode(), p.readAllStandardOutput(), p.readAllStandardError(), clock.elapsed()};
}

// Returns empty for a file that cannot be opened, so a missing file and an empty one give the same
// result.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// True only when the file opened and every byte went out. An existing file is truncated first.
bool writeAll(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// One record per input line, as append reads it: compact JSON keeps the object on a single line,
// then a newline ends it.
QByteArray jsonLine(const QJsonObject& o)
{
    return QJsonDocument(o).toJson(QJsonDocument::Compact) + '\n';
}

// One complete customer record. The accented Ricontatta value is built from UTF-8 so it reaches
// the tool intact.
const QByteArray kCustomer = jsonLine({{"Cliente", "Rossi"}, {"IndirizzoRes", "Via Roma 1"}, {"ComuneRes", "Milano"},
                                       {"TelCel", "3331234567"}, {"Ricontatta", QString::fromUtf8("Sì")}});
// One complete delivery record, used both as append input and as the input handed to the FIFO
// tests.
const QByteArray kDelivery = jsonLine({{"Data", "15/03/2024"}, {"Ore", "12"}, {"Minuti", "30"}, {"Utente", "Bianchi"},
                                       {"CelUte", "3330000000"}, {"Guasto", "Pizza"}, {"Luogo", "Via Po 2"},
                                       {"Tipo", "Cibo"}, {"Tecnico", "Mario"}, {"CelTec", "3470000000"},
                                       {"Terminato", "No"}});
} // namespace

// Each test runs the built tool as a separate process on a fresh TestWorld folder. It judges the
// tool only by exit code, output streams and the files left on disk.
class TestCliFaults : public QObject {
    Q_OBJECT
private slots:
    void outputsNeverReplaceTheProgramsFiles_data();
    void outputsNeverReplaceTheProgramsFiles();
    void appendOnAFullDiskWritesNothing_data();
    void appendOnAFullDiskWritesNothing();
    void aBadLineLateInABigBatchWritesNothing();
    void controlCharactersAreEscaped();
    void readCommandsCreateNothing_data();
    void readCommandsCreateNothing();
    void readCommandsWorkInAReadOnlyFolder();
    void namedPipeArchiveIsRefusedAtOnce_data();
    void namedPipeArchiveIsRefusedAtOnce();
    void pdfIntoAReadOnlyFolderKeepsTheOldFile();
};

// Each row aims an output at one of the program's own files and names the file that must survive.
// The output is reached directly, through a path that climbs out of a folder, or through a link
// placed in the folder.
void TestCliFaults::outputsNeverReplaceTheProgramsFiles_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("output");   // relative to the program folder
    QTest::addColumn<QString>("protected_"); // the file that must stay as it was
    QTest::addColumn<QString>("link");     // made a link to protected_ when set
    const QStringList exportDeliveries{"export", "deliveries", "--output"};
    const QStringList pdfCustomer{"pdf", "customer", "1", "--output"};
    QTest::newRow("export onto the deliveries") << exportDeliveries << "Archivio_Vadodivo.pro"
                                                << "Archivio_Vadodivo.pro" << "";
    QTest::newRow("pdf onto the customers") << pdfCustomer << "Contatti.pro" << "Contatti.pro" << "";
    // Documenti is created in the test body because on POSIX the ".." step resolves only if the
    // folder before it exists. That is what makes this path really reach the couriers archive.
    QTest::newRow("export onto the couriers, other spelling")
        << exportDeliveries << "Documenti/../Archivio_Dipendenti.pro" << "Archivio_Dipendenti.pro" << "";
    // In this row and the next, link is made a symbolic link to protected_ and the output names
    // the link, so the protected file is reached only by resolving it.
    QTest::newRow("pdf onto the password store through a link")
        << pdfCustomer << "copia.pdf" << "unins000.dll" << "copia.pdf";
    QTest::newRow("export onto the settings through a link")
        << exportDeliveries << "foglio.xls" << "Ordini.ini" << "foglio.xls";
    // The courier PDF reads this photo, so the output would overwrite the command's own input.
    QTest::newRow("pdf onto the courier photo it reads")
        << QStringList{"pdf", "courier", "1", "--output"} << "Anagrafica/Scheda_Dipendente_1.jpg"
        << "Anagrafica/Scheda_Dipendente_1.jpg" << "";
}

void TestCliFaults::outputsNeverReplaceTheProgramsFiles()
{
    QFETCH(QStringList, args);
    QFETCH(QString, output);
    QFETCH(QString, protected_);
    QFETCH(QString, link);
    // The three archives are seeded through the tool itself so each holds real records. The other
    // protected files are written directly as plain files.
    TestWorld world;
    const QString folder = world.dir.path();
    QVERIFY(QDir().mkpath(world.file("Documenti")));
    QVERIFY(QDir().mkpath(world.file("Anagrafica")));
    QCOMPARE(cli(folder, {"append", "customers"}, kCustomer).code, 0);
    QCOMPARE(cli(folder, {"append", "deliveries"}, kDelivery).code, 0);
    QCOMPARE(cli(folder, {"append", "couriers"}, jsonLine({{"Dipendente", "Verdi"}})).code, 0);
    QVERIFY(writeAll(world.file("unins000.dll"), "[Accesso]\r\nValore=0A1B\r\n"));
    QVERIFY(writeAll(world.file("Ordini.ini"), "[Ordini]\nOperatore=Anna\n"));
    QVERIFY(writeAll(world.file("Anagrafica/Scheda_Dipendente_1.jpg"), "not really a photo"));
    if (!link.isEmpty())
        QVERIFY(QFile::link(world.file(protected_), world.file(link)));
    // Taken after the link is made. Since readAll follows links, this is the target's content.
    const QByteArray before = readAll(world.file(protected_));

    // args is this row's own copy, so appending the output path touches no other row.
    const Run run = cli(folder, args << world.file(output));
    QCOMPARE(run.code, 2);
    QVERIFY2(run.err.contains("refusing to write"), run.err);
    // The error names the protected file by file name, not the output as typed. In the link rows
    // that is the link's target, for example unins000.dll for copia.pdf.
    QVERIFY2(run.err.contains(QFileInfo(protected_).fileName().toUtf8()), run.err);
    QCOMPARE(readAll(world.file(protected_)), before);
    // The link itself must also stay a link and not be replaced by a new regular file.
    if (!link.isEmpty())
        QVERIFY(QFileInfo(world.file(link)).isSymLink());
}

void TestCliFaults::appendOnAFullDiskWritesNothing_data()
{
    // Bytes of 'T' left after the first record, as a record cut short. A tail of 0 leaves whole
    // records only.
    QTest::addColumn<int>("tail");
    QTest::newRow("whole records") << 0;
    QTest::newRow("after a partial record") << 100;
}

void TestCliFaults::appendOnAFullDiskWritesNothing()
{
    QFETCH(int, tail);
    TestWorld world;
    const QString folder = world.dir.path();
    QCOMPARE(cli(folder, {"append", "customers"}, kCustomer).code, 0);
    const QString path = world.file("Contatti.pro");
    QFile file(path);
    QVERIFY(file.open(QIODevice::Append));
    file.write(QByteArray(tail, 'T'));
    file.close();
    const QByteArray before = readAll(path);

    // Room for two and a half more records: a batch of three cannot land.
    const Run run = cli(folder, {"append", "customers"}, kCustomer + kCustomer + kCustomer, 3372 * 3 + 1686);
    QCOMPARE(run.code, 2);
    QVERIFY2(run.err.contains("cannot access the archive"), run.err);
    QCOMPARE(run.out, QByteArray()); // no position for records that are not there
    // Compared byte for byte, tail included, so a failed batch neither adds part of itself nor
    // trims what was there.
    QCOMPARE(readAll(path), before);

    // Retrying the batch with room appends it once.
    const Run retry = cli(folder, {"append", "customers"}, kCustomer + kCustomer + kCustomer);
    QCOMPARE(retry.code, 0);
    // Positions 2 to 4 show that counting starts at 1 and that the failed batch took no positions.
    QCOMPARE(retry.out, QByteArray("2\n3\n4\n"));
    // This holds for both rows: even with the 100-byte tail the file ends at exactly four whole
    // records, so the tail does not survive the retry.
    QCOMPARE(QFileInfo(path).size(), 4 * 3372);
}

void TestCliFaults::aBadLineLateInABigBatchWritesNothing()
{
    TestWorld world;
    QByteArray input;
    for (int i = 0; i < 1000; ++i) // over the batch's write block: part is on disk before the bad line
        input += jsonLine({{"Utente", QStringLiteral("Cliente %1").arg(i)}});
    input += "{\"Utente\": 5}\n";
    const Run run = cli(world.dir.path(), {"append", "deliveries"}, input);
    QCOMPARE(run.code, 2);
    QVERIFY2(run.err.contains("line 1001: the value of Utente is not text; nothing written"), run.err);
    QCOMPARE(run.out, QByteArray());
    // Size 0 means none of the 1000 good lines stay on disk. The check also holds if no archive
    // file exists at all.
    QCOMPARE(QFileInfo(world.file("Archivio_Vadodivo.pro")).size(), 0);
}

void TestCliFaults::controlCharactersAreEscaped()
{
    TestWorld world;
    const QString folder = world.dir.path();
    // Holds escape sequences, a bell, an embedded newline and a trailing carriage return, all
    // stored in one text field.
    const QString hostile = QStringLiteral("Evil\x1b[2J\x1b]0;pwned\x07\nriga due\r");
    QJsonObject delivery = QJsonDocument::fromJson(kDelivery).object();
    delivery["Utente"] = hostile;
    QJsonObject customer = QJsonDocument::fromJson(kCustomer).object();
    customer["Cliente"] = hostile;
    customer["Ricontatta"] = QStringLiteral("s\x7f"); // two bytes: all the field holds
    QCOMPARE(cli(folder, {"append", "deliveries"}, jsonLine(delivery)).code, 0);
    QCOMPARE(cli(folder, {"append", "customers"}, jsonLine(customer)).code, 0);
    // The second customer carries a plain "Sì", so the archive holds two customers that differ
    // only in Ricontatta.
    customer["Ricontatta"] = QString::fromUtf8("Sì");
    QCOMPARE(cli(folder, {"append", "customers"}, jsonLine(customer)).code, 0);

    const QList<QStringList> commands{{"find", "deliveries"}, {"find", "customers"}, {"pending"}, {"recontact"},
                                      {"verify"}};
    for (const QStringList& command : commands) {
        const Run run = cli(folder, command);
        // Only verify may exit 1, since its finding concerns the stored DEL byte that it shows
        // below.
        QVERIFY2(run.code == 0 || (command[0] == "verify" && run.code == 1), run.err);
        // No raw escape, bell, carriage return or DEL byte may reach standard output from any
        // command.
        QVERIFY2(!run.out.contains('\x1b') && !run.out.contains('\x07') && !run.out.contains('\r')
                     && !run.out.contains('\x7f'),
                 qPrintable(command.join(' ')));
        // The escaped text itself must appear (backslash, x and the hex digits), so the bytes are
        // shown escaped and not silently dropped.
        const char* shown = command[0] == "verify" ? "\\x7f" : "\\x1b";
        QVERIFY2(run.out.contains(shown), qPrintable(command.join(' ') + ": " + run.out));
        // One result, one line (verify: the yes/no finding).
        QCOMPARE(run.out.count('\n'), command[0] == "find" && command[1] == "customers" ? 2 : 1);
    }
    // What is stored is untouched.
    const Run dump = cli(folder, {"dump", "deliveries"});
    // Compared with trimmed(), so the stored value is expected back without its trailing carriage
    // return, with the embedded newline and escapes kept.
    QCOMPARE(QJsonDocument::fromJson(dump.out).object()["Utente"].toString(), hostile.trimmed());
}

// Each row is a command that only reads. The two commands asking for record 1 expect code 2, since
// no archive holds a record there. "@" in an argument is replaced by a temporary folder outside
// the program folder.
void TestCliFaults::readCommandsCreateNothing_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("code");
    QTest::newRow("find") << QStringList{"find", "customers"} << 0;
    QTest::newRow("pending") << QStringList{"pending"} << 0;
    QTest::newRow("recontact") << QStringList{"recontact"} << 0;
    QTest::newRow("export") << QStringList{"export", "customers", "--output", "@/out.xls"} << 0;
    QTest::newRow("whatsapp") << QStringList{"whatsapp", "1"} << 2;
    QTest::newRow("pdf") << QStringList{"pdf", "customer", "1", "--output", "@/out.pdf"} << 2;
    QTest::newRow("dump") << QStringList{"dump", "customers"} << 0;
    QTest::newRow("verify") << QStringList{"verify"} << 0;
}

void TestCliFaults::readCommandsCreateNothing()
{
    QFETCH(QStringList, args);
    QFETCH(int, code);
    TestWorld world;
    QTemporaryDir elsewhere;
    // Every archive a dangling link: reading must not create the targets.
    for (const char* name : {"Archivio_Vadodivo.pro", "Archivio_Dipendenti.pro", "Contatti.pro"})
        QVERIFY(QFile::link(elsewhere.filePath(QLatin1String(name)), world.file(QLatin1String(name))));
    // Outputs go to the same outside folder as the link targets. The final check looks only at the
    // archive names, so out.xls or out.pdf there is allowed.
    args.replaceInStrings(QStringLiteral("@"), elsewhere.path());
    const Run run = cli(world.dir.path(), args);
    QVERIFY2(run.code == code, run.err);
    for (const char* name : {"Archivio_Vadodivo.pro", "Archivio_Dipendenti.pro", "Contatti.pro"})
        QVERIFY2(!QFileInfo::exists(elsewhere.filePath(QLatin1String(name))), name);
}

void TestCliFaults::readCommandsWorkInAReadOnlyFolder()
{
    TestWorld world;
    const QString folder = world.dir.path();
    QCOMPARE(cli(folder, {"append", "customers"}, kCustomer).code, 0);
    // Outputs go to a folder that stays writable, so only access to the program folder is under
    // test.
    QTemporaryDir out;
    // Locked after the seeding append. When ok() is false, the test is skipped with the reason
    // why() gives.
    ReadOnlyPath readOnly(world.folder());
    if (!readOnly.ok())
        QSKIP(qPrintable(readOnly.why()));
    const QList<QStringList> commands{{"find", "customers"}, {"pending"}, {"recontact"},
                                      {"export", "customers", "--output", out.filePath("c.xls")},
                                      {"whatsapp", "1"} /* no deliveries: a usage error, not an access error */};
    for (const QStringList& command : commands) {
        const Run run = cli(folder, command);
        // The access error message is what is being looked for, because the exit code alone would
        // not tell it apart from a usage error.
        QVERIFY2(!run.err.contains("cannot access the archive"), qPrintable(command.join(' ') + ": " + run.err));
        QVERIFY2(run.code == (command[0] == "whatsapp" ? 2 : 0), qPrintable(command.join(' ') + ": " + run.err));
    }
    // The record appended before locking is still read back.
    QVERIFY(cli(folder, {"recontact"}).out.contains("Rossi"));
}

void TestCliFaults::namedPipeArchiveIsRefusedAtOnce_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::newRow("dump") << QStringList{"dump", "deliveries"};
    QTest::newRow("verify") << QStringList{"verify", "deliveries"};
    QTest::newRow("find") << QStringList{"find", "deliveries"};
    QTest::newRow("append") << QStringList{"append", "deliveries"};
}

void TestCliFaults::namedPipeArchiveIsRefusedAtOnce()
{
    QFETCH(QStringList, args);
    TestWorld world;
    // A FIFO sits where the deliveries archive should be. Opening it for reading would block until
    // a writer appears, and none ever does here.
    QCOMPARE(::mkfifo(QFile::encodeName(world.file("Archivio_Vadodivo.pro")).constData(), 0666), 0);
    const Run run = cli(world.dir.path(), args, kDelivery);
    QCOMPARE(run.code, 2);
    QVERIFY2(run.err.contains("not a regular file"), run.err);
    // The run must finish well under cli's 20-second timeout, so the refusal has to come from the
    // file's type and not from a wait cut short.
    QVERIFY(run.ms < 10000);
}

void TestCliFaults::pdfIntoAReadOnlyFolderKeepsTheOldFile()
{
    TestWorld world;
    const QString folder = world.dir.path();
    QCOMPARE(cli(folder, {"append", "customers"}, kCustomer).code, 0);
    QTemporaryDir out;
    // The output lives in a separate temporary folder that ReadOnlyPath locks later, while the
    // program folder stays writable throughout.
    const QString pdf = out.filePath("scheda.pdf");
    QCOMPARE(cli(folder, {"pdf", "customer", "1", "--output", pdf}).code, 0);
    const QByteArray good = readAll(pdf);
    // A first, successful copy whose bytes later show that the failed run left the file alone.
    QVERIFY(good.startsWith("%PDF"));

    // The folder takes no new file, the file itself could be written in place.
    ReadOnlyPath readOnly(out.path());
    if (!readOnly.ok())
        QSKIP(qPrintable(readOnly.why()));
    // The same output again: the file exists and is writable, and only the folder refuses new
    // entries.
    const Run run = cli(folder, {"pdf", "customer", "1", "--output", pdf});
    QCOMPARE(run.code, 2);
    // The error must carry the Italian message and its reason: the permission failure worded as
    // such, with no "Unknown error".
    QVERIFY2(run.err.contains(QString::fromUtf8("Non è possibile scrivere il file").toUtf8()), run.err);
    QVERIFY2(run.err.contains("(permesso negato)"), run.err);
    QVERIFY2(!run.err.contains("Unknown error"), run.err);
    QCOMPARE(readAll(pdf), good);
}

// Runs without a GUI application object, since these tests only start processes and read files.
QTEST_GUILESS_MAIN(TestCliFaults)
#include "tst_cli_faults.moc"
