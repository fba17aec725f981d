#pragma once
#include <QColor>

// A focus ring the eye finds at once: the commands drawn by Qt's own style
// (push buttons, check boxes, lists, the stock dialogs) get a 2-pixel orange
// frame while they hold the keyboard focus. Controls with a style sheet of
// their own that draws the focus keep theirs. Install once, after the
// application object exists.
void installFocusRing();

QColor focusRingColour();
