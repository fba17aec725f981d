#pragma once
class QIcon;

// Start-up: software rendering, the application object, the program folder,
// the format settings and font substitutions, the windows, the event loop.
int runVelorama(int argc, char** argv);

// The settings the whole run shares, set once here before any window exists:
// Italian number formats and the font substitutions.
void applyRunSettings();
// The program's icon, which every window and the task bar show.
QIcon programIcon();
