#pragma once
#include <QString>
#include <QStringList>

// Files the program writes for the user (exports, PDF copies of cards) must
// never land on a file the program keeps its data in, nor on the file being
// read: the three archives, the password store, the order settings file and
// the inputs of that output. Links and other spellings of a path count as the
// same file.
namespace OutputGuard {

struct Verdict {
    bool refused = false;
    QString file; // the protected file the output would replace, as the program names it
    bool isInput = false;

    // "refusing to write OUT: it is the archive Contatti.pro" for the command-line tool.
    QString cliMessage(const QString& output) const;
    // The same for the windows, in the program's words.
    QString windowMessage() const;
};

Verdict check(const QString& output, const QStringList& inputs = {});

// Whether two paths name one file: the same file when both exist, otherwise
// the same place once links and the folder's spelling are resolved.
bool sameFile(const QString& a, const QString& b);

} // namespace OutputGuard
