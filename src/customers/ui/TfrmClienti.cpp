#include "customers/ui/TfrmClienti.h"

TfrmClienti::TfrmClienti(QWidget* parent)
    : QWidget(parent)
{
    setWindowTitle(QStringLiteral(" Velorama - Clienti Abituali"));
}

bool TfrmClienti::loadRecord(qint64)
{
    return false;
}
