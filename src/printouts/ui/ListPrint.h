#pragma once
// The "Stampa" of the find and summary windows: the list lines on the list
// template ("Riepilogo dati"), A4 landscape, through the print dialog.
#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

// Fills the list template with the title and the lines (in list order), prepares
// it and prints it; the user may cancel in the print dialog. Returns true when
// the pages were sent. A failure of the engine or the printer ends the printing
// with an error message box that gives the reason; the window stays as it was.
bool printList(QWidget* owner, const QString& title, const QStringList& lines);

// The same for `count` lines read from `line` only as their page is printed:
// the printout holds one page at a time, whatever the length of the list.
// A print that takes over half a second shows its progress and may be
// stopped with "Annulla" (then false, and nothing is left of the job).
bool printList(QWidget* owner, const QString& title, qsizetype count, const std::function<QString(qsizetype)>& line);
