// Pages laid out in one pass and streamed to the printer: the same pages as
// the page breaking that looked at every line for every page (kept here as
// the reference), a paginated list printed one page at a time, and a long
// print stopped part way.
#include "platform/Formats.h"
#include "printouts/CardPrintouts.h"
#include "printouts/ReportTemplates.h"
#include "printouts/ui/ListPrint.h"
#include "report/ReportModel.h"
#include "report/ReportRenderer.h"
#include "report/ReportText.h"
#include "report/ui/ReportOutput.h"
#include "support/Doubles.h"
#include "support/ReportDoubles.h"

#include <QApplication>
#include <QPdfWriter>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

namespace Reference {
// The layout as it was: every candidate cut tried against every line.

struct LaidText {
    QStringList lines;
    double firstTop = 0;
    double pitch = 0;
};

// Evaluates expressions line by line before wrapping, so wrapping measures the evaluated text, and
// wraps to the box width less ReportText::gapX on each side. A positive linePitch replaces the
// font's line height and drops the top gap. Example: pitch 10, three lines, centred in a box 40
// high: firstTop = (40 - 30) / 2 = 5; with more lines than the box holds, firstTop goes negative.
LaidText layText(const TReportText& text, double boxHeight)
{
    LaidText laid;
    QStringList lines = text.lines();
    if (text.expressions)
        for (QString& line : lines)
            line = ReportText::evaluate(line);
    if (text.wordWrap)
        lines = ReportText::wrap(lines, text.font, text.width() - 2 * ReportText::gapX);
    laid.lines = lines;
    // Zero or a negative linePitch falls back to the font's line height.
    laid.pitch = text.linePitch > 0 ? text.linePitch : ReportText::lineHeight(text.font);
    if (text.vAlign == TReportText::VAlign::Centre)
        laid.firstTop = (boxHeight - laid.pitch * lines.size()) / 2;
    else
        laid.firstTop = text.linePitch > 0 ? 0 : ReportText::gapY;
    return laid;
}

// The text pointer is borrowed from the band, which must outlive the list of children built in
// place().
struct Child {
    const TReportText* text;
    LaidText laid;
};

// Stacks bands down pages of a fixed height, appending one PreparedItem list per page to the
// caller's list. m_y is the height already used on the last page.
class BandLayout {
public:
    // The caller's page list is held by reference and must outlive the layout; the first page is
    // opened here, so m_pages.last() in emitFragment always has a page to write to.
    BandLayout(double pageHeight, QList<QList<PreparedItem>>& pages) : m_pageHeight(pageHeight), m_pages(pages)
    {
        m_pages.append(QList<PreparedItem>());
    }

    // offset is how far down the band has already been emitted. Each pass of the loop either fits
    // the rest and returns, or emits a fragment and opens a new page. A band that may not split
    // moves to a fresh page, and if it is already at the top of one it is emitted whole. A
    // splittable band is cut at the lowest height that cuts no line, or, at the top of a page with
    // no such height, straight at the page foot.
    void place(const TReportBand& band)
    {
        QList<Child> children;
        // Each text is laid out against its own box height, which is what centring in layText
        // uses.
        for (const auto& child : band.children())
            children.append({child.get(), layText(*child, child->height())});
        const double height = band.height();
        double offset = 0;
        while (true) {
            const double available = m_pageHeight - m_y;
            const double rest = height - offset;
            // The 0.001 tolerance keeps a band that fits exactly, up to rounding, on the current
            // page. Example: page 100, m_y 60, band 40: rest 40 <= available 40, so it is emitted
            // and m_y becomes 100.
            if (rest <= available + 0.001) {
                emitFragment(children, offset, height);
                m_y += rest;
                return;
            }
            if (!band.allowSplit) {
                if (m_y > 0) {
                    newPage();
                    continue;
                }
                emitFragment(children, offset, height);
                // Marks the page full so the next band opens a new one, even though this fragment
                // may run past the page foot.
                m_y = m_pageHeight;
                return;
            }
            const double cut = breakBetween(children, offset, offset + available);
            // A cut that does not go past offset means no line-safe break lies in the space left
            // on this page.
            if (cut <= offset + 0.001) {
                if (m_y > 0) {
                    newPage();
                    continue;
                }
                // At the top of a page no later break can exist, so the cut goes through lines at
                // the page foot; without it the loop would open new pages forever.
                const double forced = offset + available;
                emitFragment(children, offset, forced);
                offset = forced;
            } else {
                emitFragment(children, offset, cut);
                offset = cut;
            }
            // Whatever was emitted, the rest of the band continues at the top of a new page.
            newPage();
        }
    }

private:
    static double breakBetween(const QList<Child>& children, double from, double to)
    {
        auto cutsALine = [&](double y) {
            for (const auto& child : children)
                for (qsizetype i = 0; i < child.laid.lines.size(); ++i) {
                    const double top = child.text->top() + child.laid.firstTop + i * child.laid.pitch;
                    // A line whose top or bottom lies within 0.001 of y counts as not cut.
                    if (top < y - 0.001 && top + child.laid.pitch > y + 0.001)
                        return true;
                }
            return false;
        };
        // The common case needs no search: the page foot falls between lines.
        if (!cutsALine(to))
            return to;
        double best = from;
        for (const auto& child : children)
            for (qsizetype i = 0; i < child.laid.lines.size(); ++i) {
                const double top = child.text->top() + child.laid.firstTop + i * child.laid.pitch;
                for (double y : {top, top + child.laid.pitch})
                    if (y > best && y <= to && !cutsALine(y))
                        best = y;
            }
        return best;
    }

    // Emits one item per child whose box overlaps the band slice [from, to), clipped to the slice
    // and moved to m_y on the current page. A line goes to the fragment where its top falls, so
    // with consecutive cuts each line is emitted exactly once.
    void emitFragment(const QList<Child>& children, double from, double to)
    {
        for (const auto& child : children) {
            const QRectF box = child.text->rect();
            const double top = std::max(box.top(), from);
            const double bottom = std::min(box.bottom(), to);
            // A box with no overlap is skipped, except a zero-height box whose top lies in the
            // slice, so that even such a box is emitted once.
            if (bottom <= top && !(box.height() == 0 && box.top() >= from && box.top() < to))
                continue;
            PreparedItem item;
            item.kind = PreparedItem::Kind::Text;
            for (qsizetype i = 0; i < child.laid.lines.size(); ++i) {
                const double lineTop = box.top() + child.laid.firstTop + i * child.laid.pitch;
                // A line starting exactly at `to` belongs to the next fragment.
                if (lineTop >= from - 0.001 && lineTop < to - 0.001) {
                    if (item.lines.isEmpty())
                        item.textTop = std::max(0.0, lineTop - top);
                    item.lines.append(child.laid.lines[i]);
                }
            }
            // Band coordinates become page coordinates by shifting the clipped top by m_y - from;
            // the height is clamped at zero for zero-height boxes.
            item.rect = QRectF(box.left(), m_y + (top - from), box.width(), std::max(0.0, bottom - top));
            item.pitch = child.laid.pitch;
            m_pages.last().append(item);
        }
    }

    void newPage()
    {
        m_pages.append(QList<PreparedItem>());
        m_y = 0;
    }

    double m_pageHeight;
    QList<QList<PreparedItem>>& m_pages;
    // Used height on the last page; newPage resets it to zero.
    double m_y = 0;
};

// The band items of each page, as the old layout gave them.
QList<QList<PreparedItem>> bandPages(const TReport& report)
{
    QList<QList<PreparedItem>> pages;
    // Pages are as tall as the page's printable height.
    BandLayout layout(report.page().printableSize().height(), pages);
    // Bands go in the role order Title, MasterData, Footer, whatever their order among the page's
    // objects; within a role they keep object order. Only MasterData bands repeat, rowCount times.
    // Objects outside bands are skipped, which is why the test drops them from the first page.
    for (TReportBand::Role role : {TReportBand::Role::Title, TReportBand::Role::MasterData, TReportBand::Role::Footer})
        for (const auto& object : report.page().objects())
            if (object->kind() == TReportObject::Kind::Band) {
                const auto& band = static_cast<const TReportBand&>(*object);
                if (band.role() == role)
                    for (int row = 0; row < (role == TReportBand::Role::MasterData ? band.rowCount : 1); ++row)
                        layout.place(band);
            }
    return pages;
}
} // namespace Reference

namespace {
// Numbers the lines from 1 so every line differs. Example: i = 300 gives day field 1 + 300 % 28 =
// 21 and number 000300; count 0 gives an empty list.
QStringList listLines(int count)
{
    QStringList lines;
    for (int i = 1; i <= count; ++i)
        lines.append(QStringLiteral("%1/03/2024  Cliente %2  Via del Corso %2  Roma  [DATE]")
                         .arg(1 + i % 28, 2, 10, QLatin1Char('0'))
                         .arg(i, 6, 10, QLatin1Char('0')));
    return lines;
}

// A band with two texts of different pitches, so that most heights cut a
// line of one or the other and the break has to be looked for.
std::unique_ptr<TReport> twoColumnReport(int rows, int lines)
{
    auto report = std::make_unique<TReport>(QStringLiteral("Due colonne"));
    // A shape outside every band: it reaches the first page but not the band items that
    // Reference::bandPages produces.
    report->page().add(std::make_unique<TReportShape>(QStringLiteral("shpCornice"), QRectF(0, 0, 300, 40)));
    auto& data = report->page().add(std::make_unique<TReportDataBand>(QStringLiteral("MasterData"), 10));
    data.allowSplit = true;
    data.rowCount = rows;
    QStringList left, right;
    for (int i = 0; i < lines; ++i) {
        left.append(QStringLiteral("sinistra %1").arg(i));
        right.append(QStringLiteral("destra %1 [DATE]").arg(i));
    }
    // txtA's box is exactly as tall as its lines; txtB starts lower and is 2 taller, so the two
    // texts end at different heights.
    auto& a = data.addText(std::make_unique<TReportText>(QStringLiteral("txtA"), QRectF(5, 3, 200, 13.5 * lines),
                                                         left.join(QLatin1Char('\n'))));
    a.linePitch = 13.5;
    auto& b = data.addText(std::make_unique<TReportText>(QStringLiteral("txtB"), QRectF(220, 7, 200, 17.25 * lines + 2),
                                                         right.join(QLatin1Char('\n'))));
    b.linePitch = 17.25;
    // Only txtB has expressions on, so layText evaluates its lines and leaves txtA's as written.
    b.expressions = true;
    // B's lines plus 12: txtB ends at 17.25 * lines + 9, inside the band. With 90 lines the band
    // is 1564.5 high and spans several pages.
    data.setHeight(17.25 * lines + 12);
    auto& title = report->page().add(std::make_unique<TReportTitleBand>(QStringLiteral("Titolo"), 30));
    auto& heading = title.addText(std::make_unique<TReportText>(QStringLiteral("txtTitolo"), QRectF(0, 0, 300, 30),
                                                                QStringLiteral("Elenco in due colonne")));
    // Word wrap only on the title, so the wrapping path of layText is exercised too.
    heading.wordWrap = true;
    // Taller than a page and not allowed to split: cut at the foot of a page of its own.
    auto& tall = report->page().add(std::make_unique<TReportFooterBand>(QStringLiteral("Piede"), 1500));
    tall.addText(std::make_unique<TReportText>(QStringLiteral("txtPiede"), QRectF(0, 0, 300, 20), QStringLiteral("fine")));
    return report;
}

// Renders page indexes 0 to pageCount - 1 at 600 dpi, then extracts the text; zero pages give an
// empty list of indexes.
QString pdfText(const TReport& report, const QString& path)
{
    QList<int> all(report.pageCount());
    std::iota(all.begin(), all.end(), 0);
    {
        // The writer lives in its own scope so it is destroyed, finishing the file, before
        // PdfTools reads it.
        QPdfWriter writer(path);
        writer.setResolution(600);
        ReportRenderer::renderPages(writer, report, all);
    }
    return PdfTools::text(path);
}
} // namespace

class TestReportPaging : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void samePagesAsBefore_data();
    void samePagesAsBefore();
    void sourcedLinesPrintOnePageAtATime();
    void stoppedPdfLeavesNoFile();
    void longPrintShowsProgressAndCancels();
};

// Runs once before every test function, so every layout here is measured with the same formats and
// font substitutions.
void TestReportPaging::initTestCase()
{
    Formats::apply();
    installFontSubstitutions();
}

void TestReportPaging::samePagesAsBefore_data()
{
    // count is the number of list lines for "list", the number of band rows for "columns", and
    // unused for the cards.
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<int>("count");
    QTest::newRow("empty list") << "list" << 0;
    QTest::newRow("one line") << "list" << 1;
    QTest::newRow("two pages") << "list" << 80;
    QTest::newRow("page-full lists") << "list" << 107;
    QTest::newRow("long list") << "list" << 700;
    QTest::newRow("two columns, one row") << "columns" << 1;
    QTest::newRow("two columns, three rows") << "columns" << 3;
    QTest::newRow("delivery card") << "delivery" << 0;
    QTest::newRow("customer card") << "customer" << 0;
}

void TestReportPaging::samePagesAsBefore()
{
    QFETCH(QString, fixture);
    QFETCH(int, count);
    TestWorld world;
    // A fixed clock so any date printed is the same in both renderings.
    world.clock.set(QDateTime(QDate(2024, 3, 5), QTime(14, 5, 9)));
    std::unique_ptr<TReport> report;
    if (fixture == QLatin1String("list")) {
        report = ReportTemplates::list();
        CardPrintouts::fillList(*report, QStringLiteral("RIEPILOGO CONSEGNE [DATE] con un titolo lungo abbastanza da "
                                                        "andare a capo su due righe del riquadro del titolo"),
                                listLines(count));
    } else if (fixture == QLatin1String("columns")) {
        report = twoColumnReport(count, 90);
    } else if (fixture == QLatin1String("delivery")) {
        report = ReportTemplates::delivery();
        report->text(QStringLiteral("txtNote")).setText(QStringLiteral("citofonare\ndue volte"));
    } else {
        report = ReportTemplates::customer();
    }
    report->PrepareReport();
    // The reference layout is taken from the same prepared report, so both see the same bands and
    // row counts.
    const QList<QList<PreparedItem>> expected = Reference::bandPages(*report);
    QCOMPARE(report->pageCount(), int(expected.size()));
    QCOMPARE(report->preparedPages().size(), expected.size());
    for (int p = 0; p < report->pageCount(); ++p) {
        // The band items of the page, in order (the first page starts with the objects outside bands).
        QList<PreparedItem> items = report->preparedPages()[p].items;
        // Only the trailing expected[p].size() items of the first page are band items.
        if (p == 0)
            items = items.mid(items.size() - expected[p].size());
        QCOMPARE(items.size(), expected[p].size());
        for (qsizetype i = 0; i < items.size(); ++i) {
            QCOMPARE(items[i].lines, expected[p][i].lines);
            QCOMPARE(items[i].rect, expected[p][i].rect);
            QCOMPARE(items[i].textTop, expected[p][i].textTop);
            QCOMPARE(items[i].pitch, expected[p][i].pitch);
        }
    }

    // Paginated only, each page laid out as it is drawn: the same printed text, line for line.
    if (!PdfTools::available())
        QSKIP(qPrintable(PdfTools::missing()));
    const QString prepared = pdfText(*report, world.file(QStringLiteral("tutte.pdf")));
    // After PaginateReport the page count stays but no page is held; rendering then lays out each
    // page as it draws it.
    report->PaginateReport();
    QVERIFY(report->preparedPages().isEmpty());
    QCOMPARE(report->pageCount(), int(expected.size()));
    const QString streamed = pdfText(*report, world.file(QStringLiteral("una-alla-volta.pdf")));
    // An empty list may print no text; any other fixture must print some, so the comparison below
    // is not between two empty texts.
    QVERIFY(!prepared.trimmed().isEmpty() || count == 0);
    QCOMPARE(streamed.split(QLatin1Char('\n')), prepared.split(QLatin1Char('\n')));
}

void TestReportPaging::sourcedLinesPrintOnePageAtATime()
{
    if (!PdfTools::available())
        QSKIP(qPrintable(PdfTools::missing()));
    TestWorld world;
    world.clock.set(QDateTime(QDate(2024, 3, 5), QTime(14, 5, 9)));
    const QStringList lines = listLines(300);
    // Held lines, laid out all at once as before.
    auto held = ReportTemplates::list();
    CardPrintouts::fillList(*held, QStringLiteral("Elenco"), lines);
    held->PrepareReport();
    const QString before = pdfText(*held, world.file(QStringLiteral("prima.pdf")));

    // Read from a source as the print dialog's pages go out: every line asked for once.
    ScriptedPrinter printer(world.file(QStringLiteral("lista.pdf")));
    printer.answerNext(true);
    QList<qsizetype> asked;
    QWidget owner;
    // Records every index the list asks for; the checks below need each index from 0 up exactly
    // once, in order.
    QVERIFY(printList(&owner, QStringLiteral("Elenco"), lines.size(), [&](qsizetype i) {
        asked.append(i);
        return lines.at(i);
    }));
    QCOMPARE(printer.dialogs.size(), 1);
    // The dialog must offer as many pages as the all-at-once layout made.
    QCOMPARE(printer.dialogs[0].pageCount, int(held->preparedPages().size()));
    QCOMPARE(asked.size(), lines.size());
    for (qsizetype i = 0; i < asked.size(); ++i)
        QCOMPARE(asked[i], i);
    QCOMPARE(PdfTools::text(printer.pdfPath).split(QLatin1Char('\n')), before.split(QLatin1Char('\n')));
    // The last line must appear in the reference text with the clock's date in place of its
    // placeholder, so the comparison covers the whole list.
    QVERIFY(before.simplified().contains(QLatin1String("Via del Corso 000300 Roma 05/03/2024")));
}

void TestReportPaging::stoppedPdfLeavesNoFile()
{
    TestWorld world;
    auto report = ReportTemplates::list();
    CardPrintouts::fillList(*report, QStringLiteral("Elenco"), listLines(2000));
    report->PaginateReport();
    // More than ten pages, so stopping at half leaves pages unwritten.
    QVERIFY(report->pageCount() > 10);
    const QString path = world.file(QStringLiteral("lista.pdf"));
    int reports = 0;
    // The callback asks to go on while done is below half the total; writePdf returns false once
    // stopped. The check below expects exactly pageCount / 2 calls, e.g. 15 for 30 pages.
    QVERIFY(!ReportRenderer::writePdf(*report, path, [&reports](int done, int total) {
        ++reports;
        return done < total / 2;
    }));
    QCOMPARE(reports, report->pageCount() / 2);
    QVERIFY(!QFileInfo::exists(path));
    // Hidden files are listed too, so no partial file named after the target may remain either.
    QCOMPARE(QDir(world.folder()).entryList(QDir::Files | QDir::Hidden).filter(QStringLiteral("lista")), QStringList());

    // An earlier file stays as it was; a whole run replaces it.
    QFile old(path);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("earlier");
    old.close();
    // Stopping at the first report must leave the earlier content untouched.
    QVERIFY(!ReportRenderer::writePdf(*report, path, [](int, int) { return false; }));
    QFile kept(path);
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), QByteArray("earlier"));
    kept.close();
    // Without a callback the run goes to the end and replaces the earlier file.
    QVERIFY(ReportRenderer::writePdf(*report, path));
    if (PdfTools::available())
        QCOMPARE(PdfTools::pages(path), report->pageCount());
}

void TestReportPaging::longPrintShowsProgressAndCancels()
{
    TestWorld world;
    auto report = ReportTemplates::list();
    // Enough lines for the print to last until the progress dialog appears.
    CardPrintouts::fillList(*report, QStringLiteral("Elenco"), listLines(40000));
    report->PaginateReport();
    ScriptedPrinter printer(world.file(QStringLiteral("lista.pdf")));
    printer.answerNext(true);
    QString label;
    int seen = 0;
    // "Annulla" once the progress shows.
    std::function<void()> poll = [&]() {
        if (auto* progress = qobject_cast<QProgressDialog*>(QApplication::activeModalWidget())) {
            ++seen;
            label = progress->labelText();
            // Keeps a picture of the dialog for inspection.
            progress->grab().save(QStringLiteral("/tmp/velorama-print-progress.png"));
            const auto buttons = progress->findChildren<QPushButton*>();
            QCOMPARE(buttons.size(), 1);
            QCOMPARE(buttons.first()->text(), QStringLiteral("Annulla"));
            buttons.first()->click();
            return;
        }
        QTimer::singleShot(20, poll);
    };
    QTimer::singleShot(20, poll);
    QElapsedTimer clock;
    clock.start();
    // Cancelling from the progress dialog makes Print return false.
    QVERIFY(!ReportOutput::Print(*report, nullptr));
    // Once it has clicked, poll stops re-arming, so the dialog is seen exactly once.
    QCOMPARE(seen, 1);
    QVERIFY2(label.startsWith(QStringLiteral("Stampa di \"Riepilogo dati\" in corso: pagina ")), qPrintable(label));
    QCOMPARE(printer.dialogs.size(), 1);
}

QTEST_MAIN(TestReportPaging)
#include "tst_reportpaging.moc"
