// The printouts reached from the real card windows: the controls they read are
// the cards' own, the courier photo is the card's picture control.
#include "PrintoutFixtures.h"

#include "couriers/ui/TfrmDipendenti.h"
#include "customers/ui/TfrmClienti.h"
#include "platform/Formats.h"
#include "printouts/ui/CourierPrintWindows.h"
#include "support/Doubles.h"
#include "support/ReportDoubles.h"

#include <QAbstractButton>
#include <QPushButton>

namespace {
// Sets a card control's text as typing would leave it.
void type(QWidget* card, const char* name, const QString& text)
{
    // Controls are looked up by object name, so a renamed control in the card fails here with its
    // name as the message.
    QWidget* control = card->findChild<QWidget*>(QString::fromLatin1(name));
    // A failed check inside this helper records the failure and returns from the helper, not from
    // the calling test.
    QVERIFY2(control, name);
    if (auto* edit = qobject_cast<QLineEdit*>(control))
        edit->setText(text);
    else if (auto* combo = qobject_cast<QComboBox*>(control))
        combo->setEditText(text);
    else
        QFAIL(name);
}

// Clicks the action button of the next modal courier print window once it shows.
struct PressPoll {
    const char* windowName;
    int* seen;
    // Polls every 20 ms: a modal window's exec() runs its own event loop, so only a timer can act
    // while the card's click is still waiting for the window to close.
    void operator()() const
    {
        QWidget* modal = QApplication::activeModalWidget();
        // Matching by object name leaves other modal windows, such as message boxes, unclicked,
        // and polling goes on.
        if (modal && modal->objectName() == QLatin1String(windowName)) {
            ++*seen;
            // The cast relies on the named window being a CourierPrintWindow; clicking its print
            // button ends the modal loop and lets the caller's mouseClick return.
            QTest::mouseClick(static_cast<CourierPrintWindow*>(modal)->btnStampa, Qt::LeftButton);
            return;
        }
        QTimer::singleShot(20, *this); // each timer holds its own copy: nothing owns itself
    }
};

void pressWhenShown(const char* windowName, int* seen)
{
    // Must be called before the click that opens the window, because that click does not return
    // until the window has closed.
    QTimer::singleShot(20, PressPoll{windowName, seen});
}
} // namespace

class TestPrintoutsCards : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void customerCardPdf();
    void courierCardPreviewAndPrint();
};

void TestPrintoutsCards::initTestCase()
{
    Formats::apply();
    installFontSubstitutions();
}

void TestPrintoutsCards::customerCardPdf()
{
    if (!PdfTools::available())
        QSKIP(qPrintable(PdfTools::missing()));
    TestWorld world;
    TfrmClienti card;
    card.show();
    type(&card, "txtCliente", QStringLiteral("Gallo Marta"));
    type(&card, "txtComuneNasc", QStringLiteral("Napoli"));
    type(&card, "txtProvNasc", QStringLiteral("NA"));
    type(&card, "txtZona", QStringLiteral("Vomero"));
    type(&card, "txtCarta", QStringLiteral("4111"));
    // The card's question is answered no ahead of time, so no dialog waits for a user during the
    // export.
    world.messages.answerNext(false);
    card.cmdPDFClick();
    const QString pdf = world.file(QStringLiteral("Contatto.pdf"));
    // lineOf gives the index of the line holding a label; value() returns an empty string for an
    // index out of range, so a missing label fails the comparison instead of crashing.
    const QStringList lines = PdfTools::text(pdf).split(QLatin1Char('\n'));
    QCOMPARE(lines.value(lineOf(lines, QStringLiteral("Cognome e nome:"))).simplified(),
             QStringLiteral("Cognome e nome: Gallo Marta"));
    QCOMPARE(lines.value(lineOf(lines, QStringLiteral("Comune di nascita:"))).simplified(),
             QStringLiteral("Comune di nascita: Napoli NA"));
    QCOMPARE(lines.value(lineOf(lines, QStringLiteral("Zona di appartenenza:"))).simplified(),
             QStringLiteral("Zona di appartenenza: Vomero"));
    QCOMPARE(lines.value(lineOf(lines, QStringLiteral("Carta di credito:"))).simplified(),
             QStringLiteral("Carta di credito: N. 4111 - Scadenza:"));
    // The last message the card showed reports the outcome of the PDF export.
    QVERIFY(world.messages.lastText().startsWith(QStringLiteral("L'esportazione della scheda in PDF")));
}

void TestPrintoutsCards::courierCardPreviewAndPrint()
{
    TestWorld world;
    TfrmDipendenti card;
    card.show();
    type(&card, "txtDipendente", QStringLiteral("Conte Paolo"));
    type(&card, "txtLingue", QStringLiteral("Francese"));
    QImage photo(240, 320, QImage::Format_RGB32);
    photo.fill(QColor(30, 90, 200));
    QWidget* foto = card.findChild<QWidget*>(QStringLiteral("imgFoto"));
    QVERIFY(foto);
    // setProperty returns true only for a declared property; for a dynamic property it returns
    // false, so reading the image back covers that case.
    QVERIFY(foto->setProperty("picture", photo) || foto->property("picture").value<QImage>() == photo);

    int windows = 0;
    int previews = 0;
    QImage shown;
    QStringList texts;
    pressWhenShown("TfrmAnteprimaDipendenti", &windows);
    // The callback counts each preview shown and gathers the text lines and the picture drawn on
    // its first prepared page.
    whenPreviewShows([&](ReportPreview* preview) {
        for (const PreparedItem& item : preview->report().preparedPages().value(0).items) {
            texts += item.lines;
            if (item.kind == PreparedItem::Kind::Picture)
                shown = item.picture;
        }
    }, &previews);
    // The click returns only after the print window and the preview have both closed, so the
    // counters and gathered values are complete here.
    QTest::mouseClick(card.findChild<QAbstractButton*>(QStringLiteral("cmdAnteprima")), Qt::LeftButton);
    QCOMPARE(windows, 1);
    QCOMPARE(previews, 1);
    QVERIFY(texts.contains(QStringLiteral("Conte Paolo")));
    QVERIFY(texts.contains(QStringLiteral("Francese")));
    QCOMPARE(shown.size(), photo.size());
    // The pixel colour proves the photo drawn is the one set on the card's picture control, not a
    // placeholder of the same size.
    QCOMPARE(shown.pixelColor(10, 10), QColor(30, 90, 200));

    // The preview checks above run without the PDF tools; only the printed part needs them.
    if (!PdfTools::available())
        QSKIP(qPrintable(PdfTools::missing()));
    ScriptedPrinter printer(world.file(QStringLiteral("corriere.pdf")));
    printer.answerNext(true);
    // The same counter is reused, so a second window brings it to 2.
    pressWhenShown("TfrmStampaDipendenti", &windows);
    QTest::mouseClick(card.findChild<QAbstractButton*>(QStringLiteral("cmdStampa")), Qt::LeftButton);
    QCOMPARE(windows, 2);
    QCOMPARE(printer.printed.size(), 1);
    const QString text = PdfTools::text(printer.pdfPath);
    QVERIFY(text.contains(QLatin1String("Conte Paolo")));
    QVERIFY(text.contains(QLatin1String("VEICOLI ASSEGNATI IN USO")));
    // A successful print leaves no message for the user.
    QVERIFY(world.messages.shown.isEmpty());
}

QTEST_MAIN(TestPrintoutsCards)
#include "tst_printouts_cards.moc"
