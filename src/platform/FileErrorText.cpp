#include "platform/FileErrorText.h"

#include <QFileDevice>
#include <QFileInfo>

#include <cerrno>

namespace FileErrorText {

QString isFolder() { return QString::fromUtf8("il percorso è una cartella"); }
QString diskFull() { return QStringLiteral("spazio su disco esaurito"); }
QString denied() { return QStringLiteral("permesso negato"); }
QString missing() { return QStringLiteral("il file non esiste"); }
QString generic() { return QString::fromUtf8("errore del sistema nell'accesso al file"); }

QString fromErrno(int code)
{
    switch (code) {
    case EISDIR:
        return isFolder();
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return diskFull();
    case EACCES:
    case EPERM:
    case EROFS:
    case ETXTBSY:
        return denied();
    case ENOENT:
    case ENOTDIR:
        return missing();
    default:
        return generic();
    }
}

QString of(const QFileDevice& file)
{
    static const int known[] = {EISDIR, ENOSPC, EDQUOT, EFBIG, EACCES, EPERM, EROFS, ETXTBSY, ENOENT, ENOTDIR};
    // qt_error_string() is what QFile fills errorString() with.
    const QString text = file.errorString();
    for (int code : known) {
        if (text == qt_error_string(code))
            return fromErrno(code);
    }
    // QSaveFile refuses some targets with texts of its own, before any system
    // call: a folder, an existing file it may not replace.
    const QFileInfo target(file.fileName());
    if (target.isDir())
        return isFolder();
    if (file.error() == QFileDevice::OpenError && target.exists() && !target.isWritable())
        return denied();
    return generic();
}

} // namespace FileErrorText
