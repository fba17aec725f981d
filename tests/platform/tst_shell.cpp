// TMisc.Open: how a command becomes the URL handed to the desktop, and the
// mailto: links the cards and the about window build. The cards' own tests
// click their button once; the encoding is proven here.
#include "platform/Shell.h"
#include "support/Doubles.h"

#include <QUrlQuery>
#include <QtTest>

// Each _data slot fills a table that QtTest hands, row by row, to the slot of the same name, which
// reads the columns back with QFETCH.
class TestShell : public QObject {
    Q_OBJECT
private slots:
    void urlFor_data();
    void urlFor();
    void openHandsTheUrlToTheDesktop();
    void mailtoUrl_data();
    void mailtoUrl();
    void mailtoKeepsSubjectAndBodyWhole();
};

void TestShell::urlFor_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QUrl>("url");
    QTest::newRow("quoted path") << "\"/srv/Velorama/Guida.pdf\"" << QUrl::fromLocalFile(QStringLiteral("/srv/Velorama/Guida.pdf"));
    QTest::newRow("path with blanks and accents")
        << QString::fromUtf8("\" /srv/Velorama/Documenti_Allegati/ricevuta però.pdf \"")
        << QUrl::fromLocalFile(QString::fromUtf8("/srv/Velorama/Documenti_Allegati/ricevuta però.pdf"));
    // A '#' in a local path must stay part of the file name, as QUrl::fromLocalFile keeps it,
    // rather than start a fragment.
    QTest::newRow("path with a hash") << "\"/tmp/a#b.pdf\"" << QUrl::fromLocalFile(QStringLiteral("/tmp/a#b.pdf"));
    QTest::newRow("web page") << "https://www.velorama.it/" << QUrl(QStringLiteral("https://www.velorama.it/"));
    QTest::newRow("plain http") << "http://example.it/a?b=c" << QUrl(QStringLiteral("http://example.it/a?b=c"));
    QTest::newRow("www without scheme") << "www.velorama.it" << QUrl(QStringLiteral("https://www.velorama.it"));
    // An already percent-encoded mailto link must come back equal, not encoded a second time.
    QTest::newRow("encoded mailto stays") << "\"mailto:niccol%C3%B2@example.it\""
                                          << QUrl(QStringLiteral("mailto:niccol%C3%B2@example.it"));
    // A pair of empty quotes must give a default-constructed, empty QUrl, not a file URL for an
    // empty path.
    QTest::newRow("empty") << "\"\"" << QUrl();
}

void TestShell::urlFor()
{
    QFETCH(QString, command);
    QFETCH(QUrl, url);
    QCOMPARE(TMisc::UrlFor(command), url);
}

// The desktop hand-off is read from world.shell.opened: exactly one URL, the file URL of the
// unquoted path.
void TestShell::openHandsTheUrlToTheDesktop()
{
    TestWorld world;
    TMisc::Open(QStringLiteral("\"/srv/Velorama/Contatto.pdf\""));
    QCOMPARE(world.shell.opened, QList<QUrl>{QUrl::fromLocalFile(QStringLiteral("/srv/Velorama/Contatto.pdf"))});
}

// The two expected columns split what a mail program sees after decoding from the link's wire
// form: '&' stays literal in the path while '?' becomes %3F so it cannot start a query, and
// non-ASCII letters are UTF-8 percent-encoded, e.g. ò as %C3%B2.
void TestShell::mailtoUrl_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("decoded"); // the address the mail program receives
    QTest::addColumn<QString>("encoded"); // the link as handed over
    QTest::newRow("plain") << "mario.rossi@example.it" << "mario.rossi@example.it"
                           << "mailto:mario.rossi@example.it";
    QTest::newRow("blanks around") << "  mario.rossi@example.it  " << "mario.rossi@example.it"
                                   << "mailto:mario.rossi@example.it";
    QTest::newRow("characters that would split the link") << "a&b?c@example.it" << "a&b?c@example.it"
                                                            << "mailto:a&b%3Fc@example.it";
    QTest::newRow("accented") << QString::fromUtf8("niccolò@example.it") << QString::fromUtf8("niccolò@example.it")
                              << "mailto:niccol%C3%B2@example.it";
    QTest::newRow("accented and ampersand") << QString::fromUtf8("josé&co@posta.it") << QString::fromUtf8("josé&co@posta.it")
                                            << "mailto:jos%C3%A9&co@posta.it";
    // An empty address must still give a valid mailto: URL.
    QTest::newRow("empty: a message without recipient") << "" << "" << "mailto:";
}

void TestShell::mailtoUrl()
{
    QFETCH(QString, address);
    QFETCH(QString, decoded);
    QFETCH(QString, encoded);
    // The leading :: selects the global mailtoUrl function, not this class's slot of the same
    // name.
    const QUrl url = ::mailtoUrl(address);
    QVERIFY(url.isValid());
    QCOMPARE(url.scheme(), QStringLiteral("mailto"));
    QCOMPARE(url.path(QUrl::FullyDecoded), decoded);
    QCOMPARE(url.toString(QUrl::FullyEncoded), encoded);
    // The cards hand the encoded link, quoted, to TMisc.Open: it arrives unchanged.
    QCOMPARE(TMisc::UrlFor(QLatin1Char('"') + encoded + QLatin1Char('"')).toString(QUrl::FullyEncoded), encoded);
}

// The body holds %, &, ? and #, any of which, left unencoded, would split or cut the query;
// exactly two query items must come back, each decoding to the text put in.
void TestShell::mailtoKeepsSubjectAndBodyWhole()
{
    const QString body = QStringLiteral("Salve, 50% & più? #1");
    const QUrl url = ::mailtoUrl(QStringLiteral("info@velorama.it"), QStringLiteral("Software Velorama"), body);
    const QUrlQuery query(url);
    QCOMPARE(query.queryItems().size(), 2);
    QCOMPARE(query.queryItemValue(QStringLiteral("subject"), QUrl::FullyDecoded), QStringLiteral("Software Velorama"));
    QCOMPARE(query.queryItemValue(QStringLiteral("body"), QUrl::FullyDecoded), body);
}

QTEST_MAIN(TestShell)
#include "tst_shell.moc"
