// The customer card's preview, print and Contatto.pdf.
#include "PrintoutFixtures.h"

#include "platform/Formats.h"
#include "printouts/CardPrintouts.h"
#include "printouts/ReportTemplates.h"
#include "printouts/ui/PrintEntry.h"
#include "support/Doubles.h"
#include "support/ReadOnlyPath.h"
#include "support/ReportDoubles.h"

namespace {
// The exact question asked after a PDF export, with CR-LF breaks; tests compare it whole.
const QString pdfQuestion = QStringLiteral("L'esportazione della scheda in PDF è terminata con successo.\r\n\r\n"
                                           "Si vuole aprire il file?");

// A customer card, with values the printout leaves out.
struct CustomerPrintCard : PrintCard {
    // Sets two card values beyond those fill gives; the marital status is later checked to be
    // absent from the PDF.
    CustomerPrintCard()
        : PrintCard(TSchedaCliente::Layout())
    {
        set(QStringLiteral("txtCivile"), QStringLiteral("Coniugata"));
        set(QStringLiteral("chkRicontatta"), QString::fromUtf8("Sì"));
    }
};

// Fills every field the customer printout shows. The birth town has outer blanks and the residence
// province is empty, to exercise trimming and joining. The PEC row on the printout takes its value
// from the txtFax control.
void fill(PrintCard& card, const QString& name)
{
    const QList<std::pair<const char*, QString>> values = {
        {"txtCliente", name},               {"txtDataNasc", "03/07/1985"},   {"txtComuneNasc", " Napoli "},
        {"txtProvNasc", "NA"},              {"txtSesso", "F"},               {"txtRecapito", "Cellulare"},
        {"txtIndirizzoRes", "Via Roma 1"},  {"txtComuneRes", "Salerno"},     {"txtProvRes", ""},
        {"txtEstremi", "Bonifico"},         {"txtTelCasa", "089123456"},     {"txtTelUff", "089654321"},
        {"txtTelCel", "3331234567"},        {"txtFax", "anna@pec.it"},       {"txtEmail", "anna@posta.it"},
        {"txtCodFisc", "RSSNNA85L43F839K"}, {"txtPartitaIva", "01234567890"}, {"txtCarta", "4111111111111111"},
        {"txtScadeCarta", "12/27"},         {"txtIban", "IT60X0542811101000000123456"},
        {"txtDocumento", "CI AB123456"},    {"txtOccupazione", "Insegnante"}, {"txtTitoli", "Laurea"},
        {"txtProdotti", "Pizze"},           {"txtZona", "Centro storico"},   {"txtQuestioni", "Fattura"},
        {"txtNote", "Cliente puntuale"}};
    // Each value goes in by control name, the way the card holds it.
    for (const auto& [control, text] : values)
        card.set(QString::fromLatin1(control), text);
}

// Report rows are text objects named with a two-digit number; n = 3 reads "txtCampo03".
QString rowValue(const TReport& report, int n)
{
    return report.text(QStringLiteral("txtCampo%1").arg(n, 2, 10, QLatin1Char('0'))).text();
}
// Same numbering for the row captions; n = 22 reads "titCampo22".
QString rowCaption(const TReport& report, int n)
{
    return report.text(QStringLiteral("titCampo%1").arg(n, 2, 10, QLatin1Char('0'))).text();
}
} // namespace

class TestCustomerPrint : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void joinedRows_data();
    void joinedRows();
    void pdfWritesTheCardAndAsks();
    void pdfAnswerNoLeavesItUnopened();
    void secondExportReplacesFirst();
    void pdfUnwritableEndsWithoutQuestion();
    void previewAndPrintSayZona();
    void longValueIsCut();
};

// Runs once before every test here: formats and font substitutions are applied before any printout
// is built.
void TestCustomerPrint::initTestCase()
{
    Formats::apply();
    installFontSubstitutions();
}

// Row 3 joins the trimmed town and province with one blank, so " Napoli" and "NA " give "Napoli
// NA". With no province the blank stays ("Napoli "), and with both empty only the blank is left.
// Row 16 keeps its "N. … - Scadenza: " frame even when the card and expiry are empty or blank.
void TestCustomerPrint::joinedRows_data()
{
    QTest::addColumn<QString>("town");
    QTest::addColumn<QString>("province");
    QTest::addColumn<QString>("card");
    QTest::addColumn<QString>("expiry");
    QTest::addColumn<QString>("row3");
    QTest::addColumn<QString>("row16");
    QTest::newRow("no province") << "Napoli" << "" << "" << "" << "Napoli " << "N.   -  Scadenza: ";
    QTest::newRow("province") << " Napoli" << "NA " << "4111" << "12/27" << "Napoli NA" << "N. 4111  -  Scadenza: 12/27";
    QTest::newRow("nothing") << "" << "" << "  " << " " << " " << "N.   -  Scadenza: ";
}

void TestCustomerPrint::joinedRows()
{
    QFETCH(QString, town);
    QFETCH(QString, province);
    QFETCH(QString, card);
    QFETCH(QString, expiry);
    auto report = ReportTemplates::customer();
    // Set as the card gives them (each trimmed), then joined by the printout.
    PrintCard values(TSchedaCliente::Layout());
    values.set(QStringLiteral("txtComuneNasc"), town);
    values.set(QStringLiteral("txtProvNasc"), province);
    values.set(QStringLiteral("txtCarta"), card);
    values.set(QStringLiteral("txtScadeCarta"), expiry);
    // Paper output with a fixed time, which the footer must repeat in full.
    CardPrintouts::fillCustomer(*report, values.texts, CardPrintouts::CustomerOutput::Paper,
                                QDateTime(QDate(2024, 3, 5), QTime(14, 5, 9)));
    // QTEST compares against the column of the same name in the current data row.
    QTEST(rowValue(*report, 3), "row3");
    QTEST(rowValue(*report, 16), "row16");
    QCOMPARE(report->text(QStringLiteral("txtTitolo")).text(), QStringLiteral("SCHEDA ANAGRAFICA CLIENTE"));
    QCOMPARE(report->text(QStringLiteral("txtCalce")).text(),
             QStringLiteral("Stampa eseguita in data 05/03/2024 alle ore 14:05:09"));
}

void TestCustomerPrint::pdfWritesTheCardAndAsks()
{
    if (!PdfTools::available())
        QSKIP(qPrintable(PdfTools::missing()));
    TestWorld world;
    // A fixed clock, so the footer line is predictable.
    world.clock.set(QDateTime(QDate(2024, 3, 5), QTime(14, 5, 9)));
    CustomerPrintCard card;
    fill(card, QStringLiteral("Rossi Anna"));
    // Answering yes to the question leads to the shell opening the file, checked below.
    world.messages.answerNext(true);
    // No save dialog is involved: the PDF goes to Contatto.pdf in the world's folder.
    PrintEntry::pdfCustomer(card.window(), card.texts);

    const QString pdf = world.file(QStringLiteral("Contatto.pdf"));
    QVERIFY(QFile::exists(pdf));
    QCOMPARE(world.messages.shown.size(), 1);
    QCOMPARE(world.messages.lastKind(), Messages::Kind::Question);
    QCOMPARE(world.messages.lastText(), pdfQuestion);
    QCOMPARE(world.shell.opened, QList<QUrl>{QUrl::fromLocalFile(pdf)});
    // Exporting does not save the card to the customer archive.
    QVERIFY(!QFile::exists(world.file(QStringLiteral("Contatti.pro"))));

    QCOMPARE(PdfTools::infoField(pdf, QStringLiteral("Title")), QStringLiteral("Scheda informativa"));
    QCOMPARE(PdfTools::infoField(pdf, QStringLiteral("Subject")), QStringLiteral("Scheda informativa"));
    QCOMPARE(PdfTools::infoField(pdf, QStringLiteral("Author")), QStringLiteral("Orvesta Software"));
    QCOMPARE(PdfTools::infoField(pdf, QStringLiteral("Creator")), QStringLiteral("Orvesta Software"));
    QCOMPARE(PdfTools::pages(pdf), 1);

    // Lines are split but not simplified here, because rows are found by caption and only then
    // simplified.
    const QStringList lines = PdfTools::text(pdf).split(QLatin1Char('\n'));
    const QList<std::pair<QString, QString>> rows = {
        {"SCHEDA ANAGRAFICA CLIENTE", ""},
        {"Cognome e nome:", "Rossi Anna"},           {"Data di nascita:", "03/07/1985"},
        {"Comune di nascita:", "Napoli NA"},         {"Sesso:", "F"},
        {"Tel. preferenziale:", "Cellulare"},        {"Indirizzo di residenza:", "Via Roma 1"},
        {"Comune di residenza:", "Salerno"},         {QString::fromUtf8("Modalità pagamento:"), "Bonifico"},
        {"Tel. casa:", "089123456"},                 {"Tel. ufficio:", "089654321"},
        {"Tel. cellulare:", "3331234567"},           {"PEC:", "anna@pec.it"},
        {"E-mail:", "anna@posta.it"},                {"Codice fiscale:", "RSSNNA85L43F839K"},
        {"Partita IVA:", "01234567890"},             {"Carta di credito:", "N. 4111111111111111 - Scadenza: 12/27"},
        {"IBAN:", "IT60X0542811101000000123456"},    {"Estremi documento:", "CI AB123456"},
        {"Occupazione:", "Insegnante"},              {"Titoli e qualifiche:", "Laurea"},
        {"Prodotti e servizi:", "Pizze"},            {"Zona di appartenenza:", "Centro storico"},
        {"Questioni in sospeso:", "Fattura"},        {"Note:", "Cliente puntuale"},
        {"Stampa eseguita in data 05/03/2024 alle ore 14:05:09", ""}};
    // Each caption is searched from just after the previous match, which enforces the template's
    // order. The found line must hold exactly the caption and its value. "Comune di nascita:
    // Napoli NA" shows the trim and the join.
    int at = 0;
    for (const auto& [caption, value] : rows) {
        const int line = lineOf(lines, caption, at);
        QVERIFY2(line >= 0, qPrintable(caption));
        QCOMPARE(lines[line].simplified(), value.isEmpty() ? caption : caption + QLatin1Char(' ') + value);
        at = line + 1;
    }
    // A negative lineOf means the text is not found anywhere.
    QVERIFY(lineOf(lines, QStringLiteral("Coniugata")) < 0); // the marital status is not printed
    // A PNG of the page is left for looking at; nothing is compared.
    PdfTools::toPng(pdf, QStringLiteral("/tmp/velorama-report/contatto"));
}

// Needs no PDF tools, since only the file's existence and the messages are checked.
void TestCustomerPrint::pdfAnswerNoLeavesItUnopened()
{
    TestWorld world;
    CustomerPrintCard card;
    fill(card, QStringLiteral("Verdi Carlo"));
    world.messages.answerNext(false);
    PrintEntry::pdfCustomer(card.window(), card.texts);
    QVERIFY(QFile::exists(world.file(QStringLiteral("Contatto.pdf"))));
    // Exactly one message, the question, and with the answer no nothing is opened.
    QCOMPARE(world.messages.texts(), QStringList{pdfQuestion});
    QVERIFY(world.shell.opened.isEmpty());
}

// Two exports to the same file name: the second must replace the first entirely, with no message
// beyond the two answered questions.
void TestCustomerPrint::secondExportReplacesFirst()
{
    if (!PdfTools::available())
        QSKIP(qPrintable(PdfTools::missing()));
    TestWorld world;
    CustomerPrintCard card;
    fill(card, QStringLiteral("Primo Cliente"));
    world.messages.answerNext(false);
    PrintEntry::pdfCustomer(card.window(), card.texts);
    fill(card, QStringLiteral("Secondo Cliente"));
    world.messages.answerNext(false);
    PrintEntry::pdfCustomer(card.window(), card.texts);
    const QString text = PdfTools::text(world.file(QStringLiteral("Contatto.pdf")));
    QVERIFY(text.contains(QLatin1String("Secondo Cliente")));
    QVERIFY(!text.contains(QLatin1String("Primo Cliente")));
    QCOMPARE(world.messages.unexpected, 0);
}

void TestCustomerPrint::pdfUnwritableEndsWithoutQuestion()
{
    TestWorld world;
    CustomerPrintCard card;
    fill(card, QStringLiteral("Rossi Anna"));
    const QString pdf = world.file(QStringLiteral("Contatto.pdf"));
    // Old content is written first so the test can tell whether the failed export touched the
    // file.
    QFile old(pdf);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("la scheda di prima");
    old.close();
    {
        // Both the file and its folder are made read-only. If the platform does not allow it, the
        // test is skipped, giving the reason for whichever lock failed.
        ReadOnlyPath lockFile(pdf);
        ReadOnlyPath lockFolder(world.folder());
        if (!lockFile.ok() || !lockFolder.ok())
            QSKIP(qPrintable(lockFile.ok() ? lockFolder.why() : lockFile.why()));
        // The export runs inside the block, while both ReadOnlyPath objects are held.
        PrintEntry::pdfCustomer(card.window(), card.texts);
    }
    QCOMPARE(world.messages.shown.size(), 1);
    QCOMPARE(world.messages.lastKind(), Messages::Kind::Error);
    // The error text uses "\n\r\n\r" as its separator, not the "\r\n\r\n" of the question.
    QVERIFY(world.messages.lastText().startsWith(
        QStringLiteral("Attenzione: l'esportazione della scheda in PDF non è andata a buon fine.\n\r\n\r")));
    QVERIFY(world.shell.opened.isEmpty());
    // A failed export leaves the card's values as they were.
    QCOMPARE(card.text(QStringLiteral("txtCliente")), QStringLiteral("Rossi Anna"));
    QFile check(pdf);
    QVERIFY(check.open(QIODevice::ReadOnly));
    // The earlier file content is intact.
    QCOMPARE(check.readAll(), QByteArray("la scheda di prima"));
}

void TestCustomerPrint::previewAndPrintSayZona()
{
    TestWorld world;
    CustomerPrintCard card;
    fill(card, QStringLiteral("Rossi Anna"));

    int seen = 0;
    QString caption22;
    QString value1;
    int zoom = -1;
    // Captures the preview when it appears; seen counts how often that happened.
    whenPreviewShows([&](ReportPreview* preview) {
        caption22 = rowCaption(preview->report(), 22);
        value1 = rowValue(preview->report(), 1);
        zoom = preview->zoomPercent();
        preview->grab().save(QStringLiteral("/tmp/velorama-report/anteprima-cliente.png"));
    }, &seen);
    PrintEntry::previewCustomer(card.window(), card.texts);
    QCOMPARE(seen, 1);
    // The preview caption for row 22 is "Zona:", while the PDF export prints "Zona di
    // appartenenza:".
    QCOMPARE(caption22, QStringLiteral("Zona:"));
    QCOMPARE(value1, QStringLiteral("Rossi Anna"));
    QCOMPARE(zoom, 100);

    if (!PdfTools::available())
        QSKIP(qPrintable(PdfTools::missing()));
    // The scripted printer writes its output to a PDF so the printed page can be read back.
    ScriptedPrinter printer(world.file(QStringLiteral("carta.pdf")));
    printer.answerNext(true);
    PrintEntry::printCustomer(card.window(), card.texts);
    QCOMPARE(printer.printed.size(), 1);
    QCOMPARE(printer.dialogs[0].documentName, QStringLiteral("Scheda informativa"));
    const QStringList lines = PdfTools::text(printer.pdfPath).split(QLatin1Char('\n'));
    QCOMPARE(lines.value(lineOf(lines, QStringLiteral("Zona:"))).simplified(), QStringLiteral("Zona: Centro storico"));
    // The long caption appears nowhere in the printed copy.
    QVERIFY(lineOf(lines, QStringLiteral("appartenenza")) < 0);

    printer.answerNext(false); // cancelled: nothing printed, no message
    PrintEntry::printCustomer(card.window(), card.texts);
    QCOMPARE(printer.printed.size(), 1);
    QVERIFY(world.messages.shown.isEmpty());
}

void TestCustomerPrint::longValueIsCut()
{
    if (!PdfTools::available())
        QSKIP(qPrintable(PdfTools::missing()));
    TestWorld world;
    CustomerPrintCard card;
    fill(card, QStringLiteral("Rossi Anna"));
    // 7 + 230 + 5 = 242 characters, far more than the row can hold.
    card.set(QStringLiteral("txtQuestioni"),
               QStringLiteral("INIZIO ") + QString(230, QLatin1Char('q')) + QStringLiteral(" FINE"));
    world.messages.answerNext(false);
    PrintEntry::pdfCustomer(card.window(), card.texts);
    const QStringList lines = PdfTools::text(world.file(QStringLiteral("Contatto.pdf"))).split(QLatin1Char('\n'));
    const int row = lineOf(lines, QStringLiteral("Questioni in sospeso:"));
    QVERIFY(lines.value(row).contains(QLatin1String("INIZIO qqqq")));
    // The end of the value appears nowhere, so it was cut, not wrapped.
    QVERIFY(lineOf(lines, QStringLiteral("FINE")) < 0);
    // The next row, searched from the cut row onward, still holds exactly its own caption and
    // value, so nothing spilled into it.
    QCOMPARE(lines.value(lineOf(lines, QStringLiteral("Note:"), row)).simplified(), QStringLiteral("Note: Cliente puntuale"));
}

QTEST_MAIN(TestCustomerPrint)
#include "tst_customerprint.moc"
