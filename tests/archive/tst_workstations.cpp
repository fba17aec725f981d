// Several workstations on one program folder, each its own process: two save
// deliveries (new ones and changes to the same few records) while a third keeps
// listing the deliveries under way. At the end every save is in the file, whole
// and in its own slot, the reader saw every delivery, and no workstation's
// change was overwritten unless the question about it was answered yes.
#include "archive/Records.h"
#include "archive/TArchivio.h"
#include "platform/ProgramFolder.h"

#include <QCoreApplication>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

namespace {
using F = TSchedaConsegna;
constexpr int kSize = 2551;
constexpr int kShared = 3;        // deliveries already there, which both workstations change
constexpr int kAppends = 30;      // new deliveries per writer
constexpr int kChanges = 50;      // changes per writer

QString helper()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/helper_workstation");
}

QStringList logLines(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

// Starts a helper and waits until it says it is ready.
bool start(QProcess& process, const QStringList& arguments)
{
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(helper(), arguments);
    return process.waitForStarted(10000) && process.waitForReadyRead(10000)
           && process.readAllStandardOutput().startsWith("ready");
}

F seedDelivery(const QString& identity)
{
    F r;
    r.setText(F::Data, QStringLiteral("15/03/2024"));
    r.setText(F::Utente, identity);
    r.setText(F::Luogo, identity + QStringLiteral(" r0"));
    r.setText(F::Terminato, YesNo::no());
    return r;
}

struct Written {
    QString writer;
    QString token;
    bool confirmed;
    QStringList notes;
};
} // namespace

class TestWorkstations : public QObject {
    Q_OBJECT
private slots:
    void twoWritersAndAReader();
};

void TestWorkstations::twoWritersAndAReader()
{
    QVERIFY2(QFile::exists(helper()), qPrintable(helper()));
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString folder = dir.path() + u'/';
    ProgramFolder::set(folder);
    {
        TArchivio archive(F::Layout());
        archive.OpenOrCreate();
        for (int i = 1; i <= kShared; ++i)
            archive.Append(seedDelivery(QStringLiteral("S-%1").arg(i)));
        archive.Close();
    }
    const QString go = folder + QStringLiteral("go");
    const QString stop = folder + QStringLiteral("stop");
    const QString readLog = folder + QStringLiteral("reader.log");

    // Workstation A answers yes to the question, B answers no.
    QProcess reader, a, b;
    QVERIFY(start(reader, {QStringLiteral("read"), folder, stop, readLog}));
    const auto writerArgs = [&](const QString& name, const QString& answer, int seed) {
        return QStringList{QStringLiteral("write"), folder, name, QString::number(kAppends), QString::number(kChanges),
                           answer, go, folder + name + QStringLiteral(".log"), QString::number(seed)};
    };
    QVERIFY(start(a, writerArgs(QStringLiteral("A"), QStringLiteral("yes"), 11)));
    QVERIFY(start(b, writerArgs(QStringLiteral("B"), QStringLiteral("no"), 23)));
    QFile(go).open(QIODevice::WriteOnly);
    for (QProcess* writer : {&a, &b}) {
        QVERIFY(writer->waitForFinished(120000));
        QCOMPARE(writer->exitStatus(), QProcess::NormalExit);
        QCOMPARE(writer->exitCode(), 0);
    }
    QFile(stop).open(QIODevice::WriteOnly);
    QVERIFY(reader.waitForFinished(60000));
    QCOMPARE(reader.exitCode(), 0);

    // ---- what the writers did ----
    QHash<qint64, QString> appended;                 // position -> identity
    QHash<qint64, QList<Written>> writes;            // position -> its successful changes
    QHash<QString, qint64> tokenPosition;
    int asked = 0, declinedByB = 0, confirmedByB = 0;
    for (const QString& name : {QStringLiteral("A"), QStringLiteral("B")}) {
        for (const QString& line : logLines(folder + name + QStringLiteral(".log"))) {
            const QStringList w = line.split(u' ');
            const qint64 position = w.value(1).toLongLong();
            if (w[0] == QLatin1String("append")) {
                QVERIFY2(!appended.contains(position), qPrintable(QStringLiteral("two appends at %1").arg(position)));
                appended.insert(position, w[2]);
            } else if (w[0] == QLatin1String("written")) {
                writes[position].append({name, w[2], w[3] == QLatin1String("1"), w.mid(4)});
                tokenPosition.insert(w[2], position);
                confirmedByB += name == QLatin1String("B") && w[3] == QLatin1String("1");
            } else if (w[0] == QLatin1String("asked")) {
                ++asked;
            } else if (w[0] == QLatin1String("declined")) {
                declinedByB += name == QLatin1String("B");
            }
        }
    }
    QCOMPARE(appended.size(), 2 * kAppends);
    // The two really met on the same records, or this proved nothing.
    QVERIFY2(asked > 0, "the workstations never changed the same record at once");
    QCOMPARE(confirmedByB, 0);

    // ---- the file: every record whole and in its slot ----
    QFile archiveFile(folder + F::Layout().fileName());
    QVERIFY(archiveFile.open(QIODevice::ReadOnly));
    const QByteArray bytes = archiveFile.readAll();
    const int total = kShared + 2 * kAppends;
    QCOMPARE(bytes.size(), qsizetype(total) * kSize);
    QHash<qint64, QString> placeToken; // position -> token in the place field
    for (qint64 p = 1; p <= total; ++p) {
        F record;
        record.setBytes(bytes.mid((p - 1) * kSize, kSize));
        const QString identity = p <= kShared ? QStringLiteral("S-%1").arg(p) : appended.value(p);
        QCOMPARE(record.text(F::Utente), identity);
        const QStringList chain = record.text(F::Note).split(u' ', Qt::SkipEmptyParts);
        // Every change named in the notes was logged as written there, in that order.
        QList<Written> here = writes.value(p);
        for (const QString& token : chain)
            QVERIFY2(tokenPosition.value(token) == p, qPrintable(QStringLiteral("%1 at %2").arg(token).arg(p)));
        // The place belongs to the same save as the notes: nothing torn between them.
        QCOMPARE(record.text(F::Luogo), identity + u' ' + (chain.isEmpty() ? QStringLiteral("r0") : chain.last()));
        // A change missing from the notes was overwritten by a save made after
        // a yes, one that did not build on it.
        for (const Written& w : here) {
            if (chain.contains(w.token))
                continue;
            const bool consented = std::any_of(here.begin(), here.end(), [&](const Written& later) {
                return later.confirmed && !later.notes.contains(w.token);
            });
            QVERIFY2(consented, qPrintable(QStringLiteral("%1's change %2 at %3 lost without the question")
                                               .arg(w.writer, w.token)
                                               .arg(p)));
        }
        // The file ends holding the notes of one of the saves logged there.
        if (!here.isEmpty()) {
            const bool logged = std::any_of(here.begin(), here.end(), [&](const Written& w) { return w.notes == chain; });
            QVERIFY2(logged, qPrintable(QStringLiteral("notes at %1 match no save").arg(p)));
        }
        placeToken.insert(p, chain.isEmpty() ? QStringLiteral("r0") : chain.last());
    }

    // ---- what the reader saw while they worked ----
    int scans = 0, scansUnderWay = 0, lastCount = 0;
    QSet<qint64> seenPositions;
    for (const QString& line : logLines(readLog)) {
        const QStringList w = line.split(u' ');
        if (w[0] == QLatin1String("scan")) {
            const int count = w[1].toInt();
            QVERIFY2(count >= lastCount, "a delivery vanished from the list");
            lastCount = count;
            ++scans;
            scansUnderWay += count > kShared && count < total;
            continue;
        }
        // "seen POSITION IDENTITY PLACE", the place being the identity and a token.
        QVERIFY2(w.size() == 5, qPrintable(line));
        const qint64 p = w[1].toLongLong();
        const QString identity = p <= kShared ? QStringLiteral("S-%1").arg(p) : appended.value(p);
        QCOMPARE(w[2], identity);
        QCOMPARE(w[3], identity);
        // Each version the reader met is one a workstation saved there.
        QVERIFY2(w[4] == QLatin1String("r0") || tokenPosition.value(w[4]) == p, qPrintable(line));
        seenPositions.insert(p);
    }
    QCOMPARE(lastCount, total);
    QCOMPARE(seenPositions.size(), total);
    QVERIFY2(scansUnderWay > 0, "the reader never saw the writers at work");
    qInfo("%d changes asked about (B declined %d), %d reader passes, %d while saving", asked, declinedByB, scans,
          scansUnderWay);
}

QTEST_GUILESS_MAIN(TestWorkstations)
#include "tst_workstations.moc"
