// The preview window: the buttons a report's options offer, zoom, pages, and
// printing from the preview.
#include "platform/Formats.h"
#include "printouts/CardPrintouts.h"
#include "printouts/ReportTemplates.h"
#include "report/ui/ReportPreview.h"
#include "support/Doubles.h"
#include "support/ReportDoubles.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QPrintPreviewWidget>
#include <QScreen>
#include <QtTest>

namespace {
// Ninety lines, prepared at once; the tests below expect them to fill two pages.
std::unique_ptr<TReport> longList()
{
    auto report = ReportTemplates::list();
    QStringList lines;
    for (int i = 1; i <= 90; ++i)
        lines.append(QStringLiteral("%1  Cliente di prova numero %1").arg(i, 3, 10, QLatin1Char('0')));
    CardPrintouts::fillList(*report, QStringLiteral("CLIENTI DA RICONTATTARE"), lines);
    report->PrepareReport();
    return report;
}

// Looks actions up by object name; null when the preview did not create them, which is how
// buttonsFollowOptions checks the options.
QAction* action(const ReportPreview& preview, const char* name)
{
    return preview.findChild<QAction*>(QString::fromLatin1(name));
}
} // namespace

class TestReportPreview : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void buttonsFollowOptions();
    void zoomSteps();
    void pagesOfALongList();
    void printFromPreview();
    void fitsTheScreen();
    void wholePageOneKeyAway();
};

void TestReportPreview::initTestCase()
{
    Formats::apply();
    installFontSubstitutions();
}

void TestReportPreview::buttonsFollowOptions()
{
    TestWorld world;
    auto report = ReportTemplates::customer();
    report->PrepareReport();
    {
        ReportPreview preview(*report);
        for (const char* name : {"actStampa", "actZoomPiu", "actZoomMeno", "actSchermoIntero", "actChiudi"})
            QVERIFY2(action(preview, name), name);
        QCOMPARE(preview.zoomPercent(), 100);
        // The customer card has one page and the page label stays hidden; with two pages,
        // pagesOfALongList finds it shown.
        QVERIFY(!preview.findChild<QLabel*>(QStringLiteral("lblPagina"))->isVisibleTo(&preview));
        QCOMPARE(preview.pages()->pageCount(), 0); // pages are drawn when shown
        preview.show();
        QCOMPARE(preview.pages()->pageCount(), 1);
        // Toggled twice: the full-screen action's check state follows the window each time.
        preview.toggleFullScreen();
        QVERIFY(preview.isFullScreen());
        QVERIFY(action(preview, "actSchermoIntero")->isChecked());
        preview.toggleFullScreen();
        QVERIFY(!preview.isFullScreen());
        action(preview, "actChiudi")->trigger();
        QVERIFY(!preview.isVisible());
    }
    // Options changed only after the first preview is gone; a preview built from them has no print
    // or full-screen action, while zoom stays.
    report->preview.print = false;
    report->preview.fullScreen = false;
    ReportPreview bare(*report);
    QVERIFY(!action(bare, "actStampa"));
    QVERIFY(!action(bare, "actSchermoIntero"));
    QVERIFY(action(bare, "actZoomPiu"));
}

void TestReportPreview::zoomSteps()
{
    TestWorld world;
    auto report = ReportTemplates::delivery();
    report->PrepareReport();
    ReportPreview preview(*report);
    preview.show();
    QCOMPARE(preview.zoomPercent(), 100);
    preview.zoomIn();
    // One step up from 100 is 125, and two steps down from there reach 75.
    QCOMPARE(preview.zoomPercent(), 125);
    preview.zoomOut();
    preview.zoomOut();
    QCOMPARE(preview.zoomPercent(), 75);
    // Zero does not mean zero percent: it switches to fit-in-view, shown in the list as "Pagina
    // intera".
    preview.setZoomPercent(0);
    QCOMPARE(preview.pages()->zoomMode(), QPrintPreviewWidget::FitInView);
    QCOMPARE(preview.findChild<QComboBox*>(QStringLiteral("cmbZoom"))->currentText(), QStringLiteral("Pagina intera"));
    for (int i = 0; i < 20; ++i)
        preview.zoomIn();
    // Twenty steps from fit-in-view stop at 400.
    QCOMPARE(preview.zoomPercent(), 400); // the largest step, no further
}

void TestReportPreview::pagesOfALongList()
{
    TestWorld world;
    auto report = longList();
    QCOMPARE(report->preparedPages().size(), 2);
    ReportPreview preview(*report);
    preview.resize(1000, 760);
    preview.show();
    QCOMPARE(preview.pages()->pageCount(), 2);
    auto* label = preview.findChild<QLabel*>(QStringLiteral("lblPagina"));
    QVERIFY(label->isVisible());
    QCOMPARE(label->text(), QStringLiteral("Pagina 1 di 2"));
    // A page past the end goes to the last page, and the label follows.
    preview.goToPage(5);
    QCOMPARE(preview.pages()->currentPage(), 2);
    QCOMPARE(label->text(), QStringLiteral("Pagina 2 di 2"));
    preview.setZoomPercent(0);
    preview.goToPage(1);
    // Lets the widget repaint before the picture is taken.
    QTest::qWait(50);
    QDir().mkpath(QStringLiteral("/tmp/velorama-report"));
    preview.grab().save(QStringLiteral("/tmp/velorama-report/anteprima-lista.png"));
}

void TestReportPreview::printFromPreview()
{
    TestWorld world;
    auto report = longList();
    ScriptedPrinter printer(world.file(QStringLiteral("dall-anteprima.pdf")));
    ReportPreview preview(*report);
    preview.show();
    printer.answerNext(true);
    action(preview, "actStampa")->trigger();
    // printed holds one list of page indexes per job: one job with both pages.
    QCOMPARE(printer.printed, QList<QList<int>>{QList<int>({0, 1})});
    QVERIFY(preview.isVisible()); // the preview stays for another look
    // A printer that refuses the pages is reported in the preview, which stays open.
    printer.answerNext(true);
    // The next job fails with this text; the error message puts it after a fixed lead, separated
    // by "\n\r\n\r".
    printer.failure = QStringLiteral("La stampante Ufficio non è disponibile.");
    action(preview, "actStampa")->trigger();
    QCOMPARE(world.messages.lastKind(), Messages::Kind::Error);
    QCOMPARE(world.messages.lastText(),
             QStringLiteral("Attenzione: la stampa del documento non è andata a buon fine.\n\r\n\r"
                            "La stampante Ufficio non è disponibile."));
    QVERIFY(preview.isVisible());
}

// Opened over a maximised card, the whole window, frame included, lies on the
// free area of the screen, whatever its size; the page opens at the
// template's zoom.
void TestReportPreview::fitsTheScreen()
{
    TestWorld world;
    auto report = ReportTemplates::customer();
    report->PrepareReport();
    QWidget card;
    card.showMaximized();
    QVERIFY(QTest::qWaitForWindowExposed(&card));
    // The maximised card is the parent, so the preview opens over it.
    ReportPreview preview(*report, &card);
    preview.show();
    QVERIFY(QTest::qWaitForWindowExposed(&preview));
    const QRect area = card.screen()->availableGeometry();
    QVERIFY2(area.contains(preview.frameGeometry()),
             qPrintable(QStringLiteral("window %1,%2 %3x%4 on %5x%6")
                            .arg(preview.frameGeometry().x()).arg(preview.frameGeometry().y())
                            .arg(preview.frameGeometry().width()).arg(preview.frameGeometry().height())
                            .arg(area.width()).arg(area.height())));
    QCOMPARE(preview.zoomPercent(), 100);
    // Pictures only when the environment variable names a folder: one at the template's zoom, one
    // at whole page.
    if (const QString shots = qEnvironmentVariable("VELORAMA_SHOTS"); !shots.isEmpty()) {
        QTest::qWait(50);
        QVERIFY(preview.grab().save(shots + QStringLiteral("/anteprima-%1x%2.png").arg(area.width()).arg(area.height())));
        preview.setZoomPercent(0);
        QTest::qWait(50);
        QVERIFY(preview.grab().save(shots + QStringLiteral("/anteprima-intera-%1x%2.png").arg(area.width()).arg(area.height())));
    }
}

// Ctrl+0 shows the whole page; what the user chose is where the next
// previews open, until the program closes.
void TestReportPreview::wholePageOneKeyAway()
{
    TestWorld world;
    auto report = ReportTemplates::customer();
    report->PrepareReport();
    ReportPreview preview(*report);
    preview.show();
    // The preview must be the active window for the key click to reach its shortcut.
    QApplication::setActiveWindow(&preview);
    QVERIFY(QTest::qWaitForWindowActive(&preview));
    QCOMPARE(preview.zoomPercent(), 100);
    QTest::keyClick(&preview, Qt::Key_0, Qt::ControlModifier);
    QCOMPARE(preview.pages()->zoomMode(), QPrintPreviewWidget::FitInView);
    {
        // A preview opened afterwards starts at whole page too; it is scoped so it is gone before
        // the zoom changes again.
        ReportPreview next(*report);
        QCOMPARE(next.pages()->zoomMode(), QPrintPreviewWidget::FitInView);
    }
    auto* list = preview.findChild<QComboBox*>(QStringLiteral("cmbZoom"));
    // Emitted as if the user had picked 75 in the list; the third preview then opens at 75.
    Q_EMIT list->activated(list->findData(75));
    QCOMPARE(preview.zoomPercent(), 75);
    ReportPreview third(*report);
    QCOMPARE(third.zoomPercent(), 75);
}

QTEST_MAIN(TestReportPreview)
#include "tst_reportpreview.moc"
