/*
 * Replaces a file's content through a temporary file in the same folder, so the final rename swaps
 * in complete contents in one step. Errors become FileErrorText sentences, and each failure after
 * the temporary file exists removes it.
 */
#include "platform/SafeWrite.h"

#include "platform/FileErrorText.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace SafeWrite {

QString followLinks(const QString& path)
{
    QString place = QFileInfo(path).absoluteFilePath();
    for (int hop = 0; hop < 40; ++hop) {
        const QFileInfo info(place);
        if (!info.isSymLink())
            break;
        place = info.symLinkTarget();
    }
    return place;
}

QString replace(const QString& path, const QByteArray& bytes)
{
    const QString file = followLinks(path);
    const QFileInfo info(file);
    const QString folder = info.absolutePath();
    if (info.isDir())
        return FileErrorText::fromErrno(EISDIR);

    struct stat old;
    const bool exists = ::stat(QFile::encodeName(file).constData(), &old) == 0;
    // A hidden name beside the target keeps the temporary file on the same file system, which
    // rename needs.
    QByteArray temp = QFile::encodeName(folder + QStringLiteral("/.") + info.fileName() + QStringLiteral(".XXXXXX"));
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0)
        return FileErrorText::fromErrno(errno);

    auto fail = [&](int error) {
        ::close(fd);
        ::unlink(temp.constData());
        return FileErrorText::fromErrno(error);
    };
    // mkostemp creates the file for its owner only, so it gets the old file's permission bits, or
    // for a new file the default that the umask allows.
    mode_t mode;
    if (exists) {
        mode = old.st_mode & 07777;
    } else {
        // The umask can only be read by setting it, so it is set and at once restored.
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    if (::fchmod(fd, mode) != 0)
        return fail(errno);
    const char* data = bytes.constData();
    qint64 left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, data, size_t(left));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return fail(n < 0 ? errno : ENOSPC);
        data += n;
        left -= n;
    }
    // EINVAL means the file cannot be synchronised, which is not a failure of the write.
    if (::fsync(fd) != 0 && errno != EINVAL)
        return fail(errno);
    if (::close(fd) != 0) {
        const int error = errno;
        ::unlink(temp.constData());
        return FileErrorText::fromErrno(error);
    }
    if (::rename(temp.constData(), QFile::encodeName(file).constData()) != 0) {
        const int error = errno;
        ::unlink(temp.constData());
        return FileErrorText::fromErrno(error);
    }
    return QString();
}

} // namespace SafeWrite
