// One workstation sharing a program folder, as a separate process, for the
// test of several workstations at once. It links the core only.
//
//   helper_workstation write FOLDER NAME APPENDS OVERWRITES yes|no GO LOG SEED
//       waits for the file GO, then saves APPENDS new deliveries and
//       OVERWRITES changes to existing ones (mostly the first three, where the
//       workstations meet), each change read, held a moment as an operator
//       would, then saved through the guarded overwrite; the question about
//       another workstation's change is answered yes or no.
//   helper_workstation read FOLDER STOP LOG
//       reads the board of deliveries under way again and again until the file STOP
//       exists, then once more, logging every delivery the first time it
//       shows in a given state.
//
// Every delivery is named by its customer field (its identity, never
// changed). Each change adds a token NAME.N to the notes and puts the
// identity and that token in the place, so the file itself tells which saves
// built on which: a change that vanished from the notes was overwritten.
//
// The write log, one line each:
//   append POSITION IDENTITY
//   asked POSITION NOTES-ON-DISK        (the question, with the version it is about)
//   written POSITION TOKEN CONFIRMED NOTES   (CONFIRMED 1 when written after a yes)
//   declined POSITION
// The read log: "scan COUNT" per pass, "seen POSITION IDENTITY PLACE-TOKEN".
#include "archive/GuardedOverwrite.h"
#include "archive/Records.h"
#include "archive/TArchivio.h"
#include "platform/ProgramFolder.h"
#include "deliveries/Board.h"

#include <QCoreApplication>
#include <QFile>
#include <QRandomGenerator>
#include <QSet>
#include <QTextStream>
#include <QThread>

#include <cstdio>

namespace {
using F = TSchedaConsegna;

class Log {
public:
    explicit Log(const QString& path) : m_file(path)
    {
        if (!m_file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
            std::exit(2);
    }
    void line(const QString& text)
    {
        m_file.write(text.toUtf8() + '\n');
        m_file.flush();
    }

private:
    QFile m_file;
};

void waitFor(const QString& path)
{
    while (!QFile::exists(path))
        QThread::usleep(500);
}

// ---- the reader --------------------------------------------------------------

struct UnderWay {
    qint64 position;
    QString identity;
    QString place; // the identity and the token of the last change, "r0" for none
};

// The deliveries under way as the board lists them. The one place that says
// which list the reader follows.
QList<UnderWay> underWay()
{
    const Board::Snapshot board = Board::Snapshot::read();
    const QDateTime now = QDateTime::currentDateTime();
    QList<UnderWay> result;
    for (qsizetype line = 0; line < board.lineCount(); ++line)
        result.append(UnderWay{board.position(line), board.text(line, Board::Customer, now),
                               board.text(line, Board::Place, now)});
    return result;
}

int read(const QString& stop, Log& log)
{
    QSet<QString> logged;
    std::printf("ready\n");
    std::fflush(stdout);
    for (bool last = false; !last;) {
        last = QFile::exists(stop);
        const QList<UnderWay> seen = underWay();
        log.line(QStringLiteral("scan %1").arg(seen.size()));
        for (const UnderWay& d : seen) {
            const QString entry = QStringLiteral("seen %1 %2 %3").arg(d.position).arg(d.identity, d.place);
            if (!logged.contains(entry)) {
                logged.insert(entry);
                log.line(entry);
            }
        }
        QThread::msleep(2);
    }
    return 0;
}

// ---- the writers -------------------------------------------------------------

F newDelivery(const QString& identity)
{
    F r;
    r.setText(F::Data, QStringLiteral("15/03/2024"));
    r.setText(F::Ore, QStringLiteral("12"));
    r.setText(F::Minuti, QStringLiteral("30"));
    r.setText(F::Ora, QStringLiteral("12:30"));
    r.setText(F::Utente, identity);
    r.setText(F::CelUte, QStringLiteral("3331234567"));
    r.setText(F::Guasto, QStringLiteral("pizza"));
    r.setText(F::Luogo, identity + QStringLiteral(" r0"));
    r.setText(F::Tipo, QStringLiteral("contanti"));
    r.setText(F::Tecnico, QStringLiteral("Luca"));
    r.setText(F::CelTec, QStringLiteral("3479876543"));
    r.setText(F::Terminato, YesNo::no());
    return r;
}

struct Writer {
    QString name;
    bool answer;
    Log& log;
    QRandomGenerator random;
    int changes = 0;

    void append(int n)
    {
        const QString identity = name + u'-' + QString::number(n);
        TArchivio archive(F::Layout());
        archive.OpenOrCreate();
        const qint64 position = archive.Append(newDelivery(identity));
        archive.Close();
        log.line(QStringLiteral("append %1 %2").arg(position).arg(identity));
    }

    void change()
    {
        qint64 position;
        F loaded;
        {
            // As a card loads a record: one read of the whole record.
            TArchivio archive(F::Layout());
            archive.OpenOrCreate();
            const qint64 count = archive.RecordCount();
            position = random.bounded(100) < 70 ? 1 + random.bounded(qMin<qint64>(3, count))
                                                : 1 + qint64(random.bounded(quint64(count)));
            archive.Seek(position - 1);
            archive.ReadRecord(loaded);
            archive.Close();
        }
        QThread::usleep(random.bounded(3000)); // the operator at work
        const QString token = name + u'.' + QString::number(++changes);
        F changed = loaded;
        const QString notes = QString(loaded.text(F::Note) + u' ' + token).trimmed();
        changed.setText(F::Note, notes);
        changed.setText(F::Luogo, loaded.text(F::Utente) + u' ' + token);
        bool confirmed = false;
        const Records::Overwrite result =
            Records::overwrite(ArchiveKind::Deliveries, position, loaded.bytes(), changed, [&](const QByteArray& onDisk) {
                F theirs;
                theirs.setBytes(onDisk);
                log.line(QStringLiteral("asked %1 %2").arg(position).arg(theirs.text(F::Note)));
                confirmed = answer;
                return answer;
            });
        if (result.outcome == OverwriteOutcome::Written)
            log.line(QStringLiteral("written %1 %2 %3 %4").arg(position).arg(token).arg(int(confirmed)).arg(notes));
        else
            log.line(QStringLiteral("declined %1").arg(position));
    }
};

int write(const QStringList& a, Log& log)
{
    // NAME APPENDS OVERWRITES yes|no GO LOG SEED
    Writer writer{a[0], a[3] == QLatin1String("yes"), log, QRandomGenerator(a[6].toUInt())};
    int appends = a[1].toInt();
    int changes = a[2].toInt();
    std::printf("ready\n");
    std::fflush(stdout);
    waitFor(a[4]);
    int appended = 0;
    while (appends + changes > 0) {
        if (int(writer.random.bounded(appends + changes)) < appends) {
            writer.append(++appended);
            --appends;
        } else {
            writer.change();
            --changes;
        }
    }
    return 0;
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    const bool writing = args.size() == 9 && args[0] == QLatin1String("write");
    const bool reading = args.size() == 4 && args[0] == QLatin1String("read");
    if (!writing && !reading) {
        std::fprintf(stderr, "usage: helper_workstation write FOLDER NAME APPENDS OVERWRITES yes|no GO LOG SEED\n"
                             "       helper_workstation read FOLDER STOP LOG\n");
        return 2;
    }
    ProgramFolder::set(args[1]);
    try {
        if (writing) {
            Log log(args[7]);
            return write(args.mid(2), log);
        }
        Log log(args[3]);
        return read(args[2], log);
    } catch (const ArchiveError& e) {
        std::fprintf(stderr, "archive error: %s\n", qPrintable(e.detail()));
        return 2;
    }
}
