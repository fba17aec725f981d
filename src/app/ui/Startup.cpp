#include "app/ui/Startup.h"

#include "app/ui/AppFlow.h"
#include "platform/Formats.h"
#include "platform/ui/PrinterDialog.h"

#include <QApplication>

void applyRunSettings()
{
    Formats::apply();
    installFontSubstitutions();
}

int runVelorama(int argc, char** argv)
{
    QCoreApplication::setAttribute(Qt::AA_UseSoftwareOpenGL);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Velorama"));
    // The flow decides when the program ends, not the last visible window:
    // between login and launcher there is a moment with no window shown.
    QApplication::setQuitOnLastWindowClosed(false);
    applyRunSettings();
    PrinterDialog::registerSystemPrinter();

    AppFlow flow;
    // Ends the event loop at once, without asking the other windows to close.
    QObject::connect(&flow, &AppFlow::finished, &app, [] { QCoreApplication::exit(0); });
    flow.start();
    app.exec();
    return 0;
}
