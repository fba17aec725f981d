/*
 * Decides whether an output path would overwrite one of the program's own data files or one of the
 * files being read, and words the refusal for the command-line tool and for the windows. check
 * builds the list of kept files from the archive layouts and the ProgramFolder names, and compares
 * each one with the output through sameFile. It then tries the caller's inputs. The first match
 * ends the search and is reported by its file name only.
 */
#include "archive/OutputGuard.h"

#include "archive/Records.h"
#include "platform/ProgramFolder.h"
#include "platform/SafeWrite.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

namespace {

// The place a path ends up at: links followed (dangling ones too), the folder
// in its canonical spelling when it exists.
QString resolvedPlace(const QString& path)
{
    // Links are resolved first, so a link pointing at a data file compares equal to it. The
    // canonical folder merges spellings such as "a/../b" or a folder reached through a link.
    const QFileInfo info(SafeWrite::followLinks(path));
    QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
    // canonicalFilePath is empty when the folder does not exist, so the cleaned absolute path is
    // used instead and is still compared as text.
    if (folder.isEmpty())
        folder = QDir::cleanPath(info.absolutePath());
    return folder + QLatin1Char('/') + info.fileName();
}

bool statOf(const QString& path, struct stat* st)
{
    return ::stat(QFile::encodeName(path).constData(), st) == 0;
}

} // namespace

namespace OutputGuard {

bool sameFile(const QString& a, const QString& b)
{
    struct stat sa, sb;
    const bool hasA = statOf(a, &sa);
    const bool hasB = statOf(b, &sb);
    // When both paths exist, the device and inode decide, which also catches hard links. If either
    // is missing, only the resolved places are compared.
    if (hasA && hasB)
        return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
    return resolvedPlace(a) == resolvedPlace(b);
}

Verdict check(const QString& output, const QStringList& inputs)
{
    Verdict verdict;
    QStringList kept;
    for (ArchiveKind kind : {ArchiveKind::Deliveries, ArchiveKind::Couriers, ArchiveKind::Customers})
        kept.append(ProgramFolder::file(Archives::layout(kind).fileName()));
    kept.append(ProgramFolder::file(QString::fromLatin1(ProgramFolder::passwordStoreName)));
    kept.append(ProgramFolder::file(QString::fromLatin1(ProgramFolder::orderSettingsName)));
    // The price list, an archive of the deliveries' area above this layer.
    kept.append(ProgramFolder::file(QStringLiteral("Listino.pro")));
    // Data files are tried before the inputs, so an output that is both reports the data file,
    // with isInput left false.
    for (const QString& file : std::as_const(kept)) {
        if (sameFile(output, file)) {
            verdict.refused = true;
            verdict.file = QFileInfo(file).fileName();
            return verdict;
        }
    }
    for (const QString& input : inputs) {
        // Empty input paths are skipped, so an unset input never matches.
        if (!input.isEmpty() && sameFile(output, input)) {
            verdict.refused = true;
            verdict.isInput = true;
            verdict.file = QFileInfo(input).fileName();
            return verdict;
        }
    }
    return verdict;
}

QString Verdict::cliMessage(const QString& output) const
{
    // file holds only the file name set by check, while the output is shown as an absolute path.
    const QString what = isInput ? QStringLiteral("it is the file being read (%1)").arg(file)
                                 : QStringLiteral("it is the program's data file %1").arg(file);
    return QStringLiteral("refusing to write %1: %2; nothing written").arg(QFileInfo(output).absoluteFilePath(), what);
}

QString Verdict::windowMessage() const
{
    if (isInput)
        return QString::fromUtf8("Attenzione: il file di destinazione coincide con il file da cui si legge (%1).\n\r\n\r"
                                 "Nessun file è stato modificato.").arg(file);
    return QString::fromUtf8("Attenzione: il file di destinazione è un file dati del programma (%1) e non può "
                             "essere sostituito.\n\r\n\rNessun file è stato modificato.").arg(file);
}

} // namespace OutputGuard
