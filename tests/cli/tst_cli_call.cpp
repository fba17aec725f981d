// Incoming calls and the lookup for scripts: velorama-cli call reaching the
// program listening on its folder (a recording receiver and a real delivery
// card), exit 1 with no program there; velorama-cli lookup's lines and exits.
#include "deliveries/ui/CallerLookup.h"
#include "deliveries/ui/TfrmInterventi.h"
#include "platform/CallChannel.h"
#include "platform/Formats.h"
#include "support/Doubles.h"
#include "support/SearchFixtures.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QLineEdit>
#include <QProcess>
#include <QSignalSpy>
#include <QtTest>

#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {
using H = QHash<QString, QString>;

struct Run {
    int code = -1;
    QByteArray out;
    QByteArray err;
};

// Runs velorama-cli while this process's event loop keeps turning, so that a
// listener here can answer it.
Run cli(const QString& folder, const QStringList& args)
{
    QProcess p;
    p.start(VELORAMA_CLI, QStringList{"--folder", folder} + args);
    if (!p.waitForStarted())
        return {};
    QDeadlineTimer deadline(30000);
    while (p.state() != QProcess::NotRunning && !deadline.hasExpired())
        QTest::qWait(10);
    return {p.exitCode(), p.readAllStandardOutput(), p.readAllStandardError()};
}

void writeCustomers()
{
    SearchFixtures::append(ArchiveKind::Customers, H{{"Cliente", "Rossi Mario"}, {"TelCel", "3471112222"},
                                                     {"IndirizzoRes", "Via Roma 1"}, {"ComuneRes", "Milano"}});
    SearchFixtures::append(ArchiveKind::Customers, H{{"Cliente", "Bianchi Eva"}, {"TelCel", "3330000001"},
                                                     {"IndirizzoRes", "Via Po 2"}, {"ComuneRes", "Roma"}});
    SearchFixtures::append(ArchiveKind::Customers, H{{"Cliente", "Neri\tAnna"}, {"TelCel", "3200000003"},
                                                     {"TelUff", "+39 347 111 2222"}, {"IndirizzoRes", "Via Tevere 9"},
                                                     {"ComuneRes", "Roma"}});
}
} // namespace

class TestCliCall : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        installFontSubstitutions();
        Formats::apply();
    }
    void callReachesTheListeningCard();
    void callWithNoProgramExitsOne();
    void oneListenerPerFolder();
    void lookupPrintsTheCustomers();
};

void TestCliCall::callReachesTheListeningCard()
{
    TestWorld world;
    writeCustomers();
    TfrmInterventi card;
    card.show();
    QVERIFY(QTest::qWaitForWindowExposed(&card));
    CallListener listener;
    QVERIFY(listener.listen(world.folder()));
    QStringList received;
    connect(&listener, &CallListener::callArrived, &card, [&](const QString& number) {
        received.append(number);
        card.takeCall(number);
    });
    QSignalSpy settled(card.callerLookup(), &CallerLookup::settled);

    // Another spelling of the same folder reaches the same program.
    const Run run = cli(world.folder() + QStringLiteral("./"), {"call", "+39 333 000 0001"});
    QCOMPARE(run.code, 0);
    QCOMPARE(run.err, QByteArray());
    QCOMPARE(received, QStringList{"+39 333 000 0001"});
    QCOMPARE(card.findChild<QLineEdit*>(QStringLiteral("txtCelUte"))->text(), QStringLiteral("3330000001"));
    QTRY_VERIFY_WITH_TIMEOUT(!card.callerLookup()->isSearching(), 5000);
    QCOMPARE(card.findChild<QLineEdit*>(QStringLiteral("txtUtente"))->text(), QStringLiteral("Bianchi Eva"));
    QCOMPARE(card.findChild<QLineEdit*>(QStringLiteral("txtLuogo"))->text(), QStringLiteral("Via Po 2  Roma"));

    // Not a number: refused before anything is sent.
    const Run letters = cli(world.folder(), {"call", "casa"});
    QCOMPARE(letters.code, 2);
    QCOMPARE(received.size(), 1);
}

void TestCliCall::callWithNoProgramExitsOne()
{
    TestWorld world;
    const Run run = cli(world.folder(), {"call", "3471112222"});
    QCOMPARE(run.code, 1);
    QCOMPARE(run.out, QByteArray());
    QVERIFY2(run.err.startsWith("velorama-cli: no Velorama program is running from "), run.err.constData());
    QCOMPARE(run.err.count('\n'), 1);

    // A socket file left behind by a program that ended without removing it:
    // nobody answers there, so there is no program, and the next program takes it over.
    const QString socketPath = QDir::tempPath() + QLatin1Char('/') + CallChannel::serverName(world.folder());
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    QVERIFY(fd >= 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray encoded = QFile::encodeName(socketPath);
    QVERIFY(size_t(encoded.size()) < sizeof(address.sun_path));
    std::memcpy(address.sun_path, encoded.constData(), size_t(encoded.size()));
    QCOMPARE(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    ::close(fd);
    QVERIFY(QFile::exists(socketPath));
    QCOMPARE(cli(world.folder(), {"call", "3471112222"}).code, 1);
    CallListener listener;
    QVERIFY(listener.listen(world.folder()));
    QStringList received;
    connect(&listener, &CallListener::callArrived, this, [&](const QString& number) { received.append(number); });
    QCOMPARE(cli(world.folder(), {"call", "3471112222"}).code, 0);
    QCOMPARE(received, QStringList{"3471112222"});
}

void TestCliCall::oneListenerPerFolder()
{
    TestWorld world;
    CallListener first;
    QVERIFY(first.listen(world.folder()));
    CallListener second;
    QVERIFY(!second.listen(world.folder())); // the first copy of the program takes the calls
    QVERIFY(first.isListening());
    // A program that cannot answer in time (here this very thread, busy sending) has not taken the call.
    QCOMPARE(CallChannel::send(world.folder(), QStringLiteral("3471112222"), 200), CallChannel::Delivery::NoAnswer);
}

void TestCliCall::lookupPrintsTheCustomers()
{
    TestWorld world;
    writeCustomers();
    const Run two = cli(world.folder(), {"lookup", "0039 347 1112222"});
    QCOMPARE(two.code, 0);
    QCOMPARE(two.out, QByteArray("1\tRossi Mario\t3471112222\tVia Roma 1\tMilano\n"
                                 "3\tNeri\\tAnna\t3200000003\tVia Tevere 9\tRoma\n"));
    const Run none = cli(world.folder(), {"lookup", "3471119999"});
    QCOMPARE(none.code, 1);
    QCOMPARE(none.out, QByteArray());
    QCOMPARE(cli(world.folder(), {"lookup", "casa"}).code, 2);
}

QTEST_MAIN(TestCliCall)
#include "tst_cli_call.moc"
