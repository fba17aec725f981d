#pragma once
#include <QByteArray>
#include <QString>

// Replacing a whole file so that a failure never leaves a damaged one: the
// new content is written to a temporary file beside it, flushed to disk, and
// renamed over the old file only when complete. Where no temporary file can
// be made beside it (a folder without write permission) nothing is touched.
namespace SafeWrite {
// Empty on success; otherwise why not, as one of the program's short Italian
// sentences for file errors ("permesso negato", "spazio su disco esaurito", ...). A link
// is followed: its target is replaced and the link kept. An existing file
// keeps its permissions.
QString replace(const QString& path, const QByteArray& bytes);

// The file a path names, absolute: links followed, also to a target not yet
// there (a loop of links is given up after 40 hops).
QString followLinks(const QString& path);
} // namespace SafeWrite
