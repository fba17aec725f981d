#pragma once
#include <QString>

class QWidget;

// The photo-save dialog of the card and of the webcam window. A name typed
// without extension gets ".jpg"; when that completed name is an existing file
// the user is asked before it is replaced, as for a name typed whole.
namespace PhotoFileDialog {
// The file to write, or an empty string when the user cancelled or declined.
QString chooseTarget(QWidget* parent);
} // namespace PhotoFileDialog
