// The list printout of the find and summary windows.
#include "platform/Formats.h"
#include "printouts/ui/ListPrint.h"
#include "support/Doubles.h"
#include "support/ReportDoubles.h"

#include <QWidget>
#include <QtTest>

class TestListPrint : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void printsTitleLinesAndFooter();
    void twoPages();
    void cancelPrintsNothing();
    void printerFailureIsReported();
};

// QtTest calls this once before the first test slot, so every test below lays out its text with
// the same formats and font substitutions in place.
void TestListPrint::initTestCase()
{
    Formats::apply();
    installFontSubstitutions();
}

void TestListPrint::printsTitleLinesAndFooter()
{
    // Tests that read the printed PDF back skip themselves when PdfTools cannot find its
    // command-line tools, and report what is missing.
    if (!PdfTools::available())
        QSKIP(qPrintable(PdfTools::missing()));
    TestWorld world;
    // The fixed clock makes the footer's print date a known value that the text checks below can
    // match.
    world.clock.set(QDateTime(QDate(2024, 3, 5), QTime(14, 5, 9)));
    // The scripted printer writes its output to this PDF inside the test world, and the next print
    // dialog is answered as if the user confirmed it.
    ScriptedPrinter printer(world.file(QStringLiteral("lista.pdf")));
    printer.answerNext(true);
    QWidget owner;
    // The prefix is 23 characters, then 300 'z' and the marker "CODA", far wider than the
    // landscape box, so the marker shows whether the line was cut or wrapped.
    const QString longLine = QStringLiteral("12/03/2024 ROSSI MARIO ") + QString(300, QLatin1Char('z')) + QStringLiteral("CODA");
    QVERIFY(printList(&owner, QStringLiteral("RIEPILOGO VADODIVO IN CORSO"),
                      {QStringLiteral("05/03/2024  Bianchi Anna   3331234567"), longLine}));
    QCOMPARE(printer.dialogs.size(), 1);
    // The dialog's document name stays the same whatever title is passed to printList.
    QCOMPARE(printer.dialogs[0].documentName, QStringLiteral("Riepilogo dati"));
    QCOMPARE(PdfTools::pages(printer.pdfPath), 1);
    // 842 x 595 points is A4 in landscape, width first.
    QVERIFY(PdfTools::infoField(printer.pdfPath, QStringLiteral("Page size")).startsWith(QLatin1String("842 x 595")));
    const QString text = PdfTools::text(printer.pdfPath);
    QVERIFY(text.contains(QLatin1String("RIEPILOGO VADODIVO IN CORSO")));
    // pdftotext guesses the blanks between words; the words and their order are what it can tell.
    QVERIFY(text.simplified().contains(QLatin1String("05/03/2024 Bianchi Anna 3331234567")));
    // A line longer than the box is cut at its edge, not wrapped: its end is not on the page.
    QVERIFY(text.contains(QLatin1String("12/03/2024 ROSSI MARIO zzz")));
    QVERIFY(!text.contains(QLatin1String("CODA")));
    QVERIFY(text.contains(QLatin1String("Stampa eseguita in data 05/03/2024")));
    // A successful print shows no message to the user.
    QVERIFY(world.messages.shown.isEmpty());
}

void TestListPrint::twoPages()
{
    if (!PdfTools::available())
        QSKIP(qPrintable(PdfTools::missing()));
    TestWorld world;
    world.clock.set(QDateTime(QDate(2024, 3, 5), QTime(14, 5, 9)));
    ScriptedPrinter printer(world.file(QStringLiteral("lista.pdf")));
    printer.answerNext(true);
    QStringList lines;
    // Each line differs in every field: for i = 1 the day is "02", the time "01:30" and the
    // customer "Cliente 001"; the day runs 01 to 28 and the hour 00 to 23, so every value stays
    // valid.
    for (int i = 1; i <= 80; ++i)
        lines.append(QStringLiteral("%1/03/2024  %2  Cliente %3  Via del Corso %3  Roma")
                         .arg(1 + i % 28, 2, 10, QLatin1Char('0'))
                         .arg(QStringLiteral("%1").arg(i % 24, 2, 10, QLatin1Char('0')) + QStringLiteral(":30"))
                         .arg(i, 3, 10, QLatin1Char('0')));
    QWidget owner;
    QVERIFY(printList(&owner, QStringLiteral("RIEPILOGO VADODIVO IN CORSO"), lines));
    QCOMPARE(PdfTools::pages(printer.pdfPath), 2);
    const QString all = PdfTools::text(printer.pdfPath);
    // pdftotext ends each page's text with a form feed, so pages[0] and pages[1] hold the text of
    // the first and second page.
    const QStringList pages = all.split(QLatin1Char('\f'));
    QVERIFY(pages[0].contains(QLatin1String("RIEPILOGO VADODIVO IN CORSO")));
    QVERIFY(!pages[0].contains(QLatin1String("Stampa eseguita")));
    QVERIFY(!pages[1].contains(QLatin1String("RIEPILOGO VADODIVO IN CORSO")));
    QVERIFY(pages[1].indexOf(QLatin1String("Cliente 080")) < pages[1].indexOf(QLatin1String("Stampa eseguita in data 05/03/2024")));
    // Exactly 80 matches means no line was lost or drawn twice at the page break.
    QCOMPARE(all.count(QLatin1String("Cliente ")), 80);
    // The pages are also rendered as images for a person to look at; nothing is checked on them.
    PdfTools::toPng(printer.pdfPath, QStringLiteral("/tmp/velorama-report/lista-due-pagine"));
}

void TestListPrint::cancelPrintsNothing()
{
    TestWorld world;
    ScriptedPrinter printer(world.file(QStringLiteral("lista.pdf")));
    // Answering no to the dialog is the cancel path: printList returns false.
    printer.answerNext(false);
    QWidget owner;
    QVERIFY(!printList(&owner, QStringLiteral("Titolo"), {QStringLiteral("riga")}));
    QCOMPARE(printer.dialogs.size(), 1);
    // A cancelled print must not even create the output file.
    QVERIFY(!QFile::exists(printer.pdfPath));
    QVERIFY(world.messages.shown.isEmpty());
}

void TestListPrint::printerFailureIsReported()
{
    TestWorld world;
    ScriptedPrinter printer(world.file(QStringLiteral("lista.pdf")));
    printer.answerNext(true);
    // Setting a failure text makes the scripted printer fail after the dialog was confirmed.
    printer.failure = QStringLiteral("La stampante Ufficio non è disponibile.");
    QWidget owner;
    QVERIFY(!printList(&owner, QStringLiteral("Titolo"), {QStringLiteral("riga")}));
    QCOMPARE(world.messages.shown.size(), 1);
    QCOMPARE(world.messages.lastKind(), Messages::Kind::Error);
    // The error joins a fixed heading, the separator "\n\r\n\r" and the printer's failure text as
    // given.
    QCOMPARE(world.messages.lastText(), QStringLiteral("Attenzione: la stampa non è andata a buon fine.\n\r\n\r"
                                                       "La stampante Ufficio non è disponibile."));
}

QTEST_MAIN(TestListPrint)
#include "tst_listprint.moc"
