#include "app/ui/Startup.h"

#include "app/ui/AppFlow.h"
#include "widgets/Look.h"
#include "platform/CallChannel.h"
#include "platform/Formats.h"
#include "platform/ProgramFolder.h"
#include "platform/QtTranslations.h"
#include "platform/ui/FocusRing.h"
#include "platform/ui/PrinterDialog.h"

#include <QApplication>
#include <QIcon>

QIcon programIcon()
{
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64, 128, 256})
        icon.addPixmap(svgPixmap(QStringLiteral(":/app/velorama.svg"), QSize(size, size)));
    return icon;
}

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
    // The menu entry installed by install-desktop.sh, and the icon it shows.
    QGuiApplication::setDesktopFileName(QStringLiteral("velorama"));
    QApplication::setWindowIcon(programIcon());
    // The flow decides when the program ends, not the last visible window:
    // between login and launcher there is a moment with no window shown.
    QApplication::setQuitOnLastWindowClosed(false);
    applyRunSettings();
    installQtTranslations();
    installFocusRing();
    PrinterDialog::registerSystemPrinter();

    AppFlow flow;
    // Calls handed over by velorama-cli call. Where another copy of the
    // program from this folder already listens, that copy takes them.
    CallListener calls;
    calls.listen(ProgramFolder::path());
    QObject::connect(&calls, &CallListener::callArrived, &flow, &AppFlow::takeCall);
    // Ends the event loop at once, without asking the other windows to close.
    QObject::connect(&flow, &AppFlow::finished, &app, [] { QCoreApplication::exit(0); });
    flow.start();
    app.exec();
    return 0;
}
