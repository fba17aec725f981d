// The program folder's menu entry: a valid desktop entry, the icon at every
// size, and install-desktop.sh putting both in the user's menu under the home
// folder, pointing at the program folder.
#include "app/ui/Startup.h"

#include <QDir>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// The distribution folder, pasted in as a string literal by the build.
const QString dist = QStringLiteral(VELORAMA_DIST_DIR);

// desktop-file-validate's verdict: empty when the entry is valid.
QString validate(const QString& entry)
{
    // Standard error is merged into the output, so warnings count too. The entry is valid only
    // when the tool exits with 0 and prints nothing; otherwise the output comes back with the exit
    // code, e.g. "… (exit 1)".
    QProcess tool;
    tool.setProcessChannelMode(QProcess::MergedChannels);
    tool.start(QStringLiteral("desktop-file-validate"), {entry});
    if (!tool.waitForFinished(30000))
        return QStringLiteral("desktop-file-validate did not run");
    const QString output = QString::fromUtf8(tool.readAll()).trimmed();
    return tool.exitCode() == 0 && output.isEmpty() ? QString() : output + QStringLiteral(" (exit %1)").arg(tool.exitCode());
}

// Returns the text after the first line that starts with "key=". Markers stand in for an
// unreadable file or a missing key, so a failed comparison shows which.
QString entryValue(const QString& file, const QString& key)
{
    QFile entry(file);
    if (!entry.open(QIODevice::ReadOnly | QIODevice::Text))
        return QStringLiteral("<unreadable>");
    for (const QByteArray& line : entry.readAll().split('\n')) {
        // For key "Icon", the line "Icon=velorama" starts with "Icon=", and mid(5) gives
        // "velorama". A localised "Icon[it]=" never matches.
        if (line.startsWith(QByteArray(key.toUtf8() + '=')))
            return QString::fromUtf8(line.mid(key.size() + 1));
    }
    return QStringLiteral("<missing>");
}
} // namespace

class TestDesktop : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void entryInProgramFolder();
    void iconAtEverySize();
    void installsInTheUsersMenu();
};

void TestDesktop::initTestCase()
{
    // Skipping in initTestCase skips every test in the class.
    if (QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate")).isEmpty())
        QSKIP("desktop-file-validate is missing: install desktop-file-utils (scripts/packages.txt)");
}

void TestDesktop::entryInProgramFolder()
{
    const QString entry = dist + QStringLiteral("/velorama.desktop");
    QVERIFY(QFile::exists(entry));
    QCOMPARE(validate(entry), QString());
    QCOMPARE(entryValue(entry, QStringLiteral("Name")), QStringLiteral("Velorama"));
    QCOMPARE(entryValue(entry, QStringLiteral("Categories")), QStringLiteral("Office;"));
    QCOMPARE(entryValue(entry, QStringLiteral("Icon")), QStringLiteral("velorama"));
    QVERIFY(entryValue(entry, QStringLiteral("Comment")).contains(QStringLiteral("consegna")));
}

void TestDesktop::iconAtEverySize()
{
    QVERIFY(QFile::exists(dist + QStringLiteral("/icons/velorama.svg")));
    for (int size : {16, 24, 32, 48, 64, 128, 256}) {
        const QImage png(dist + QStringLiteral("/icons/velorama-%1.png").arg(size));
        QCOMPARE(png.size(), QSize(size, size));
        // The round badge: drawn in the middle, transparent in the corners.
        QCOMPARE(png.pixelColor(0, 0).alpha(), 0);
        QCOMPARE(png.pixelColor(size / 2, size / 2).alpha(), 255);
    }
    // The windows carry the same picture.
    const QIcon icon = programIcon();
    QVERIFY(icon.availableSizes().contains(QSize(256, 256)));
    QVERIFY(icon.availableSizes().contains(QSize(16, 16)));
}

// A program folder whose path has a blank, as "Programmi Velorama" would.
void TestDesktop::installsInTheUsersMenu()
{
    // The temporary folder becomes the user's home, and it is removed with everything installed in
    // it when the test ends.
    QTemporaryDir home;
    QVERIFY(home.isValid());
    const QString folder = home.filePath(QStringLiteral("Programmi Velorama"));
    QVERIFY(QDir().mkpath(folder + QStringLiteral("/icons")));
    // The program is linked rather than copied; only the entry and the icons are copied.
    QVERIFY(QFile::link(dist + QStringLiteral("/velorama"), folder + QStringLiteral("/velorama")));
    QVERIFY(QFile::copy(dist + QStringLiteral("/velorama.desktop"), folder + QStringLiteral("/velorama.desktop")));
    for (const QString& name : QDir(dist + QStringLiteral("/icons")).entryList(QDir::Files))
        QVERIFY(QFile::copy(dist + QStringLiteral("/icons/") + name, folder + QStringLiteral("/icons/") + name));

    QProcess script;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // With XDG_DATA_HOME unset, the XDG default of $HOME/.local/share applies, which is where the
    // checks below look.
    env.insert(QStringLiteral("HOME"), home.path());
    env.remove(QStringLiteral("XDG_DATA_HOME"));
    script.setProcessEnvironment(env);
    script.setProcessChannelMode(QProcess::MergedChannels);
    // The folder with its blank is passed as one argument, so the script must cope with a blank in
    // the path.
    script.start(QStringLiteral("bash"), {QStringLiteral(VELORAMA_SOURCE_DIR "/scripts/install-desktop.sh"), folder});
    QVERIFY(script.waitForFinished(60000));
    // The script's output becomes the failure message.
    QVERIFY2(script.exitCode() == 0, script.readAll().constData());

    const QString share = home.filePath(QStringLiteral(".local/share"));
    const QString entry = share + QStringLiteral("/applications/velorama.desktop");
    QCOMPARE(validate(entry), QString());
    // Exec must quote the path because of the blank, as "\"<folder>/velorama\"". Path takes the
    // folder unquoted.
    QCOMPARE(entryValue(entry, QStringLiteral("Exec")), QLatin1Char('"') + folder + QStringLiteral("/velorama\""));
    QCOMPARE(entryValue(entry, QStringLiteral("Path")), folder);
    QCOMPARE(entryValue(entry, QStringLiteral("Icon")), QStringLiteral("velorama"));
    // The icons must land in the hicolor theme under the home folder: the scalable SVG and two of
    // the PNG sizes.
    QVERIFY(QFile::exists(share + QStringLiteral("/icons/hicolor/scalable/apps/velorama.svg")));
    QCOMPARE(QImage(share + QStringLiteral("/icons/hicolor/48x48/apps/velorama.png")).size(), QSize(48, 48));
    QCOMPARE(QImage(share + QStringLiteral("/icons/hicolor/256x256/apps/velorama.png")).size(), QSize(256, 256));
}

QTEST_MAIN(TestDesktop)
#include "tst_desktop.moc"
