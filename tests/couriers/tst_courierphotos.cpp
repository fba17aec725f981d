// Photo files of the courier archive: names, JPEG content, failures that must
// not lose a picture.
#include "couriers/CourierPhotos.h"
#include "support/Doubles.h"
#include "support/ReadOnlyPath.h"
#include "CourierFixtures.h"

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QtTest>

using namespace CourierFixtures;

class TestCourierPhotos : public QObject {
    Q_OBJECT
private slots:
    void namedAfterPosition();
    void saveWritesJpegAndLoadReadsIt();
    void bmpBecomesJpeg();
    void unreadableFilesGiveNoPicture_data();
    void unreadableFilesGiveNoPicture();
    void transparencyBecomesWhite();
    void readOnlyFolderKeepsEarlierPhoto();
    void jpegExtension_data();
    void jpegExtension();
};

// The checks cover a one-digit and a three-digit position, so names carry the number as it is,
// with no zero padding, and the full path puts them under the archive folder's "Anagrafica"
// subfolder.
void TestCourierPhotos::namedAfterPosition()
{
    TestWorld world;
    QCOMPARE(CourierPhotos::filePath(3), world.folder() + QStringLiteral("Anagrafica/Scheda_Dipendente_3.jpg"));
    QCOMPARE(CourierPhotos::fileName(120), QStringLiteral("Scheda_Dipendente_120.jpg"));
}

void TestCourierPhotos::saveWritesJpegAndLoadReadsIt()
{
    TestWorld world;
    // A fresh TestWorld has no "Anagrafica" folder, so the save below must create it before it
    // writes.
    QVERIFY(!QDir(world.file(QStringLiteral("Anagrafica"))).exists());
    QVERIFY(CourierPhotos::save(7, solid(QColor(200, 30, 40))));

    QFile file(world.file(QStringLiteral("Anagrafica/Scheda_Dipendente_7.jpg")));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.read(3), QByteArray("\xFF\xD8\xFF")); // a JPEG stream
    file.close();

    // Reading the picture back through load checks that load finds the file at the same path that
    // save wrote to.
    const QImage back = CourierPhotos::load(7);
    QCOMPARE(back.size(), QSize(64, 48));
    QVERIFY(isColour(back, QColor(200, 30, 40)));

    // Saving again replaces the photo of that position.
    QVERIFY(CourierPhotos::save(7, solid(QColor(20, 160, 60))));
    QVERIFY(isColour(CourierPhotos::load(7), QColor(20, 160, 60)));
}

void TestCourierPhotos::bmpBecomesJpeg()
{
    TestWorld world;
    const QString bmp = world.file(QStringLiteral("scansione.bmp"));
    QVERIFY(solid(QColor(30, 60, 220), QSize(120, 90)).save(bmp, "BMP"));

    // readPicture takes the BMP by path, and save then stores it as a JPEG under position 2.
    const QImage picture = CourierPhotos::readPicture(bmp);
    QCOMPARE(picture.size(), QSize(120, 90));
    QVERIFY(CourierPhotos::save(2, picture));

    QImageReader reader(CourierPhotos::filePath(2));
    // Without this, the reader could take the format from the ".jpg" suffix, and the check would
    // pass even for a file whose bytes are not JPEG.
    reader.setDecideFormatFromContent(true);
    QCOMPARE(reader.format(), QByteArray("jpeg"));
    const QImage stored = reader.read();
    QVERIFY(isColour(stored, QColor(30, 60, 220)));
}

void TestCourierPhotos::unreadableFilesGiveNoPicture_data()
{
    QTest::addColumn<QByteArray>("content"); // empty: no file at all
    QTest::newRow("missing") << QByteArray();
    QTest::newRow("garbage") << QByteArray("not a picture at all, just text");
    QTest::newRow("truncated jpeg") << QByteArray("\xFF\xD8\xFF\xE0\x00\x10JFIF", 10);
}

void TestCourierPhotos::unreadableFilesGiveNoPicture()
{
    QFETCH(QByteArray, content);
    TestWorld world;
    // For the "missing" row nothing is written, so load meets no file. The other rows write their
    // bytes at position 1's path, and the folder is made first because a fresh TestWorld has none.
    if (!content.isEmpty()) {
        QVERIFY(QDir().mkpath(CourierPhotos::folder()));
        QFile file(CourierPhotos::filePath(1));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    // Every row must give a null image: no file, foreign bytes and a cut-off stream are treated
    // alike.
    QVERIFY(CourierPhotos::load(1).isNull());
    QVERIFY(QDir(CourierPhotos::folder()).exists()); // loading makes the folder
}

void TestCourierPhotos::transparencyBecomesWhite()
{
    TestWorld world;
    // Every pixel is fully transparent. JPEG keeps no alpha, and the picture read back must come
    // out white.
    QImage clear(40, 40, QImage::Format_ARGB32);
    clear.fill(Qt::transparent);
    const QString path = world.file(QStringLiteral("trasparente.jpg"));
    QVERIFY(CourierPhotos::writeJpeg(path, clear));
    QVERIFY(isColour(CourierPhotos::readPicture(path), Qt::white));
}

void TestCourierPhotos::readOnlyFolderKeepsEarlierPhoto()
{
    TestWorld world;
    QVERIFY(CourierPhotos::save(4, solid(QColor(250, 200, 0))));
    QFile earlier(CourierPhotos::filePath(4));
    QVERIFY(earlier.open(QIODevice::ReadOnly));
    const QByteArray before = earlier.readAll();
    earlier.close();

    // The lock keeps the folder read-only until the end of the test. Where it cannot be set, the
    // test is skipped with the reason it gives.
    ReadOnlyPath lock(CourierPhotos::folder());
    if (!lock.ok())
        QSKIP(qPrintable(QStringLiteral("cannot make the folder read-only: ") + lock.why()));
    // Overwriting position 4 and creating position 5 must both fail. Position 4's bytes must equal
    // those read before the lock, so a failed save leaves the earlier picture whole, and no file
    // appears for 5.
    QVERIFY(!CourierPhotos::save(4, solid(QColor(0, 0, 255))));
    QVERIFY(!CourierPhotos::save(5, solid(QColor(0, 0, 255))));
    QVERIFY(earlier.open(QIODevice::ReadOnly));
    QCOMPARE(earlier.readAll(), before);
    QVERIFY(!QFile::exists(CourierPhotos::filePath(5)));
}

void TestCourierPhotos::jpegExtension_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("written");
    // A path with no suffix gets ".jpg" added, but any suffix already there is kept, even ".jpeg".
    // A dot in a folder name does not count as a suffix, and the empty path of a cancelled dialog
    // stays empty.
    QTest::newRow("no extension") << "/tmp/Foto" << "/tmp/Foto.jpg";
    QTest::newRow("jpg") << "/tmp/Foto.jpg" << "/tmp/Foto.jpg";
    QTest::newRow("other extension kept") << "/tmp/Foto.jpeg" << "/tmp/Foto.jpeg";
    QTest::newRow("dotted folder") << "/tmp/a.b/Foto" << "/tmp/a.b/Foto.jpg";
    QTest::newRow("cancelled") << "" << "";
}

void TestCourierPhotos::jpegExtension()
{
    QFETCH(QString, typed);
    QFETCH(QString, written);
    QCOMPARE(CourierPhotos::withJpegExtension(typed), written);
}

QTEST_GUILESS_MAIN(TestCourierPhotos)
#include "tst_courierphotos.moc"
