// The courier preview and print windows: the card's 25 fields and its photo.
#include "PrintoutFixtures.h"

#include "platform/Formats.h"
#include "printouts/CardPrintouts.h"
#include "printouts/ui/CourierPrintWindows.h"
#include "support/Doubles.h"
#include "support/ReportDoubles.h"

#include <QPainter>
#include <QPushButton>

namespace {
// The texts are compared exactly, line breaks ("\n\r" twice) included, so they must match the
// warnings character for character.
const QString previewFailure = QStringLiteral(
    "Attenzione: la visualizzazione dell'anteprima di stampa non è andata a buon fine.\n\r\n\r"
    "Si consiglia di ridurre le dimensioni della foto.");
const QString printFailure = QStringLiteral(
    "Attenzione: la stampa della scheda non è andata a buon fine.\n\r\n\r"
    "Si consiglia di ridurre le dimensioni della foto.");

// A photo whose colours can be recognised on the printed page.
QImage photo()
{
    // 300 × 400 pixels (3:4), red with a 60-pixel green band along the top, so pixel checks can
    // tell the top of the photo from its middle.
    QImage image(300, 400, QImage::Format_RGB32);
    image.fill(QColor(200, 30, 40));
    QPainter painter(&image);
    painter.fillRect(0, 0, 300, 60, QColor(20, 160, 60));
    return image;
}


// Values for all 25 card controls, built once and shared by the tests; each name carries the
// three-letter prefix PrintCard strips to find the record field.
const QList<std::pair<QString, QString>>& courierValues()
{
    static const QList<std::pair<QString, QString>> values = {
        {"txtDipendente", "Esposito Luca"},       {"txtSesso", "M"},
        {"txtDataNasc", "12/04/1990"},            {"txtCittadinanza", "Italiana"},
        {"txtLuogoNasc", "Napoli"},               {"txtIndirizzo", "Via Toledo 15"},
        {"txtCitta", "Napoli"},                   {"txtCap", "80134"},
        {"txtNazione", "Italia"},                 {"txtCodFisc", "SPSLCU90D12F839X"},
        {"txtCivile", "Celibe"},                  {"txtPartitaIva", "01234567890"},
        {"txtStudio", "Diploma"},                 {"txtLingue", "Inglese, spagnolo"},
        {"txtEmail", "luca@esempio.it"},          {"txtTel", "0811234567"},
        {"txtCel", "3331112223"},                 {"txtQualifica", "Corriere"},
        {"txtReparto", "Consegne"},               {"txtDisponibilita", "Sera"},
        {"txtMansioni", "Scooter 125"},           {"txtIban", "IT60X0542811101000000123456"},
        {"txtDataAss", "01/02/2020"},             {"txtRetribuzione", "1400"},
        {"txtNote", "Nessuna"}};
    return values;
}
} // namespace

// Drives the courier preview window and print window, both CourierPrintWindow, from the button
// click to the printed page, the preview or the warning.
class TestCourierPrint : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void printCarriesFieldsAndPhoto();
    void previewShowsTheUnsavedCard();
    void missingObjectEndsWithWarning_data();
    void missingObjectEndsWithWarning();
    void noPhotoUsesFallback();
    void annullaPreparesNothing();
    void windowsLook();
};

// Formats and font substitutions are applied once for the whole class, before any window is built.
void TestCourierPrint::initTestCase()
{
    Formats::apply();
    installFontSubstitutions();
}

void TestCourierPrint::printCarriesFieldsAndPhoto()
{
    if (!PdfTools::available())
        QSKIP(qPrintable(PdfTools::missing()));
    TestWorld world;
    PrintCard card(TSchedaDipendente::Layout());
    // Every value is padded with blanks on both sides, as a card may hand it.
    for (const auto& [name, value] : courierValues())
        card.set(name, QStringLiteral("  ") + value + QStringLiteral(" "));
    // The note is far longer than its box, with a marker at each end: the start must print and the
    // end must not.
    const QString longNote = QStringLiteral("INIZIO ") + QString(300, QLatin1Char('n')) + QStringLiteral(" FINE");
    card.set(QStringLiteral("txtNote"), longNote);

    ScriptedPrinter printer(world.file(QStringLiteral("corriere.pdf")));
    printer.answerNext(true);
    TfrmStampaDipendenti window(card.window(), card.texts, photo());
    window.show();
    QTest::mouseClick(window.btnStampa, Qt::LeftButton);
    // A successful print closes the window, records one dialog with the document name and shows no
    // message.
    QVERIFY(!window.isVisible());
    QCOMPARE(printer.printed.size(), 1);
    QCOMPARE(printer.dialogs[0].documentName, QStringLiteral("Scheda corriere"));
    QVERIFY(world.messages.shown.isEmpty());

    // Each value sits under its caption: a later line, starting in the caption's column.
    const QStringList lines = PdfTools::text(printer.pdfPath).split(QLatin1Char('\n'));
    QVERIFY(lineOf(lines, QStringLiteral("Esposito Luca")) >= 0);
    const QList<std::pair<QString, QString>> boxes = {
        {"LUOGO DI NASCITA", "Napoli"},        {"DATA DI NASCITA", "12/04/1990"}, {"INDIRIZZO", "Via Toledo 15"},
        {"CAP", "80134"},                      {"NAZIONE", "Italia"},             {"CODICE FISCALE", "SPSLCU90D12F839X"},
        {"TITOLO DI STUDIO", "Diploma"},       {"LINGUE CONOSCIUTE", "Inglese, spagnolo"},
        {"REPARTO", "Consegne"},               {"STATO CIVILE", "Celibe"},       {"CITTADINANZA", "Italiana"},
        {"QUALIFICA", "Corriere"},             {"DISPONIBILITA'", "Sera"},        {"E-MAIL", "luca@esempio.it"},
        {"TEL. CASA", "0811234567"},           {"TEL. CELLULARE", "3331112223"},  {"DATA ASSUNZIONE", "01/02/2020"},
        {"IBAN", "IT60X0542811101000000123456"}, {"PARTITA IVA", "01234567890"},  {"RETRIBUZIONE", "1400"},
        {"VEICOLI ASSEGNATI IN USO", "Scooter 125"}, {"NOTE", "INIZIO nnnn"}};
    // A value must appear within the three lines after its caption and start within three columns
    // of it; e.g. a caption at column 40 accepts a value starting at column 37 to 43.
    for (const auto& [caption, value] : boxes) {
        const int captionLine = lineOf(lines, caption);
        QVERIFY2(captionLine >= 0, qPrintable(caption));
        const int column = int(lines[captionLine].indexOf(caption));
        const int valueLine = lineOf(lines, value, captionLine + 1);
        QVERIFY2(valueLine > captionLine && valueLine <= captionLine + 3, qPrintable(value));
        const int valueColumn = int(lines[valueLine].indexOf(value));
        QVERIFY2(qAbs(valueColumn - column) <= 3, qPrintable(caption + QStringLiteral(" / ") + value));
    }
    // SESSO is only checked for presence, since its one-letter value "M" would match nearly any
    // line.
    QVERIFY(lineOf(lines, QStringLiteral("SESSO")) >= 0);
    QVERIFY(lineOf(lines, QStringLiteral("FINE")) < 0); // the long note is cut at its box's edge

    // The photo fills the middle of the page, proportions kept.
    const QStringList pngs = PdfTools::toPng(printer.pdfPath, QStringLiteral("/tmp/velorama-report/corriere"));
    QCOMPARE(pngs.size(), 1);
    const QImage page(pngs.first());
    const double perMm = page.width() / 210.0;
    // Taking 10 + 11 mm as the photo's top, 100 mm lower must be its red body and 8 mm lower its
    // green band: fitted 3:4 into a 140 mm tall box, the photo is 105 mm wide and its
    // 60-of-400-pixel band spans 21 mm.
    const QColor middle = page.pixelColor(int(105 * perMm), int((10 + 11 + 100) * perMm));
    QVERIFY2(middle.red() > 150 && middle.green() < 80, qPrintable(middle.name()));
    const QColor band = page.pixelColor(int(105 * perMm), int((10 + 11 + 8) * perMm));
    QVERIFY2(band.green() > 120 && band.red() < 80, qPrintable(band.name()));
    // Left of the scaled photo (3:4 in a 188 x 140 box) the page stays white.
    QCOMPARE(page.pixelColor(int(20 * perMm), int((10 + 11 + 70) * perMm)), QColor(Qt::white));
}

void TestCourierPrint::previewShowsTheUnsavedCard()
{
    TestWorld world;
    PrintCard card(TSchedaDipendente::Layout());
    card.set(QStringLiteral("txtDipendente"), QStringLiteral("Bianchi Anna"));
    card.set(QStringLiteral("txtMansioni"), QStringLiteral("Bicicletta elettrica"));
    TfrmAnteprimaDipendenti window(card.window(), card.texts, photo());
    window.show();
    int seen = 0;
    QStringList texts;
    QImage picture;
    int zoom = -1;
    // While the preview is modal, the callback collects every text line and the picture of the
    // first prepared page, plus the zoom and a screenshot; whenPreviewShows then accepts the
    // preview so the click below returns.
    whenPreviewShows([&](ReportPreview* preview) {
        for (const PreparedItem& item : preview->report().preparedPages().value(0).items) {
            texts += item.lines;
            if (item.kind == PreparedItem::Kind::Picture)
                picture = item.picture;
        }
        zoom = preview->zoomPercent();
        preview->grab().save(QStringLiteral("/tmp/velorama-report/anteprima-corriere.png"));
    }, &seen);
    QTest::mouseClick(window.btnStampa, Qt::LeftButton);
    QCOMPARE(seen, 1);
    QVERIFY(texts.contains(QStringLiteral("Bianchi Anna")));
    QVERIFY(texts.contains(QStringLiteral("Bicicletta elettrica")));
    // The preview must show the short caption "VEICOLI ASSEGNATI", not the long one the print
    // window's PDF carries.
    QVERIFY(texts.contains(QStringLiteral("VEICOLI ASSEGNATI")));
    QVERIFY(!texts.contains(QStringLiteral("VEICOLI ASSEGNATI IN USO")));
    // The preview must receive the photo at its full 300 × 400 size, with the red body at its
    // centre.
    QCOMPARE(picture.size(), photo().size());
    QCOMPARE(picture.pixelColor(150, 200), QColor(200, 30, 40));
    QCOMPARE(zoom, 100);
    QVERIFY(!window.isVisible());
    QVERIFY(world.messages.shown.isEmpty());
}

void TestCourierPrint::missingObjectEndsWithWarning_data()
{
    QTest::addColumn<bool>("preview");
    QTest::newRow("preview") << true;
    QTest::newRow("print") << false;
}

// With a template object removed, each window must show its own warning, close, open no print
// dialog and leave the card's text unchanged.
void TestCourierPrint::missingObjectEndsWithWarning()
{
    QFETCH(bool, preview);
    TestWorld world;
    ScriptedPrinter printer(world.file(QStringLiteral("x.pdf")));
    PrintCard card(TSchedaDipendente::Layout());
    card.set(QStringLiteral("txtLingue"), QStringLiteral("Inglese"));
    // Holding either window through the common CourierPrintWindow base lets one test body drive
    // both.
    std::unique_ptr<CourierPrintWindow> window;
    if (preview)
        window = std::make_unique<TfrmAnteprimaDipendenti>(card.window(), card.texts, photo());
    else
        window = std::make_unique<TfrmStampaDipendenti>(card.window(), card.texts, photo());
    // txtLingue is found as the template's txtlingue, letter case aside.
    QVERIFY(window->repDocumento().RemoveObject(QStringLiteral("TXTLINGUE")));
    window->show();
    QTest::mouseClick(window->btnStampa, Qt::LeftButton);
    QCOMPARE(world.messages.shown.size(), 1);
    QCOMPARE(world.messages.lastKind(), Messages::Kind::Warning);
    QCOMPARE(world.messages.lastText(), preview ? previewFailure : printFailure);
    QVERIFY(!window->isVisible());
    QVERIFY(printer.dialogs.isEmpty());
    QCOMPARE(card.text(QStringLiteral("txtLingue")), QStringLiteral("Inglese"));
}

void TestCourierPrint::noPhotoUsesFallback()
{
    TestWorld world;
    PrintCard card(TSchedaDipendente::Layout());
    // With a null image, the window's logo must be ReportTemplates::courierFallback(), itself not
    // null.
    TfrmStampaDipendenti window(card.window(), card.texts, QImage());
    window.show();
    QVERIFY(!window.logo().isNull());
    QCOMPARE(window.logo(), ReportTemplates::courierFallback());

    // The card's picture, when it has one, is the one printed.
    TfrmAnteprimaDipendenti other(card.window(), card.texts, photo());
    other.show();
    QCOMPARE(other.logo().size(), photo().size());
}

void TestCourierPrint::annullaPreparesNothing()
{
    TestWorld world;
    ScriptedPrinter printer(world.file(QStringLiteral("x.pdf")));
    PrintCard card(TSchedaDipendente::Layout());
    TfrmStampaDipendenti window(card.window(), card.texts, photo());
    window.show();
    // Cancel must close the window without preparing the report or opening a print dialog.
    QTest::mouseClick(window.btnAnnulla, Qt::LeftButton);
    QVERIFY(!window.isVisible());
    QVERIFY(!window.repDocumento().isPrepared());
    QVERIFY(printer.dialogs.isEmpty());
}

// Titles, including their leading blank, sizes and button geometry are compared exactly, so any
// layout change must update these numbers.
void TestCourierPrint::windowsLook()
{
    TestWorld world;
    PrintCard card(TSchedaDipendente::Layout());
    TfrmAnteprimaDipendenti preview(card.window(), card.texts, photo());
    TfrmStampaDipendenti print(card.window(), card.texts, photo());
    QCOMPARE(preview.windowTitle(), QStringLiteral(" Anteprima di stampa"));
    QCOMPARE(print.windowTitle(), QStringLiteral(" Stampa scheda"));
    QCOMPARE(preview.btnStampa->text(), QStringLiteral("Mostra anteprima"));
    QCOMPARE(print.btnStampa->text(), QStringLiteral("Stampa"));
    for (CourierPrintWindow* w : {static_cast<CourierPrintWindow*>(&preview), static_cast<CourierPrintWindow*>(&print)}) {
        QCOMPARE(w->size(), QSize(364, 287));
        QCOMPARE(w->btnAnnulla->geometry(), QRect(18, 243, 145, 28));
        QCOMPARE(w->btnStampa->geometry(), QRect(200, 243, 145, 28));
        QVERIFY(w->findChild<QLabel*>(QStringLiteral("imgLogo")));
        QVERIFY(w->findChild<QLabel*>(QStringLiteral("imgTemp")));
    }
    // The screenshots are saved for inspection only; nothing checks the saves.
    preview.grab().save(QStringLiteral("/tmp/velorama-report/TfrmAnteprimaDipendenti.png"));
    print.grab().save(QStringLiteral("/tmp/velorama-report/TfrmStampaDipendenti.png"));
}

QTEST_MAIN(TestCourierPrint)
#include "tst_courierprint.moc"
