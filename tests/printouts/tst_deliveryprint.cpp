// The delivery print window: the card as it stands on screen, on one A4 sheet.
#include "PrintoutFixtures.h"

#include "platform/Formats.h"
#include "printouts/CardPrintouts.h"
#include "printouts/ui/PrintEntry.h"
#include "printouts/ui/TfrmStampaIntervento.h"
#include "support/Doubles.h"
#include "support/ModalDialogs.h"
#include "support/ReportDoubles.h"

#include <QPushButton>

class TestDeliveryPrint : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void printsTheCardAsShown();
    void emptyCard();
    void longProductsAreCut();
    void cancelClosesWithoutPrinting();
    void annullaPrintsNothing();
    void engineFailureKeepsWindowOpen();
    void windowLook();
    void entryFromTheCard();
};

void TestDeliveryPrint::initTestCase()
{
    Formats::apply();
    installFontSubstitutions();
}

// Prints a card that was never saved and checks each printed row against what was set on it.
void TestDeliveryPrint::printsTheCardAsShown()
{
    if (!PdfTools::available())
        QSKIP(qPrintable(PdfTools::missing()));
    TestWorld world;
    world.clock.set(QDateTime(QDate(2024, 3, 5), QTime(14, 5, 9)));
    PrintCard card(TSchedaConsegna::Layout());
    // Not saved anywhere: the archive does not even exist.
    const QList<std::pair<const char*, const char*>> values = {
        {"txtData", "05/03/2024"},          {"txtOperatore", "  Giulia  "},    {"txtUtente", "Rossi Mario"},
        {"txtCelUte", "3331234567"},        {"txtGuasto", "Pizza margherita x2"}, {"txtLuogo", "Via Roma 1  Napoli"},
        {"txtTipo", "Contanti"},            {"txtTecnico", "Esposito Luca"},   {"txtCelTec", "3479876543"},
        {"txtNote", "Citofono guasto"},     {"txtOre", " 09"},                 {"txtMinuti", "30 "}};
    // Hour " 09" and minutes "30 " come out as "Ora: 09:30", so each is trimmed before joining;
    // the operator's outer blanks are also dropped.
    for (const auto& [name, text] : values)
        card.set(QString::fromLatin1(name), QString::fromUtf8(text));
    // The checked box prints as "Consegna effettuata: Sì".
    card.set(QStringLiteral("chkTerminato"), QString::fromUtf8("Sì"));

    ScriptedPrinter printer(world.file(QStringLiteral("consegna.pdf")));
    printer.answerNext(true);
    TfrmStampaIntervento window(card.window(), card.texts);
    window.show();
    // Clicking Stampa opens the printer dialog, which the scripted printer answers yes.
    QTest::mouseClick(window.btnStampa, Qt::LeftButton);
    QCOMPARE(printer.printed.size(), 1);
    QCOMPARE(printer.dialogs[0].documentName, QStringLiteral("Scheda Consegna"));
    QCOMPARE(printer.dialogs[0].layout.orientation(), QPageLayout::Portrait);
    // After a successful print the window closes as Accepted.
    QVERIFY(!window.isVisible());
    QCOMPARE(window.result(), int(QDialog::Accepted));
    // Printing does not create the delivery archive.
    QVERIFY(!QFile::exists(world.file(QStringLiteral("Archivio_Vadodivo.pro"))));

    // Each caption with its value on the same printed row, in the template's order.
    const QStringList lines = PdfTools::text(printer.pdfPath).split(QLatin1Char('\n'));
    const QList<std::pair<QString, QString>> rows = {
        {"SCHEDA CONSEGNA PRODOTTI A DOMICILIO", ""},
        {"Data ordine:", "05/03/2024"},         {"Ora:", "09:30"},
        {"Operatore:", "Giulia"},               {"Cliente:", "Rossi Mario"},
        {"Tel. cellulare:", "3331234567"},      {"Prodotti ordinati:", "Pizza margherita x2"},
        {"Luogo consegna:", "Via Roma 1 Napoli"}, {"Pagamento:", "Contanti"},
        {"Corriere incaricato:", "Esposito Luca"}, {"Tel. cellulare:", "3479876543"},
        {"Note:", "Citofono guasto"},           {"Consegna effettuata:", QString::fromUtf8("Sì")},
        {"Stampa eseguita in data 05/03/2024 alle ore 14:05:09", ""}};
    // "Tel. cellulare:" appears twice. Searching forward from the last match makes the second
    // search find the courier's row, not the customer's.
    int at = 0;
    for (const auto& [caption, value] : rows) {
        const int line = lineOf(lines, caption, at);
        QVERIFY2(line >= 0, qPrintable(caption));
        const QString simplified = lines[line].simplified();
        QCOMPARE(simplified, value.isEmpty() ? caption : caption + QLatin1Char(' ') + value);
        at = line + 1;
    }
    PdfTools::toPng(printer.pdfPath, QStringLiteral("/tmp/velorama-report/consegna"));
}

// An empty card, printed by calling the slot directly, without showing the window.
void TestDeliveryPrint::emptyCard()
{
    TestWorld world;
    PrintCard card(TSchedaConsegna::Layout());
    TfrmStampaIntervento window(card.window(), card.texts);
    ScriptedPrinter printer(world.file(QStringLiteral("vuota.pdf")));
    printer.answerNext(true);
    window.btnStampaClick();
    const TReport& report = window.repDocumento();
    for (const QString& name : {"txtData", "txtOperatore", "txtUtente", "txtCelUte", "txtGuasto", "txtLuogo", "txtTipo",
                                "txtTecnico", "txtCelTec", "txtNote"})
        QCOMPARE(report.text(name).text(), QString());
    // Empty hour and minutes leave only the ":" separator.
    QCOMPARE(report.text(QStringLiteral("txtOra")).text(), QStringLiteral(":"));
    // An unchecked box prints "No".
    QCOMPARE(report.text(QStringLiteral("txtTerminato")).text(), QStringLiteral("No"));
    // The footer uses the world's default clock, since no time is set here.
    QCOMPARE(report.text(QStringLiteral("txtCalce")).text(),
             QStringLiteral("Stampa eseguita in data 15/03/2024 alle ore 14:07:00"));
    QCOMPARE(printer.printed.size(), 1);
}

void TestDeliveryPrint::longProductsAreCut()
{
    if (!PdfTools::available())
        QSKIP(qPrintable(PdfTools::missing()));
    TestWorld world;
    PrintCard card(TSchedaConsegna::Layout());
    // "INIZIO " followed by "pizza " until at least 245 characters, cut to exactly 245, plus "
    // FINE" makes 250.
    QString products = QStringLiteral("INIZIO ");
    while (products.size() < 245)
        products += QStringLiteral("pizza ");
    products = products.left(245) + QStringLiteral(" FINE");
    QCOMPARE(products.size(), 250);
    card.set(QStringLiteral("txtGuasto"), products);
    card.set(QStringLiteral("txtLuogo"), QStringLiteral("Piazza Dante"));
    ScriptedPrinter printer(world.file(QStringLiteral("lunga.pdf")));
    printer.answerNext(true);
    TfrmStampaIntervento window(card.window(), card.texts);
    window.btnStampaClick();
    // The report object holds the full text; the cut happens only when the page is drawn.
    QCOMPARE(window.repDocumento().text(QStringLiteral("txtGuasto")).text(), products);
    const QStringList lines = PdfTools::text(printer.pdfPath).split(QLatin1Char('\n'));
    const int row = lineOf(lines, QStringLiteral("Prodotti ordinati:"));
    QVERIFY(row >= 0);
    QVERIFY(lines[row].contains(QLatin1String("INIZIO pizza pizza")));
    // One line, cut at the box's edge: the end is nowhere, and the next row follows at once.
    QVERIFY(lineOf(lines, QStringLiteral("FINE")) < 0);
    QVERIFY(lines[row].simplified().size() < products.size());
    // Only blank lines may sit between the products row and the next caption, so the value did not
    // wrap.
    const int next = lineOf(lines, QStringLiteral("Luogo consegna:"));
    for (int i = row + 1; i < next; ++i)
        QVERIFY2(lines[i].trimmed().isEmpty(), qPrintable(lines[i]));
}

// Answering no in the printer dialog: the dialog was shown once, no file was written, no message
// appeared, and the window still closed.
void TestDeliveryPrint::cancelClosesWithoutPrinting()
{
    TestWorld world;
    PrintCard card(TSchedaConsegna::Layout());
    ScriptedPrinter printer(world.file(QStringLiteral("annullata.pdf")));
    printer.answerNext(false);
    TfrmStampaIntervento window(card.window(), card.texts);
    window.show();
    QTest::mouseClick(window.btnStampa, Qt::LeftButton);
    QCOMPARE(printer.dialogs.size(), 1);
    QVERIFY(printer.printed.isEmpty());
    QVERIFY(!QFile::exists(printer.pdfPath));
    QVERIFY(!window.isVisible());
    QVERIFY(world.messages.shown.isEmpty());
}

// Annulla closes the window as Rejected without ever opening the printer dialog.
void TestDeliveryPrint::annullaPrintsNothing()
{
    TestWorld world;
    PrintCard card(TSchedaConsegna::Layout());
    ScriptedPrinter printer(world.file(QStringLiteral("annulla.pdf")));
    TfrmStampaIntervento window(card.window(), card.texts);
    window.show();
    QTest::mouseClick(window.btnAnnulla, Qt::LeftButton);
    QVERIFY(printer.dialogs.isEmpty());
    QVERIFY(!window.isVisible());
    QCOMPARE(window.result(), int(QDialog::Rejected));
}

// The scripted failure text makes the print fail. The window stays open, and the error message is
// the fixed prefix followed by the printer's text.
void TestDeliveryPrint::engineFailureKeepsWindowOpen()
{
    TestWorld world;
    PrintCard card(TSchedaConsegna::Layout());
    card.set(QStringLiteral("txtUtente"), QStringLiteral("Rossi Mario"));
    ScriptedPrinter printer(world.file(QStringLiteral("guasta.pdf")));
    printer.answerNext(true);
    printer.failure = QStringLiteral("La stampante Ufficio ha segnalato un errore.");
    TfrmStampaIntervento window(card.window(), card.texts);
    window.show();
    QTest::mouseClick(window.btnStampa, Qt::LeftButton);
    QVERIFY(window.isVisible());
    QCOMPARE(world.messages.shown.size(), 1);
    QCOMPARE(world.messages.lastKind(), Messages::Kind::Error);
    QCOMPARE(world.messages.lastText(), QStringLiteral("Attenzione: la stampa non è andata a buon fine.\n\r\n\r"
                                                       "La stampante Ufficio ha segnalato un errore."));
    QCOMPARE(card.text(QStringLiteral("txtUtente")), QStringLiteral("Rossi Mario"));
    // A missing template object is a failure of the same kind.
    window.repDocumento().RemoveObject(QStringLiteral("txtCalce"));
    printer.answerNext(true);
    window.btnStampaClick();
    QVERIFY(window.isVisible());
    QCOMPARE(world.messages.shown.size(), 2);
    // The error message names the missing object.
    QVERIFY(world.messages.lastText().contains(QLatin1String("txtCalce")));
}

// Pins the window's size, button geometry, captions and pointing cursor, and checks that the title
// bar has no close button.
void TestDeliveryPrint::windowLook()
{
    TestWorld world;
    PrintCard card(TSchedaConsegna::Layout());
    TfrmStampaIntervento window(card.window(), card.texts);
    QCOMPARE(window.windowTitle(), QStringLiteral(" Stampa scheda"));
    QCOMPARE(window.size(), QSize(364, 287));
    QCOMPARE(window.btnAnnulla->geometry(), QRect(18, 243, 137, 28));
    QCOMPARE(window.btnStampa->geometry(), QRect(208, 243, 137, 28));
    QCOMPARE(window.btnAnnulla->text(), QStringLiteral("Annulla"));
    QCOMPARE(window.btnStampa->text(), QStringLiteral("Stampa"));
    QCOMPARE(window.btnStampa->cursor().shape(), Qt::PointingHandCursor);
    QVERIFY(!(window.windowFlags() & Qt::WindowCloseButtonHint));
    // The folder is created first because saving the image does not create it.
    QDir().mkpath(QStringLiteral("/tmp/velorama-report"));
    window.grab().save(QStringLiteral("/tmp/velorama-report/TfrmStampaIntervento.png"));
}

void TestDeliveryPrint::entryFromTheCard()
{
    // The card's cmdStampa opens the window modally; "Stampa" prints and closes it.
    TestWorld world;
    PrintCard card(TSchedaConsegna::Layout());
    card.show();
    card.set(QStringLiteral("txtUtente"), QStringLiteral("Neri Sara"));
    ScriptedPrinter printer(world.file(QStringLiteral("dalla-scheda.pdf")));
    printer.answerNext(true);
    int shown = 0;
    QString caption;
    // The handler runs while printDelivery waits on the modal window. It records the title and
    // clicks Stampa, which prints and ends the modal loop.
    const auto script = ModalDialogs::onNext<TfrmStampaIntervento>([&](TfrmStampaIntervento* window) {
        ++shown;
        caption = window->windowTitle();
        QTest::mouseClick(window->btnStampa, Qt::LeftButton);
    });
    PrintEntry::printDelivery(card.window(), card.texts);
    QCOMPARE(shown, 1);
    QCOMPARE(caption, QStringLiteral(" Stampa scheda"));
    QCOMPARE(printer.printed.size(), 1);
    // No modal window is left open after printDelivery returns.
    QVERIFY(!QApplication::activeModalWidget());
}

// Same runner as the other printout tests; the .moc include serves the Q_OBJECT class declared in
// this file.
QTEST_MAIN(TestDeliveryPrint)
#include "tst_deliveryprint.moc"
