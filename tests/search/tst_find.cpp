// Find lists without windows: result lines, filters, order, quick find, and
// the command-line tool's find, pending and recontact.
#include "search/Search.h"
#include "support/Doubles.h"
#include "support/SearchFixtures.h"

#include <QFile>
#include <QProcess>
#include <QtTest>

using Fields = QHash<QString, QString>;
using SearchFixtures::append;

namespace {
ResultList findWith(ArchiveKind archive, const QHash<QString, QString>& filters)
{
    // Each filter is keyed by field name. Its index in FilterTexts is that field's offset in
    // setup.fields, so the third field goes in slot 2. Q_ASSERT only guards unknown names in debug
    // builds.
    const FindSetup& setup = FindSetup::of(archive);
    Search::FilterTexts texts;
    for (auto it = filters.begin(); it != filters.end(); ++it) {
        const FindField* f = setup.fieldNamed(it.key());
        Q_ASSERT(f);
        texts[size_t(f - setup.fields.data())] = it.value();
    }
    return Search::find(setup, Search::filterFor(setup, texts));
}

QList<qint64> positions(const ResultList& list)
{
    // Collects the record position behind each line. The data rows show these positions counting
    // from 1 in append order.
    QList<qint64> out;
    for (qsizetype i = 0; i < list.size(); ++i)
        out.append(list.position(i));
    return out;
}

struct CliRun {
    int exitCode;
    QString out;
    QString err;
};

// Prepends --folder so every run works in the test world. Both output streams are decoded as
// UTF-8.
CliRun cli(const QString& folder, const QStringList& args)
{
    QProcess p;
    p.start(QStringLiteral(VELORAMA_CLI), QStringList{QStringLiteral("--folder"), folder} + args);
    p.waitForFinished(60000);
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
}
} // namespace

// There is no init or cleanup here. Each case that touches the archives builds its own TestWorld
// as a local.
class TestFind : public QObject {
    Q_OBJECT
private slots:
    void lines_data();
    void lines();
    void filters_data();
    void filters();
    void missingArchiveIsCreatedEmpty();
    void order_data();
    void order();
    void identicalLinesKeepTheirRecords();
    void quickFind_data();
    void quickFind();
    void summaries_data();
    void summaries();
    void cliFindPendingRecontact();
    void cliRefusesBadArguments_data();
    void cliRefusesBadArguments();
};

void TestFind::lines_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("archive");
    QTest::addColumn<Fields>("fields");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("last"); // the last column, which starts at a fixed character

    const QString fortyChars = QStringLiteral("Bartolomeo Giangiacomo Della Rovere Sant"); // 40
    // The name is cut to 26 characters, ending in "Del". The 10-digit phone is padded to 14 and
    // followed by the two-blank separator, so six blanks come before "Luogo:".
    QTest::newRow("delivery, long name cut to 26")
        << int(LineKind::Delivery) << int(ArchiveKind::Deliveries)
        << Fields{{"Data", "05/03/2024"}, {"Utente", fortyChars}, {"CelUte", "3331234567"},
                  {"Luogo", "Via Roma 1  Napoli"}, {"Tecnico", "Luca Bianchi"}, {"Note", "not shown"}}
        << QStringLiteral("Data: 05/03/2024  Cliente: Bartolomeo Giangiacomo Del  Cel. 3331234567     "
                          " Luogo: Via Roma 1  Napoli                Corriere: Luca Bianchi") << QStringLiteral("Luca Bianchi");
    // Cliente is cut to 26, Cel to 14 and Luogo to 32. Corriere, the last column, keeps all 50
    // characters.
    QTest::newRow("delivery, every column cut")
        << int(LineKind::Delivery) << int(ArchiveKind::Deliveries)
        << Fields{{"Data", "05/03/2024"}, {"Utente", QString(30, u'u')}, {"CelUte", QString(20, u'1')},
                  {"Luogo", QString(40, u'l')}, {"Tecnico", QString(50, u't')}}
        << (QStringLiteral("Data: 05/03/2024  Cliente: ") + QString(26, u'u') + QStringLiteral("  Cel. ")
            + QString(14, u'1') + QStringLiteral("  Luogo: ") + QString(32, u'l') + QStringLiteral("  Corriere: ")
            + QString(50, u't')) << QString(50, u't');
    QTest::newRow("courier")
        << int(LineKind::Courier) << int(ArchiveKind::Couriers)
        << Fields{{"Dipendente", "Neri Paolo"}, {"Cel", "3201112222"}, {"Qualifica", "Rider"},
                  {"Reparto", "Centro"}, {"Disponibilita", QString::fromUtf8("lunedì-venerdì 18-23")}}
        << (QStringLiteral("Neri Paolo                  Cel. 3201112222      Qual. Rider                    "
                           " Rep. Centro                    Disp. ")
            + QString::fromUtf8("lunedì-venerdì 18-23")) << QString::fromUtf8("lunedì-venerdì 18-23");
    // Empty columns still take their full width in blanks: Tel 15, an unlabeled column of 25 and
    // Prod 30. The name "Rossi Mario" (11) is padded to 26. The notes come last.
    QTest::newRow("customer, empty columns filled")
        << int(LineKind::Customer) << int(ArchiveKind::Customers)
        << Fields{{"Cliente", "Rossi Mario"}, {"Note", "cliente storico"}, {"Questioni", "fattura"}}
        << (QStringLiteral("Rossi Mario") + QString(15, u' ') + QStringLiteral("  Tel. ") + QString(15, u' ')
            + QStringLiteral("  ") + QString(25, u' ') + QStringLiteral("  Prod. ") + QString(30, u' ')
            + QStringLiteral("  cliente storico")) << QStringLiteral("cliente storico");
    // In the recontact line the last column holds Questioni instead of the notes.
    QTest::newRow("recontact ends with the pending questions")
        << int(LineKind::Recontact) << int(ArchiveKind::Customers)
        << Fields{{"Cliente", "Rossi Mario"}, {"Recapito", "081 555 1234"}, {"Occupazione", "Avvocato"},
                  {"Prodotti", "Pizze"}, {"Note", "cliente storico"}, {"Questioni", "fattura da rifare"}}
        << QStringLiteral("Rossi Mario                 Tel. 081 555 1234     Avvocato                   "
                          "Prod. Pizze                           fattura da rifare") << QStringLiteral("fattura da rifare");
}

void TestFind::lines()
{
    QFETCH(int, kind);
    QFETCH(int, archive);
    QFETCH(Fields, fields);
    QFETCH(QString, line);
    QFETCH(QString, last);
    Record record(Archives::layout(ArchiveKind(archive)));
    for (auto it = fields.begin(); it != fields.end(); ++it)
        record.setText(record.layout().indexOf(it.key()), it.value());
    // Every given field is written into a blank record of the archive's layout, and the line is
    // built from the record's raw bytes.
    const QString built = ResultLines::text(LineKind(kind), record.data());
    QCOMPARE(built, line);
    // This is the 1-based character where the last column starts. For a delivery it is
    // 6+10+11+26+7+14+9+32+12 = 127 characters of fixed columns, so the last column starts at
    // character 128. For a customer it is 26+7+15+2+25+8+30+2 = 115, so it starts at 116. mid()
    // counts from 0, hence the minus one.
    const int restFrom = kind == int(LineKind::Delivery) ? 128 : kind == int(LineKind::Courier) ? 119 : 116;
    QCOMPARE(built.mid(restFrom - 1), last);
}

// One archive of deliveries for every filter case:
// 1 Rossi Mario, 15/03/2024, "urgente"; 2 Mario ROSSINI, 02/03/2024;
// 3 Èrcole Bianchi, 31/03/2023; 4 Paolo Rossi, 03/04/2024, "Urgente!"; 5 èrcole verdi, 10/12/2024.
void TestFind::filters_data()
{
    QTest::addColumn<Fields>("filters");
    QTest::addColumn<QList<qint64>>("expected");
    QTest::newRow("no filter lists everything") << Fields{} << QList<qint64>{1, 2, 3, 4, 5};
    QTest::newRow("blank filters are ignored") << Fields{{"Utente", "   "}, {"Note", "\t"}} << QList<qint64>{1, 2, 3, 4, 5};
    // Only a-z fold, so "ROSSI" finds Rossi, ROSSINI and Rossi again. The accented rows below show
    // that È and è are matched exactly.
    QTest::newRow("capitals find small letters") << Fields{{"Utente", "ROSSI"}} << QList<qint64>{1, 2, 4};
    QTest::newRow("small è does not find È") << Fields{{"Utente", QString::fromUtf8("èrcole")}} << QList<qint64>{5};
    QTest::newRow("capital È finds only È") << Fields{{"Utente", QString::fromUtf8("ÈRCOLE")}} << QList<qint64>{3};
    // The filter is matched as a substring of the date. 31/03/2023 and 03/04/2024 do not contain
    // "03/2024".
    QTest::newRow("month of a year") << Fields{{"Data", "03/2024"}} << QList<qint64>{1, 2};
    // " rossi" needs a blank before it, so "Rossi Mario", which starts the field, is not found.
    QTest::newRow("leading blank counts") << Fields{{"Utente", " rossi"}} << QList<qint64>{2, 4};
    QTest::newRow("filters combine with and") << Fields{{"Utente", "rossi"}, {"Note", "urgente"}} << QList<qint64>{1, 4};
    QTest::newRow("nothing matches") << Fields{{"Utente", "rossi"}, {"Tecnico", "nobody"}} << QList<qint64>{};
    // Ω has no Windows-1252 form, so no record can hold it and the result is empty.
    QTest::newRow("character the files cannot hold") << Fields{{"Utente", QString::fromUtf8("Ω")}} << QList<qint64>{};
}

void TestFind::filters()
{
    QFETCH(Fields, filters);
    QFETCH(QList<qint64>, expected);
    TestWorld world;
    auto delivery = [](const char* date, const char* customer, const char* note) {
        append(ArchiveKind::Deliveries, {{"Data", QLatin1String(date)}, {"Utente", QString::fromUtf8(customer)},
                                         {"Note", QLatin1String(note)}, {"Tecnico", "Luca"}});
    };
    // The five records are appended in the order listed above, so their positions run from 1 to 5.
    delivery("15/03/2024", "Rossi Mario", "urgente");
    delivery("02/03/2024", "Mario ROSSINI", "");
    delivery("31/03/2023", "Èrcole Bianchi", "");
    delivery("03/04/2024", "Paolo Rossi", "Urgente!");
    delivery("10/12/2024", "èrcole verdi", "");
    QCOMPARE(positions(findWith(ArchiveKind::Deliveries, filters)), expected);
}

void TestFind::missingArchiveIsCreatedEmpty()
{
    TestWorld world;
    // Finding in a customer archive that has no file creates Contatti.pro with size 0 and lists
    // nothing.
    const ResultList list = findWith(ArchiveKind::Customers, {});
    QCOMPARE(list.size(), 0);
    // The customer count text ends with a full stop and the delivery one does not.
    QCOMPARE(FindSetup::of(ArchiveKind::Customers).countText(list.size()),
             QStringLiteral("Il presente riepilogo contiene 0 schede."));
    QCOMPARE(FindSetup::of(ArchiveKind::Deliveries).countText(0),
             QStringLiteral("Il presente riepilogo contiene 0 schede"));
    QFile file(world.file(QStringLiteral("Contatti.pro")));
    QVERIFY(file.exists());
    QCOMPARE(file.size(), 0);
}

void TestFind::order_data()
{
    QTest::addColumn<int>("archive");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QList<qint64>>("expected");
    // Only a-z fold: "de Luca" sorts with "DE LUCA", before "Esposito"; "Ébano"
    // (É is 201) comes after every letter A-Z; equal texts keep archive order.
    const QStringList names{QStringLiteral("Esposito"), QString::fromUtf8("Ébano"), QStringLiteral("de Luca"),
                            QStringLiteral("Abate"), QStringLiteral("DE LUCB"), QStringLiteral("Abate")};
    // Abate (4) and Abate (6) keep their archive order. "de Luca" (3) folds to DE LUCA, which
    // sorts before DE LUCB (5). Then come Esposito (1) and Ébano (2).
    QTest::newRow("couriers sorted") << int(ArchiveKind::Couriers) << "Dipendente" << names
                                     << QList<qint64>{4, 6, 3, 5, 1, 2};
    QTest::newRow("customers sorted") << int(ArchiveKind::Customers) << "Cliente" << names
                                      << QList<qint64>{4, 6, 3, 5, 1, 2};
    QTest::newRow("deliveries in archive order") << int(ArchiveKind::Deliveries) << "Utente" << names
                                                 << QList<qint64>{1, 2, 3, 4, 5, 6};
}

void TestFind::order()
{
    QFETCH(int, archive);
    QFETCH(QString, field);
    QFETCH(QStringList, names);
    QFETCH(QList<qint64>, expected);
    TestWorld world;
    for (const QString& name : names)
        append(ArchiveKind(archive), {{field, name}});
    const ResultList list = findWith(ArchiveKind(archive), {});
    QCOMPARE(positions(list), expected);
    // Every adjacent pair must be non-decreasing under lessByText. Deliveries are skipped because
    // they stay in archive order.
    for (qsizetype i = 1; i < list.size() && archive != int(ArchiveKind::Deliveries); ++i)
        QVERIFY(!ResultList::lessByText(list.bytes(i), list.bytes(i - 1)));
}

void TestFind::identicalLinesKeepTheirRecords()
{
    TestWorld world;
    const Fields order{{"Data", "05/03/2024"}, {"Utente", "Rossi Mario"}, {"CelUte", "333"},
                       {"Luogo", "Via Roma 1"}, {"Tecnico", "Luca"}};
    Fields other = order;
    // Guasto does not appear in the line, so both Rossi records produce the same text.
    other["Guasto"] = QStringLiteral("2 pizze");
    append(ArchiveKind::Deliveries, order);
    append(ArchiveKind::Deliveries, {{"Utente", "Bianchi"}});
    append(ArchiveKind::Deliveries, other);
    // The filter drops Bianchi at position 2. The two identical lines must still point to records
    // 1 and 3.
    const ResultList list = findWith(ArchiveKind::Deliveries, {{"Utente", "rossi"}});
    QCOMPARE(list.size(), 2);
    QCOMPARE(list.line(0), list.line(1));
    QCOMPARE(positions(list), (QList<qint64>{1, 3}));
}

void TestFind::quickFind_data()
{
    QTest::addColumn<QStringList>("presses");
    QTest::addColumn<QList<int>>("selections"); // selected row after each press
    // Lines: 0 Rossi, 1 Bianchi, 2 ROSSINI, 3 Verdi
    QTest::newRow("same text steps round the hits") << QStringList{"rossi", "rossi", "rossi"} << QList<int>{0, 2, 0};
    QTest::newRow("capitals find small letters") << QStringList{"VERDI"} << QList<int>{3};
    // The third press, "i", differs from the remembered text, so the search restarts at the top
    // and hits row 0, whose "Rossi" contains an i.
    QTest::newRow("a new text starts from the top")
        << QStringList{"rossi", "rossi", "i"} << QList<int>{0, 2, 0};
    QTest::newRow("no hit keeps the selection") << QStringList{"bianchi", "zorro"} << QList<int>{1, 1};
    QTest::newRow("empty text never hits") << QStringList{"verdi", ""} << QList<int>{3, 3};
    QTest::newRow("a single hit stays selected") << QStringList{"verdi", "verdi"} << QList<int>{3, 3};
    // No line contains "i r", so the expected -1 here is compared with the raw hit and not with
    // the kept selection.
    QTest::newRow("blanks are not trimmed") << QStringList{"i r"} << QList<int>{-1};
}

void TestFind::quickFind()
{
    QFETCH(QStringList, presses);
    QFETCH(QList<int>, selections);
    ResultList list;
    for (const char* name : {"Rossi", "Bianchi", "ROSSINI", "Verdi"})
        list.appendLine(QByteArrayView(name), 1);
    qsizetype selected = 0;
    QString remembered;
    for (int i = 0; i < presses.size(); ++i) {
        // Each press is folded first. next() is told whether the folded text equals the previous
        // press, which decides between stepping past the current selection and starting from the
        // top.
        const QString s = QuickFind::fold(presses[i]);
        const qsizetype hit = QuickFind::next(list, s, selected, s == remembered);
        if (hit >= 0)
            selected = hit;
        remembered = s;
        // A negative expected value checks that next() reported no hit. Other values check the
        // selection after the press.
        QCOMPARE(selections[i] < 0 ? hit : selected, qsizetype(selections[i]));
    }
}

void TestFind::summaries_data()
{
    QTest::addColumn<bool>("pending");
    QTest::addColumn<QStringList>("flags");
    QTest::addColumn<QList<qint64>>("expected");
    // Only Terminato exactly "No" is pending, so "no" and an empty flag are left out. Pending
    // lines stay in archive order.
    QTest::newRow("pending: exactly No") << true << QStringList{"No", QString::fromUtf8("Sì"), "", "no", "No"}
                                         << QList<qint64>{1, 5};
    QTest::newRow("pending: all delivered") << true << QStringList{QString::fromUtf8("Sì"), QString::fromUtf8("Sì")}
                                            << QList<qint64>{};
    // Only Ricontatta exactly "Sì" is taken, so "sì", "Si" and "No" are dropped. Records 6 and 2
    // remain.
    QTest::newRow("recontact: exactly Sì")
        << false << QStringList{QString::fromUtf8("sì"), QString::fromUtf8("Sì"), "", "No", "Si", QString::fromUtf8("Sì")}
        << QList<qint64>{6, 2}; // sorted by line: "Anna" before "Bruno"
}

void TestFind::summaries()
{
    QFETCH(bool, pending);
    QFETCH(QStringList, flags);
    QFETCH(QList<qint64>, expected);
    TestWorld world;
    for (int i = 0; i < flags.size(); ++i) {
        if (pending)
            append(ArchiveKind::Deliveries, {{"Utente", QStringLiteral("Cliente %1").arg(i + 1)}, {"Terminato", flags[i]}});
        else
            append(ArchiveKind::Customers, {{"Cliente", i == 5 ? QStringLiteral("Anna") : QStringLiteral("Bruno")},
                                            {"Questioni", QStringLiteral("q%1").arg(i + 1)},
                                            {"Note", "note"}, {"Ricontatta", flags[i]}});
    }
    ResultList list;
    Search::summary(pending ? SummarySetup::pending() : SummarySetup::recontact(), list);
    QCOMPARE(positions(list), expected);
    if (!pending && !list.isEmpty())
        QVERIFY(list.line(0).endsWith(QStringLiteral("  q6")));
}

// The tool prints the lines the windows list (their units are shared; the
// window test compares the window itself), UTF-8 on the way out.
void TestFind::cliFindPendingRecontact()
{
    TestWorld world;
    append(ArchiveKind::Customers, {{"Cliente", QString::fromUtf8("Zoè Russo")}, {"Note", "urgente"},
                                    {"Ricontatta", QString::fromUtf8("Sì")}, {"Questioni", "preventivo"}});
    append(ArchiveKind::Customers, {{"Cliente", "Anna Russo"}, {"Note", "urgente"}});
    append(ArchiveKind::Customers, {{"Cliente", "Carlo Russo"}, {"Note", "normale"}});
    append(ArchiveKind::Deliveries, {{"Utente", "Rossi"}, {"Terminato", "No"}});
    append(ArchiveKind::Deliveries, {{"Utente", "Verdi"}, {"Terminato", QString::fromUtf8("Sì")}});

    // Capitals and a partial note must select the same two Russo customers that findWith finds.
    // Carlo is dropped because his notes are "normale".
    const CliRun found = cli(world.folder(), {"find", "customers", "--Cliente", "RUSSO", "--Note", "urg"});
    QCOMPARE(found.exitCode, 0);
    QVERIFY2(!found.err.contains(QStringLiteral("velorama-cli:")), qPrintable(found.err));
    const ResultList expected = findWith(ArchiveKind::Customers, {{"Cliente", "RUSSO"}, {"Note", "urg"}});
    QCOMPARE(expected.size(), 2);
    // The output must be exactly the expected lines, each followed by a newline.
    QCOMPARE(found.out, expected.lines().join(u'\n') + u'\n');
    // Anna sorts ahead of Zoè in the customer order.
    QVERIFY(found.out.startsWith(QStringLiteral("Anna Russo")));

    const CliRun all = cli(world.folder(), {"find", "deliveries"});
    // With no filters, both deliveries are printed.
    QCOMPARE(all.out.count(u'\n'), 2);

    const CliRun pending = cli(world.folder(), {"pending"});
    QCOMPARE(pending.exitCode, 0);
    // Only Rossi's delivery has Terminato "No". Its empty date is printed as 10 blanks.
    QVERIFY(pending.out.startsWith(QStringLiteral("Data: ") + QString(10, u' ') + QStringLiteral("  Cliente: Rossi ")));
    QCOMPARE(pending.out.count(u'\n'), 1);

    const CliRun recontact = cli(world.folder(), {"recontact"});
    QCOMPARE(recontact.exitCode, 0);
    // Only Zoè's record has Ricontatta "Sì". The line ends with her questions and a newline.
    QVERIFY(recontact.out.startsWith(QString::fromUtf8("Zoè Russo")));
    QVERIFY(recontact.out.endsWith(QStringLiteral("  preventivo\n")));
}

void TestFind::cliRefusesBadArguments_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("message");
    // Each row pairs bad arguments with text that must appear in the error output.
    QTest::newRow("no archive") << QStringList{"find"} << "find needs an archive";
    QTest::newRow("unknown archive") << QStringList{"find", "orders"} << "unknown archive: orders";
    QTest::newRow("field without a find field") << QStringList{"find", "customers", "--Carta", "4111"}
                                                << "has no filter --Carta";
    QTest::newRow("missing text") << QStringList{"find", "deliveries", "--Utente"} << "--Utente needs a text";
    QTest::newRow("twice") << QStringList{"find", "deliveries", "--Utente", "a", "--Utente", "b"} << "given twice";
    QTest::newRow("stray word") << QStringList{"find", "deliveries", "rossi"} << "unexpected argument: rossi";
    QTest::newRow("pending takes nothing") << QStringList{"pending", "x"} << "pending takes no arguments";
}

void TestFind::cliRefusesBadArguments()
{
    QFETCH(QStringList, args);
    QFETCH(QString, message);
    TestWorld world;
    const CliRun run = cli(world.folder(), args);
    // Every refusal exits with code 2, states its reason on standard error and prints nothing on
    // standard output.
    QCOMPARE(run.exitCode, 2);
    QVERIFY2(run.err.contains(message), qPrintable(run.err));
    QCOMPARE(run.out, QString());
}

QTEST_GUILESS_MAIN(TestFind)
#include "tst_find.moc"
