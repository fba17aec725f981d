// The courier card: its fields and input rules, Save with the photo file of
// the position, Duplicate, navigation with the photo, the photo buttons and
// the e-mail and check buttons.
#include "archive/Records.h"
#include "archive/TArchivio.h"
#include "couriers/CourierPhotos.h"
#include "couriers/ui/CourierPictures.h"
#include "couriers/ui/PhotoBox.h"
#include "couriers/ui/TfrmDipendenti.h"
#include "platform/Formats.h"
#include "support/Doubles.h"
#include "support/ModalDialogs.h"
#include "support/FakeCamera.h"
#include "support/ReadOnlyPath.h"
#include "CourierFixtures.h"

#include <QAbstractButton>
#include <QCursor>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QUrl>
#include <QtTest>
#include <functional>

using namespace CourierFixtures;

namespace {
// Message texts are compared whole, separators included, and the photo warning joins its parts
// with "\n\r\n\r".
const QString inserted = QString::fromUtf8("La scheda corrente è stata inserita in archivio.");
const QString changed = QStringLiteral("Le modifiche apportate alla scheda corrente sono state salvate in archivio.");
const QString photoNotSaved = QString::fromUtf8(
    "Attenzione: la scheda è stata salvata, ma non è stato possibile salvare la foto del corriere.\n\r\n\r"
    "Accertarsi di possedere i privilegi di scrittura nella cartella Anagrafica del programma.");

// The two colours are far apart in every channel, so isColour with its tolerance of 12 never takes
// one for the other.
const QColor red(220, 20, 20), blue(20, 40, 220);

// The card as the launcher shows it, with its controls at hand.
struct Card {
    // Card is declared after TestWorld in every test, so the window is destroyed before the world
    // it works in.
    TfrmDipendenti window;

    // Shown and made active so that focus checks and Enter events see the window as a user would.
    Card()
    {
        window.show();
        QApplication::setActiveWindow(&window);
    }

    QLineEdit* field(const QString& name) const { return window.findChild<QLineEdit*>(name); }
    QString text(const QString& name) const { return field(name)->text(); }
    QLabel* label(const QString& name) const { return window.findChild<QLabel*>(name); }
    // The card's position in the archive, counted from 1. It is empty while the card is not in the
    // archive.
    QString position() const { return label(QStringLiteral("lblPosizione"))->text(); }
    PhotoBox* photo() const { return window.findChild<PhotoBox*>(QStringLiteral("imgFoto")); }
    // A missing button fails through QVERIFY2, which returns from click only; the calling test
    // carries on and fails on its own later checks.
    void click(const char* name) const
    {
        auto* button = window.findChild<QAbstractButton*>(QLatin1String(name));
        QVERIFY2(button, name);
        button->click();
    }
    // Fills the five fields Save requires, in the order firstMissingRequiredWins checks them.
    void fillRequired(const QString& name = QStringLiteral("Rossi Mario")) const
    {
        field(QStringLiteral("txtDipendente"))->setText(name);
        field(QStringLiteral("txtSesso"))->setText(QStringLiteral("M"));
        field(QStringLiteral("txtCel"))->setText(QStringLiteral("3331234567"));
        field(QStringLiteral("txtQualifica"))->setText(QStringLiteral("Rider"));
        field(QStringLiteral("txtReparto"))->setText(QStringLiteral("Consegne"));
    }
    // Uses exact image equality, which suits the picture shown on the card. A photo read back from
    // its JPEG file goes through alike instead.
    bool showsPlaceholder() const { return photo()->picture() == CourierPhotos::placeholderPhoto(); }
};

// Positions count from 1 but the archive seeks from 0, so position 3 is Seek(2).
TSchedaDipendente readRecord(qint64 position)
{
    TSchedaDipendente record;
    TArchivio archive(TSchedaDipendente::Layout());
    archive.OpenOrCreate();
    archive.Seek(position - 1);
    archive.ReadRecord(record);
    return record;
}

// Counts the records as stored in the couriers archive, independent of what the card shows.
qint64 recordCount()
{
    TArchivio archive(TSchedaDipendente::Layout());
    archive.OpenOrCreate();
    return archive.RecordCount();
}

// Returns empty for a file that cannot be opened.
QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Finds the next widget Tab would reach. It follows the focus chain, skipping widgets without tab
// focus, not visible in the window or disabled, and returns from itself when nothing else
// qualifies.
QWidget* nextTabStop(QWidget* from)
{
    QWidget* w = from->nextInFocusChain();
    while (w != from && !((w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(from->window()) && w->isEnabled()))
        w = w->nextInFocusChain();
    return w;
}

// Two pictures alike after JPEG coding: compared on a coarse grid.
bool alike(const QImage& a, const QImage& b)
{
    // Null on either side means not alike, so a missing photo file never passes.
    if (a.isNull() || b.isNull())
        return false;
    // Both images are shrunk to 16 × 16 with smoothing, which averages out JPEG block noise. Each
    // channel may then differ by up to 24: red 220 against 200 passes, 220 against 190 does not.
    const QImage x = a.scaled(16, 16, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).convertToFormat(QImage::Format_RGB32);
    const QImage y = b.scaled(16, 16, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).convertToFormat(QImage::Format_RGB32);
    for (int i = 0; i < 16; ++i)
        for (int j = 0; j < 16; ++j) {
            const QColor p = x.pixelColor(i, j), q = y.pixelColor(i, j);
            if (qAbs(p.red() - q.red()) > 24 || qAbs(p.green() - q.green()) > 24 || qAbs(p.blue() - q.blue()) > 24)
                return false;
        }
    return true;
}
} // namespace

// One test per behaviour of the courier card, each in a fresh TestWorld with the window built
// after it.
class TestCourierCard : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { installFontSubstitutions(); }
    void fieldsAndLengths();
    void hints_data();
    void hints();
    void opensWithReadyTextUnderRestingPointer();
    void newCardSavedGetsPlaceholderPhotoFile();
    void firstMissingRequiredWins_data();
    void firstMissingRequiredWins();
    void typingRules_data();
    void typingRules();
    void enterChainWrapsFromNote();
    void duplicateLeavesSourceAndItsPhoto();
    void navigationLoadsPhotos();
    void readOnlyPhotoFolderKeepsRecordAndPicture();
    void loadPhotoFromFile();
    void savePhotoToFile();
    void clearPhotoAndSave();
    void reopeningShowsEmptyCard();
    void checkButtonsOpenTheirWindow_data();
    void checkButtonsOpenTheirWindow();
    void windowsOpenOverTheCard();
    void emailButtonOpensEncodedMailto_data();
    void emailButtonOpensEncodedMailto();
};

void TestCourierCard::fieldsAndLengths()
{
    TestWorld world;
    Card card;
    // The title is compared exactly, leading blank included.
    QCOMPARE(card.window.windowTitle(), QStringLiteral(" Velorama - Archivio Corrieri"));
    const RecordLayout& layout = TSchedaDipendente::Layout();
    QWidget* previous = nullptr;
    // Walks every field from Dipendente to Note in record order. Each edit is named txt plus the
    // layout's field name and may hold no more characters than the record stores.
    for (int f = TSchedaDipendente::Dipendente; f <= TSchedaDipendente::Note; ++f) {
        const QString name = QStringLiteral("txt") + layout.name(f);
        QLineEdit* edit = card.field(name);
        QVERIFY2(edit, qPrintable(name));
        QCOMPARE(edit->maxLength(), layout.capacity(f));
        if (previous) // Tab goes through the fields in record order
            QCOMPARE(nextTabStop(previous), edit);
        previous = edit;
    }
    // The attachment labels exist but start hidden.
    for (const char* name : {"lblFile01", "lblFile02", "lblFile03", "lblDesc01", "lblDesc02", "lblDesc03"})
        QVERIFY2(card.label(QLatin1String(name)) && card.label(QLatin1String(name))->isHidden(), name);
    QCOMPARE(card.label(QStringLiteral("panInfo"))->text(), QStringLiteral("Pronto per archiviare una nuova scheda..."));
    QVERIFY(card.showsPlaceholder());
}

void TestCourierCard::hints_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("hint");
    QTest::newRow("preview") << "cmdAnteprima" << "Visualizza l'anteprima di stampa della scheda.";
    QTest::newRow("slideshow") << "cmdSlideshow" << "Esegui lo slide show.";
    QTest::newRow("load") << "btnCaricaFoto" << "Carica una foto esistente.";
    QTest::newRow("webcam") << "btnWebcam" << "Cattura la foto con una webcam.";
    QTest::newRow("save photo") << "btnSalvaFoto" << "Salva la foto su disco.";
    QTest::newRow("clear") << "btnCancFoto" << "Cancella la foto.";
    QTest::newRow("zoom") << "btnZoomFoto" << "Visualizza la foto nelle sue dimensioni reali.";
    QTest::newRow("exit") << "cmdEsci" << "Esci da questa schermata di lavoro.";
}

void TestCourierCard::hints()
{
    QFETCH(QString, control);
    QFETCH(QString, hint);
    TestWorld world;
    Card card;
    QWidget* widget = card.window.findChild<QWidget*>(control);
    QVERIFY(widget);
    // Sent straight to the widget, so the hint does not depend on where the real pointer is.
    QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
    QCoreApplication::sendEvent(widget, &enter);
    QCOMPARE(card.label(QStringLiteral("panInfo"))->text(), hint);
    // The photo counts as background: moving over it empties the strip.
    QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), QPointF(5, 5), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(card.photo(), &move);
    QCOMPARE(card.label(QStringLiteral("panInfo"))->text(), QString());
}

// Opened with the mouse, the card appears under a pointer that rests where the
// launcher's button was; the window system then reports an Enter on whatever
// control is there. That is no hover: the strip keeps the ready text until the
// pointer really moves.
void TestCourierCard::opensWithReadyTextUnderRestingPointer()
{
    TestWorld world;
    Card card;
    QVERIFY(QTest::qWaitForWindowExposed(&card.window));
    QLabel* strip = card.label(QStringLiteral("panInfo"));
    auto* webcam = card.window.findChild<QWidget*>(QStringLiteral("btnWebcam"));
    auto* exit = card.window.findChild<QWidget*>(QStringLiteral("cmdEsci"));
    auto enter = [](QWidget* w, const QPoint& global) {
        QEnterEvent event(w->mapFromGlobal(QPointF(global)), w->window()->mapFromGlobal(QPointF(global)),
                          QPointF(global));
        QCoreApplication::sendEvent(w, &event);
    };

    // A hint left from the last visit, then the card closed.
    enter(exit, exit->mapToGlobal(QPoint(3, 3)));
    QCOMPARE(strip->text(), QStringLiteral("Esci da questa schermata di lavoro."));
    // Hidden and shown again: the ready text must come back on show even though a hint was left.
    card.window.hide();

    const QPoint resting = webcam->mapToGlobal(webcam->rect().center());
    // The pointer is placed over the webcam button before the card reappears, as when the card
    // opens under a resting mouse.
    QCursor::setPos(resting);
    card.window.show();
    QCOMPARE(strip->text(), QStringLiteral("Pronto per archiviare una nuova scheda..."));
    // An Enter without movement at the resting point must not bring up the hint.
    enter(webcam, resting);
    QCOMPARE(strip->text(), QStringLiteral("Pronto per archiviare una nuova scheda..."));

    // The first real move over the button is a hover.
    const QPoint moved = resting + QPoint(2, 1);
    // Two pixels right and one down from rest is enough to count as a real move.
    QMouseEvent move(QEvent::MouseMove, webcam->mapFromGlobal(QPointF(moved)), QPointF(moved), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(webcam, &move);
    QCOMPARE(strip->text(), QStringLiteral("Cattura la foto con una webcam."));
}

void TestCourierCard::newCardSavedGetsPlaceholderPhotoFile()
{
    TestWorld world;
    Card card;
    card.fillRequired();
    // No picture was chosen, so Save writes the placeholder as photo file 1.
    card.click("cmdSalva");
    // A new card's Save shows exactly one message, the insertion one.
    QCOMPARE(world.messages.texts(), QStringList{inserted});
    QCOMPARE(card.position(), QStringLiteral("1"));
    QCOMPARE(recordCount(), qint64(1));
    QCOMPARE(readRecord(1).text(TSchedaDipendente::Reparto), QStringLiteral("Consegne"));
    // Uses alike and not ==, because the file is JPEG and only a close match comes back.
    QVERIFY(alike(CourierPhotos::load(1), CourierPhotos::placeholderPhoto()));

    // Saving again overwrites record 1 and its photo.
    card.photo()->setPicture(solid(red));
    card.click("cmdSalva");
    // A card already in the archive gets the changed message in place of inserted, and the count
    // stays at 1.
    QCOMPARE(world.messages.lastText(), changed);
    QCOMPARE(recordCount(), qint64(1));
    // Same position, new picture: the photo file follows the record on every Save.
    QVERIFY(isColour(CourierPhotos::load(1), red));
}

void TestCourierCard::firstMissingRequiredWins_data()
{
    QTest::addColumn<int>("filled"); // how many of the five, in order, hold text
    QTest::addColumn<QString>("warning");
    QTest::addColumn<QString>("focus");
    const QString start = QString::fromUtf8("Attenzione: per salvare la scheda è necessario indicare ");
    QTest::newRow("name") << 0 << start + "cognome e nome del corriere." << "txtDipendente";
    QTest::newRow("sex") << 1 << start + "il sesso del corriere (M o F)." << "txtSesso";
    QTest::newRow("mobile") << 2 << start + "il numero di cellulare del corriere." << "txtCel";
    QTest::newRow("job") << 3 << start + "la qualifica del corriere." << "txtQualifica";
    QTest::newRow("department") << 4 << start + "il reparto del corriere." << "txtReparto";
}

void TestCourierCard::firstMissingRequiredWins()
{
    QFETCH(int, filled);
    QFETCH(QString, warning);
    QFETCH(QString, focus);
    TestWorld world;
    Card card;
    QVERIFY(QTest::qWaitForWindowActive(&card.window));
    const QStringList required = {"txtDipendente", "txtSesso", "txtCel", "txtQualifica", "txtReparto"};
    // The first filled fields get "X" and the rest three blanks, which count as missing. For
    // example, filled 2 leaves txtCel as the first empty field, so its warning is shown.
    for (int i = 0; i < required.size(); ++i)
        card.field(required[i])->setText(i < filled ? QStringLiteral("X") : QStringLiteral("   "));
    card.click("cmdSalva");
    QCOMPARE(world.messages.texts(), QStringList{warning});
    QCOMPARE(world.messages.lastKind(), Messages::Kind::Warning);
    // The first missing field takes the focus, which needs the active window awaited above.
    QCOMPARE(QApplication::focusWidget(), card.field(focus));
    QCOMPARE(card.position(), QString());
    QCOMPARE(recordCount(), qint64(0));
    // A refused Save writes no photo file either.
    QVERIFY(!QFile::exists(CourierPhotos::filePath(1)));
}

void TestCourierCard::typingRules_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    // keyClicks sends each character as its own key press, so the rules act per key. In "33a3
    // -1+2" the letter, blank, minus and plus are refused, leaving 33312.
    QTest::newRow("mobile refuses letters and blanks") << "txtCel" << "33a3 -1+2" << "33312";
    QTest::newRow("partita IVA digits only") << "txtPartitaIva" << "IT 0123x4" << "01234";
    // The leading blank is dropped and the letters raised: " rssmra80a01" becomes "RSSMRA80A01".
    QTest::newRow("tax code upper case, trimmed") << "txtCodFisc" << " rssmra80a01" << "RSSMRA80A01";
    QTest::newRow("IBAN upper case") << "txtIban" << " it60x0542" << "IT60X0542";
    QTest::newRow("sex upper case") << "txtSesso" << "f" << "F";
    QTest::newRow("e-mail trimmed, case kept") << "txtEmail" << " Mario.Rossi@Posta.it " << "Mario.Rossi@Posta.it";
    QTest::newRow("other fields as typed") << "txtNote" << " due  parole " << " due  parole ";
}

void TestCourierCard::typingRules()
{
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    TestWorld world;
    Card card;
    QLineEdit* edit = card.field(field);
    edit->setFocus();
    QTest::keyClicks(edit, typed);
    QCOMPARE(edit->text(), shown);
}

void TestCourierCard::enterChainWrapsFromNote()
{
    TestWorld world;
    Card card;
    QVERIFY(QTest::qWaitForWindowActive(&card.window));
    QLineEdit* cel = card.field(QStringLiteral("txtCel"));
    cel->setFocus();
    QTest::keyClicks(cel, QStringLiteral("12"));
    // The editing keys a digits-only field lets through.
    QTest::keyClick(cel, Qt::Key_Left);
    QTest::keyClick(cel, Qt::Key_Backspace);
    QTest::keyClick(cel, Qt::Key_Right);
    QTest::keyClick(cel, Qt::Key_Left);
    QTest::keyClick(cel, Qt::Key_Delete);
    // Trace: after "12" the cursor is at the end. Left puts it between 1 and 2, Backspace removes
    // 1, Right goes past 2, Left goes back before it, and Delete removes 2, leaving the field
    // empty.
    QCOMPARE(cel->text(), QString());
    // Return moves the focus on, from txtCel to txtQualifica.
    QTest::keyClick(cel, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), card.field(QStringLiteral("txtQualifica")));

    card.field(QStringLiteral("txtNote"))->setFocus();
    // From Note, the last field, Return wraps to the first, txtDipendente.
    QTest::keyClick(card.field(QStringLiteral("txtNote")), Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), card.field(QStringLiteral("txtDipendente")));
}

void TestCourierCard::duplicateLeavesSourceAndItsPhoto()
{
    TestWorld world;
    Card card;
    card.fillRequired();
    card.field(QStringLiteral("txtNote"))->setText(QStringLiteral("Turno serale"));
    card.label(QStringLiteral("lblFile01"))->setText(QStringLiteral("contratto.pdf"));
    card.label(QStringLiteral("lblDesc01"))->setText(QStringLiteral("Contratto"));
    card.photo()->setPicture(solid(red));
    card.click("cmdSalva");
    // Keeps the raw record bytes and photo bytes of the source, to prove below that nothing at
    // position 1 changes.
    const QByteArray sourceRecord = readRecord(1).bytes();
    const QByteArray sourcePhoto = fileBytes(CourierPhotos::filePath(1));
    QVERIFY(!sourcePhoto.isEmpty());
    world.messages.clear();

    // Duplicate keeps the text fields but drops the position, attachments and photo, so the copy
    // becomes a new card.
    card.click("cmdDuplica");
    QCOMPARE(world.messages.texts(),
             QStringList{QStringLiteral("E' ora possibile apportare le proprie modifiche alla scheda corrente.\n\r\n\r"
                                        "Al termine premere Salva per inserire la scheda in archivio.")});
    QCOMPARE(card.position(), QString());
    QVERIFY(card.showsPlaceholder());
    QCOMPARE(card.label(QStringLiteral("lblFile01"))->text(), QString());
    QCOMPARE(card.label(QStringLiteral("lblDesc01"))->text(), QString());
    QCOMPARE(card.text(QStringLiteral("txtNote")), QStringLiteral("Turno serale"));

    card.field(QStringLiteral("txtDipendente"))->setText(QStringLiteral("Rossi Maria"));
    card.click("cmdSalva");
    // The copy is appended as a new record and does not overwrite the source.
    QCOMPARE(card.position(), QStringLiteral("2"));
    QCOMPARE(readRecord(1).bytes(), sourceRecord);
    QCOMPARE(fileBytes(CourierPhotos::filePath(1)), sourcePhoto);
    const TSchedaDipendente copy = readRecord(2);
    QCOMPARE(copy.text(TSchedaDipendente::Dipendente), QStringLiteral("Rossi Maria"));
    QCOMPARE(copy.text(TSchedaDipendente::Note), QStringLiteral("Turno serale"));
    QCOMPARE(copy.text(TSchedaDipendente::File01), QString());
    // The copy's photo file is the placeholder, since Duplicate cleared the picture.
    QVERIFY(alike(CourierPhotos::load(2), CourierPhotos::placeholderPhoto()));

    // On a new card Duplicate only warns.
    card.click("cmdNuovo");
    world.messages.clear();
    card.click("cmdDuplica");
    QCOMPARE(world.messages.texts(),
             QStringList{QString::fromUtf8("Attenzione: la duplicazione di una scheda può avvenire soltanto dopo "
                                           "che questa è stata inserita in archivio.")});
}

void TestCourierCard::navigationLoadsPhotos()
{
    TestWorld world;
    // Three couriers are stored straight in the archive, at positions 1 to 3, before the card
    // opens.
    storeCourier(QStringLiteral("Rossi Mario"));
    storeCourier(QStringLiteral("Bianchi Luca"));
    storeCourier(QStringLiteral("Verdi Anna"));
    QVERIFY(CourierPhotos::save(1, solid(red)));
    QVERIFY(CourierPhotos::save(3, solid(blue))); // record 2 has no photo file
    Card card;

    card.click("cmdPrimo");
    QCOMPARE(card.text(QStringLiteral("txtDipendente")), QStringLiteral("Rossi Mario"));
    QVERIFY(isColour(card.photo()->picture(), red));
    card.click("cmdAvanti");
    QCOMPARE(card.position(), QStringLiteral("2"));
    // Record 2 has no photo file, so the card shows the placeholder.
    QVERIFY(card.showsPlaceholder());
    card.click("cmdUltimo");
    QVERIFY(isColour(card.photo()->picture(), blue));
    card.click("cmdAvanti"); // at the last record nothing happens, the photo stays
    QCOMPARE(card.position(), QStringLiteral("3"));
    QVERIFY(isColour(card.photo()->picture(), blue));

    // The find window shows a record through loadRecord: the photo comes too.
    QVERIFY(card.window.loadRecord(1));
    QVERIFY(isColour(card.photo()->picture(), red));
    // A photo file removed meanwhile: the placeholder, and no message.
    QVERIFY(QFile::remove(CourierPhotos::filePath(3)));
    card.click("cmdUltimo");
    QVERIFY(card.showsPlaceholder());
    // No message was shown at any point in the test, for the missing file of record 2 or for the
    // removed one of record 3.
    QVERIFY(world.messages.shown.isEmpty());
}

void TestCourierCard::readOnlyPhotoFolderKeepsRecordAndPicture()
{
    TestWorld world;
    // The folder must exist before it can be locked. If locking fails, the test is skipped with
    // the reason given.
    QVERIFY(QDir().mkpath(CourierPhotos::folder()));
    ReadOnlyPath lock(CourierPhotos::folder());
    if (!lock.ok())
        QSKIP(qPrintable(QStringLiteral("cannot make the folder read-only: ") + lock.why()));
    Card card;
    card.fillRequired();
    card.photo()->setPicture(solid(red));
    card.click("cmdSalva");
    // Order matters: the photo warning comes before the insertion message, and only the first is a
    // warning.
    QCOMPARE(world.messages.texts(), (QStringList{photoNotSaved, inserted}));
    QCOMPARE(world.messages.shown.first().kind, Messages::Kind::Warning);
    QCOMPARE(card.position(), QStringLiteral("1"));
    QCOMPARE(readRecord(1).text(TSchedaDipendente::Dipendente), QStringLiteral("Rossi Mario"));
    QVERIFY(isColour(card.photo()->picture(), red)); // not replaced by the placeholder
    // The record went in while no photo file was written at position 1.
    QVERIFY(!QFile::exists(CourierPhotos::filePath(1)));
}

void TestCourierCard::loadPhotoFromFile()
{
    TestWorld world;
    Card card;
    const QString bmp = world.file(QStringLiteral("tessera.bmp"));
    // A 200 × 260 BMP. The filter offers Bitmap as well as JPEG, so it must load.
    QVERIFY(solid(blue, QSize(200, 260)).save(bmp, "BMP"));
    // Queues the path as the answer to the next open dialog.
    world.dialogs.openAnswers << bmp;
    card.click("btnCaricaFoto");
    QCOMPARE(world.dialogs.openRequests.size(), 1);
    QCOMPARE(world.dialogs.openRequests.first().title,
             QStringLiteral("Selezionare un file di immagine in formato Jpeg o Bitmap."));
    QCOMPARE(world.dialogs.openRequests.first().filter,
             QStringLiteral("Immagine JPEG (*.jpg *.jpeg);;Immagine Bitmap (*.bmp)"));
    QVERIFY(isColour(card.photo()->picture(), blue));

    // The picture reaches the disk with Save, as a JPEG of the new position.
    card.fillRequired();
    card.click("cmdSalva");
    // Every JPEG file begins with FF D8, so the photo is stored as JPEG whatever format was
    // loaded.
    QCOMPARE(fileBytes(CourierPhotos::filePath(1)).left(2), QByteArray("\xFF\xD8"));
    QVERIFY(isColour(CourierPhotos::load(1), blue));

    // A file that is no picture leaves the photo as it was and says so.
    const QString broken = world.file(QStringLiteral("rotta.jpg"));
    QFile file(broken);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("non una foto");
    file.close();
    world.messages.clear();
    world.dialogs.openAnswers << broken;
    card.click("btnCaricaFoto");
    QCOMPARE(world.messages.texts(),
             QStringList{QString::fromUtf8("Attenzione: non è stato possibile leggere il file di immagine "
                                           "selezionato. La foto della scheda non è stata cambiata.")});
    QVERIFY(isColour(card.photo()->picture(), blue));

    // Cancelling the dialog changes nothing.
    card.click("btnCaricaFoto");
    // The only message is still the one from the broken file. No queued answer is left, so this
    // click is the cancelled case.
    QCOMPARE(world.messages.shown.size(), 1);
    QVERIFY(isColour(card.photo()->picture(), blue));
}

void TestCourierCard::savePhotoToFile()
{
    TestWorld world;
    Card card;
    card.photo()->setPicture(solid(red));
    // Given without an extension, the name is completed to Ritratto.jpg, the file checked below.
    world.dialogs.saveAnswers << world.file(QStringLiteral("Ritratto"));
    card.click("btnSalvaFoto");
    // value(0) yields an empty request if no dialog was asked for, so the field checks fail
    // without crashing.
    const FileDialogs::Request request = world.dialogs.saveRequests.value(0);
    QCOMPARE(request.title, QStringLiteral("Selezionare la cartella in cui si desidera salvare il file Jpeg."));
    QCOMPARE(request.filter, QStringLiteral("File Jpeg (*.jpg)"));
    QCOMPARE(request.proposedName, QStringLiteral("Foto.jpg"));
    QVERIFY(isColour(QImage(world.file(QStringLiteral("Ritratto.jpg"))), red));

    // "Ritratto" again: the completed name exists now, so the user is asked.
    const QString replace = QString::fromUtf8("Attenzione: il file Ritratto.jpg esiste già.\r\n\r\n"
                                              "Si vuole sovrascrivere il file esistente?");
    card.photo()->setPicture(solid(blue));
    world.dialogs.saveAnswers << world.file(QStringLiteral("Ritratto"));
    // The overwrite question is answered no first, then yes, and the file changes only with yes.
    world.messages.answerNext(false);
    card.click("btnSalvaFoto");
    QCOMPARE(world.messages.texts(), QStringList{replace});
    QVERIFY(isColour(QImage(world.file(QStringLiteral("Ritratto.jpg"))), red));
    world.dialogs.saveAnswers << world.file(QStringLiteral("Ritratto"));
    world.messages.answerNext(true);
    card.click("btnSalvaFoto");
    QVERIFY(isColour(QImage(world.file(QStringLiteral("Ritratto.jpg"))), blue));
    // No message came beyond the ones given an answer.
    QCOMPARE(world.messages.unexpected, 0);
    world.messages.clear();

    // A folder that does not exist, so the write fails.
    world.dialogs.saveAnswers << world.file(QStringLiteral("non/esiste/Foto.jpg"));
    card.click("btnSalvaFoto");
    QCOMPARE(world.messages.texts(),
             QStringList{QString::fromUtf8("Attenzione: non è stato possibile salvare la foto nel file indicato.")});
    QVERIFY(isColour(card.photo()->picture(), blue));
}

void TestCourierCard::clearPhotoAndSave()
{
    TestWorld world;
    storeCourier(QStringLiteral("Rossi Mario"));
    QVERIFY(CourierPhotos::save(1, solid(red)));
    Card card;
    card.click("cmdPrimo");
    QVERIFY(isColour(card.photo()->picture(), red));
    card.click("btnCancFoto");
    QVERIFY(card.showsPlaceholder());
    QVERIFY(isColour(CourierPhotos::load(1), red)); // the file changes only with Save
    card.click("cmdSalva");
    // Saving writes the placeholder over the old photo file.
    QVERIFY(alike(CourierPhotos::load(1), CourierPhotos::placeholderPhoto()));
}

void TestCourierCard::reopeningShowsEmptyCard()
{
    TestWorld world;
    storeCourier(QStringLiteral("Rossi Mario"));
    QVERIFY(CourierPhotos::save(1, solid(red)));
    Card card;
    card.click("cmdPrimo");
    card.label(QStringLiteral("lblFile02"))->setText(QStringLiteral("patente.jpg"));
    // Closing and showing again must clear the card like a new one, including a label filled by
    // hand.
    card.window.close();
    QVERIFY(!card.window.isVisible());
    card.window.show();
    QCOMPARE(card.position(), QString());
    // Every line edit on the card is checked, named in the failure message.
    for (QLineEdit* edit : card.window.findChildren<QLineEdit*>())
        QVERIFY2(edit->text().isEmpty(), qPrintable(edit->objectName()));
    QCOMPARE(card.label(QStringLiteral("lblFile02"))->text(), QString());
    QVERIFY(card.showsPlaceholder());
}

void TestCourierCard::checkButtonsOpenTheirWindow_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("windowField");
    QTest::newRow("tax code") << "btnCodFisc" << "txtCodFisc" << "RSSMRA80A01H501U" << "TfrmCodFisc" << "txtCodFisc";
    // Eleven digits in the tax-code field go to the partita IVA check instead, with the same
    // value.
    QTest::newRow("tax code of eleven digits") << "btnCodFisc" << "txtCodFisc" << "01234567897" << "TfrmPartitaIva"
                                               << "txtPartitaIva";
    // An empty field still opens its check window, which shows it empty.
    QTest::newRow("empty tax code") << "btnCodFisc" << "txtCodFisc" << "" << "TfrmCodFisc" << "txtCodFisc";
    QTest::newRow("partita IVA") << "btnPartitaIva" << "txtPartitaIva" << "01234567897" << "TfrmPartitaIva"
                                 << "txtPartitaIva";
    QTest::newRow("IBAN") << "btnIban" << "txtIban" << "IT60X0542811101000000123456" << "TfrmIban" << "txtIban";
}

void TestCourierCard::checkButtonsOpenTheirWindow()
{
    QFETCH(QString, button);
    QFETCH(QString, field);
    QFETCH(QString, value);
    QFETCH(QString, window);
    QFETCH(QString, windowField);
    TestWorld world;
    Card card;
    card.field(field)->setText(value);

    QString opened, shownValue;
    // whileModal gets the click that opens the window and a check that runs on that window. The
    // check records the class name and the value in its field for the comparisons below.
    whileModal([&] { card.window.findChild<QAbstractButton*>(button)->click(); }, [&](QWidget* modal) {
        opened = QString::fromLatin1(modal->metaObject()->className());
        if (auto* edit = modal->findChild<QLineEdit*>(windowField))
            shownValue = edit->text();
    });
    QCOMPARE(opened, window);
    QCOMPARE(shownValue, value);
    QCOMPARE(card.field(field)->text(), value); // the check never writes back
}

void TestCourierCard::windowsOpenOverTheCard()
{
    TestWorld world;
    FakeCameraInstaller cameras;
    Card card;
    // A 120 × 160 red picture, so each window's view of the photo can be told by colour.
    card.photo()->setPicture(solid(red, QSize(120, 160)));

    whileModal([&] { card.click("btnZoomFoto"); }, [&](QWidget* modal) {
        QCOMPARE(QString::fromLatin1(modal->metaObject()->className()), QStringLiteral("TfrmZoom"));
        QVERIFY(isColour(modal->findChild<PhotoBox*>(QStringLiteral("imgFoto"))->picture(), red));
    });
    whileModal([&] { card.click("btnWebcam"); }, [&](QWidget* modal) {
        QCOMPARE(QString::fromLatin1(modal->metaObject()->className()), QStringLiteral("TfrmWebCam"));
        // The webcam window has the card as its parent widget.
        QCOMPARE(modal->parentWidget(), &card.window);
    });
    whileModal([&] { card.click("cmdSlideshow"); }, [&](QWidget* modal) {
        QCOMPARE(QString::fromLatin1(modal->metaObject()->className()), QStringLiteral("TfrmSlideshow_Dipendenti"));
        // The slideshow is already running as soon as its window is open.
        QVERIFY(modal->findChild<QTimer*>()->isActive());
    });
    whileModal([&] { card.click("cmdGuida"); }, [&](QWidget* modal) {
        QCOMPARE(QString::fromLatin1(modal->metaObject()->className()), QStringLiteral("TfrmGuida"));
        QLabel* title = modal->findChild<QLabel*>(QStringLiteral("lblTitolo"));
        QVERIFY(title);
        QCOMPARE(title->text(), QStringLiteral("App Archivio Corrieri"));
    });
    QVERIFY(isColour(card.photo()->picture(), red)); // none of them touched the card's photo

    // The webcam's "Importa foto" hands its frame (here the camera picture) to this card's photo.
    whileModal([&] { card.click("btnWebcam"); },
               [&](QWidget* modal) { QMetaObject::invokeMethod(modal, "btnImportaFotoClick"); });
    QCOMPARE(card.photo()->picture(), CourierPictures::camera());
}

void TestCourierCard::emailButtonOpensEncodedMailto_data()
{
    QTest::addColumn<QString>("address");
    // One click; the encoding of every kind of address is proven with TMisc.Open.
    QTest::newRow("accented and ampersand") << QString::fromUtf8("josé&co@posta.it");
}

void TestCourierCard::emailButtonOpensEncodedMailto()
{
    QFETCH(QString, address);
    TestWorld world;
    Card card;
    card.field(QStringLiteral("txtEmail"))->setText(address);
    card.click("btnEmail");
    // Exactly one URL is handed to the shell double for the one click.
    QCOMPARE(world.shell.opened.size(), 1);
    const QUrl url = world.shell.opened.first();
    QVERIFY(url.isValid());
    QCOMPARE(url.scheme(), QStringLiteral("mailto"));
    // Decoded back, the path is the address as typed, ampersand and accent included.
    QCOMPARE(url.path(QUrl::FullyDecoded), address);
    // The encoded form carries no raw é, so the accent travels percent-encoded as UTF-8.
    QVERIFY(!url.toString(QUrl::FullyEncoded).contains(QString::fromUtf8("é")));
}

// Needs a full QApplication, since the card and its dialogs are widgets.
QTEST_MAIN(TestCourierCard)
#include "tst_couriercard.moc"
