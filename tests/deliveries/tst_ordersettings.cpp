// Ordini.ini: the remembered operator read from files of older installations
// (Windows-1252) and of this program (UTF-8, as Qt's settings wrote them),
// and written so that older installations read it back.
#include "archive/Windows1252.h"
#include "deliveries/OrderSettings.h"
#include "support/Doubles.h"
#include "support/ReadOnlyPath.h"

#include <QFile>
#include <QSettings>
#include <QtTest>

namespace {
// Returns an empty array both when the file can't be opened and when it is empty, so a byte
// comparison can't tell those two apart.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Succeeds only if the open works and every byte is written; a short write counts as failure, so
// the QVERIFY around each call catches a partly written file.
bool writeAll(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}
} // namespace

class TestOrderSettings : public QObject {
    Q_OBJECT
private slots:
    void reads_data();
    void reads();
    void writesWindows1252AndKeepsTheRest();
    void writesANewFile();
    void unwritableFolderLosesOnlyTheName();
    void deliveryFee_data();
    void deliveryFee();
};

// Each row pairs raw file bytes with the name operatorName() must return; the rows cover
// Windows-1252 and UTF-8 text, Qt's quoting and escapes, case and blanks, and files with no
// answer, which must give an empty QString.
void TestOrderSettings::reads_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("name");
    QTest::newRow("older installation, Windows-1252")
        << QByteArray("[Ordini]\r\nOperatore=Nicol\xF2 Ferr\xE0\r\n") << QString::fromUtf8("Nicolò Ferrà");
    QTest::newRow("UTF-8 as Qt wrote it") << QByteArray("[Ordini]\nOperatore=Nicol\xC3\xB2\n")
                                           << QString::fromUtf8("Nicolò");
    QTest::newRow("quoted by Qt for its comma") << QByteArray("[Ordini]\nOperatore=\"Rossi, Mario\"\n")
                                                 << QStringLiteral("Rossi, Mario");
    QTest::newRow("escaped by Qt") << QByteArray("[Ordini]\nOperatore=\"Bar \\\"Sole\\\" \\x20ac\"\n")
                                    << QString::fromUtf8("Bar \"Sole\" €");
    // The first Operatore is under another section and must be ignored; matching [ORDINI] and "
    // operatore " shows that section and key are compared without regard to case and with
    // surrounding blanks trimmed, and that the ';' line is skipped.
    QTest::newRow("section and key in other case, blanks")
        << QByteArray("[general]\r\nOperatore=wrong\r\n [ORDINI] \r\n; a comment\r\n operatore =  Giulia  \r\n")
        << QStringLiteral("Giulia");
    QTest::newRow("key in another section only") << QByteArray("[Altro]\nOperatore=Giulia\n") << QString();
    QTest::newRow("empty file") << QByteArray() << QString();
}

// TestWorld is constructed before fileName() is used, so each row's file is written in that row's
// own world.
void TestOrderSettings::reads()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, name);
    TestWorld world;
    QVERIFY(writeAll(OrderSettings::fileName(), file));
    QCOMPARE(OrderSettings::operatorName(), name);
}

// The [Stampa] section and Turno=Sera must survive byte for byte, CRLF endings included; only the
// Operatore value changes, trimmed of its outer blanks and written as Windows-1252.
void TestOrderSettings::writesWindows1252AndKeepsTheRest()
{
    TestWorld world;
    QVERIFY(writeAll(OrderSettings::fileName(),
                     "[Stampa]\r\nCopie=2\r\n\r\n[Ordini]\r\nOperatore=Vecchio\r\nTurno=Sera\r\n"));
    QVERIFY(OrderSettings::setOperatorName(QString::fromUtf8("  Nicolò Ferrà  ")));
    QCOMPARE(readAll(OrderSettings::fileName()),
             QByteArray("[Stampa]\r\nCopie=2\r\n\r\n[Ordini]\r\nOperatore=Nicol\xF2 Ferr\xE0\r\nTurno=Sera\r\n"));
    QCOMPARE(OrderSettings::operatorName(), QString::fromUtf8("Nicolò Ferrà"));
}

// With no file yet, setOperatorName creates one holding only the Ordini section; the comma in the
// name is written bare, not quoted.
void TestOrderSettings::writesANewFile()
{
    TestWorld world;
    QVERIFY(OrderSettings::setOperatorName(QStringLiteral("Rossi, Mario")));
    QCOMPARE(readAll(OrderSettings::fileName()), QByteArray("[Ordini]\r\nOperatore=Rossi, Mario\r\n"));
    QCOMPARE(OrderSettings::operatorName(), QStringLiteral("Rossi, Mario"));
    // An empty name is remembered as empty, the key stays.
    QVERIFY(OrderSettings::setOperatorName(QString()));
    QCOMPARE(readAll(OrderSettings::fileName()), QByteArray("[Ordini]\r\nOperatore=\r\n"));
    // QSettings serves as a separate reader here, confirming that the key with its empty value is
    // still present.
    QSettings settings(OrderSettings::fileName(), QSettings::IniFormat);
    QVERIFY(settings.contains(QStringLiteral("Ordini/Operatore")));
}

// The name is saved before the folder is locked, so the later failing save has an existing file to
// leave whole; QSKIP covers systems where ReadOnlyPath can't lock the folder.
void TestOrderSettings::unwritableFolderLosesOnlyTheName()
{
    TestWorld world;
    QVERIFY(OrderSettings::setOperatorName(QStringLiteral("Giulia")));
    ReadOnlyPath locked(world.folder());
    if (!locked.ok())
        QSKIP(qPrintable(locked.why()));
    QVERIFY(!OrderSettings::setOperatorName(QStringLiteral("Marco")));
    QCOMPARE(OrderSettings::operatorName(), QStringLiteral("Giulia")); // the old file stays whole
}

// Each row maps a [Consegne] CostoConsegna value to cents; a decimal comma, Qt quoting and a
// leading euro byte are accepted, while a missing, empty, unreadable or negative value, or no file
// at all, gives 0.
void TestOrderSettings::deliveryFee_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<qint64>("cents");
    QTest::newRow("by hand") << QByteArray("[Consegne]\r\nMinutiRitardo=20\r\nCostoConsegna=2,50\r\n") << qint64(250);
    QTest::newRow("quoted by Qt for its comma") << QByteArray("[Consegne]\nCostoConsegna=\"3,00\"\n") << qint64(300);
    QTest::newRow("with the euro sign, Windows-1252") << QByteArray("[Consegne]\r\nCostoConsegna=\x80 1,5\r\n")
                                                      << qint64(150);
    QTest::newRow("missing") << QByteArray("[Consegne]\r\nMinutiRitardo=20\r\n") << qint64(0);
    QTest::newRow("empty") << QByteArray("[Consegne]\r\nCostoConsegna=\r\n") << qint64(0);
    QTest::newRow("unreadable") << QByteArray("[Consegne]\r\nCostoConsegna=due euro\r\n") << qint64(0);
    QTest::newRow("negative") << QByteArray("[Consegne]\r\nCostoConsegna=-2,50\r\n") << qint64(0);
    QTest::newRow("no file") << QByteArray() << qint64(0);
}

// An empty row writes no file, so the "no file" row checks deliveryFeeCents() with the file absent
// rather than empty.
void TestOrderSettings::deliveryFee()
{
    QFETCH(QByteArray, file);
    QFETCH(qint64, cents);
    TestWorld world;
    if (!file.isEmpty())
        QVERIFY(writeAll(OrderSettings::fileName(), file));
    QCOMPARE(OrderSettings::deliveryFeeCents(), cents);
}

QTEST_GUILESS_MAIN(TestOrderSettings)
#include "tst_ordersettings.moc"
