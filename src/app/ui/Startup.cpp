#include "app/ui/Startup.h"

#include "platform/Formats.h"

#include <QApplication>
#include <QLabel>

int runVelorama(int argc, char** argv)
{
    QCoreApplication::setAttribute(Qt::AA_UseSoftwareOpenGL);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Velorama"));
    Formats::apply();
    installFontSubstitutions();

    // The real window flow replaces this placeholder.
    QLabel window(QStringLiteral("Velorama"));
    window.setWindowTitle(QStringLiteral(" Velorama"));
    window.resize(400, 200);
    window.show();
    return app.exec();
}
