#pragma once
// The texts Qt itself draws (file and print dialogs, the overwrite question,
// the buttons of message boxes) in Italian, like the rest of the program, from
// Qt's own translation catalogue (qtbase_it.qm in Qt's translations folder).
// Call once the application object exists; true when the catalogue was found.
bool installQtTranslations();
