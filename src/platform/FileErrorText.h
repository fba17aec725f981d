#pragma once
// Why a file could not be read or written, as a short Italian sentence to put
// inside the program's messages ("Non è possibile scrivere il file X (permesso
// negato)."). The operating system's own text is English on most machines and
// would break the sentence around it.
#include <QString>

class QFileDevice;

namespace FileErrorText {

// The sentence for an error number (errno).
QString fromErrno(int code);

// The sentence for the last failure of a file (QFile, QSaveFile). Qt keeps no
// error number, only the system's text for it, so the text is matched against
// the system's texts of the errors the program tells apart.
QString of(const QFileDevice& file);

QString isFolder();   // "il percorso è una cartella"
QString diskFull();   // "spazio su disco esaurito"
QString denied();     // "permesso negato"
QString missing();    // "il file non esiste"
QString generic();    // any other failure

} // namespace FileErrorText
