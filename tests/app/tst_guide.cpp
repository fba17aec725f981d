// The files the program folder ships with: the user guide Guida.pdf, made
// from the help text, and the first-run password store.
#include "app/PasswordStore.h"
#include "platform/ProgramFolder.h"
#include "shell/HelpText.h"
#include "support/Doubles.h"

#include <QProcess>
#include <QtTest>

namespace {
const QString kGuide = QStringLiteral(VELORAMA_DIST_DIR "/Guida.pdf");

QString run(const QString& program, const QStringList& arguments, int* exitCode = nullptr)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000))
        return QString();
    if (exitCode)
        *exitCode = process.exitCode();
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Line breaks and runs of blanks as one blank, for text laid out in lines.
QString flattened(const QString& text)
{
    return text.simplified();
}
} // namespace

class TestGuide : public QObject {
    Q_OBJECT
private slots:
    void guideIsInProgramFolder();
    void guideHoldsTheHelpText();
    void shippedStoreOpensWithFirstAccessPassword();
};

void TestGuide::guideIsInProgramFolder()
{
    QVERIFY2(QFile::exists(kGuide), qPrintable(kGuide));
    const QString info = run(QStringLiteral("pdfinfo"), {kGuide});
    QVERIFY2(info.contains(QStringLiteral("Title:")) && info.contains(QStringLiteral("Guida all'utilizzo")),
             qPrintable(info));
    static const QRegularExpression pages(QStringLiteral("Pages:\\s+(\\d+)"));
    const QRegularExpressionMatch match = pages.match(info);
    QVERIFY(match.hasMatch());
    QVERIFY(match.captured(1).toInt() >= 3);
    QVERIFY(info.contains(QStringLiteral("A4")));
}

void TestGuide::guideHoldsTheHelpText()
{
    const QString text = flattened(run(QStringLiteral("pdftotext"), {kGuide, QStringLiteral("-")}));
    QVERIFY(!text.isEmpty());
    // Every paragraph, whole and in order, under its app.
    qsizetype previous = -1;
    for (int number = 1; number <= 38; ++number) {
        const qsizetype at = text.indexOf(flattened(HelpText::paragraph(number)));
        QVERIFY2(at > previous, qPrintable(QStringLiteral("paragraph %1").arg(number)));
        previous = at;
    }
    const qsizetype deliveries = text.indexOf(QStringLiteral("App Gestione Vadodivo"));
    const qsizetype couriers = text.indexOf(QStringLiteral("App Archivio Corrieri"));
    const qsizetype customers = text.indexOf(QStringLiteral("App Clienti Abituali"));
    QVERIFY(deliveries >= 0 && couriers > deliveries && customers > couriers);
    QVERIFY(text.indexOf(flattened(HelpText::paragraph(2))) > deliveries);
    QVERIFY(text.indexOf(flattened(HelpText::paragraph(14))) > couriers);
    QVERIFY(text.indexOf(flattened(HelpText::paragraph(25))) > customers);
}

void TestGuide::shippedStoreOpensWithFirstAccessPassword()
{
    // The program folder holds a store (its password may since have changed).
    ProgramFolder::set(QStringLiteral(VELORAMA_DIST_DIR));
    QVERIFY(QFile::exists(PasswordStore::fileName()));
    QVERIFY(PasswordStore::current().has_value());
    ProgramFolder::set(QString());

    // The build step writes it with the first-access password, and never
    // over an existing store.
    TestWorld world;
    int exitCode = -1;
    run(QStringLiteral(VELORAMA_SHIP), {QStringLiteral("store"), world.folder()}, &exitCode);
    QCOMPARE(exitCode, 0);
    QCOMPARE(PasswordStore::check(QStringLiteral("girasolemarino")), PasswordStore::LoginResult::Correct);
    QVERIFY(PasswordStore::write(Password::scramble(QStringLiteral("CAMBIATA"))));
    run(QStringLiteral(VELORAMA_SHIP), {QStringLiteral("store"), world.folder()}, &exitCode);
    QCOMPARE(exitCode, 0);
    QCOMPARE(PasswordStore::check(QStringLiteral("cambiata")), PasswordStore::LoginResult::Correct);
}

QTEST_MAIN(TestGuide)
#include "tst_guide.moc"
