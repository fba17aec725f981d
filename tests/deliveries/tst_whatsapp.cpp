// The WhatsApp request: the message piece by piece, the link as a URL parser
// reads it back, the warnings in order, and velorama-cli whatsapp.
#include "archive/TArchivio.h"
#include "deliveries/OrderSettings.h"
#include "deliveries/WhatsApp.h"
#include "platform/Shell.h"
#include "support/Doubles.h"

#include <QProcess>
#include <QStandardPaths>
#include <QUrlQuery>
#include <QtTest>

namespace {
using F = TSchedaConsegna;

// Builds the baseline order with every field filled, so firstMissing reports -1 for it; the other
// tests copy it and overwrite only the fields they exercise.
WhatsApp::Order example()
{
    WhatsApp::Order order;
    order.luogo = QStringLiteral("Via Roma 12");
    order.guasto = QStringLiteral("2 pizze margherita");
    order.data = QStringLiteral("05/03/2024");
    order.ore = QStringLiteral("20");
    order.minuti = QStringLiteral("15");
    order.utente = QStringLiteral("Bar Centrale");
    order.celUte = QStringLiteral("3331234567");
    order.tipo = QStringLiteral("18 euro alla consegna");
    order.celTec = QStringLiteral("3479876543");
    return order;
}

// The exact text message() must build from example(): hour and minutes are joined as "20:15", and
// the courier mobile in celTec does not appear in the text because it becomes the link's phone
// instead.
const QString kExampleMessage = QStringLiteral(
    "Si richiede di consegnare presso Via Roma 12 i seguenti prodotti: 2 pizze margherita ordinati in data "
    "05/03/2024 alle ore 20:15 dal cliente Bar Centrale reperibile al cellulare 3331234567. Dati pagamento: "
    "18 euro alla consegna");

// phone and text as Python's standard URL parser reads them, or empty when
// no Python is installed.
QStringList parsedByPython(const QString& link)
{
    // When python3 is not on the PATH the empty list is returned, and the caller then skips the
    // Python comparison.
    const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
    if (python.isEmpty())
        return {};
    QProcess process;
    // With strict_parsing, parse_qs raises on a malformed pair, which gives a non-zero exit; phone
    // and text are written as UTF-8 bytes through the buffer, so the console encoding cannot alter
    // them.
    process.start(python, {QStringLiteral("-c"),
                           QStringLiteral("import sys, urllib.parse as u\n"
                                          "q = u.parse_qs(u.urlsplit(sys.argv[1]).query, strict_parsing=True)\n"
                                          "sys.stdout.buffer.write((q['phone'][0] + '\\n' + q['text'][0]).encode())\n"),
                           link});
    // A failure returns a one-item list holding the Python error, which is non-empty, so the
    // caller's comparison fails and shows that error instead of skipping.
    if (!process.waitForFinished(10000) || process.exitCode() != 0)
        return {QStringLiteral("python failed: ") + QString::fromUtf8(process.readAllStandardError())};
    // Splitting on the newline gives the list [phone, text]; the messages in these rows contain no
    // newline of their own.
    return QString::fromUtf8(process.readAllStandardOutput()).split(QLatin1Char('\n'));
}

// Exit code and UTF-8 decoded standard output and error of one command-line run.
struct CliResult {
    int exitCode;
    QString out;
    QString err;
};

// VELORAMA_CLI holds the path of the command-line program; every run is pointed with --folder at
// the test's folder, ahead of the given arguments.
CliResult runCli(const QString& folder, const QStringList& args)
{
    QProcess process;
    process.start(QStringLiteral(VELORAMA_CLI), QStringList{QStringLiteral("--folder"), folder} + args);
    process.waitForFinished(30000);
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}
} // namespace

class TestWhatsApp : public QObject {
    Q_OBJECT
private slots:
    void exampleMessage();
    void messageTrimsValues();
    void linkCarriesMessageWhole_data();
    void linkCarriesMessageWhole();
    void internationalPhone_data();
    void internationalPhone();
    void defaultPrefixSetting_data();
    void defaultPrefixSetting();
    void warningsInOrder_data();
    void warningsInOrder();
    void commandLine();
};

// The link starts with the send page, then "39" put in front of the courier mobile, then the text
// with spaces encoded as %20.
void TestWhatsApp::exampleMessage()
{
    QCOMPARE(WhatsApp::message(example()), kExampleMessage);
    QVERIFY(WhatsApp::link(example(), QStringLiteral("39")).startsWith(QStringLiteral("https://api.whatsapp.com/send?phone=393479876543&text=Si%20richiede%20di%20consegnare")));
    QCOMPARE(WhatsApp::firstMissing(example()), -1);
}

// Spaces and tabs around the place, the payment and the courier mobile are trimmed, so the message
// and the phone stay the same as with example().
void TestWhatsApp::messageTrimsValues()
{
    WhatsApp::Order order = example();
    order.luogo = QStringLiteral("  Via Roma 12\t");
    order.tipo = QStringLiteral(" 18 euro alla consegna ");
    order.celTec = QStringLiteral(" 3479876543 ");
    QCOMPARE(WhatsApp::message(order), kExampleMessage);
    QVERIFY(WhatsApp::link(order, QStringLiteral("39")).contains(QStringLiteral("?phone=393479876543&text=")));
}

// Each place holds characters that mean something in a URL: & would split the query, # would start
// a fragment, + reads as a space in form decoding, and a literal "%25" must come back as typed
// rather than as "%".
void TestWhatsApp::linkCarriesMessageWhole_data()
{
    QTest::addColumn<QString>("place");
    QTest::addColumn<QString>("payment");
    const QString typed = QStringLiteral("18 euro alla consegna");
    QTest::newRow("ampersand") << "Via Roma 1 & 2" << typed;
    QTest::newRow("hash") << "Viale Europa 7 int. #3" << typed;
    QTest::newRow("plus and percent") << "Corso Italia 5+6, sconto 10% 100%25" << typed;
    QTest::newRow("accents and apostrophe") << QString::fromUtf8("Piazza Sant'Antonio, città vecchia, caffè «Più»")
                                            << typed;
    QTest::newRow("query look-alike") << "Via dei Mille 3?phone=000&text=x=y;z/w" << typed;
    // The payment the card writes from the order's total: the euro sign reaches
    // the link as UTF-8, percent-encoded.
    QTest::newRow("payment with the total") << "Via Roma 12" << QString::fromUtf8("€ 1.018,50 - contanti");
}

void TestWhatsApp::linkCarriesMessageWhole()
{
    QFETCH(QString, place);
    QFETCH(QString, payment);
    WhatsApp::Order order = example();
    order.luogo = place;
    order.tipo = payment;
    const QString message = WhatsApp::message(order);
    QVERIFY(message.contains(place));
    QVERIFY(message.endsWith(QStringLiteral("Dati pagamento: ") + payment));
    const QString link = WhatsApp::link(order, QStringLiteral("39"));
    QVERIFY(link.startsWith(WhatsApp::sendPage() + QStringLiteral("?phone=393479876543&text=")));
    // 6 is the length of "&text=". The first "&text=" is the real separator, because any & in the
    // message is encoded.
    const QString encodedText = link.mid(link.indexOf(QStringLiteral("&text=")) + 6);
    // None of these characters may stay raw in the encoded text, or a parser would cut it short or
    // change it.
    for (QChar c : {QLatin1Char(' '), QLatin1Char('#'), QLatin1Char('+'), QLatin1Char('&'), QLatin1Char('=')})
        QVERIFY2(!encodedText.contains(c), qPrintable(encodedText));
    // 0x20AC is the euro sign, whose UTF-8 bytes are E2 82 AC. The ": " before it comes from "Dati
    // pagamento: " and is encoded as %3A%20, and the comma becomes %2C.
    if (payment.contains(QChar(0x20AC)))
        QVERIFY2(encodedText.endsWith(QStringLiteral("%3A%20%E2%82%AC%201.018%2C50%20-%20contanti")),
                 qPrintable(encodedText));

    // Read back by a URL parser, also after the desktop hand-over turned it into a QUrl.
    for (const QUrl& url : {QUrl(link, QUrl::StrictMode), TMisc::UrlFor(link)}) {
        QVERIFY(url.isValid());
        QCOMPARE(url.host(), QStringLiteral("api.whatsapp.com"));
        QCOMPARE(url.path(), QStringLiteral("/send"));
        // The query is taken fully encoded, so QUrlQuery splits it on the real separators; each
        // value is decoded only when it is read.
        const QUrlQuery query(url.query(QUrl::FullyEncoded));
        QCOMPARE(query.queryItemValue(QStringLiteral("phone"), QUrl::FullyDecoded), QStringLiteral("393479876543"));
        QCOMPARE(query.queryItemValue(QStringLiteral("text"), QUrl::FullyDecoded), message);
        // Exactly two items proves that no character in the text split off an extra pair.
        QCOMPARE(query.queryItems().size(), 2);
    }
    // Python reads the string form of the URL handed to the desktop; when no Python is found the
    // list is empty and the check is skipped.
    const QStringList python = parsedByPython(TMisc::UrlFor(link).toString(QUrl::FullyEncoded));
    if (!python.isEmpty())
        QCOMPARE(python, (QStringList{QStringLiteral("393479876543"), message}));
}

// Rules the rows fix: blanks, slashes and "+" are removed. A leading "+" or "00" keeps the country
// code and skips the prefix ("00447700900123" becomes "447700900123"). A number starting with 0,
// or starting with 3 and 9 or 10 digits long, gets the prefix ("3931234567" becomes
// "393931234567"). A 12-digit number already starting with 39 is kept. Other lengths or first
// digits, an empty prefix or empty input are left as they are.
void TestWhatsApp::internationalPhone_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QString>("phone");
    QTest::newRow("mobile, 10 digits") << "3471112222" << "39" << "393471112222";
    QTest::newRow("mobile, 9 digits") << "347111222" << "39" << "39347111222";
    QTest::newRow("mobile with blanks") << " 347 111 2222 " << "39" << "393471112222";
    QTest::newRow("mobile starting 393") << "3931234567" << "39" << "393931234567";
    QTest::newRow("+39 mobile") << "+39 347 111 2222" << "39" << "393471112222";
    QTest::newRow("0039 mobile") << "00393471112222" << "39" << "393471112222";
    QTest::newRow("39 mobile already") << "393471112222" << "39" << "393471112222";
    QTest::newRow("landline") << "0811234567" << "39" << "390811234567";
    QTest::newRow("landline with slash") << "081/123 4567" << "39" << "390811234567";
    QTest::newRow("foreign 0044") << "00447700900123" << "39" << "447700900123";
    QTest::newRow("foreign +44") << "+44 7700 900123" << "39" << "447700900123";
    QTest::newRow("3, 8 digits") << "34711122" << "39" << "34711122";
    QTest::newRow("3, 11 digits") << "34711122223" << "39" << "34711122223";
    QTest::newRow("other first digit") << "4915112345678" << "39" << "4915112345678";
    QTest::newRow("other prefix") << "3471112222" << "41" << "413471112222";
    QTest::newRow("no prefix set") << "3471112222" << "" << "3471112222";
    QTest::newRow("no prefix, 0044") << "00447700900123" << "" << "447700900123";
    QTest::newRow("empty") << "" << "39" << "";
}

void TestWhatsApp::internationalPhone()
{
    QFETCH(QString, typed);
    QFETCH(QString, prefix);
    QFETCH(QString, phone);
    // The function is checked directly, then through link() to show that the phone parameter uses
    // the same conversion.
    QCOMPARE(WhatsApp::internationalPhone(typed, prefix), phone);
    WhatsApp::Order order = example();
    order.celTec = typed;
    const QUrlQuery query(QUrl(WhatsApp::link(order, prefix)).query(QUrl::FullyEncoded));
    QCOMPARE(query.queryItemValue(QStringLiteral("phone"), QUrl::FullyDecoded), phone);
}

// Rows: 39 when there is no file or no key; section and key names match without regard to case,
// with blanks around "=", and CRLF line endings are read. A leading "+" or "00" is dropped, an
// empty value means no prefix, and the key counts only under [WhatsApp].
void TestWhatsApp::defaultPrefixSetting_data()
{
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<QString>("prefix");
    QTest::newRow("no file") << QByteArray() << "39";
    QTest::newRow("operator only") << QByteArray("[Ordini]\r\nOperatore=Giulia\r\n") << "39";
    QTest::newRow("key set") << QByteArray("[Ordini]\nOperatore=Giulia\n[WhatsApp]\nPrefissoPredefinito=41\n") << "41";
    QTest::newRow("written with plus") << QByteArray("[whatsapp]\nprefissopredefinito = +39\n") << "39";
    QTest::newRow("written with 00") << QByteArray("[WhatsApp]\nPrefissoPredefinito=0044\n") << "44";
    QTest::newRow("empty value: no prefix") << QByteArray("[WhatsApp]\nPrefissoPredefinito=\n") << "";
    QTest::newRow("key in another section") << QByteArray("[Ordini]\nPrefissoPredefinito=41\n") << "39";
}

void TestWhatsApp::defaultPrefixSetting()
{
    QFETCH(QByteArray, ini);
    QFETCH(QString, prefix);
    TestWorld world;
    // The "no file" row writes nothing, so the settings file stays absent.
    if (!ini.isEmpty()) {
        QFile file(OrderSettings::fileName());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(ini);
    }
    QCOMPARE(OrderSettings::whatsAppPrefix(), prefix);
    // link() is called without a prefix, so the phone must carry the prefix read from the
    // settings.
    const QUrlQuery query(QUrl(WhatsApp::link(example())).query(QUrl::FullyEncoded));
    QCOMPARE(query.queryItemValue(QStringLiteral("phone")), prefix + QStringLiteral("3479876543"));
}

// Each row blanks the listed fields and gives the field that must be reported first. Date comes
// before place, hour before minutes, customer before courier mobile, and payment before courier
// mobile.
void TestWhatsApp::warningsInOrder_data()
{
    QTest::addColumn<QList<int>>("empty");
    QTest::addColumn<int>("expected");
    QTest::newRow("payment before courier mobile") << QList<int>{F::CelTec, F::Tipo} << int(F::Tipo);
    QTest::newRow("blank date first") << QList<int>{F::Luogo, F::Data} << int(F::Data);
    QTest::newRow("hour") << QList<int>{F::Ore, F::Minuti} << int(F::Ore);
    QTest::newRow("minutes") << QList<int>{F::Minuti} << int(F::Minuti);
    QTest::newRow("customer") << QList<int>{F::Utente, F::CelTec} << int(F::Utente);
    QTest::newRow("customer mobile") << QList<int>{F::CelUte} << int(F::CelUte);
    QTest::newRow("products") << QList<int>{F::Guasto} << int(F::Guasto);
    QTest::newRow("place") << QList<int>{F::Luogo} << int(F::Luogo);
    QTest::newRow("courier mobile") << QList<int>{F::CelTec} << int(F::CelTec);
}

void TestWhatsApp::warningsInOrder()
{
    QFETCH(QList<int>, empty);
    QFETCH(int, expected);
    WhatsApp::Order order = example();
    // Fields are set to two spaces rather than emptied, so a value that is only blanks must also
    // count as missing.
    for (int f : empty) {
        QString* value = nullptr;
        switch (f) {
        case F::Data: value = &order.data; break;
        case F::Ore: value = &order.ore; break;
        case F::Minuti: value = &order.minuti; break;
        case F::Utente: value = &order.utente; break;
        case F::CelUte: value = &order.celUte; break;
        case F::Guasto: value = &order.guasto; break;
        case F::Luogo: value = &order.luogo; break;
        case F::Tipo: value = &order.tipo; break;
        case F::CelTec: value = &order.celTec; break;
        }
        *value = QStringLiteral("  ");
    }
    QCOMPARE(WhatsApp::firstMissing(order), expected);
    // For each field, the words the warning must end with after the shared opening sentence.
    static const QHash<int, QString> endings = {
        {F::Data, QStringLiteral("la data dell'ordine.")},
        {F::Ore, QStringLiteral("l'ora dell'ordine.")},
        {F::Minuti, QStringLiteral("i minuti dell'ora dell'ordine.")},
        {F::Utente, QStringLiteral("il nome del cliente che ha effettuato l'ordine.")},
        {F::CelUte, QStringLiteral("il numero di cellulare del cliente che ha effettuato l'ordine.")},
        {F::Guasto, QStringLiteral("i prodotti ordinati dal cliente.")},
        {F::Luogo, QStringLiteral("il luogo di consegna.")},
        {F::Tipo, QStringLiteral("i dati del pagamento.")},
        {F::CelTec, QStringLiteral("il numero di cellulare del corriere incaricato.")},
    };
    // The int column is cast back to the field enum that warning() takes.
    QCOMPARE(WhatsApp::warning(F::Field(expected)),
             QString::fromUtf8("Attenzione: per inviare il messaggio tramite WhatsApp è necessario indicare ")
                 + endings.value(expected));
}

void TestWhatsApp::commandLine()
{
    TestWorld world;
    {
        // Record 1 is complete, with an "&" in the place; record 2 has no payment and no courier
        // mobile.
        TArchivio archive(F::Layout());
        archive.OpenOrCreate();
        F complete;
        const WhatsApp::Order order = example();
        complete.setText(F::Data, order.data);
        complete.setText(F::Ore, order.ore);
        complete.setText(F::Minuti, order.minuti);
        complete.setText(F::Utente, order.utente);
        complete.setText(F::CelUte, order.celUte);
        complete.setText(F::Guasto, order.guasto);
        complete.setText(F::Luogo, QStringLiteral("Via Roma 1 & 2"));
        complete.setText(F::Tipo, order.tipo);
        complete.setText(F::CelTec, order.celTec);
        archive.Append(complete);
        F noPayment = complete;
        noPayment.setText(F::Tipo, QString());
        noPayment.setText(F::CelTec, QString());
        archive.Append(noPayment);
        archive.Close();
    }
    WhatsApp::Order expected = example();
    expected.luogo = QStringLiteral("Via Roma 1 & 2");

    // The command-line program counts records from 1. With no settings file the default prefix 39
    // applies, and stdout holds just the link and a newline.
    CliResult ok = runCli(world.folder(), {QStringLiteral("whatsapp"), QStringLiteral("1")});
    QCOMPARE(ok.exitCode, 0);
    QCOMPARE(ok.out, WhatsApp::link(expected, QStringLiteral("39")) + QLatin1Char('\n'));
    QVERIFY(ok.out.contains(QStringLiteral("?phone=393479876543&text=")));
    // The "&" in the place must reach stdout encoded as %26.
    QVERIFY(ok.out.contains(QStringLiteral("Via%20Roma%201%20%26%202")));
    {
        // An empty PrefissoPredefinito means the next run puts no prefix in front of the courier
        // mobile.
        QFile ini(OrderSettings::fileName());
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write("[WhatsApp]\r\nPrefissoPredefinito=\r\n");
    }
    CliResult noPrefix = runCli(world.folder(), {QStringLiteral("whatsapp"), QStringLiteral("1")});
    QCOMPARE(noPrefix.out, WhatsApp::link(expected, QString()) + QLatin1Char('\n'));
    QVERIFY(noPrefix.out.contains(QStringLiteral("?phone=3479876543&text=")));

    // Record 2 misses both payment and courier mobile; payment is reported first, with exit code
    // 1, nothing on stdout and the warning on stderr.
    CliResult refused = runCli(world.folder(), {QStringLiteral("whatsapp"), QStringLiteral("2")});
    QCOMPARE(refused.exitCode, 1);
    QCOMPARE(refused.out, QString());
    QCOMPARE(refused.err, WhatsApp::warning(F::Tipo) + QLatin1Char('\n'));

    // A record number past the end, zero, or a word is a usage error with exit code 2 and some
    // text on stderr.
    for (const QString& bad : {QStringLiteral("3"), QStringLiteral("0"), QStringLiteral("uno")}) {
        CliResult usage = runCli(world.folder(), {QStringLiteral("whatsapp"), bad});
        QCOMPARE(usage.exitCode, 2);
        QVERIFY(!usage.err.isEmpty());
    }
}

QTEST_MAIN(TestWhatsApp)
#include "tst_whatsapp.moc"
