#pragma once
#include <QString>

// Makes a folder (or file) unwritable for the life of the object, also for root:
// as root the immutable attribute is set (root ignores permission bits), otherwise
// the write bits are removed. ok() is false, with why(), where neither is possible.
class ReadOnlyPath {
public:
    explicit ReadOnlyPath(const QString& path);
    ~ReadOnlyPath();
    ReadOnlyPath(const ReadOnlyPath&) = delete;
    ReadOnlyPath& operator=(const ReadOnlyPath&) = delete;

    bool ok() const { return m_ok; }
    QString why() const { return m_why; }

private:
    QString m_path;
    bool m_ok = false;
    bool m_immutable = false;
    unsigned m_mode = 0;
    QString m_why;
};
