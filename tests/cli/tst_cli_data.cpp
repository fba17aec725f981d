// velorama-cli dump, append, verify and generate, run as the real program.
#include "archive/Records.h"
#include "archive/TArchivio.h"
#include "support/Doubles.h"
#include "validators/CartaCredito.h"
#include "validators/CodiceFiscale.h"
#include "validators/Iban.h"
#include "validators/PartitaIva.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QtTest>

namespace {
// Holds the exit code and the captured standard output and error of one velorama-cli run.
struct Run {
    int code;
    QByteArray out;
    QByteArray err;
};

// --folder always comes first here, so each command runs against the given folder. The input is
// written to the program's standard input before waiting, up to 60 seconds, for it to end.
Run cli(const QString& folder, const QStringList& args, const QByteArray& input = QByteArray())
{
    QProcess p;
    p.start(VELORAMA_CLI, QStringList{"--folder", folder} + args);
    p.waitForStarted();
    p.write(input);
    // Closing standard input tells a command reading lines that the input has ended. Without this,
    // append would wait for more lines until the timeout.
    p.closeWriteChannel();
    p.waitForFinished(60000);
    return {p.exitCode(), p.readAllStandardOutput(), p.readAllStandardError()};
}

// A ShortText field written by hand: length byte, text, padding up to capacity.
QByteArray field(const QByteArray& text, int capacity, char padding = '\0')
{
    // The length byte counts bytes, not characters: "Bianchi Caff\xE8" gives 12. The result is
    // always capacity + 1 bytes long.
    QByteArray f(1, char(text.size()));
    f += text;
    // The padding byte is a parameter so a test can leave leftovers after the text, which readers
    // must ignore.
    f += QByteArray(capacity - text.size(), padding);
    return f;
}

// One courier record laid out byte by byte from the record table.
QByteArray handMadeCourier()
{
    QByteArray r;
    // \xE8 is the single byte for è, which dump must give back as Caffè.
    r += field("Bianchi Caff\xE8", 50);       // Dipendente at 0
    r += field("M", 1);                        // Sesso at 51
    r += field("01/02/1990", 10);              // DataNasc at 53
    // The 50 'x' bytes follow a zero length byte, and dump must still report Cittadinanza as
    // empty.
    r += field("", 50, 'x');                   // Cittadinanza: leftovers after the text are ignored
    r += field("Napoli", 50);                  // LuogoNasc
    // The spaces are stored as given, and dump must return the text trimmed.
    r += field("  Via Roma 1  ", 120);         // Indirizzo, stored untrimmed by someone else
    // These capacities come from the offset gaps in the courier table: Citta 287 to Cap 338 is 51
    // bytes, so capacity 50, up to Tel 773 to Cel 804, capacity 30.
    for (int capacity : {50, 10, 50, 16, 50, 11, 120, 120, 50, 30})
        r += field("", capacity);              // Citta ... Tel
    r += field("3331234567", 30);              // Cel at 804
    r += field("Rider", 50);                   // Qualifica
    r += field("Centro", 50);                  // Reparto
    // Disponibilita 937 to 1058 gives 120, Iban 1309 to 1337 gives 27, and Desc03 ends at 3105 +
    // 251 = 3356.
    for (int capacity : {120, 250, 27, 10, 250, 250, 250, 250, 250, 250, 250, 250})
        r += field("", capacity);              // Disponibilita ... Desc03
    return r;
}
} // namespace

class TestCliData : public QObject {
    Q_OBJECT
private slots:
    void dumpReadsAHandMadeRecord();
    void appendThenDumpGivesBackWhatWentIn();
    void badInputWritesNothing_data();
    void badInputWritesNothing();
    void verifyFindsDamage();
    void generateIsRepeatableAndClean();
    void usageErrors_data();
    void usageErrors();
    void everyCommandHasItsOwnHelp_data();
    void everyCommandHasItsOwnHelp();
    void optionsStandAnywhereAfterTheCommand();
    void onlyPaintingCommandsStartTheGuiModule();
};

void TestCliData::dumpReadsAHandMadeRecord()
{
    TestWorld world;
    const QByteArray record = handMadeCourier();
    // The hand-made fields must add up to exactly one courier record, or every offset dump reads
    // would be off.
    QCOMPARE(record.size(), 3356);
    QFile file(world.file("Archivio_Dipendenti.pro"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(record);
    file.close();

    const Run run = cli(world.dir.path(), {"dump", "couriers"});
    QCOMPARE(run.code, 0);
    // dump prints one JSON object per line, one line per record.
    const QList<QByteArray> lines = run.out.trimmed().split('\n');
    QCOMPARE(lines.size(), 1);
    const QJsonObject o = QJsonDocument::fromJson(lines[0]).object();
    QCOMPARE(o.size(), 32); // position + 31 fields
    QCOMPARE(o["position"].toInt(), 1);
    QCOMPARE(o["Dipendente"].toString(), QString::fromUtf8("Bianchi Caffè"));
    QCOMPARE(o["Sesso"].toString(), QStringLiteral("M"));
    QCOMPARE(o["DataNasc"].toString(), QStringLiteral("01/02/1990"));
    QCOMPARE(o["Cittadinanza"].toString(), QString());
    QCOMPARE(o["Indirizzo"].toString(), QStringLiteral("Via Roma 1"));
    QCOMPARE(o["Cel"].toString(), QStringLiteral("3331234567"));
    QCOMPARE(o["Reparto"].toString(), QStringLiteral("Centro"));
    QCOMPARE(o["Desc03"].toString(), QString());
}

void TestCliData::appendThenDumpGivesBackWhatWentIn()
{
    TestWorld world;
    const QString longNote(300, u'n');
    // The input carries surrounding spaces, a note longer than its field, quotes and a tab, and a
    // position key. That key does not place the record: the dump below finds it at position 2, not
    // 99.
    QJsonObject in{{"Cliente", "  Rossi & Figli  "}, {"ProvRes", " mi "}, {"Ricontatta", QString::fromUtf8("Sì")},
                   {"Note", longNote}, {"Questioni", "Preventivo \"cena\"\tsabato"}, {"position", "99"}};
    const QByteArray line = QJsonDocument(in).toJson(QJsonDocument::Compact) + '\n';
    // The same line is sent twice, and append prints the position of each new record on its own
    // line.
    Run run = cli(world.dir.path(), {"append", "customers"}, line + line);
    QCOMPARE(run.code, 0);
    QCOMPARE(run.out, QByteArray("1\n2\n"));
    QFile file(world.file("Contatti.pro"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    QCOMPARE(bytes.size(), 2 * 3372);
    QCOMPARE(bytes.mid(1863, 3), QByteArray("\x02\x53\xEC"));
    // ProvRes runs from 240 to 243, so its capacity is 2. The spaces around " mi " are gone, but
    // its case is kept.
    QCOMPARE(bytes.mid(240, 3), QByteArray("\x02mi")); // as given, only cut: upper-casing is the card's

    run = cli(world.dir.path(), {"dump", "customers"});
    QCOMPARE(run.code, 0);
    // value(1) is the second line, which belongs to the second appended record.
    const QJsonObject out = QJsonDocument::fromJson(run.out.split('\n').value(1)).object();
    QCOMPARE(out["position"].toInt(), 2);
    QCOMPARE(out["Cliente"].toString(), QStringLiteral("Rossi & Figli"));
    // The 300-character note comes back cut to the 250-byte capacity of Note.
    QCOMPARE(out["Note"].toString(), QString(250, u'n'));
    // Quotes and the tab survive the round trip, so escaping belongs to the JSON line only.
    QCOMPARE(out["Questioni"].toString(), QStringLiteral("Preventivo \"cena\"\tsabato"));
    QCOMPARE(out["Ricontatta"].toString(), QString::fromUtf8("Sì"));
    QCOMPARE(out["Email"].toString(), QString());

    // Deliveries get their time of order built from hour and minute, as the card does.
    run = cli(world.dir.path(), {"append", "deliveries"}, R"({"Ore":"09","Minuti":"05"})");
    QCOMPARE(run.code, 0);
    run = cli(world.dir.path(), {"dump", "deliveries"});
    // fromJson reads the whole output as one object, which works only because there is a single
    // delivery.
    QCOMPARE(QJsonDocument::fromJson(run.out).object()["Ora"].toString(), QStringLiteral("09:05"));
}

void TestCliData::badInputWritesNothing_data()
{
    QTest::addColumn<QByteArray>("input");
    // Some rows put a valid line before the bad one, so a rejected input must not write even its
    // good lines.
    QTest::newRow("broken JSON on line 2") << QByteArray("{\"Cliente\":\"A\"}\n{\"Cliente\":\n");
    QTest::newRow("unknown key") << QByteArray("{\"Cliente\":\"A\"}\n{\"Nome\":\"B\"}\n");
    QTest::newRow("not an object") << QByteArray("[\"A\"]\n");
    QTest::newRow("number value") << QByteArray("{\"TelCel\":3331234567}\n");
}

void TestCliData::badInputWritesNothing()
{
    QFETCH(QByteArray, input);
    TestWorld world;
    // One record is stored first, so the file already exists and its size shows whether anything
    // was added.
    QVERIFY(cli(world.dir.path(), {"append", "customers"}, "{\"Cliente\":\"Primo\"}\n").code == 0);
    const Run run = cli(world.dir.path(), {"append", "customers"}, input);
    QCOMPARE(run.code, 2);
    QVERIFY(run.out.isEmpty());
    QVERIFY(!run.err.isEmpty());
    // The file still holds just the first record, so nothing from the rejected input was written.
    QCOMPARE(QFileInfo(world.file("Contatti.pro")).size(), 3372);
}

void TestCliData::verifyFindsDamage()
{
    TestWorld world;
    QByteArray good = handMadeCourier();
    QByteArray overCapacity = good;
    // Byte 51 is Sesso's length byte, and 7 exceeds its capacity of 1.
    overCapacity[51] = char(7); // Sesso: capacity 1
    QFile file(world.file("Archivio_Dipendenti.pro"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(good);
    file.write(overCapacity);
    // A 100-byte tail makes a third courier record that is incomplete.
    file.write(good.left(100));
    file.close();

    // append accepts Terminato "Si" without the accent, but verify reports it because it is not
    // the stored yes/no text.
    const QByteArray line = R"({"Data":"01/01/2024","Ore":"10","Minuti":"00","Utente":"A","CelUte":"1","Guasto":"g",)"
                            R"("Luogo":"l","Tipo":"t","Tecnico":"c","CelTec":"2","Terminato":"Si"})";
    QCOMPARE(cli(world.dir.path(), {"append", "deliveries"}, line).code, 0);

    Run run = cli(world.dir.path(), {"verify"});
    QCOMPARE(run.code, 1);
    const QStringList findings = QString::fromUtf8(run.out).trimmed().split('\n');
    // Each finding names the archive, the record position, and the field or "-". The good first
    // courier record gives no finding.
    QCOMPARE(findings, QStringList({
        "deliveries 1 Terminato yes/no field holds \"Si\"",
        "couriers 2 Sesso length byte 7 over capacity 1",
        "couriers 3 - partial record: 100 of 3356 bytes",
    }));

    // Naming one archive checks only that archive. A missing file gives exit 0 and no output.
    run = cli(world.dir.path(), {"verify", "customers"});
    QCOMPARE(run.code, 0);
    QVERIFY(run.out.isEmpty());
    QVERIFY(!QFile::exists(world.file("Contatti.pro"))); // checking creates nothing
}

void TestCliData::generateIsRepeatableAndClean()
{
    TestWorld a;
    QTemporaryDir b;
    for (const char* archive : {"deliveries", "couriers", "customers"}) {
        // The same count and seed are used in two separate folders, so any difference must come
        // from the generator itself.
        QCOMPARE(cli(a.dir.path(), {"generate", archive, "40", "--seed", "7"}).code, 0);
        QCOMPARE(cli(b.path(), {"generate", archive, "40", "--seed", "7"}).code, 0);
    }
    for (const char* file : {"Archivio_Vadodivo.pro", "Archivio_Dipendenti.pro", "Contatti.pro"}) {
        QFile fa(a.file(file)), fb(QDir(b.path()).filePath(file));
        QVERIFY(fa.open(QIODevice::ReadOnly) && fb.open(QIODevice::ReadOnly));
        const QByteArray bytes = fa.readAll();
        QVERIFY(bytes.size() > 0);
        QCOMPARE(bytes, fb.readAll());
    }
    // The generated data must pass verify with no findings.
    const Run run = cli(a.dir.path(), {"verify"});
    QCOMPARE(QString::fromUtf8(run.out), QString());
    QCOMPARE(run.code, 0);

    // Every code the generator writes passes the check windows' own test.
    auto valid = [](const CheckResult& result, const QString& code) {
        if (result.outcome != CheckResult::Outcome::Valid)
            qWarning() << "not valid:" << code << result.message;
        return result.outcome == CheckResult::Outcome::Valid;
    };
    TSchedaCliente customer;
    RecordScanner customers(TSchedaCliente::Layout());
    // next gives the bytes of each record in turn, and the loop ends when it returns null.
    while (const char* bytes = customers.next()) {
        customer.setBytes(QByteArrayView(bytes, customer.layout().size()));
        const QString cf = customer.text(TSchedaCliente::CodFisc), card = customer.text(TSchedaCliente::Carta),
                      iban = customer.text(TSchedaCliente::Iban), vat = customer.text(TSchedaCliente::PartitaIva);
        QVERIFY(valid(CodiceFiscale::check(cf), cf));
        QVERIFY(valid(CartaCredito::check(card), card));
        QVERIFY(valid(Iban::check(iban), iban));
        // The VAT number may be empty, while the tax code, card and IBAN must always be valid.
        QVERIFY(vat.isEmpty() || valid(PartitaIva::check(vat), vat));
    }
    TSchedaDipendente courier;
    RecordScanner couriers(TSchedaDipendente::Layout());
    while (const char* bytes = couriers.next()) {
        courier.setBytes(QByteArrayView(bytes, courier.layout().size()));
        const QString cf = courier.text(TSchedaDipendente::CodFisc), iban = courier.text(TSchedaDipendente::Iban);
        QVERIFY(valid(CodiceFiscale::check(cf), cf));
        QVERIFY(valid(Iban::check(iban), iban));
    }
}

void TestCliData::usageErrors_data()
{
    QTest::addColumn<QStringList>("args");
    // Every row must exit 2 with a usage or velorama-cli message and leave the folder empty.
    QTest::newRow("no command") << QStringList();
    QTest::newRow("unknown command") << QStringList{"explode"};
    QTest::newRow("unknown archive") << QStringList{"dump", "orders"};
    QTest::newRow("dump without archive") << QStringList{"dump"};
    QTest::newRow("generate bad count") << QStringList{"generate", "couriers", "many"};
    // --seed is given without the number it needs.
    QTest::newRow("generate bad seed") << QStringList{"generate", "couriers", "3", "--seed"};
    QTest::newRow("verify unknown archive") << QStringList{"verify", "deliveries", "x"};
}

void TestCliData::usageErrors()
{
    QFETCH(QStringList, args);
    TestWorld world;
    const Run run = cli(world.dir.path(), args);
    QCOMPARE(run.code, 2);
    QVERIFY(run.err.contains("usage") || run.err.contains("velorama-cli:"));
    QVERIFY(QDir(world.dir.path()).entryList(QDir::Files).isEmpty());
}

void TestCliData::everyCommandHasItsOwnHelp_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("option"); // one it must list, or empty
    // These commands have no particular option that their help must list.
    for (const char* name : {"dump", "append", "verify", "check", "find", "pending", "recontact", "whatsapp"})
        QTest::newRow(name) << QString::fromLatin1(name) << QString();
    QTest::newRow("generate") << "generate" << "--seed NUMBER";
    QTest::newRow("export") << "export" << "--output FILE";
    QTest::newRow("pdf") << "pdf" << "--output FILE";
}

void TestCliData::everyCommandHasItsOwnHelp()
{
    QFETCH(QString, command);
    QFETCH(QString, option);
    TestWorld world;
    const Run run = cli(world.dir.path(), {command, "--help"});
    QCOMPARE(run.code, 0);
    // The help starts with the usage line for that command, including the shared --folder option.
    QVERIFY2(run.out.startsWith(QByteArray(QByteArray("usage: velorama-cli [--folder DIR] ") + command.toLatin1())), run.out.constData());
    QVERIFY(run.out.contains("--folder DIR"));
    QVERIFY(run.out.contains("-h, --help"));
    if (!option.isEmpty())
        QVERIFY2(run.out.contains(option.toLatin1()), run.out.constData());
    QVERIFY(run.err.isEmpty());
    // Asking for help must create no file in the folder.
    QVERIFY(QDir(world.dir.path()).entryList(QDir::Files).isEmpty());
}

void TestCliData::optionsStandAnywhereAfterTheCommand()
{
    TestWorld world;
    QTemporaryDir other;
    // --folder after the command, --seed before the positional arguments: the same as the usual order.
    QCOMPARE(cli(other.path(), {"generate", "--seed", "5", "--folder", world.dir.path(), "couriers", "3"}).code, 0);
    QCOMPARE(cli(world.dir.path(), {"generate", "couriers", "3", "--seed", "5"}).code, 0);
    const Run both = cli(world.dir.path(), {"dump", "couriers"});
    QCOMPARE(both.out.count('\n'), 6);
    const QList<QByteArray> lines = both.out.split('\n');
    for (int i = 0; i < 3; ++i)
        QCOMPARE(lines[i].mid(lines[i].indexOf(',')), lines[i + 3].mid(lines[i + 3].indexOf(',')));
    // The folder given after the command wins, so the first one stays empty.
    QVERIFY(QDir(other.path()).entryList(QDir::Files).isEmpty());

    // "--" ends the options: what follows is a value even where it starts with a dash.
    const Run check = cli(world.dir.path(), {"check", "iban", "--", "-IT60"});
    // After --, "-IT60" reaches the IBAN check as a value, giving 1 or 3 and some output, instead
    // of the exit 2 given for an unknown option.
    QVERIFY2(check.code == 1 || check.code == 3, check.err.constData());
    QVERIFY(!check.out.isEmpty());
    const Run unknown = cli(world.dir.path(), {"dump", "--verbose", "couriers"});
    // An unknown option exits 2, names the option and prints that command's usage.
    QCOMPARE(unknown.code, 2);
    QVERIFY2(unknown.err.startsWith("velorama-cli: unknown option: --verbose\nusage: velorama-cli [--folder DIR] dump"),
             unknown.err.constData());
}

void TestCliData::onlyPaintingCommandsStartTheGuiModule()
{
    // A platform that does not exist: the GUI module cannot start under it,
    // so only a command that does not start it can succeed. A filter text
    // "pdf" once made any command start it.
    TestWorld world;
    // Generating under the normal environment gives find some deliveries to search.
    QVERIFY(cli(world.dir.path(), {"generate", "deliveries", "4"}).code == 0);
    QProcess p;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "velorama-no-such-platform");
    p.setProcessEnvironment(environment);
    // A filter value of "pdf" must not start the GUI module, so the command succeeds even under
    // the missing platform.
    p.start(VELORAMA_CLI, {"--folder", world.dir.path(), "find", "deliveries", "--Utente", "pdf"});
    QVERIFY(p.waitForFinished(60000));
    QCOMPARE(p.exitStatus(), QProcess::NormalExit);
    QCOMPARE(p.exitCode(), 0);

    p.start(VELORAMA_CLI, {"--folder", world.dir.path(), "pdf", "delivery", "1", "--output",
                           world.dir.filePath("card.pdf")});
    QVERIFY(p.waitForFinished(60000));
    // The pdf command needs the GUI module, so under the missing platform it fails and writes no
    // file.
    QVERIFY(p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0);
    QVERIFY(!QFile::exists(world.dir.filePath("card.pdf")));
}

QTEST_GUILESS_MAIN(TestCliData)
#include "tst_cli_data.moc"
