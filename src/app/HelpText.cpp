#include "app/HelpText.h"

// Placeholder until the help text lands with the application shell.
namespace HelpText {
QString title(HelpTopic) { return QString(); }
QString text(HelpTopic) { return QString(); }
QString paragraph(int) { return QString(); }
} // namespace HelpText
