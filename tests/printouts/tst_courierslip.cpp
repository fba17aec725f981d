// The courier's slip: which deliveries belong to a courier, and the printout
// as the PDF reads back (the window's PDF and velorama-cli pdf slip).
#include "archive/Records.h"
#include "printouts/CourierSlip.h"
#include "printouts/ui/PrintChoiceWindow.h"
#include "printouts/ui/PrintEntry.h"
#include "report/ReportPdf.h"
#include "support/CourierDayFixture.h"
#include "support/Doubles.h"
#include "support/ModalDialogs.h"
#include "support/ReportDoubles.h"
#include "support/SearchFixtures.h"

#include <QProcess>
#include <QPushButton>
#include <QtTest>

namespace {
// Reduces the selected deliveries to their position numbers, keeping the order of the selection,
// so one QCOMPARE can check a whole selection against a plain list, order included.
QList<qint64> positions(const QList<CourierSlip::Delivery>& deliveries)
{
    QList<qint64> out;
    for (const auto& d : deliveries)
        out.append(d.position);
    return out;
}

// Runs pdftotext on a single page by setting the first page (-f) and the last page (-l) to the
// same number. -layout keeps the columns in place, and "-" sends the text to standard output. The
// call waits up to 30 seconds and returns whatever was read as UTF-8.
QString pageText(const QString& pdf, int page)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), QStringLiteral("-f"), QString::number(page),
                                         QStringLiteral("-l"), QString::number(page), pdf, QStringLiteral("-")});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Drops blank lines and collapses runs of whitespace inside each line, so text laid out in columns
// compares as single-spaced lines; "  1.   ore 09:05 " becomes "1. ore 09:05".
QStringList trimmedLines(const QString& text)
{
    QStringList out;
    for (const QString& line : text.split(QLatin1Char('\n')))
        if (!line.trimmed().isEmpty())
            out.append(line.simplified());
    return out;
}
} // namespace

// Each _data slot fills a table of rows, and the slot of the same name runs once per row, reading
// the columns through QFETCH.
class TestCourierSlip : public QObject {
    Q_OBJECT
private slots:
    void belongsTo_data();
    void belongsTo();
    void selection_data();
    void selection();
    void windowPdf();
    void cliPdf();
    void longSlipKeepsEachDeliveryOnOnePage();
};

// Together the rows set the matching rule. Case, outer blanks, doubled blanks and the case of
// accented letters are ignored. A mobile that is blank on either side matches any mobile. The name
// must match whole. A blank courier matches nothing, even a delivery whose courier is blank too.
void TestCourierSlip::belongsTo_data()
{
    QTest::addColumn<QString>("deliveryCourier");
    QTest::addColumn<QString>("deliveryMobile");
    QTest::addColumn<QString>("courier");
    QTest::addColumn<QString>("mobile");
    QTest::addColumn<bool>("belongs");
    QTest::newRow("same name and mobile") << "Esposito Luca" << "347" << "Esposito Luca" << "347" << true;
    QTest::newRow("case and blanks") << "  esposito   LUCA " << "347" << "Esposito Luca" << "347" << true;
    QTest::newRow("accented capitals") << "NICOLÒ" << "" << "Nicolò" << "" << true;
    QTest::newRow("delivery without mobile") << "Esposito Luca" << "" << "Esposito Luca" << "347" << true;
    // A mobile of a single space counts as blank, so blankness is judged after trimming.
    QTest::newRow("courier without mobile") << "Esposito Luca" << "347" << "Esposito Luca" << " " << true;
    QTest::newRow("other mobile") << "Esposito Luca" << "348" << "Esposito Luca" << "347" << false;
    QTest::newRow("other name, same mobile") << "Esposito Lucia" << "347" << "Esposito Luca" << "347" << false;
    QTest::newRow("name is a part") << "Esposito Luca Jr" << "347" << "Esposito Luca" << "347" << false;
    QTest::newRow("blank courier owns nothing") << "" << "" << "  " << "" << false;
}

void TestCourierSlip::belongsTo()
{
    QFETCH(QString, deliveryCourier);
    QFETCH(QString, deliveryMobile);
    QFETCH(QString, courier);
    QFETCH(QString, mobile);
    QFETCH(bool, belongs);
    QCOMPARE(CourierSlip::belongsTo(deliveryCourier, deliveryMobile, courier, mobile), belongs);
}

void TestCourierSlip::selection_data()
{
    QTest::addColumn<QString>("courier");
    QTest::addColumn<QString>("mobile");
    QTest::addColumn<QList<qint64>>("expected");
    // Under way whatever the date; 4, 6, 8 delivered, 9 damaged, 10 another name.
    QTest::newRow("first mobile") << "Esposito Luca" << "3471111111" << QList<qint64>{1, 2, 5};
    QTest::newRow("second mobile") << "esposito luca" << "3472222222" << QList<qint64>{2, 3};
    QTest::newRow("no mobile: every Esposito Luca") << "ESPOSITO LUCA" << "" << QList<qint64>{1, 2, 3, 5};
    // Only 7 is expected: position 9, noted above as damaged, is not counted among the deliveries
    // under way.
    QTest::newRow("damaged Terminato not under way") << "Russo Marco" << "3403333333" << QList<qint64>{7};
    // A courier with no deliveries gives an empty list, not an error.
    QTest::newRow("unknown courier") << "Bianchi Ugo" << "" << QList<qint64>{};
}

void TestCourierSlip::selection()
{
    QFETCH(QString, courier);
    QFETCH(QString, mobile);
    QFETCH(QList<qint64>, expected);
    TestWorld world;
    CourierDayFixture::write();
    // The list is compared in order, so each expected list is written in position order.
    const QList<CourierSlip::Delivery> selected = CourierSlip::select(courier, mobile);
    QCOMPARE(positions(selected), expected);
    // Only the rows whose selection starts with position 1 (the first and the third) also check
    // that every field of that delivery reaches the Delivery struct.
    if (!selected.isEmpty() && selected.first().position == 1) {
        const CourierSlip::Delivery& d = selected.first();
        QCOMPARE(d.time, QStringLiteral("09:05"));
        QCOMPARE(d.customer, QStringLiteral("Rossi Mario"));
        QCOMPARE(d.customerMobile, QStringLiteral("3330000001"));
        QCOMPARE(d.place, QStringLiteral("Via Roma 1, Napoli"));
        QCOMPARE(d.products, QStringLiteral("Pizza margherita x1"));
        QCOMPARE(d.payment, QStringLiteral("Contanti 10 euro"));
        QCOMPARE(d.notes, QStringLiteral("Citofono guasto"));
    }
}

// PrintEntry::printCourierSlip, "PDF": the file chosen in the save dialog.
void TestCourierSlip::windowPdf()
{
    // Skips instead of failing when the PDF reading tools are absent; the skip message comes from
    // PdfTools::missing().
    if (!PdfTools::available())
        QSKIP(qPrintable(PdfTools::missing()));
    TestWorld world; // today is 15/03/2024 14:07
    CourierDayFixture::write();
    const QString pdf = world.file(QStringLiteral("foglio.pdf"));
    // Queues the path the save dialog double hands back, so the export is written there without a
    // real dialog.
    world.dialogs.saveAnswers = {pdf};
    world.messages.answerNext(false); // do not open the file
    QWidget owner;
    // whileModal runs the first lambda and handles the modal window it opens with the second. The
    // courier name is passed with outer blanks, and the proposed file name checked below shows
    // them trimmed, with the inner blank turned into an underscore.
    QVERIFY(whileModal([&] { PrintEntry::printCourierSlip(&owner, QStringLiteral(" Esposito Luca "), QStringLiteral("3471111111")); },
                       [](QWidget* window) {
                           auto* choice = qobject_cast<PrintChoiceWindow*>(window);
                           QVERIFY(choice);
                           // The title keeps its leading blank.
                           QCOMPARE(choice->windowTitle(), QStringLiteral(" Foglio del corriere"));
                           // Choosing PDF leads to the single save request counted next.
                           choice->btnPDF->click();
                       }));
    QCOMPARE(world.dialogs.saveRequests.size(), 1);
    QCOMPARE(world.dialogs.saveRequests[0].proposedName, QStringLiteral("Foglio_corriere_Esposito_Luca.pdf"));
    // No message was shown beyond the one answered above.
    QCOMPARE(world.messages.unexpected, 0);
    QVERIFY(QFile::exists(pdf));
    QCOMPARE(PdfTools::pages(pdf), 1);
    // A4 portrait, measured in points.
    QVERIFY(PdfTools::info(pdf).contains(QStringLiteral("595 x 842 pts (A4)")));

    // The whole text is compared line by line, so any extra line fails. Positions 1, 2 and 5 are
    // numbered 1., 2. and 3. on the slip. The third entry also carries its date because it is not
    // from the clock's day. Entries with no notes have no "Note:" line.
    const QStringList lines = trimmedLines(PdfTools::text(pdf));
    const QStringList expected = {
        "CONSEGNE IN CORSO",
        "Esposito Luca",
        "Cellulare: 3471111111",
        "Stampato il 15/03/2024 alle ore 14:07",
        "1. ore 09:05 Rossi Mario Tel. 3330000001",
        "Luogo: Via Roma 1, Napoli",
        "Prodotti: Pizza margherita x1",
        "Pagamento: Contanti 10 euro",
        "Note: Citofono guasto",
        "2. ore 10:15 Bianchi Anna Tel. 3330000002",
        "Luogo: Via Roma 2, Napoli",
        "Prodotti: Pizza margherita x2",
        "Pagamento: Contanti 11 euro",
        "3. ore 12:00 del 14/03/2024 Gialli Ugo Tel. 3330000005",
        "Luogo: Via Roma 5, Napoli",
        "Prodotti: Pizza margherita x5",
        "Pagamento: Contanti 14 euro",
        "Totale consegne in corso: 3",
    };
    QCOMPARE(lines, expected);
}

// velorama-cli pdf slip POSITION: the courier at that position of the courier archive.
void TestCourierSlip::cliPdf()
{
    if (!PdfTools::available())
        QSKIP(qPrintable(PdfTools::missing()));
    TestWorld world;
    CourierDayFixture::write();
    // Adds a courier record with the second mobile. The run for position 2 below fails, which
    // shows that position 1 is this record.
    SearchFixtures::append(ArchiveKind::Couriers, {{"Dipendente", "Esposito Luca"}, {"Cel", "3472222222"}});
    const QString pdf = world.file(QStringLiteral("slip.pdf"));
    QProcess cli;
    // The arguments are the data folder, then the pdf slip command with the archive position and
    // the output file.
    cli.start(QStringLiteral(VELORAMA_CLI), {"--folder", world.folder(), "pdf", "slip", "1", "--output", pdf});
    QVERIFY(cli.waitForFinished(60000));
    QCOMPARE(cli.exitCode(), 0);
    const QString text = PdfTools::text(pdf);
    // With the second mobile the slip takes two deliveries, as in the "second mobile" selection
    // row, and leaves out the customer of position 1.
    QVERIFY(text.contains(QStringLiteral("Cellulare: 3472222222")));
    QVERIFY(text.contains(QStringLiteral("Bianchi Anna")));
    QVERIFY(text.contains(QStringLiteral("Verdi Carlo")));
    QVERIFY(!text.contains(QStringLiteral("Rossi Mario")));
    QVERIFY(text.contains(QStringLiteral("Totale consegne in corso: 2")));

    // A position with no courier record ends with exit code 2; the same output path is reused.
    QProcess missing;
    missing.start(QStringLiteral(VELORAMA_CLI), {"--folder", world.folder(), "pdf", "slip", "2", "--output", pdf});
    QVERIFY(missing.waitForFinished(60000));
    QCOMPARE(missing.exitCode(), 2);
}

// Forty deliveries: several pages, a delivery never cut between two of them,
// the total after the last.
void TestCourierSlip::longSlipKeepsEachDeliveryOnOnePage()
{
    if (!PdfTools::available())
        QSKIP(qPrintable(PdfTools::missing()));
    TestWorld world;
    QList<CourierSlip::Delivery> deliveries;
    // The deliveries are built in memory and handed straight to fill, so select and the fixture
    // play no part here.
    for (int i = 1; i <= 40; ++i) {
        CourierSlip::Delivery d;
        d.position = i;
        d.date = QStringLiteral("15/03/2024");
        // Minutes are i modulo 60, padded to two digits; i = 7 gives "12:07".
        d.time = QStringLiteral("12:%1").arg(i % 60, 2, 10, QLatin1Char('0'));
        d.customer = QStringLiteral("Cliente %1").arg(i);
        d.place = QStringLiteral("Via dei Mille %1, Napoli").arg(i);
        // When i is divisible by 3 (3, 6, … 39, thirteen deliveries), the products are eight
        // repeats plus "fine", so those entries are taller and the page breaks fall at varying
        // heights; all others have "Pizza".
        d.products = i % 3 ? QStringLiteral("Pizza") : QString(QStringLiteral("Pizza margherita, ").repeated(8) + QStringLiteral("fine"));
        d.payment = QStringLiteral("Contanti %1 euro").arg(i);
        d.underWay = true;
        deliveries.append(d);
    }
    // The order is template, fill with a blank mobile and a fixed print time, PrepareReport, and
    // only then export.
    std::unique_ptr<TReport> report = CourierSlip::makeTemplate();
    CourierSlip::fill(*report, QStringLiteral("Russo Marco"), QString(), deliveries,
                      QDateTime(QDate(2024, 3, 15), QTime(14, 7)));
    report->PrepareReport();
    const QString pdf = world.file(QStringLiteral("long.pdf"));
    PdfExportOptions options;
    options.fileName = pdf;
    ReportPdf::Export(*report, options);
    const int pages = PdfTools::pages(pdf);
    // Forty entries need at least four pages; on failure the message gives the real count.
    QVERIFY2(pages >= 4, qPrintable(QString::number(pages)));
    int seen = 0;
    for (int page = 1; page <= pages; ++page) {
        const QString text = pageText(pdf, page);
        for (int i = 1; i <= 40; ++i) {
            // The name must be followed by a blank or a newline, because a bare "Cliente 1" would
            // also match "Cliente 10" to "Cliente 19".
            if (!text.contains(QStringLiteral("Cliente %1 ").arg(i)) && !text.contains(QStringLiteral("Cliente %1\n").arg(i)))
                continue;
            ++seen;
            // If a customer's name is on a page, the payment line of the same delivery must be on
            // that page too, otherwise the entry was split.
            QVERIFY2(text.contains(QStringLiteral("Contanti %1 euro").arg(i)), qPrintable(QStringLiteral("delivery %1 cut").arg(i)));
        }
        // The total is printed only on the last page.
        QCOMPARE(text.contains(QStringLiteral("Totale consegne in corso: 40")), page == pages);
    }
    // Every name is counted once per page it is found on, so the total of 40 expects each delivery
    // to appear on a single page.
    QCOMPARE(seen, 40);
}

// QTEST_MAIN builds the application and runs every private slot. The .moc include is needed
// because a Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(TestCourierSlip)
#include "tst_courierslip.moc"
