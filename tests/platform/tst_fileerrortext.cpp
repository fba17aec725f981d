// Why a file could not be read or written, in the Italian words the messages
// use: the failures a user meets (a folder chosen as the file, a locked
// folder, a full disk, a missing file) and the PDF message that shows them.
#include "platform/FileErrorText.h"
#include "printouts/CardPrintouts.h"
#include "printouts/ReportTemplates.h"
#include "report/ReportModel.h"
#include "report/ReportPdf.h"
#include "support/Doubles.h"
#include "support/ReadOnlyPath.h"

#include <QSaveFile>
#include <QtTest>

#include <cerrno>

class TestFileErrorText : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void fileFailures_data();
    void fileFailures();
    void errorNumbers();
    void pdfMessage_data();
    void pdfMessage();
};

// Each row names how a failure is caused and the sentence FileErrorText must give for it.
void TestFileErrorText::fileFailures_data()
{
    QTest::addColumn<QString>("failure");
    QTest::addColumn<QString>("sentence");
    QTest::newRow("folder as the target of a save") << "save onto folder" << FileErrorText::isFolder();
    QTest::newRow("folder opened as a file") << "write onto folder" << FileErrorText::isFolder();
    QTest::newRow("missing file") << "read missing" << FileErrorText::missing();
    QTest::newRow("missing folder") << "save into missing folder" << FileErrorText::missing();
    QTest::newRow("locked folder") << "save into locked folder" << FileErrorText::denied();
    QTest::newRow("full disk") << "write full device" << FileErrorText::diskFull();
}

// Each branch causes a real file system failure and then reads the sentence from the failed
// device's error.
void TestFileErrorText::fileFailures()
{
    QFETCH(QString, failure);
    QFETCH(QString, sentence);
    TestWorld world;
    const QString folder = world.file(QStringLiteral("Cartella"));
    QVERIFY(QDir().mkpath(folder));

    QString why;
    if (failure == QLatin1String("save onto folder")) {
        QSaveFile file(folder);
        QVERIFY(!file.open(QIODevice::WriteOnly));
        why = FileErrorText::of(file);
    } else if (failure == QLatin1String("write onto folder")) {
        QFile file(folder);
        QVERIFY(!file.open(QIODevice::WriteOnly));
        why = FileErrorText::of(file);
    } else if (failure == QLatin1String("read missing")) {
        QFile file(folder + QStringLiteral("/Contatti.pro"));
        QVERIFY(!file.open(QIODevice::ReadOnly));
        why = FileErrorText::of(file);
    } else if (failure == QLatin1String("save into missing folder")) {
        QSaveFile file(folder + QStringLiteral("/manca/Contatto.pdf"));
        QVERIFY(!file.open(QIODevice::WriteOnly));
        why = FileErrorText::of(file);
    } else if (failure == QLatin1String("save into locked folder")) {
        // When the folder cannot be made read-only on this machine, the case is skipped with the
        // reason ReadOnlyPath gives.
        ReadOnlyPath lock(folder);
        if (!lock.ok())
            QSKIP(qPrintable(lock.why()));
        QSaveFile file(folder + QStringLiteral("/Contatto.pdf"));
        QVERIFY(!file.open(QIODevice::WriteOnly));
        why = FileErrorText::of(file);
    } else if (failure == QLatin1String("write full device")) {
        // /dev/full opens normally, but every write to it fails because the device reports no
        // space left. Unbuffered sends the one byte straight to the device, so write() itself
        // returns -1.
        QFile file(QStringLiteral("/dev/full"));
        if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            QSKIP("no /dev/full on this machine");
        QCOMPARE(file.write("x"), qint64(-1));
        why = FileErrorText::of(file);
    } else {
        QFAIL("unknown case");
    }
    QCOMPARE(why, sentence);
}

// errno mapping: a disk quota counts as a full disk, a read-only file system counts as denied, a
// path part that is not a folder counts as missing, and any other number, zero included, gets the
// generic sentence.
void TestFileErrorText::errorNumbers()
{
    QCOMPARE(FileErrorText::fromErrno(EISDIR), FileErrorText::isFolder());
    QCOMPARE(FileErrorText::fromErrno(EDQUOT), FileErrorText::diskFull());
    QCOMPARE(FileErrorText::fromErrno(EROFS), FileErrorText::denied());
    QCOMPARE(FileErrorText::fromErrno(ENOTDIR), FileErrorText::missing());
    QCOMPARE(FileErrorText::fromErrno(EIO), FileErrorText::generic());
    QCOMPARE(FileErrorText::fromErrno(0), FileErrorText::generic());
}

// The customer card's "Crea PDF" failure ends with the reason in Italian.
void TestFileErrorText::pdfMessage_data()
{
    QTest::addColumn<QString>("failure");
    QTest::addColumn<QString>("reason");
    QTest::newRow("folder chosen as the file") << "folder" << QString::fromUtf8("il percorso è una cartella");
    QTest::newRow("locked folder") << "locked" << QStringLiteral("permesso negato");
}

// Builds an empty list report and exports it as the customer PDF to a target that cannot be
// written. The export must throw ReportError; if it does not, the message stays empty and the
// comparison fails.
void TestFileErrorText::pdfMessage()
{
    QFETCH(QString, failure);
    QFETCH(QString, reason);
    TestWorld world;
    auto report = ReportTemplates::list();
    CardPrintouts::fillList(*report, QStringLiteral("Elenco"), {});
    report->PrepareReport();
    const QString folder = world.file(QStringLiteral("Documenti"));
    QVERIFY(QDir().mkpath(folder));
    const QString target = failure == QLatin1String("folder") ? folder : folder + QStringLiteral("/Contatto.pdf");
    // The lock lives until the end of the test, so the folder stays read-only while the export
    // runs.
    std::unique_ptr<ReadOnlyPath> lock;
    if (failure == QLatin1String("locked")) {
        lock = std::make_unique<ReadOnlyPath>(folder);
        if (!lock->ok())
            QSKIP(qPrintable(lock->why()));
    }
    QString message;
    try {
        ReportPdf::Export(*report, CardPrintouts::customerPdfOptions(target));
    } catch (const ReportError& error) {
        message = error.message();
    }
    QCOMPARE(message, QString::fromUtf8("Non è possibile scrivere il file %1 (%2).").arg(target, reason));
}

QTEST_MAIN(TestFileErrorText)
#include "tst_fileerrortext.moc"
