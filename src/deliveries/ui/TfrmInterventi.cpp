#include "deliveries/ui/TfrmInterventi.h"

TfrmInterventi::TfrmInterventi(QWidget* parent)
    : QWidget(parent)
{
    setWindowTitle(QStringLiteral(" Velorama - Gestione Vadodivo"));
}

bool TfrmInterventi::loadRecord(qint64)
{
    return false;
}
