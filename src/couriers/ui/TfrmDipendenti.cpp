#include "couriers/ui/TfrmDipendenti.h"

#include "couriers/ui/CourierPictures.h"
#include "couriers/ui/PhotoBox.h"

TfrmDipendenti::TfrmDipendenti(QWidget* parent)
    : QWidget(parent)
{
    setWindowTitle(QStringLiteral(" Velorama - Archivio Corrieri"));
    // The photo comes first: the webcam window hands its picture to it.
    auto* imgFoto = new PhotoBox(this);
    imgFoto->setObjectName(QStringLiteral("imgFoto"));
    imgFoto->setGeometry(38, 102, 307, 394);
    imgFoto->setPicture(CourierPictures::placeholderPhoto());
}

bool TfrmDipendenti::loadRecord(qint64)
{
    return false;
}
