#pragma once
#include <QString>

// The folder that holds the running program, with a trailing separator. Every
// data file is addressed from it, whatever the process's current folder is.
// Tests point it at a temporary folder with set().
namespace ProgramFolder {
QString path();
QString file(const QString& relativeName);
void set(const QString& folder);
} // namespace ProgramFolder
