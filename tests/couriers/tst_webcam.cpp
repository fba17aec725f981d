// The webcam window with a test camera, and the zoom window.
#include "couriers/ui/CourierPictures.h"
#include "couriers/ui/PhotoBox.h"
#include "couriers/ui/TfrmDipendenti.h"
#include "couriers/ui/TfrmWebCam.h"
#include "couriers/ui/TfrmZoom.h"
#include "platform/Formats.h"
#include "support/Doubles.h"
#include "support/FakeCamera.h"
#include "CourierFixtures.h"

#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QThread>
#include <QtTest>

using namespace CourierFixtures;

namespace {
// Two clearly different solid colours, so a check can tell which frame reached a picture box.
const QColor red(220, 20, 20), green(20, 180, 40);

// Returns the PhotoBox child with this object name, or null when the window has none.
PhotoBox* box(QWidget* window, const char* name)
{
    return window->findChild<PhotoBox*>(QLatin1String(name));
}

// Finds the push button by object name, records a failure that names it when it is absent, and
// clicks it with the left button.
void click(QWidget* window, const char* name)
{
    QPushButton* button = window->findChild<QPushButton*>(QLatin1String(name));
    QVERIFY2(button, name);
    QTest::mouseClick(button, Qt::LeftButton);
}

// Lets queued hand-overs from the capture thread arrive.
void settle()
{
    // Called after each frame pushed from the capture thread and after switching off, so the
    // queued deliveries run before the checks that follow.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}
} // namespace

class TestWebCam : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { installFontSubstitutions(); }
    void layout();
    void framesFromCaptureThreadReachThePicture();
    void switchOffKeepsLastFrame();
    void captureAndImportIntoCard_data();
    void captureAndImportIntoCard();
    void otherModeKeepsWindowOpenWithCameraOff();
    void noCameraSaysSo();
    void saveFrame();
    void cancelLeavesCard();
    void zoomFitsScreenAndClosesOnClick();
};

void TestWebCam::layout()
{
    TestWorld world;
    FakeCameraInstaller cameras;
    TfrmWebCam window;
    // The title starts with a blank and the title bar offers no close button, so the window is
    // left through its own buttons or the Escape key.
    QCOMPARE(window.windowTitle(), QStringLiteral(" Cattura foto con webcam"));
    QCOMPARE(window.size(), QSize(807, 405));
    QVERIFY(!(window.windowFlags() & Qt::WindowCloseButtonHint));
    const QList<QPair<const char*, QString>> buttons = {
        {"btnAccendi", "Accendi webcam"},     {"btnSpegni", "Spegni webcam"},
        {"btnCattura", "Cattura foto"},       {"btnSalvaFotogramma", "Salva foto su disco"},
        {"btnImportaFoto", "Importa foto in scheda"}, {"btnClose", "Annulla"},
    };
    for (const auto& b : buttons)
        QCOMPARE(window.findChild<QPushButton*>(QLatin1String(b.first))->text(), b.second);
    // Before the camera is switched on, imgCamera holds the webcam picture and imgTarget holds the
    // camera picture. cameras.last() is the camera that the window created.
    QCOMPARE(box(&window, "imgCamera")->picture(), CourierPictures::webcam());
    QCOMPARE(box(&window, "imgTarget")->picture(), CourierPictures::camera());
    QVERIFY(!cameras.last()->isActive()); // inactive at first
}

void TestWebCam::framesFromCaptureThreadReachThePicture()
{
    TestWorld world;
    FakeCameraInstaller cameras;
    TfrmWebCam window;
    click(&window, "btnAccendi");
    FakeCamera* camera = cameras.last();
    QVERIFY(camera->isActive());

    // The red 640×480 frame is pushed from a thread other than the test's, and its handle is
    // returned so the test can compare threads.
    const Qt::HANDLE captureThread = camera->pushFromCaptureThread(solid(red, QSize(640, 480)));
    QVERIFY(captureThread != QThread::currentThreadId());
    QVERIFY(camera->conversionThreads.isEmpty()); // nothing converted on the capture thread
    settle();
    // After settle, exactly one conversion has run, on the test thread, so conversion waits until
    // the frame has been handed over.
    QCOMPARE(camera->conversionThreads, QList<Qt::HANDLE>{QThread::currentThreadId()});
    QVERIFY(isColour(box(&window, "imgCamera")->picture(), red));
    QCOMPARE(box(&window, "imgCamera")->picture().size(), QSize(640, 480)); // the frame's own size
    QVERIFY(world.messages.shown.isEmpty());
}

void TestWebCam::switchOffKeepsLastFrame()
{
    TestWorld world;
    FakeCameraInstaller cameras;
    TfrmWebCam window;
    click(&window, "btnAccendi");
    cameras.last()->pushFromCaptureThread(solid(red));
    settle();
    // A frame already on its way when the camera goes off is not shown.
    cameras.last()->pushFromCaptureThread(solid(green));
    click(&window, "btnSpegni");
    settle();
    QVERIFY(!cameras.last()->isActive());
    QVERIFY(isColour(box(&window, "imgCamera")->picture(), red));
}

// Both rows import into the card: one after a capture, the other with nothing captured.
void TestWebCam::captureAndImportIntoCard_data()
{
    QTest::addColumn<bool>("capture");
    QTest::newRow("captured frame") << true;
    QTest::newRow("nothing captured: the camera picture") << false;
}

void TestWebCam::captureAndImportIntoCard()
{
    QFETCH(bool, capture);
    TestWorld world;
    FakeCameraInstaller cameras;
    TfrmDipendenti card;
    auto* photo = card.findChild<PhotoBox*>(QStringLiteral("imgFoto"));
    QVERIFY(photo);
    // The card photo starts black so that any import, and the lack of one, can be seen.
    photo->setPicture(solid(Qt::black));

    TfrmWebCam window(&card);
    window.importInto([photo](const QImage& frame) { photo->setPicture(frame); }); // as the courier card does
    window.show();
    click(&window, "btnAccendi");
    cameras.last()->pushFromCaptureThread(solid(green));
    settle();
    // Capturing copies the current camera frame into imgTarget; without it, imgTarget keeps the
    // camera picture, and that picture is what gets imported.
    if (capture) {
        click(&window, "btnCattura");
        QVERIFY(isColour(box(&window, "imgTarget")->picture(), green));
    }
    // Import switches the camera off, hands imgTarget's picture to the importInto callback and
    // closes the window as Accepted.
    click(&window, "btnImportaFoto");
    QVERIFY(!cameras.last()->isActive());
    QVERIFY(!window.isVisible());
    QCOMPARE(window.result(), int(QDialog::Accepted));
    if (capture)
        QVERIFY(isColour(photo->picture(), green));
    else
        QCOMPARE(photo->picture(), CourierPictures::camera());
}

void TestWebCam::otherModeKeepsWindowOpenWithCameraOff()
{
    TestWorld world;
    FakeCameraInstaller cameras;
    TfrmDipendenti card;
    auto* photo = card.findChild<PhotoBox*>(QStringLiteral("imgFoto"));
    photo->setPicture(solid(Qt::black));
    // No importInto callback is set here. btnImportaFoto switches the camera off but keeps the
    // window open and leaves the card photo black.
    TfrmWebCam window(&card);
    // Opened without a card to take the photo: "Importa foto" keeps the window.
    window.show();
    click(&window, "btnAccendi");
    click(&window, "btnImportaFoto");
    QVERIFY(window.isVisible());
    QVERIFY(!cameras.last()->isActive());
    QVERIFY(isColour(photo->picture(), Qt::black));
}

void TestWebCam::noCameraSaysSo()
{
    TestWorld world;
    // With false, the installer provides no camera: btnAccendi shows a warning, and imgCamera
    // keeps the webcam picture.
    FakeCameraInstaller cameras(false);
    TfrmWebCam window;
    click(&window, "btnAccendi");
    QCOMPARE(world.messages.texts(),
             QStringList{QStringLiteral("Attenzione: non è stata trovata nessuna webcam collegata al computer.")});
    QCOMPARE(world.messages.lastKind(), Messages::Kind::Warning);
    QCOMPARE(box(&window, "imgCamera")->picture(), CourierPictures::webcam());
}

void TestWebCam::saveFrame()
{
    TestWorld world;
    FakeCameraInstaller cameras;
    TfrmWebCam window;
    click(&window, "btnAccendi");
    cameras.last()->pushFromCaptureThread(solid(red));
    settle();
    click(&window, "btnCattura");

    // Answers are queued before the click, and each save dialog uses up one. The name "Scatto" has
    // no extension, and the file is written as Scatto.jpg.
    world.dialogs.saveAnswers << world.file(QStringLiteral("Scatto"));
    click(&window, "btnSalvaFotogramma");
    // The dialog is asked once, with the Jpeg title, the filter and "Foto.jpg" as the proposed
    // name.
    QCOMPARE(world.dialogs.saveRequests.size(), 1);
    const FileDialogs::Request request = world.dialogs.saveRequests.first();
    QCOMPARE(request.title, QStringLiteral("Selezionare la cartella in cui si desidera salvare il file Jpeg."));
    QCOMPARE(request.filter, QStringLiteral("File Jpeg (*.jpg)"));
    QCOMPARE(request.proposedName, QStringLiteral("Foto.jpg"));
    QVERIFY(isColour(QImage(world.file(QStringLiteral("Scatto.jpg"))), red));

    // A file that cannot be written keeps the captured frame and says so.
    world.dialogs.saveAnswers << world.file(QStringLiteral("manca/cartella/Foto.jpg"));
    click(&window, "btnSalvaFotogramma");
    QCOMPARE(world.messages.texts(),
             QStringList{QStringLiteral("Attenzione: non è stato possibile salvare la foto nel file indicato.")});
    QVERIFY(isColour(box(&window, "imgTarget")->picture(), red));

    // Cancelling the dialog writes nothing.
    click(&window, "btnSalvaFotogramma");
    // The answer queue is empty for this click; the count still being 1 shows that no new warning
    // and no file came from it.
    QCOMPARE(world.messages.shown.size(), 1);
}

void TestWebCam::cancelLeavesCard()
{
    TestWorld world;
    FakeCameraInstaller cameras;
    TfrmDipendenti card;
    auto* photo = card.findChild<PhotoBox*>(QStringLiteral("imgFoto"));
    photo->setPicture(solid(Qt::black));
    TfrmWebCam window(&card);
    window.importInto([photo](const QImage& frame) { photo->setPicture(frame); });
    window.show();
    click(&window, "btnAccendi");
    cameras.last()->pushFromCaptureThread(solid(green));
    settle();
    click(&window, "btnCattura");
    QTest::keyClick(&window, Qt::Key_Escape); // as "Annulla"
    QVERIFY(!window.isVisible());
    QVERIFY(!cameras.last()->isActive());
    // Escape closes the window and switches the camera off without calling the importInto
    // callback, so the card photo stays black.
    QVERIFY(isColour(photo->picture(), Qt::black));
}

void TestWebCam::zoomFitsScreenAndClosesOnClick()
{
    TestWorld world;
    TfrmZoom zoom;
    QCOMPARE(zoom.windowTitle(), QStringLiteral(" Fai clic sulla foto per chiudere questa finestra"));
    zoom.setPicture(solid(red, QSize(300, 200)));
    zoom.show();
    // The photo box is the screen size less 60 in width and 90 in height; a 1920×1080 screen gives
    // 1860×990, and panContainer has the same size.
    const QSize screen = zoom.screen()->geometry().size();
    auto* photo = box(&zoom, "imgFoto");
    QCOMPARE(photo->size(), QSize(screen.width() - 60, screen.height() - 90));
    QCOMPARE(zoom.findChild<QWidget*>(QStringLiteral("panContainer"))->size(), photo->size());
    // Shown at its real size when it fits; a larger picture is shrunk to fit.
    QCOMPARE(photo->pictureRect().size(), QSize(300, 200));
    // A 4000×1000 picture keeps its 4:1 shape. In an 1860×990 box it comes out at about 1860×465,
    // and the check allows 4 units for rounding.
    photo->setPicture(solid(red, QSize(4000, 1000)));
    const QRect shown = photo->pictureRect();
    QVERIFY(photo->rect().contains(shown));
    QVERIFY(shown.width() > photo->width() - 40); // as wide as the frame allows
    QVERIFY(qAbs(shown.width() - 4 * shown.height()) <= 4); // proportions kept

    // A click on the photo hides the zoom window.
    QTest::mouseClick(photo, Qt::LeftButton);
    QVERIFY(!zoom.isVisible());
}

QTEST_MAIN(TestWebCam)
#include "tst_webcam.moc"
