#pragma once
#include <QImage>
#include <QString>

// Courier photos on disk: one JPEG per record position in the folder
// Anagrafica of the program folder, named Scheda_Dipendente_<position>.jpg.
// Photos are never deleted or renamed: the file of position p always belongs
// to record p, because records are never deleted or moved either.
namespace CourierPhotos {

QString folder();                   // with a trailing separator
QString fileName(qint64 position);  // "Scheda_Dipendente_3.jpg"
QString filePath(qint64 position);

// The photo of a position; a null image when the file is missing or cannot be
// read. The folder is created on the way, as every photo access does.
QImage load(qint64 position);

// Writes the photo of a position as JPEG, replacing an earlier one. False when
// it could not be written; an earlier file of that position is then left whole.
bool save(qint64 position, const QImage& picture);

// A JPEG or bitmap picture the user chose; recognised by its content, not by
// its name. A null image when it cannot be read.
QImage readPicture(const QString& path);

// Writes a picture as JPEG at the codec's default quality. Transparent parts
// become white. The file is replaced only once the new content is complete.
bool writeJpeg(const QString& path, const QImage& picture);

// A file name typed without extension gets ".jpg".
QString withJpegExtension(const QString& path);

// A courier carrying boxes: what the card, its printout and the saved photo
// show where a courier has no photo. Opaque, as it may become a JPEG file;
// drawn at twice its nominal size, sharp in the zoom window and the slideshow.
QImage placeholderPhoto();

} // namespace CourierPhotos
