// The packaged program folder: cpack's archive unpacks into Velorama/, holds
// what the program needs and nothing it wrote while running here, and the
// program starts from wherever it is unpacked.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// Runs a command to its end; its exit code, or -1 when it did not finish.
int run(const QString& program, const QStringList& args, const QString& folder, QByteArray* output = nullptr,
        const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment())
{
    QProcess process;
    process.setWorkingDirectory(folder);
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, args);
    if (!process.waitForFinished(300000))
        return -1;
    if (output)
        *output = process.readAll();
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}
} // namespace

class TestPackage : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void unpackedProgramStarts();
};

void TestPackage::unpackedProgramStarts()
{
    const QString cpack = QStandardPaths::findExecutable(QStringLiteral("cpack"));
    QVERIFY2(!cpack.isEmpty(), "cpack not found");
    QTemporaryDir work;
    QVERIFY(work.isValid());

    QByteArray log;
    QCOMPARE(run(cpack, {QStringLiteral("--config"), QStringLiteral(VELORAMA_BINARY_DIR "/CPackConfig.cmake"),
                         QStringLiteral("-B"), work.filePath(QStringLiteral("out"))},
                 QStringLiteral(VELORAMA_BINARY_DIR), &log),
             0);
    const QStringList archives = QDir(work.filePath(QStringLiteral("out")))
                                     .entryList({QStringLiteral("Velorama-*-linux-x86_64.tar.gz")}, QDir::Files);
    QVERIFY2(archives.size() == 1, log.constData());
    QVERIFY(QRegularExpression(QStringLiteral("^Velorama-\\d+\\.\\d+(\\.\\d+)?-linux-x86_64\\.tar\\.gz$"))
                .match(archives.first()).hasMatch());

    const QString unpacked = work.filePath(QStringLiteral("elsewhere"));
    QVERIFY(QDir().mkpath(unpacked));
    QCOMPARE(run(QStringLiteral("tar"), {QStringLiteral("xzf"), work.filePath(QStringLiteral("out/")) + archives.first()},
                 unpacked),
             0);
    QDir folder(unpacked + QStringLiteral("/Velorama"));
    // What the program needs, and none of the data earlier runs left here.
    QStringList contents = folder.entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    contents.sort();
    QCOMPARE(contents, (QStringList{QStringLiteral("Guida.pdf"), QStringLiteral("icons"),
                                    QStringLiteral("install-desktop.sh"), QStringLiteral("unins000.dll"),
                                    QStringLiteral("velorama"), QStringLiteral("velorama-cli"),
                                    QStringLiteral("velorama.desktop")}));

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));

    // The program starts and waits at its login window until it is ended.
    QProcess program;
    program.setProcessEnvironment(env);
    program.setWorkingDirectory(work.path());
    program.setProcessChannelMode(QProcess::MergedChannels);
    program.start(folder.filePath(QStringLiteral("velorama")), {});
    QVERIFY(program.waitForStarted(30000));
    QVERIFY2(!program.waitForFinished(4000), program.readAll().constData());
    QCOMPARE(program.state(), QProcess::Running);
    program.kill();
    program.waitForFinished(10000);

    // Its companion works on the unpacked folder's own files.
    QByteArray out;
    QCOMPARE(run(folder.filePath(QStringLiteral("velorama-cli")), {QStringLiteral("generate"), QStringLiteral("couriers"),
                                                                   QStringLiteral("2"), QStringLiteral("--seed"),
                                                                   QStringLiteral("7")},
                 work.path(), &out, env),
             0);
    QVERIFY(folder.exists(QStringLiteral("Archivio_Dipendenti.pro")));
    QCOMPARE(run(folder.filePath(QStringLiteral("velorama-cli")), {QStringLiteral("dump"), QStringLiteral("couriers")},
                 work.path(), &out, env),
             0);
    QCOMPARE(out.count('\n'), 2);
}

QTEST_GUILESS_MAIN(TestPackage)
#include "tst_package.moc"
