#pragma once

// Start-up: software rendering, the application object, the program folder,
// the format settings and font substitutions, the windows, the event loop.
int runVelorama(int argc, char** argv);
