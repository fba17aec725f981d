// "Esporta anche in .xlsx": the workbook read back cell for cell from its
// sheet XML, its header row, the replace-or-keep rules, the export window's
// choice and velorama-cli export --format xlsx.
#include "archive/Records.h"
#include "archive/TArchivio.h"
#include "archive/Windows1252.h"
#include "platform/Formats.h"
#include "search/ExportWorkbook.h"
#include "search/ui/TfrmExport.h"
#include "support/SearchFixtures.h"
#include "support/Doubles.h"

#include <QCheckBox>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QXmlStreamReader>
#include <QtTest>

namespace {

using SearchFixtures::Fields;
using SearchFixtures::addRecords;

// Runs the external unzip with -p, which prints a single member of the workbook to standard
// output. A timeout of 60 s or a nonzero exit returns an empty array, so a missing member shows up
// later as failed comparisons, not as an error from this helper.
QByteArray unzipped(const QString& workbook, const QString& member)
{
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), workbook, member});
    if (!unzip.waitForFinished(60000) || unzip.exitCode() != 0)
        return QByteArray();
    return unzip.readAllStandardOutput();
}

// "B3" -> row 2, column 1 (0-based).
QPair<int, int> cellPlace(QStringView ref)
{
    // Letters are read as base 26 with A as 1, so "AB7" gives column 1*26+2 = 28 and row 7, then
    // both drop by one to (6, 27). Only capital letters map correctly, because the code subtracts
    // 'A'.
    int column = 0;
    qsizetype i = 0;
    while (i < ref.size() && ref[i].isLetter())
        column = column * 26 + (ref[i++].unicode() - u'A' + 1);
    return {ref.mid(i).toInt() - 1, column - 1};
}

// The sheet's cells as rows of text; absent cells are empty. Only text cells
// (inline or shared strings) are accepted: a number would lose leading zeros.
QList<QStringList> sheetCells(const QByteArray& xml, QString* problem)
{
    QList<QStringList> rows;
    QXmlStreamReader reader(xml);
    QPair<int, int> place;
    QString text;
    bool inCell = false;
    while (!reader.atEnd()) {
        reader.readNext();
        // Each cell start records where the cell goes and checks its t attribute. Only "inlineStr"
        // and "str" pass. Each bad cell overwrites the problem text, so only the last bad
        // reference is reported.
        if (reader.isStartElement() && reader.name() == QLatin1String("c")) {
            place = cellPlace(reader.attributes().value(QLatin1String("r")));
            const auto type = reader.attributes().value(QLatin1String("t"));
            if (type != QLatin1String("inlineStr") && type != QLatin1String("str"))
                *problem = QStringLiteral("cell %1 is not text").arg(reader.attributes().value(QLatin1String("r")));
            // The text is cleared per cell so that a cell with no <t> child stores an empty string
            // instead of the previous cell's text.
            text.clear();
            inCell = true;
        } else if (inCell && reader.isStartElement() && reader.name() == QLatin1String("t")) {
            text += reader.readElementText();
        } else if (reader.isEndElement() && reader.name() == QLatin1String("c")) {
            // The row list and the row grow up to the cell's place, so skipped rows and columns
            // stay as empty entries and cells may arrive in any order.
            while (rows.size() <= place.first)
                rows.append(QStringList());
            QStringList& row = rows[place.first];
            while (row.size() <= place.second)
                row.append(QString());
            row[place.second] = text;
            inCell = false;
        }
    }
    // An XML parse error replaces any earlier complaint about a cell.
    if (reader.hasError())
        *problem = reader.errorString();
    return rows;
}

// What each row of the workbook must hold: the archive's cells as the
// spreadsheet file takes them, decoded.
QList<QStringList> expectedCells(const Export::Sheet& sheet)
{
    // The first row holds each column's fileHeader, and then there is one row per record the
    // scanner yields. Each cell comes from the same Export::cellBytes the writer uses, decoded
    // from Windows-1252, so the test compares against the archive's own bytes instead of
    // hand-typed strings.
    QList<QStringList> rows;
    QStringList header;
    for (const Export::Column& c : sheet.columns)
        header.append(c.fileHeader);
    rows.append(header);
    RecordScanner scanner(*sheet.layout);
    // The scratch buffer is shared by every cell. Each returned view is decoded before the next
    // cellBytes call, so reusing the buffer does not corrupt earlier cells.
    char scratch[512];
    while (const char* record = scanner.next()) {
        QStringList row;
        for (const Export::Column& c : sheet.columns) {
            const QByteArrayView b = Export::cellBytes(record, *sheet.layout, c, scratch);
            row.append(Windows1252::decode(b.data(), b.size()));
        }
        rows.append(row);
    }
    return rows;
}

// Rows padded to the same width, so absent trailing cells compare as empty.
QList<QStringList> padded(QList<QStringList> rows, int width)
{
    // Rows are taken by value and only ever lengthened. With width 12, a row of 3 cells gains 9
    // empty strings, and a row longer than width is left as it is.
    for (QStringList& row : rows)
        while (row.size() < width)
            row.append(QString());
    return rows;
}

// A delivery whose fields hold XML-special characters (&, <, >, both quote kinds), runs of blanks,
// accented letters, a euro sign and a phone number with leading zeros. Only the customer name
// changes between calls. The workbook must carry all of it verbatim as text.
Fields awkwardDelivery(const QString& customer)
{
    return {{TSchedaConsegna::Data, QStringLiteral("05/03/2024")},
            {TSchedaConsegna::Ora, QStringLiteral("09:05")},
            {TSchedaConsegna::Utente, customer},
            {TSchedaConsegna::CelUte, QStringLiteral("0039 0331234567")},
            {TSchedaConsegna::Guasto, QStringLiteral("2 pizze & 1 calzone <piccante>")},
            {TSchedaConsegna::Luogo, QString::fromUtf8("Via Roma 1  Forlì   (FC)")},
            {TSchedaConsegna::Tipo, QString::fromUtf8("Contanti, più € 5")},
            {TSchedaConsegna::Note, QStringLiteral("\"citofono\" 'rotto' > 2")},
            {TSchedaConsegna::Terminato, QStringLiteral("No")}};
}

} // namespace

// init gives every test, and every data row, a fresh TestWorld, and cleanup drops it, so archives
// written by one case never reach the next.
class TestExportWorkbook : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init() { m_world = std::make_unique<TestWorld>(); }
    void cleanup() { m_world.reset(); }
    void readBackCellForCell_data();
    void readBackCellForCell();
    void headerRowBoldFrozenFiltered();
    void cancelKeepsPreviousWorkbook();
    void windowWritesWorkbookWhenChosen();
    void commandLine();

private:
    // Owns the test folder and the message double. file() maps a bare file name into that folder.
    std::unique_ptr<TestWorld> m_world;
};

void TestExportWorkbook::initTestCase()
{
    // Formats::apply runs once, before any record is written or read.
    Formats::apply();
    // Every case reads the workbook back through unzip, so the whole test case is skipped when
    // unzip is not on the path.
    if (QStandardPaths::findExecutable(QStringLiteral("unzip")).isEmpty())
        QSKIP("unzip is missing: the workbook cannot be read back");
}

void TestExportWorkbook::readBackCellForCell_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("deliveries") << int(ArchiveKind::Deliveries);
    QTest::newRow("customers") << int(ArchiveKind::Customers);
}

void TestExportWorkbook::readBackCellForCell()
{
    QFETCH(int, kind);
    const auto archive = ArchiveKind(kind);
    // Deliveries get two awkward records around an empty one. Customers get one record full of
    // awkward text and one that is nearly empty.
    if (archive == ArchiveKind::Deliveries) {
        addRecords(archive, {awkwardDelivery(QString::fromUtf8("Rossi & Figli <srl> Niccolò")),
                          {}, // an empty record: every cell empty
                          awkwardDelivery(QStringLiteral("00123  Bianchi   Anna"))});
    } else {
        addRecords(archive, {{{TSchedaCliente::Cliente, QString::fromUtf8("D'Annunzio  Gabriele  (Pescara)")},
                           {TSchedaCliente::ComuneNasc, QString::fromUtf8("Forlì")},
                           {TSchedaCliente::ProvNasc, QStringLiteral("FC")},
                           {TSchedaCliente::PartitaIva, QStringLiteral("00743110157")},
                           {TSchedaCliente::TelCel, QStringLiteral("0331 234  567")},
                           {TSchedaCliente::Note, QStringLiteral("<b>non</b> & \"mai\" prima delle 9")}},
                          {{TSchedaCliente::Cliente, QStringLiteral("Esposito Gennaro")},
                           {TSchedaCliente::ComuneRes, QStringLiteral("Napoli")}}});
    }
    const Export::Sheet& sheet = Export::sheet(archive);
    const QString path = m_world->file(Export::workbookFileName(sheet));
    // The file name comes from workbookFileName, and the write must report Written before anything
    // is read back.
    QCOMPARE(Export::writeWorkbookArchive(path, sheet), Export::Result::Written);
    QString problem;
    const QList<QStringList> cells = sheetCells(unzipped(path, QStringLiteral("xl/worksheets/sheet1.xml")), &problem);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    const int width = int(sheet.columns.size());
    // Both sides are padded to the sheet's column count, so a writer that omits trailing empty
    // cells still compares equal.
    const QList<QStringList> expected = padded(expectedCells(sheet), width);
    QCOMPARE(padded(cells, width), expected);
    // The awkward texts reached the cells whole: runs of blanks, accents, "&" and "<".
    QStringList everyCell;
    for (const QStringList& row : expected)
        everyCell += row;
    // Cells are joined with '|', which none of these texts contain, so each contains() below must
    // match inside a single cell.
    const QString all = everyCell.join(QLatin1Char('|'));
    if (archive == ArchiveKind::Deliveries) {
        QVERIFY(all.contains(QString::fromUtf8("Via Roma 1  Forlì   (FC)")));
        QVERIFY(all.contains(QStringLiteral("0039 0331234567")));
        QVERIFY(all.contains(QStringLiteral("2 pizze & 1 calzone <piccante>")));
    } else {
        QVERIFY(all.contains(QStringLiteral("00743110157")));
        // The birthplace "Forlì" and the province "FC" were stored in separate fields. This match
        // shows that some column presents them in one cell, separated by a single space.
        QVERIFY(all.contains(QString::fromUtf8("Forlì FC")));
    }
}

void TestExportWorkbook::headerRowBoldFrozenFiltered()
{
    // Two records plus the header make three rows. The delivery sheet has 12 columns, A to L,
    // which gives the filter range A1:L3.
    addRecords(ArchiveKind::Deliveries, {awkwardDelivery(QStringLiteral("Uno")), awkwardDelivery(QStringLiteral("Due"))});
    const Export::Sheet& sheet = Export::sheet(ArchiveKind::Deliveries);
    const QString path = m_world->file(QStringLiteral("Riepilogo_Vadodivo.xlsx"));
    // The default workbook path for deliveries must be Riepilogo_Vadodivo.xlsx in the world
    // folder.
    QCOMPARE(Export::workbookPath(sheet), path);
    QCOMPARE(Export::writeWorkbookArchive(path, sheet), Export::Result::Written);
    const QByteArray xml = unzipped(path, QStringLiteral("xl/worksheets/sheet1.xml"));
    QVERIFY(xml.contains("<autoFilter ref=\"A1:L3\"/>"));
    // ySplit="1" together with state="frozen" keeps the header row in place while scrolling.
    QVERIFY(xml.contains("ySplit=\"1\""));
    QVERIFY(xml.contains("state=\"frozen\""));
    // One width per column, at least as wide as its header.
    QCOMPARE(xml.count("<col "), 12);
    QVERIFY(xml.contains("width=\"23.7109375\"")); // "Corriere incaricato" and room for the filter button
    const QByteArray workbook = unzipped(path, QStringLiteral("xl/workbook.xml"));
    // The sheet's name in workbook.xml uses a space where the file name has an underscore.
    QVERIFY(workbook.contains("name=\"Riepilogo Vadodivo\""));
    // The header cells use the one bold format.
    const QByteArray styles = unzipped(path, QStringLiteral("xl/styles.xml"));
    QVERIFY(styles.contains("<b/>"));
    // Captures the s attribute of the cell with the given reference, allowing other attributes in
    // between. captured() returns an empty string when the cell has no style, which is why A1 is
    // first checked for a non-empty style.
    auto styleOf = [&xml](const char* cell) {
        const QRegularExpression style(QStringLiteral("<c r=\"%1\"[^>]* s=\"(\\d+)\"").arg(QLatin1String(cell)));
        return style.match(QString::fromUtf8(xml)).captured(1);
    };
    QVERIFY(!styleOf("A1").isEmpty());
    QCOMPARE(styleOf("B1"), styleOf("A1"));
    // A data cell must not share the header's style index.
    QVERIFY(styleOf("A2") != styleOf("A1"));
}

void TestExportWorkbook::cancelKeepsPreviousWorkbook()
{
    QList<Fields> many;
    // The callback continues on its first report and stops on its second. With 3000 records the
    // writer reaches a second report before it finishes, so the result is Cancelled instead of
    // Written.
    for (int i = 0; i < 3000; ++i)
        many.append(awkwardDelivery(QStringLiteral("Cliente %1").arg(i)));
    addRecords(ArchiveKind::Deliveries, many);
    const Export::Sheet& sheet = Export::sheet(ArchiveKind::Deliveries);
    const QString path = m_world->file(QStringLiteral("Riepilogo_Vadodivo.xlsx"));
    // The file left at the target path is given known contents, which must survive byte for byte
    // after the cancel.
    QFile old(path);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("previous workbook");
    old.close();
    int calls = 0;
    const Export::Result result = Export::writeWorkbookArchive(path, sheet, [&calls](qint64, qint64) {
        return ++calls < 2; // stop on the second report, part way
    });
    QCOMPARE(result, Export::Result::Cancelled);
    QFile kept(path);
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), QByteArray("previous workbook"));
    // No temporary file is left beside it.
    const QStringList files = QDir(m_world->folder()).entryList(QDir::Files | QDir::Hidden);
    QCOMPARE(files.filter(QStringLiteral("xlsx")), QStringList{QStringLiteral("Riepilogo_Vadodivo.xlsx")});
}

void TestExportWorkbook::windowWritesWorkbookWhenChosen()
{
    addRecords(ArchiveKind::Customers, {{{TSchedaCliente::Cliente, QStringLiteral("Rossi  Mario")},
                                         {TSchedaCliente::PartitaIva, QStringLiteral("00743110157")}}});
    TfrmExpClienti window;
    window.show();
    // QTRY_VERIFY polls until the window reports that its grid is filled, because filling may
    // finish after show() returns.
    QTRY_VERIFY(window.isFilled());
    auto* choice = window.findChild<QCheckBox*>(QStringLiteral("chkXlsx"));
    QVERIFY(choice);
    QCOMPARE(choice->text(), QStringLiteral("Esporta anche in .xlsx"));
    QVERIFY(!choice->isChecked()); // the .xls alone unless asked
    window.grab().save(QStringLiteral("/tmp/velorama-export-xlsx-choice.png"));

    // Edit a cell: the workbook takes the grid as it stands, like the .xls.
    QVERIFY(window.model().setData(window.model().index(0, 1), QStringLiteral("Rossi  Maria")));
    choice->setChecked(true);
    // Two answers are queued on the message double, true and then false, for the questions the
    // export asks. The check on unexpected at the end shows that no other message came up.
    m_world->messages.answerNext(true);
    m_world->messages.answerNext(false);
    window.cmdEsportaClick();
    // The usual .xls export still happens alongside the workbook.
    QVERIFY(QFileInfo::exists(window.exportPath()));
    QCOMPARE(window.workbookPath(), m_world->file(QStringLiteral("Contatti.xlsx")));
    QString problem;
    const QList<QStringList> cells =
        sheetCells(unzipped(window.workbookPath(), QStringLiteral("xl/worksheets/sheet1.xml")), &problem);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    // The header plus the single customer make two rows.
    QCOMPARE(cells.size(), 2);
    // The edited name keeps its double blank, which shows the workbook took the grid's text and
    // not the record on disk.
    QCOMPARE(cells[1].value(0), QStringLiteral("Rossi  Maria"));
    QVERIFY(cells[1].contains(QStringLiteral("00743110157")));
    QCOMPARE(m_world->messages.unexpected, 0);
}

void TestExportWorkbook::commandLine()
{
    addRecords(ArchiveKind::Deliveries, {awkwardDelivery(QStringLiteral("Uno"))});
    QProcess cli;
    // --folder points the tool at the test world, and the archive and format follow the export
    // command.
    cli.start(QStringLiteral(VELORAMA_CLI), {QStringLiteral("--folder"), m_world->folder(), QStringLiteral("export"),
                                             QStringLiteral("deliveries"), QStringLiteral("--format"),
                                             QStringLiteral("xlsx")});
    QVERIFY(cli.waitForFinished(30000));
    QCOMPARE(cli.exitCode(), 0);
    const QString path = m_world->file(QStringLiteral("Riepilogo_Vadodivo.xlsx"));
    QString problem;
    const QList<QStringList> cells = sheetCells(unzipped(path, QStringLiteral("xl/worksheets/sheet1.xml")), &problem);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    // Deliveries have 12 columns, so both sides are padded to that width before comparing.
    QCOMPARE(padded(cells, 12), padded(expectedCells(Export::sheet(ArchiveKind::Deliveries)), 12));
    // With --format xlsx only the workbook is written, and no .xls file appears.
    QVERIFY(!QFileInfo::exists(m_world->file(QStringLiteral("Riepilogo_Vadodivo.xls"))));

    // The same QProcess is started again once the first run has finished. An unsupported format
    // must end with exit code 2.
    cli.start(QStringLiteral(VELORAMA_CLI), {QStringLiteral("--folder"), m_world->folder(), QStringLiteral("export"),
                                             QStringLiteral("deliveries"), QStringLiteral("--format"),
                                             QStringLiteral("ods")});
    QVERIFY(cli.waitForFinished(30000));
    QCOMPARE(cli.exitCode(), 2);
}

QTEST_MAIN(TestExportWorkbook)
#include "tst_exportworkbook.moc"
