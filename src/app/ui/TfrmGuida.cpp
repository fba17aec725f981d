#include "app/ui/TfrmGuida.h"

// Placeholder until the help window lands with the application shell.
TfrmGuida::TfrmGuida(QWidget* owner)
    : QDialog(owner)
{
    setWindowTitle(QStringLiteral(" Guida all'utilizzo del software"));
}

void TfrmGuida::showTopic(QWidget* opener, HelpTopic)
{
    TfrmGuida window(opener);
    window.exec();
}
