/*
 * Asks for a file to save a photo to and gives a name without extension ".jpg". When that
 * completed name is an existing file, it asks before returning it.
 */
#include "couriers/ui/PhotoFileDialog.h"

#include "couriers/CourierPhotos.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/Messages.h"

#include <QFileInfo>

namespace PhotoFileDialog {

QString chooseTarget(QWidget* parent)
{
    FileDialogs::Request request;
    request.title = QStringLiteral("Selezionare la cartella in cui si desidera salvare il file Jpeg.");
    request.filter = QStringLiteral("File Jpeg (*.jpg)");
    request.proposedName = QStringLiteral("Foto.jpg");
    const QString chosen = FileDialogs::instance().save(parent, request);
    if (chosen.isEmpty())
        return QString();
    const QString target = CourierPhotos::withJpegExtension(chosen);
    // The dialog asked about the name as typed; the completed name is new to it.
    if (target != chosen && QFileInfo::exists(target)) {
        const QString question = QString::fromUtf8("Attenzione: il file %1 esiste già.\r\n\r\n"
                                                   "Si vuole sovrascrivere il file esistente?")
                                     .arg(QFileInfo(target).fileName());
        // Declining returns an empty string, as a cancel does.
        if (!Messages::question(parent, question))
            return QString();
    }
    return target;
}

} // namespace PhotoFileDialog
