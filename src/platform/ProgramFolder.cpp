/*
 * Keeps one process-wide folder, taken lazily from the executable's location unless set(), and
 * stored absolute, cleaned and ending in '/', so file() only appends a name.
 */
#include "platform/ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>

namespace {
QString& current()
{
    static QString folder;
    return folder;
}

QString withSeparator(QString folder)
{
    // A relative folder resolves against the current folder, and "a/../b" is cleaned to ".../b/".
    folder = QDir::cleanPath(QDir(folder).absolutePath());
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}
} // namespace

namespace ProgramFolder {

QString path()
{
    if (current().isEmpty())
        current() = withSeparator(QCoreApplication::applicationDirPath());
    return current();
}

QString file(const QString& relativeName)
{
    return path() + relativeName;
}

void set(const QString& folder)
{
    // An empty folder goes back to the executable's own folder.
    current() = folder.isEmpty() ? QString() : withSeparator(folder);
}

} // namespace ProgramFolder
