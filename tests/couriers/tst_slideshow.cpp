// The courier photo slideshow, driven tick by tick.
#include "archive/TArchivio.h"
#include "couriers/CourierPhotos.h"
#include "couriers/SlideshowStep.h"
#include "couriers/ui/CourierPictures.h"
#include "couriers/ui/PhotoBox.h"
#include "couriers/ui/TfrmSlideshow_Dipendenti.h"
#include "platform/Formats.h"
#include "support/Doubles.h"
#include "CourierFixtures.h"

#include <QDir>
#include <QLabel>
#include <QTimer>
#include <QtTest>

using namespace CourierFixtures;

namespace {
const QString emptyArchiveText = QStringLiteral("L'archivio non contiene nessuna scheda.");

const QColor red(220, 20, 20), green(20, 180, 40), blue(20, 40, 220);

struct Slideshow {
    TfrmSlideshow_Dipendenti window;
    PhotoBox* photo() const { return window.findChild<PhotoBox*>(QStringLiteral("imgFoto")); }
    QString label() const { return window.findChild<QLabel*>(QStringLiteral("lblPosizione"))->text(); }
    QTimer* timer() const { return window.findChild<QTimer*>(); }
    bool waiting() const { return photo()->picture() == CourierPictures::waiting(); }
};
} // namespace

class TestSlideshow : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { installFontSubstitutions(); }
    void stepSequence();
    void threeRecords();
    void emptyArchive();
    void missingPhotoShowsWaitingPicture();
    void archiveErrorKeepsTimerAndDoesNotStack();
    void clickCloses();
};

// With two records stored, advance maps the current position label to the next step: an empty
// label gives Show 1, "2" gives Wrap with position 0 and label "0", a label past the count ("9")
// also wraps, and a label that is not a number (" x") restarts at 1, like an empty one.
void TestSlideshow::stepSequence()
{
    TestWorld world;
    storeCourier(QStringLiteral("Rossi Mario"));
    storeCourier(QStringLiteral("Bianchi Luca"));

    struct Expect {
        QString label;
        SlideshowStep::Kind kind;
        qint64 position;
        QString next;
    };
    const QList<Expect> steps = {
        {QString(), SlideshowStep::Show, 1, QStringLiteral("1")},
        {QStringLiteral("1"), SlideshowStep::Show, 2, QStringLiteral("2")},
        {QStringLiteral("2"), SlideshowStep::Wrap, 0, QStringLiteral("0")},
        {QStringLiteral("0"), SlideshowStep::Show, 1, QStringLiteral("1")},
        {QStringLiteral("9"), SlideshowStep::Wrap, 0, QStringLiteral("0")}, // past the end
        {QStringLiteral(" x"), SlideshowStep::Show, 1, QStringLiteral("1")}, // not a number
    };
    for (const Expect& e : steps) {
        const SlideshowStep step = SlideshowStep::advance(e.label);
        QCOMPARE(step.kind, e.kind);
        QCOMPARE(step.position, e.position);
        QCOMPARE(step.label, e.next);
    }
    // A courier stored meanwhile joins the sequence at once.
    storeCourier(QStringLiteral("Verdi Anna"));
    // With a third record stored, "2" now leads to 3 instead of wrapping, so advance reads the
    // record count on every call rather than once.
    QCOMPARE(SlideshowStep::advance(QStringLiteral("2")).position, qint64(3));
}

void TestSlideshow::threeRecords()
{
    TestWorld world;
    const QList<QColor> colours = {red, green, blue};
    for (int i = 0; i < 3; ++i) {
        storeCourier(QStringLiteral("Corriere %1").arg(i + 1));
        QVERIFY(CourierPhotos::save(i + 1, solid(colours[i])));
    }
    // Every part of the window is looked up by object name on each call, so these checks see the
    // window's current state; the photos must be stored before the window is built and shown.
    Slideshow show;
    QVERIFY(!show.timer()->isActive()); // off until the window is shown
    show.window.show();
    // The slideshow steps every 6000 ms; the tests call tmrSlideTimer directly so they never wait
    // for the timer.
    QCOMPARE(show.timer()->interval(), 6000);
    QVERIFY(show.timer()->isActive());
    QVERIFY(show.waiting());
    QCOMPARE(show.label(), QString());

    // photos 1, 2, 3, photo 3 for one more tick, then 1 again
    const QList<QColor> seen = {red, green, blue, blue, red, green};
    // The tick after record 3 is the Wrap step: it shows label "0" and leaves photo 3 on screen,
    // so blue appears twice before red comes back with label "1".
    const QStringList labels = {"1", "2", "3", "0", "1", "2"};
    for (int tick = 0; tick < seen.size(); ++tick) {
        // Each call stands for one timer tick; the loop checks picture and label after every tick,
        // so a wrong step is reported with its tick number.
        show.window.tmrSlideTimer();
        QVERIFY2(isColour(show.photo()->picture(), seen[tick]), qPrintable(QString::number(tick)));
        QCOMPARE(show.label(), labels[tick]);
    }
    QVERIFY(world.messages.shown.isEmpty());
    QVERIFY(show.window.isVisible());
}

void TestSlideshow::emptyArchive()
{
    TestWorld world;
    Slideshow show;
    show.window.show();
    QVERIFY(show.waiting());
    // A single tick on an empty archive shows one information box, stops the timer and hides the
    // window, and the position label stays empty.
    show.window.tmrSlideTimer();
    QCOMPARE(world.messages.texts(), QStringList{emptyArchiveText});
    QCOMPARE(world.messages.lastKind(), Messages::Kind::Information);
    QVERIFY(!show.timer()->isActive());
    QVERIFY(!show.window.isVisible());
    QCOMPARE(show.label(), QString());
    // The tick leaves the archive file on disk even though it has no records.
    QVERIFY(QFile::exists(world.file(QStringLiteral("Archivio_Dipendenti.pro"))));
}

void TestSlideshow::missingPhotoShowsWaitingPicture()
{
    TestWorld world;
    storeCourier(QStringLiteral("Rossi Mario"));
    storeCourier(QStringLiteral("Bianchi Luca"));
    QVERIFY(CourierPhotos::save(1, solid(red)));
    Slideshow show;
    show.window.show();
    show.window.tmrSlideTimer();
    QVERIFY(isColour(show.photo()->picture(), red));
    show.window.tmrSlideTimer(); // record 2 has no photo file
    // A record whose photo file is absent falls back to the waiting picture. The label still moves
    // on to "2", and no message is shown.
    QVERIFY(show.waiting());
    QCOMPARE(show.label(), QStringLiteral("2"));
    QVERIFY(world.messages.shown.isEmpty());
}

void TestSlideshow::archiveErrorKeepsTimerAndDoesNotStack()
{
    TestWorld world;
    // A folder where the archive file should be: it cannot be opened as one.
    QVERIFY(QDir().mkpath(world.file(QStringLiteral("Archivio_Dipendenti.pro"))));
    Slideshow show;
    show.window.show();
    // Counts the error boxes shown. The callback ticks twice only while the first box is open, so
    // the nested ticks cannot recurse without end.
    int nested = 0;
    world.messages.onShow = [&](const ScriptedMessages::Shown&) {
        // Ticks that come while the box is open add no box of their own.
        if (nested++ == 0) {
            show.window.tmrSlideTimer();
            show.window.tmrSlideTimer();
        }
    };
    show.window.tmrSlideTimer();
    // Only one box is shown although three ticks ran. The timer keeps running and the window stays
    // open on the waiting picture.
    QCOMPARE(world.messages.texts(), QStringList{ArchiveError::message()});
    QCOMPARE(world.messages.lastKind(), Messages::Kind::Error);
    QVERIFY(show.timer()->isActive());
    QVERIFY(show.window.isVisible());
    QVERIFY(show.waiting());

    // The next tick tries again and shows the error again.
    show.window.tmrSlideTimer();
    QCOMPARE(world.messages.shown.size(), 2);
}

void TestSlideshow::clickCloses()
{
    TestWorld world;
    Slideshow show;
    show.window.show();
    // A click on the photo hides the window and stops the timer; no key or button is involved.
    QTest::mouseClick(show.photo(), Qt::LeftButton);
    QVERIFY(!show.window.isVisible());
    QVERIFY(!show.timer()->isActive());
}

QTEST_MAIN(TestSlideshow)
#include "tst_slideshow.moc"
