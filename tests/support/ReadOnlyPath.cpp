/*
 * Makes a path unwritable while the guard object exists. As root it sets the file system's
 * immutable flag through ioctl; otherwise it clears the write bits with chmod. The destructor
 * undoes whichever change succeeded and does nothing when the constructor failed.
 */
#include "support/ReadOnlyPath.h"

#include <QFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
bool setImmutable(const QByteArray& path, bool on, QString* why)
{
    // Opening read-only is enough for the flag ioctls and also works on folders.
    const int fd = ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        *why = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    int flags = 0;
    bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (done) {
        // Only the immutable bit changes; every other attribute flag read back is written
        // unchanged.
        flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    // errno is read before close() so it still describes the failing call.
    if (!done)
        *why = QStringLiteral("cannot set the immutable attribute: ") + QString::fromLocal8Bit(std::strerror(errno));
    ::close(fd);
    return done;
}
} // namespace

ReadOnlyPath::ReadOnlyPath(const QString& path)
    : m_path(path)
{
    const QByteArray name = QFile::encodeName(path);
    if (::geteuid() == 0) {
        m_immutable = m_ok = setImmutable(name, true, &m_why);
        return;
    }
    struct stat st;
    if (::stat(name.constData(), &st) != 0) {
        m_why = QString::fromLocal8Bit(std::strerror(errno));
        return;
    }
    // The old permission bits are kept to be restored; 0755, for example, becomes 0555 here.
    m_mode = st.st_mode & 07777;
    m_ok = ::chmod(name.constData(), m_mode & ~0222u) == 0;
    if (!m_ok)
        m_why = QString::fromLocal8Bit(std::strerror(errno));
}

ReadOnlyPath::~ReadOnlyPath()
{
    // Without a successful change there is nothing to undo.
    if (!m_ok)
        return;
    const QByteArray name = QFile::encodeName(m_path);
    QString ignored;
    if (m_immutable)
        setImmutable(name, false, &ignored);
    else
        ::chmod(name.constData(), m_mode);
}
