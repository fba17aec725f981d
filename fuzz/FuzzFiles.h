#pragma once
// A private folder for targets that read a file: the input is written there
// before each run.
#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

namespace FuzzFiles {
inline QTemporaryDir& folder()
{
    static QTemporaryDir dir;
    return dir;
}

inline QString write(const char* name, const uint8_t* data, size_t size)
{
    const QString path = folder().filePath(QString::fromLatin1(name));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        abort();
    file.write(reinterpret_cast<const char*>(data), qint64(size));
    file.close();
    return path;
}

inline void startCore()
{
    static int argc = 1;
    static char name[] = "fuzz";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
}
} // namespace FuzzFiles
