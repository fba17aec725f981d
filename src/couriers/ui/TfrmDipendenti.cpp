#include "couriers/ui/TfrmDipendenti.h"

TfrmDipendenti::TfrmDipendenti(QWidget* parent)
    : QWidget(parent)
{
    setWindowTitle(QStringLiteral(" Velorama - Archivio Corrieri"));
}

bool TfrmDipendenti::loadRecord(qint64)
{
    return false;
}
