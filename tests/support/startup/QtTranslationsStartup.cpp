// Linked into every test executable: the stock dialogs a test opens speak
// Italian, as in the program, before the first test function runs.
#include "platform/QtTranslations.h"

#include <QCoreApplication>

namespace {
void loadQtTranslations()
{
    installQtTranslations();
}
} // namespace

Q_COREAPP_STARTUP_FUNCTION(loadQtTranslations)
