// The report engine: finding objects, laying out pages (the list template's
// splitting data band included), and the PDF and printer outputs.
#include "platform/Formats.h"
#include "printouts/CardPrintouts.h"
#include "printouts/ReportTemplates.h"
#include "report/ReportModel.h"
#include "report/ReportPdf.h"
#include "report/ui/ReportOutput.h"
#include "support/Doubles.h"
#include "support/ReadOnlyPath.h"
#include "support/ReportDoubles.h"

#include <QtTest>

namespace {
QStringList numberedLines(int count)
{
    // For i = 7 the line is "RIGA 007 " followed by 20 'x', so every line is distinct and can be
    // found in the PDF text in order.
    QStringList lines;
    for (int i = 1; i <= count; ++i)
        lines.append(QStringLiteral("RIGA %1 ").arg(i, 3, 10, QLatin1Char('0')) + QString(20, QLatin1Char('x')));
    return lines;
}

// Text items of a prepared page, by their first line.
QList<PreparedItem> texts(const PreparedPage& page)
{
    // Picture and other non-text items are dropped, keeping the text items in page order.
    QList<PreparedItem> result;
    for (const PreparedItem& item : page.items)
        if (item.kind == PreparedItem::Kind::Text)
            result.append(item);
    return result;
}
} // namespace

class TestReportEngine : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void findObject_data();
    void findObject();
    void setTextReplacesLines();
    void dateExpression();
    void emptyList();
    void longListSplitsAcrossPages();
    void prepareTwice();
    void pdfOptions();
    void pdfUnwritableKeepsOldFile();
    void printCancelPrintsNothing();
    void printPageRange();
    void unpreparedReportIsAnError();
    void pictures();
};

void TestReportEngine::initTestCase()
{
    Formats::apply();
    installFontSubstitutions();
}

void TestReportEngine::findObject_data()
{
    QTest::addColumn<QString>("asked");
    // An empty expected name means FindObject must return null.
    QTest::addColumn<QString>("found"); // empty: none
    QTest::newRow("capitals") << "TXTLINGUE" << "txtlingue";
    QTest::newRow("mixed") << "txtLingue" << "txtlingue";
    QTest::newRow("exact") << "txtlingue" << "txtlingue";
    QTest::newRow("picture") << "IMGLOGO" << "imgLogo";
    QTest::newRow("shorter") << "txtlingu" << "";
    QTest::newRow("unknown") << "txtNessuno" << "";
    QTest::newRow("empty") << "" << "";
}

void TestReportEngine::findObject()
{
    QFETCH(QString, asked);
    QFETCH(QString, found);
    // A fresh courier template for each data row keeps the lookups independent of one another.
    auto report = ReportTemplates::courier(ReportTemplates::CourierCopy::Print);
    TReportObject* object = report->FindObject(asked);
    // Names are compared as the template stores them: "TXTLINGUE" finds "txtlingue", and "IMGLOGO"
    // finds "imgLogo".
    QCOMPARE(object ? object->name() : QString(), found);

    // Only A-Z are folded: accented letters must match in their own case.
    TReport own(QStringLiteral("prova"));
    own.page().add(std::make_unique<TReportText>(QStringLiteral("txtCittà"), QRectF(0, 0, 10, 10)));
    QVERIFY(own.FindObject(QStringLiteral("TXTCITTà")));
    QVERIFY(!own.FindObject(QStringLiteral("TXTCITTÀ")));
    // Children of bands are found too.
    auto list = ReportTemplates::list();
    // The title text is inside a band of the list template, not directly on the page, and is still
    // found.
    QCOMPARE(list->FindObject(QStringLiteral("TXTRIEPILOGO"))->kind(), TReportObject::Kind::Text);
}

void TestReportEngine::setTextReplacesLines()
{
    TReportText text(QStringLiteral("t"), QRectF(0, 0, 100, 20), QStringLiteral("uno\r\ndue\nTre"));
    // Both "\r\n" and "\n" end a line, and each line keeps its own case.
    QCOMPARE(text.lines(), QStringList({"uno", "due", "Tre"}));
    text.setText(QStringLiteral("solo"));
    QCOMPARE(text.lines(), QStringList({"solo"}));
    text.setText(QString());
    // Empty text gives no lines at all, not one empty line.
    QVERIFY(text.lines().isEmpty());
}

void TestReportEngine::dateExpression()
{
    TestWorld world;
    world.clock.set(QDateTime(QDate(2024, 3, 5), QTime(14, 5, 9)));
    TReport report(QStringLiteral("prova"));
    auto& on = report.page().add(std::make_unique<TReportText>(QStringLiteral("on"), QRectF(0, 0, 600, 20),
                                                               QStringLiteral("Stampa eseguita in data [DATE]")));
    // Only texts with expressions enabled have "[DATE]" replaced by the clock's date.
    on.expressions = true;
    auto& off = report.page().add(std::make_unique<TReportText>(QStringLiteral("off"), QRectF(0, 30, 600, 20),
                                                                QStringLiteral("[DATE] [ALTRO]")));
    off.expressions = false;
    auto& other = report.page().add(std::make_unique<TReportText>(QStringLiteral("other"), QRectF(0, 60, 600, 20),
                                                                  QStringLiteral("[date] [ALTRO]")));
    other.expressions = true;
    report.PrepareReport();
    const QList<PreparedItem> items = texts(report.preparedPages().first());
    QCOMPARE(items.size(), 3);
    QCOMPARE(items[0].lines, QStringList{"Stampa eseguita in data 05/03/2024"});
    // With expressions off the text is kept as written, brackets included.
    QCOMPARE(items[1].lines, QStringList{"[DATE] [ALTRO]"});
    // "[date]" in lower case is replaced as well; an unknown bracket such as "[ALTRO]" is left as
    // it is.
    QCOMPARE(items[2].lines, QStringList{"05/03/2024 [ALTRO]"});
}

void TestReportEngine::emptyList()
{
    TestWorld world;
    world.clock.set(QDateTime(QDate(2024, 3, 5), QTime(9, 0)));
    auto report = ReportTemplates::list();
    CardPrintouts::fillList(*report, QStringLiteral("RIEPILOGO CONSEGNE"), {});
    report->PrepareReport();
    // An empty list still gives one landscape A4 page with the title and the footer.
    QCOMPARE(report->preparedPages().size(), 1);
    const PreparedPage& page = report->preparedPages().first();
    QCOMPARE(page.layout.orientation(), QPageLayout::Landscape);
    QCOMPARE(page.layout.pageSize().id(), QPageSize::A4);
    const QList<PreparedItem> items = texts(page);
    QCOMPARE(items.size(), 3); // title, the empty data band's box, footer
    QCOMPARE(items[0].lines, QStringList{"RIEPILOGO CONSEGNE"});
    // The data band's text item is kept but has no lines.
    QVERIFY(items[1].lines.isEmpty());
    QCOMPARE(items[2].lines, QStringList{"Stampa eseguita in data 05/03/2024"});
    // Stacked: title band (8 mm), data band of 10 units, then the footer band.
    QCOMPARE(items[0].rect.top(), Units::mm(1));
    // The footer's top sits below the 8 mm title band and the 10-unit data band, then 2 mm inside
    // its own band, as the title sits 1 mm inside its band.
    QCOMPARE(items[2].rect.top(), Units::mm(8) + 10 + Units::mm(2));
}

void TestReportEngine::longListSplitsAcrossPages()
{
    TestWorld world;
    const QStringList lines = numberedLines(200);
    auto report = ReportTemplates::list();
    CardPrintouts::fillList(*report, QStringLiteral("Elenco"), lines);
    report->PrepareReport();
    const QList<PreparedPage>& pages = report->preparedPages();
    // 200 lines must need at least three pages; the message shows how many were made.
    QVERIFY2(pages.size() >= 3, qPrintable(QString::number(pages.size())));

    // Every item bottom is checked against the printable height, with 0.01 allowed for
    // floating-point rounding.
    const double pageHeight = report->page().printableSize().height();
    QStringList printed;
    int footers = 0;
    double lastLineBottom = 0;
    for (qsizetype p = 0; p < pages.size(); ++p) {
        for (const PreparedItem& item : texts(pages[p])) {
            QVERIFY(item.rect.bottom() <= pageHeight + 0.01);
            // The list's lines are drawn in Courier New, which tells the data fragments apart from
            // the title and the footer.
            if (item.font.family == QLatin1String("Courier New")) {
                // Every line drawn lies inside its fragment: none is cut in two.
                QVERIFY(item.textTop >= 0);
                QVERIFY(item.textTop + item.lines.size() * item.pitch <= item.rect.height() + 0.01);
                QVERIFY(item.rect.top() + item.textTop + item.lines.size() * item.pitch <= pageHeight + 0.01);
                printed += item.lines;
                // The bottom of the last line drawn so far; once the loop ends it is the bottom of
                // the list's final line.
                lastLineBottom = item.rect.top() + item.textTop + item.lines.size() * item.pitch;
            } else if (item.lines.value(0).startsWith(QLatin1String("Stampa eseguita"))) {
                ++footers;
                QCOMPARE(p, pages.size() - 1); // the footer follows the last line
                QVERIFY(item.rect.top() >= lastLineBottom);
                // The footer starts below the last line and less than 8 mm under it, not at the
                // foot of the page.
                QVERIFY(item.rect.top() < lastLineBottom + Units::mm(8));
            } else {
                QCOMPARE(p, 0); // the title is printed once, on the first page
            }
        }
    }
    // Joining every fragment's lines must give back the list exactly: none lost, repeated or
    // reordered across the page breaks.
    QCOMPARE(printed, lines);
    QCOMPARE(footers, 1);

    // The printed file agrees: every line once, in order, and the footer last.
    if (!PdfTools::available())
        QSKIP(qPrintable(PdfTools::missing()));
    ScriptedPrinter printer(world.file(QStringLiteral("lista.pdf")));
    printer.answerNext(true);
    // A null owner is accepted for the print dialog.
    QVERIFY(ReportOutput::Print(*report, nullptr));
    QCOMPARE(PdfTools::pages(printer.pdfPath), int(pages.size()));
    const QString text = PdfTools::text(printer.pdfPath);
    qsizetype at = 0;
    for (const QString& line : lines) {
        // Each search starts after the previous match, so the lines must occur in the PDF in their
        // order.
        const qsizetype found = text.indexOf(line, at);
        QVERIFY2(found >= 0, qPrintable(line));
        at = found + line.size();
    }
    // The footer must come after the last line in the printed text.
    QVERIFY(text.indexOf(QLatin1String("Stampa eseguita in data"), at) > at);
    // Renders the pages as images for a person to look at; nothing is checked on them.
    PdfTools::toPng(printer.pdfPath, QStringLiteral("/tmp/velorama-report/lista"));
}

void TestReportEngine::prepareTwice()
{
    TestWorld world;
    auto report = ReportTemplates::list();
    CardPrintouts::fillList(*report, QStringLiteral("Prima"), numberedLines(200));
    report->PrepareReport();
    // The first fill must span several pages, so that a single page afterwards shows the earlier
    // pages were discarded.
    QVERIFY(report->preparedPages().size() > 1);
    CardPrintouts::fillList(*report, QStringLiteral("Seconda"), numberedLines(3));
    report->PrepareReport();
    QCOMPARE(report->preparedPages().size(), 1);
    const QList<PreparedItem> items = texts(report->preparedPages().first());
    QCOMPARE(items[0].lines, QStringList{"Seconda"});
    // The second list's three lines are all on that one page, with nothing left from the first
    // list.
    QCOMPARE(items[1].lines.size(), 3);
}

void TestReportEngine::pdfOptions()
{
    if (!PdfTools::available())
        QSKIP(qPrintable(PdfTools::missing()));
    TestWorld world;
    auto report = ReportTemplates::list();
    CardPrintouts::fillList(*report, QStringLiteral("Elenco"), numberedLines(5));
    report->PrepareReport();
    const QString file = world.file(QStringLiteral("Contatto.pdf"));
    QFile old(file);
    QVERIFY(old.open(QIODevice::WriteOnly));
    // An earlier file at the same path must be fully replaced by the export.
    old.write("una versione precedente");
    old.close();
    ReportPdf::Export(*report, CardPrintouts::customerPdfOptions(file));

    // Each information field is read from the exported file with PdfTools.
    QCOMPARE(PdfTools::infoField(file, QStringLiteral("Title")), QStringLiteral("Scheda informativa"));
    QCOMPARE(PdfTools::infoField(file, QStringLiteral("Subject")), QStringLiteral("Scheda informativa"));
    QCOMPARE(PdfTools::infoField(file, QStringLiteral("Author")), QStringLiteral("Orvesta Software"));
    QCOMPARE(PdfTools::infoField(file, QStringLiteral("Creator")), QStringLiteral("Orvesta Software"));
    QCOMPARE(PdfTools::infoField(file, QStringLiteral("Encrypted")), QStringLiteral("no"));
    QVERIFY(PdfTools::infoField(file, QStringLiteral("Page size")).contains(QLatin1String("842")));

    QFile pdf(file);
    QVERIFY(pdf.open(QIODevice::ReadOnly));
    const QByteArray bytes = pdf.readAll();
    // The viewer preferences are looked for as raw text in the file.
    QVERIFY(bytes.contains("/PrintScaling /None"));
    QVERIFY(bytes.contains("/HideToolbar false"));
    QVERIFY(bytes.contains("/FitWindow false"));
    // Page content is left uncompressed: its drawing operators can be read in the file.
    QVERIFY(bytes.contains(" Tf"));
    // Tf and re are the PDF operators that set a font and draw a rectangle.
    QVERIFY(bytes.contains(" re"));
}

void TestReportEngine::pdfUnwritableKeepsOldFile()
{
    TestWorld world;
    auto report = ReportTemplates::list();
    CardPrintouts::fillList(*report, QStringLiteral("Elenco"), {});
    report->PrepareReport();
    const QString folder = world.file(QStringLiteral("bloccata"));
    QVERIFY(QDir().mkpath(folder));
    const QString file = folder + QStringLiteral("/Contatto.pdf");
    QFile old(file);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("vecchio");
    old.close();
    {
        // The file and its folder are made read-only only for this block; leaving it undoes both,
        // so the file can be read back below.
        ReadOnlyPath lock(file);
        ReadOnlyPath lockFolder(folder);
        if (!lock.ok() || !lockFolder.ok())
            QSKIP(qPrintable(lock.ok() ? lockFolder.why() : lock.why()));
        // An export that cannot write throws ReportError.
        QVERIFY_THROWS_EXCEPTION(ReportError, ReportPdf::Export(*report, CardPrintouts::customerPdfOptions(file)));
    }
    QFile check(file);
    QVERIFY(check.open(QIODevice::ReadOnly));
    // The failed export left the earlier content of the file as it was.
    QCOMPARE(check.readAll(), QByteArray("vecchio"));
}

void TestReportEngine::printCancelPrintsNothing()
{
    TestWorld world;
    auto report = ReportTemplates::list();
    CardPrintouts::fillList(*report, QStringLiteral("Elenco"), numberedLines(2));
    report->PrepareReport();
    ScriptedPrinter printer(world.file(QStringLiteral("stampa.pdf")));
    printer.answerNext(false);
    QVERIFY(!ReportOutput::Print(*report, nullptr));
    QCOMPARE(printer.dialogs.size(), 1);
    // The dialog's document name and orientation come from the list template.
    QCOMPARE(printer.dialogs[0].documentName, QStringLiteral("Riepilogo dati"));
    QCOMPARE(printer.dialogs[0].layout.orientation(), QPageLayout::Landscape);
    QVERIFY(printer.printed.isEmpty());
    // A cancelled print neither prints pages nor creates the output file.
    QVERIFY(!QFile::exists(printer.pdfPath));
}

void TestReportEngine::printPageRange()
{
    if (!PdfTools::available())
        QSKIP(qPrintable(PdfTools::missing()));
    TestWorld world;
    auto report = ReportTemplates::list();
    CardPrintouts::fillList(*report, QStringLiteral("Elenco"), numberedLines(200));
    report->PrepareReport();
    QVERIFY(report->preparedPages().size() >= 3);
    ScriptedPrinter printer(world.file(QStringLiteral("stampa.pdf")));
    // The scripted dialog's range counts pages from 1, and page 2 alone is chosen.
    printer.fromPage = 2;
    printer.toPage = 2;
    printer.answerNext(true);
    QVERIFY(ReportOutput::Print(*report, nullptr));
    // One print job holding page index 1: the recorded indexes count from 0.
    QCOMPARE(printer.printed, QList<QList<int>>{{1}});
    QCOMPARE(PdfTools::pages(printer.pdfPath), 1);
    const QString text = PdfTools::text(printer.pdfPath);
    QVERIFY(!text.contains(QLatin1String("RIGA 001")));
    // The second page holds neither the first line nor the title, which is printed only on the
    // first page.
    QVERIFY(!text.contains(QLatin1String("Elenco")));

    // As the expected lists show, with 3 pages, a range of 0 to 0 and 2 copies, true gives whole
    // sets in turn: 0, 1, 2, 0, 1, 2.
    QCOMPARE(pagesToPrint(3, 0, 0, 2, true), QList<int>({0, 1, 2, 0, 1, 2}));
    // A range of 2 to 9 is cut to the pages that exist, indexes 1 and 2, and false repeats each
    // page before the next: 1, 1, 2, 2.
    QCOMPARE(pagesToPrint(3, 2, 9, 2, false), QList<int>({1, 1, 2, 2}));
}

void TestReportEngine::unpreparedReportIsAnError()
{
    TestWorld world;
    auto report = ReportTemplates::list();
    ScriptedPrinter printer(world.file(QStringLiteral("stampa.pdf")));
    // Printing or exporting a template that was never prepared throws ReportError before any
    // dialog appears.
    QVERIFY_THROWS_EXCEPTION(ReportError, ReportOutput::Print(*report, nullptr));
    QVERIFY_THROWS_EXCEPTION(ReportError, ReportPdf::Export(*report, CardPrintouts::customerPdfOptions(
                                                                         world.file(QStringLiteral("x.pdf")))));
    QVERIFY(printer.dialogs.isEmpty());
    // text() and picture() throw ReportError for these names instead of returning an object.
    QVERIFY_THROWS_EXCEPTION(ReportError, report->text(QStringLiteral("imgNessuna")));
    QVERIFY_THROWS_EXCEPTION(ReportError, report->picture(QStringLiteral("txtTitolo")));
}

void TestReportEngine::pictures()
{
    TestWorld world;
    auto report = ReportTemplates::courier(ReportTemplates::CourierCopy::Print);
    TReportPicture& picture = report->picture(QStringLiteral("imgLogo"));
    // A picture the engine cannot take is refused, and the earlier one kept.
    QImage small(30, 40, QImage::Format_RGB32);
    small.fill(Qt::red);
    picture.setPicture(small);
    // A null image throws, and the picture set before it stays.
    QVERIFY_THROWS_EXCEPTION(ReportError, picture.setPicture(QImage()));
    QCOMPARE(picture.picture().size(), small.size());

    // A photo far larger than the paper can show is reduced for the outputs, proportions kept.
    QImage huge(2600, 3500, QImage::Format_RGB32);
    huge.fill(QColor(10, 120, 30));
    picture.setPicture(huge);
    report->PrepareReport();
    QImage prepared;
    for (const PreparedItem& item : report->preparedPages().first().items)
        if (item.kind == PreparedItem::Kind::Picture)
            prepared = item.picture;
    // The limit treats engine units as 96 per inch and converts a 140 mm height to pixels at 300
    // per inch; one pixel below is allowed for rounding.
    QVERIFY(prepared.height() <= qCeil(Units::mm(140) / 96 * 300));
    QVERIFY(prepared.height() >= qCeil(Units::mm(140) / 96 * 300) - 1);
    // The width scaled back up to 3500 rows must be within 3 pixels of 2600, so the reduced image
    // keeps the photo's proportions.
    QVERIFY(qAbs(prepared.width() * 3500.0 / prepared.height() - 2600) < 3); // rounding of whole pixels
    QCOMPARE(picture.picture().size(), huge.size()); // the template keeps what it was given
    const QByteArray pdf = ReportPdf::render(*report, PdfExportOptions{});
    QVERIFY(pdf.startsWith("%PDF-1.6"));
    // The reduced image keeps the rendered file under 3 MiB; PdfExportOptions{} uses the default
    // options.
    QVERIFY(pdf.size() < 3 * 1024 * 1024);
}

QTEST_MAIN(TestReportEngine)
#include "tst_reportengine.moc"
