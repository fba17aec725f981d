/*
 * Maps a courier record position to its photo file and reads and writes pictures. load and save
 * build the path from the position and create the folder first, while readPicture and writeJpeg
 * work on any path. Writing goes through a QSaveFile, so an earlier file stays as it was until
 * commit replaces it.
 */
#include "couriers/CourierPhotos.h"

#include "platform/ProgramFolder.h"
#include "platform/SvgPicture.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QSaveFile>

namespace CourierPhotos {

QString folder()
{
    return ProgramFolder::file(QStringLiteral("Anagrafica/"));
}

QString fileName(qint64 position)
{
    return QStringLiteral("Scheda_Dipendente_") + QString::number(position) + QStringLiteral(".jpg");
}

QString filePath(qint64 position)
{
    return folder() + fileName(position);
}

namespace {
bool makeFolder()
{
    return QDir().mkpath(folder());
}
} // namespace

QImage load(qint64 position)
{
    // The result is ignored: a missing folder only makes the read below return a null image.
    makeFolder(); // a failure shows up as a file that cannot be read
    return readPicture(filePath(position));
}

bool save(qint64 position, const QImage& picture)
{
    if (!makeFolder())
        return false;
    return writeJpeg(filePath(position), picture);
}

QImage readPicture(const QString& path)
{
    if (path.isEmpty())
        return QImage();
    QImageReader reader(path);
    // The format is taken from the bytes rather than the extension, so a JPEG named .bmp still
    // loads.
    reader.setDecideFormatFromContent(true);
    // Photos taken upright by a telephone are stored on their side with a note.
    reader.setAutoTransform(true);
    QImage picture = reader.read();
    return picture;
}

bool writeJpeg(const QString& path, const QImage& picture)
{
    if (path.isEmpty() || picture.isNull())
        return false;
    // An image with alpha is painted over white onto an RGB32 copy, since JPEG has no alpha
    // channel; opaque images are written as they are.
    QImage opaque = picture;
    if (picture.hasAlphaChannel()) {
        opaque = QImage(picture.size(), QImage::Format_RGB32);
        opaque.fill(Qt::white);
        QPainter painter(&opaque);
        painter.drawImage(0, 0, picture);
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QImageWriter writer(&file, "jpg");
    if (!writer.write(opaque)) {
        // Discards the partial temporary file, so an earlier file at the path is left whole.
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

QString withJpegExtension(const QString& path)
{
    // "Foto" becomes "Foto.jpg"; "Foto.png" and an empty path come back unchanged.
    if (path.isEmpty() || !QFileInfo(path).suffix().isEmpty())
        return path;
    return path + QStringLiteral(".jpg");
}

QImage placeholderPhoto()
{
    static const QString resource = QStringLiteral(":/couriers/placeholder-courier.svg");
    // Rendered once, on the first call, at twice the SVG's default size, opaque on white.
    static const QImage picture = SvgPicture::image(resource, SvgPicture::defaultSize(resource) * 2,
                                                    QPainter::Antialiasing, QImage::Format_RGB32, Qt::white);
    return picture;
}

} // namespace CourierPhotos
