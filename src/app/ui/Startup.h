#pragma once
class QIcon;

// Start-up: software rendering, the application object, the program folder,
// the format settings and font substitutions, the windows, the event loop.
int runVelorama(int argc, char** argv);

// The program's icon, which every window and the task bar show.
QIcon programIcon();
