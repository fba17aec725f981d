#pragma once
#include <QString>

// The folder that holds the running program, with a trailing separator. Every
// data file is addressed from it, whatever the process's current folder is.
// Tests point it at a temporary folder with set().
namespace ProgramFolder {
QString path();
QString file(const QString& relativeName);
void set(const QString& folder);

// The settings files kept beside the archives. Their names are fixed by the
// installations already in use; the code that reads each one and the guard
// that keeps outputs off them both take the name from here.
inline constexpr char passwordStoreName[] = "unins000.dll";
inline constexpr char orderSettingsName[] = "Ordini.ini";
} // namespace ProgramFolder
