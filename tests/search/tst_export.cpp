// Spreadsheet export: the file byte for byte, the export windows (grid, the
// two questions, failures, hints, help) and velorama-cli export.
#include "archive/Records.h"
#include "archive/TArchivio.h"
#include "archive/Windows1252.h"
#include "platform/Formats.h"
#include "search/ExportWriter.h"
#include "search/ui/TfrmExport.h"
#include "support/SearchFixtures.h"
#include "support/Doubles.h"
#include "support/ReadOnlyPath.h"

#include <QAbstractButton>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QStandardPaths>
#include <QTableView>
#include <QtTest>

namespace {

using SearchFixtures::Fields;
using SearchFixtures::addRecords;

QByteArray readFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

// The file up to the header row, spelled out piece by piece.
QByteArray expectedHead(ArchiveKind kind)
{
    // Builds the exact bytes an export writes before its first data row. These are the fixed
    // workbook preamble, the sheet name chosen by kind, the worksheet options and then one header
    // row. expectedHead plus kTail is the whole file for an empty archive, and dataRows uses it to
    // find where the data starts.
    QByteArray head =
        "<html xmlns:o=\"urn:schemas-microsoft-com:office:office\" xmlns:x=\"urn:schemas-microsoft-com:office:excel\" "
        "xmlns=\"http://www.w3.org/TR/REC-html40\">"
        "<head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\">"
        "<!--[if gte mso 9]><xml><x:ExcelWorkbook><x:ExcelWorksheets><x:ExcelWorksheet>";
    // The worksheet name is the only part of the preamble that differs between the two kinds.
    head += kind == ArchiveKind::Deliveries ? "<x:Name>Riepilogo Vadodivo</x:Name>" : "<x:Name>Riepilogo Contatti</x:Name>";
    head += "<x:WorksheetOptions><x:Selected/><x:Panes><x:Pane><x:Number>1</x:Number><x:ActiveRow>3</x:ActiveRow>"
            "</x:Pane></x:Panes><x:ProtectContents>False</x:ProtectContents><x:ProtectObjects>False</x:ProtectObjects>"
            "<x:ProtectScenarios>False</x:ProtectScenarios></x:WorksheetOptions></x:ExcelWorksheet>"
            "</x:ExcelWorksheets></x:ExcelWorkbook></xml><![endif]--></head><body><table x:str><tr>";
    // Each pair is a header text and its width attribute, in file column order: 12 columns for
    // deliveries and 25 for customers. These match the cell counts checked in rowsOfThreeRecords.
    // For deliveries "Tel. cellulare" appears twice, after Cliente and after Corriere incaricato,
    // so header texts are not unique. Non-ASCII header text is given as a single byte, matching
    // the windows-1252 charset the file declares.
    const QList<QPair<const char*, int>> headers = kind == ArchiveKind::Deliveries
        ? QList<QPair<const char*, int>>{{"Data ordine", 180}, {"Ora", 150}, {"Operatore", 280}, {"Cliente", 280},
                                         {"Tel. cellulare", 200}, {"Prodotti ordinati", 400},
                                         {"Luogo consegna", 400}, {"Pagamento", 280},
                                         {"Corriere incaricato", 280}, {"Tel. cellulare", 200}, {"Note", 400},
                                         {"Consegna effettuata", 200}}
        : QList<QPair<const char*, int>>{
              {"Cognome e nome", 250}, {"Data di nascita", 200}, {"Comune di nascita", 250},
              {"Tel. preferenziale", 250}, {"Indirizzo di residenza", 300}, {"Comune di residenza", 250},
              {"Modalit\xE0 di pagamento", 250}, {"Tel. casa", 250}, {"Tel. ufficio", 250},
              {"Tel. cellulare", 250}, {"PEC", 250}, {"E-mail", 250}, {"Codice fiscale", 250},
              {"Partita IVA", 250}, {"Carta di credito n.", 300}, {"Scadenza", 150}, {"IBAN", 300},
              {"Estremi documento", 280}, {"Occupazione", 250}, {"Stato civile", 250},
              {"Titoli e qualifiche", 280}, {"Prodotti e servizi di interesse", 300}, {"Zona", 250},
              {"Questioni in sospeso", 300}, {"Note", 300}};
    // Every header becomes a bold, left-aligned cell with its width; the first delivery header,
    // for example, yields <td style="text-align: left; font-weight: bold;" width=180>Data
    // ordine</td>.
    for (const auto& [text, width] : headers)
        head += "<td style=\"text-align: left; font-weight: bold;\" width=" + QByteArray::number(width) + ">"
            + QByteArray(text) + "</td>";
    return head + "</tr>";
}

// Opening tag shared by every data cell. It marks the cell as text, which is what lets values such
// as 0813753590 or 00743110157 keep their leading zeros when read back, as libreOfficeReadsFile
// checks after conversion.
const QByteArray kCell = "<td style=\"text-align: left; mso-number-format:'\\@';\" sdnum=\"1040;0;@\">";
// Closing bytes of every export, written after the last data row, or straight after the header row
// when there are none.
const QByteArray kTail = "</table></body></html>";

// The data rows of a file, each as its list of cell texts (still escaped).
QList<QList<QByteArray>> dataRows(const QByteArray& file, ArchiveKind kind)
{
    // Any deviation from the exact head, tail, row or cell framing yields an empty list, so every
    // caller that checks a row count checks the framing as well.
    QList<QList<QByteArray>> rows;
    const QByteArray head = expectedHead(kind);
    if (!file.startsWith(head) || !file.endsWith(kTail))
        return rows;
    // The body is what lies between the expected head and kTail; for an empty archive it is empty,
    // the loop below does not run and no rows are returned.
    const QByteArray body = file.mid(head.size(), file.size() - head.size() - kTail.size());
    qsizetype at = 0;
    while (at < body.size()) {
        // Rows must follow one another with nothing in between, each starting exactly at <tr>; the
        // 4 and 5 below are the lengths of <tr> and </tr>.
        if (!body.sliced(at).startsWith("<tr>"))
            return {};
        const qsizetype end = body.indexOf("</tr>", at);
        // Example: a body of <tr> + kCell + Uno</td></tr> gives row = kCell + Uno</td>, from which
        // the inner loop takes the single cell Uno.
        QByteArray row = body.mid(at + 4, end - at - 4);
        QList<QByteArray> cells;
        // Each cell must open with kCell exactly, and its text runs up to the next </td> (5
        // bytes), so texts are kept still escaped, as in Rossi &amp; Figli.
        while (!row.isEmpty()) {
            if (!row.startsWith(kCell))
                return {};
            const qsizetype close = row.indexOf("</td>");
            cells.append(row.mid(kCell.size(), close - kCell.size()));
            row = row.mid(close + 5);
        }
        rows.append(cells);
        at = end + 5;
    }
    return rows;
}

// A customer record carrying the fields most tests look at: a name, birthplace comune and
// province, residence in Napoli NA, and a mobile and a partita IVA whose leading zeros the
// cellTexts rows check.
Fields customer(const QString& name, const QString& comune, const QString& prov)
{
    return {{TSchedaCliente::Cliente, name}, {TSchedaCliente::ComuneNasc, comune}, {TSchedaCliente::ProvNasc, prov},
            {TSchedaCliente::IndirizzoRes, QStringLiteral("Via Roma 1")},
            {TSchedaCliente::ComuneRes, QStringLiteral("Napoli")}, {TSchedaCliente::ProvRes, QStringLiteral("NA")},
            {TSchedaCliente::TelCel, QStringLiteral("0813753590")},
            {TSchedaCliente::PartitaIva, QStringLiteral("00743110157")}};
}

// A complete delivery record with a fixed date and time, products, place, payment, courier and
// finished flag. Only the customer name and the note vary; the note lands in column 10 of the
// exported file.
Fields delivery(const QString& customerName, const QString& note)
{
    return {{TSchedaConsegna::Data, QStringLiteral("05/03/2024")}, {TSchedaConsegna::Ore, QStringLiteral("14")},
            {TSchedaConsegna::Minuti, QStringLiteral("07")}, {TSchedaConsegna::Ora, QStringLiteral("14:07")},
            {TSchedaConsegna::Operatore, QStringLiteral("Anna")}, {TSchedaConsegna::Utente, customerName},
            {TSchedaConsegna::CelUte, QStringLiteral("3331234567")},
            {TSchedaConsegna::Guasto, QStringLiteral("2 pizze margherita")},
            {TSchedaConsegna::Luogo, QStringLiteral("Via Toledo 10, Napoli")},
            {TSchedaConsegna::Tipo, QStringLiteral("Contanti")}, {TSchedaConsegna::Tecnico, QStringLiteral("Marco")},
            {TSchedaConsegna::CelTec, QStringLiteral("3479876543")}, {TSchedaConsegna::Note, note},
            {TSchedaConsegna::Terminato, YesNo::yes()}};
}

// Shows the window and waits until its grid is filled.
void showFilled(TfrmExport& window)
{
    // QTRY_VERIFY polls while running the event loop, so a grid that is filled from the event loop
    // after showing has time to finish.
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTRY_VERIFY(window.isFilled());
}

} // namespace

class TestExport : public QObject {
    Q_OBJECT
private slots:
    void init();
    void headerOnlyForEmptyArchive_data();
    void headerOnlyForEmptyArchive();
    void rowsOfThreeRecords_data();
    void rowsOfThreeRecords();
    void cellTexts_data();
    void cellTexts();
    void gridShowsArchive();
    void questions_data();
    void questions();
    void editedCellExportedArchiveKept();
    void failureKeepsPreviousFile();
    void exportReplacesFile();
    void unreadableArchiveGivesEmptyGridSilently();
    void hints();
    void windowsLook_data();
    void windowsLook();
    void help();
    void commandLineMatchesWindow();
    void commandLineUsage();
    void writeFailureReported();
    void libreOfficeReadsFile();

private:
    // A fresh world per test function, built in init. The tests use its folder for archive and
    // export files, its messages double to queue answers and record what was shown, and its shell
    // double to record files opened.
    std::unique_ptr<TestWorld> m_world;
};

void TestExport::init()
{
    m_world.reset(); // the previous folder's seams go first
    m_world = std::make_unique<TestWorld>();
}

void TestExport::headerOnlyForEmptyArchive_data()
{
    // The kind is carried as an int and cast back to ArchiveKind in the test body;
    // windowsLook_data uses the same two rows.
    QTest::addColumn<int>("kind");
    QTest::newRow("deliveries") << int(ArchiveKind::Deliveries);
    QTest::newRow("customers") << int(ArchiveKind::Customers);
}

void TestExport::headerOnlyForEmptyArchive()
{
    QFETCH(int, kind);
    // Writing from an archive that does not exist yet must still succeed and give just the head
    // and the tail, byte for byte.
    const Export::Sheet& sheet = Export::sheet(ArchiveKind(kind));
    const QString path = m_world->file(QStringLiteral("out.xls"));
    QCOMPARE(Export::writeArchive(path, sheet), Export::Result::Written);
    QCOMPARE(readFile(path), expectedHead(ArchiveKind(kind)) + kTail);
    // The archive did not exist: it is created empty, as every scan does.
    QVERIFY(QFileInfo::exists(m_world->file(sheet.layout->fileName())));
}

void TestExport::rowsOfThreeRecords_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("cells");
    // Expected cells per data row: one per header in expectedHead.
    QTest::newRow("deliveries") << int(ArchiveKind::Deliveries) << 12;
    QTest::newRow("customers") << int(ArchiveKind::Customers) << 25;
}

void TestExport::rowsOfThreeRecords()
{
    QFETCH(int, kind);
    QFETCH(int, cells);
    const ArchiveKind k = ArchiveKind(kind);
    // Three records of the given kind; the third customer has neither comune nor province of
    // birth.
    if (k == ArchiveKind::Deliveries)
        addRecords(k, {delivery("Uno", ""), delivery("Due", ""), delivery("Tre", "")});
    else
        addRecords(k, {customer("Uno", "Napoli", "NA"), customer("Due", "Roma", "RM"), customer("Tre", "", "")});
    const QString path = m_world->file(QStringLiteral("out.xls"));
    QCOMPARE(Export::writeArchive(path, Export::sheet(k)), Export::Result::Written);
    const QByteArray file = readFile(path);
    const auto rows = dataRows(file, k);
    QCOMPARE(rows.size(), 3);
    for (const auto& row : rows)
        QCOMPARE(row.size(), cells);
    // The name sits in column 3 for deliveries (after Data ordine, Ora and Operatore) and in
    // column 0 for customers. The first and last rows show the records come out in the order they
    // were added.
    QCOMPARE(rows[0][k == ArchiveKind::Deliveries ? 3 : 0], QByteArray("Uno"));
    QCOMPARE(rows[2][k == ArchiveKind::Deliveries ? 3 : 0], QByteArray("Tre"));
    // One line: no line break anywhere, and no byte-order mark.
    QVERIFY(!file.contains('\n'));
    // Neither line feed nor carriage return may appear, so the whole export is a single line.
    QVERIFY(!file.contains('\r'));
    QVERIFY(file.startsWith("<html "));
}

void TestExport::cellTexts_data()
{
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("column"); // 0-based exported column
    QTest::addColumn<QByteArray>("written");
    using R = TSchedaCliente;
    // Each row appends one field to a customer record and names the 0-based file column and the
    // exact bytes expected there: 2 is Comune di nascita, 9 Tel. cellulare, 13 Partita IVA and 24
    // Note. Comune and province are joined by one blank, and with no province the comune stands
    // alone.
    QTest::newRow("comune and province") << int(R::ProvNasc) << "NA" << 2 << QByteArray("Napoli NA");
    QTest::newRow("no province, no trailing blank") << int(R::ProvNasc) << "" << 2 << QByteArray("Napoli");
    // Non-ASCII letters are written as one byte each in the file's code page, and a character the
    // code page lacks becomes ?, as the last row shows.
    QTest::newRow("accented letter as one byte") << int(R::Note) << QString::fromUtf8("Città") << 24
                                                 << QByteArray("Citt\xE0");
    // Only &, < and > are escaped; quotes and apostrophes are written exactly as stored.
    QTest::newRow("ampersand escaped") << int(R::Cliente) << "Rossi & Figli" << 0 << QByteArray("Rossi &amp; Figli");
    QTest::newRow("angle brackets escaped") << int(R::Note) << "<b>1 < 2</b>" << 24
                                            << QByteArray("&lt;b&gt;1 &lt; 2&lt;/b&gt;");
    QTest::newRow("quotes as they are") << int(R::Note) << "detto \"Toto'\"" << 24 << QByteArray("detto \"Toto'\"");
    QTest::newRow("leading zeros of a mobile") << int(R::TelCel) << "0813753590" << 9 << QByteArray("0813753590");
    QTest::newRow("leading zeros of a partita IVA") << int(R::PartitaIva) << "00743110157" << 13
                                                    << QByteArray("00743110157");
    QTest::newRow("outside the code page") << int(R::Note) << QString::fromUtf8("tel ☎ 081") << 24
                                           << QByteArray("tel ? 081");
}

void TestExport::cellTexts()
{
    QFETCH(int, field);
    QFETCH(QString, stored);
    QFETCH(int, column);
    QFETCH(QByteArray, written);
    // The base record already sets ProvNasc to NA, so the province rows rely on the appended value
    // being the one that is exported.
    Fields fields = customer(QStringLiteral("Bianchi Maria"), QStringLiteral("Napoli"), QStringLiteral("NA"));
    fields.append({field, stored});
    addRecords(ArchiveKind::Customers, {fields});
    const QString path = m_world->file(QStringLiteral("out.xls"));
    QCOMPARE(Export::writeArchive(path, Export::sheet(ArchiveKind::Customers)), Export::Result::Written);
    const auto rows = dataRows(readFile(path), ArchiveKind::Customers);
    QCOMPARE(rows.size(), 1);
    // Only the named column is compared; every other cell comes from customer().
    QCOMPARE(rows[0][column], written);
}

void TestExport::gridShowsArchive()
{
    // Three customers exercising the joined birthplace: comune with province, comune alone, and
    // province alone together with a non-ASCII name.
    addRecords(ArchiveKind::Customers, {customer("Uno", "Napoli", "NA"), customer("Due", "Napoli", ""),
                                        customer(QString::fromUtf8("Tre è"), "", "MI")});
    TfrmExpClienti window;
    // The expected title starts with a blank.
    QCOMPARE(window.windowTitle(), QStringLiteral(" Esporta archivio clienti abituali in Microsoft Excel"));
    showFilled(window);
    auto* grid = window.findChild<QTableView*>(QStringLiteral("grdRecords"));
    QVERIFY(grid);
    QCOMPARE(grid->size(), QSize(821, 409));
    QCOMPARE(grid->model()->rowCount(), 3);
    // The grid has one more column than the file, because column 0 is a 1-based record number
    // headed N. File column c is therefore grid column c + 1: grid column 3 is file column 2,
    // Comune di nascita, and grid column 10 is file column 9, Tel. cellulare.
    QCOMPARE(grid->model()->columnCount(), 26);
    QCOMPARE(grid->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("N."));
    QCOMPARE(grid->model()->headerData(3, Qt::Horizontal).toString(),
             QStringLiteral("Comune / Stato estero di nascita"));
    QCOMPARE(grid->columnWidth(0), 60);
    QCOMPARE(grid->columnWidth(3), 250);
    QCOMPARE(grid->columnWidth(25), 350);
    QCOMPARE(grid->rowHeight(2), 21);
    QVERIFY(grid->alternatingRowColors());
    const QAbstractItemModel* m = grid->model();
    QCOMPARE(m->index(0, 0).data().toString(), QStringLiteral("1"));
    QCOMPARE(m->index(2, 0).data().toString(), QStringLiteral("3"));
    QCOMPARE(m->index(0, 3).data().toString(), QStringLiteral("Napoli NA"));
    QCOMPARE(m->index(1, 3).data().toString(), QStringLiteral("Napoli"));
    // With no comune, the province stands alone with no leading blank.
    QCOMPARE(m->index(2, 3).data().toString(), QStringLiteral("MI"));
    QCOMPARE(m->index(2, 1).data().toString(), QString::fromUtf8("Tre è"));
    // Grid column 6 is Comune di residenza, which joins comune and province of residence in the
    // same way.
    QCOMPARE(m->index(0, 6).data().toString(), QStringLiteral("Napoli NA"));
    QCOMPARE(m->index(0, 10).data().toString(), QStringLiteral("0813753590"));
    // Grid cells are editable; editedCellExportedArchiveKept shows that such an edit reaches the
    // export but not the archive.
    QVERIFY(m->flags(m->index(0, 1)) & Qt::ItemIsEditable);

    TfrmExpInterventi deliveries;
    QCOMPARE(deliveries.windowTitle(), QStringLiteral(" Esportazione archivio consegne"));
    showFilled(deliveries);
    auto* empty = deliveries.findChild<QTableView*>(QStringLiteral("grdRecords"));
    // An empty archive still gives a grid with all 13 columns, the last of them Consegna
    // effettuata.
    QCOMPARE(empty->model()->rowCount(), 0);
    QCOMPARE(empty->model()->columnCount(), 13);
    QCOMPARE(empty->model()->headerData(12, Qt::Horizontal).toString(), QStringLiteral("Consegna effettuata"));
}

void TestExport::questions_data()
{
    QTest::addColumn<QList<bool>>("answers");
    QTest::addColumn<bool>("written");
    QTest::addColumn<bool>("opened");
    // Answers queued for the two questions, in order: the first decides whether to export, the
    // second whether to open the file. A no to the first means the second is never asked.
    QTest::newRow("no to exporting") << QList<bool>{false} << false << false;
    QTest::newRow("exported, not opened") << QList<bool>{true, false} << true << false;
    QTest::newRow("exported and opened") << QList<bool>{true, true} << true << true;
}

void TestExport::questions()
{
    QFETCH(QList<bool>, answers);
    QFETCH(bool, written);
    QFETCH(bool, opened);
    addRecords(ArchiveKind::Deliveries, {delivery("Uno", "")});
    TfrmExpInterventi window;
    showFilled(window);
    // Answers are queued before the click because the questions are asked during the click itself;
    // the messages double hands them out in order.
    for (bool a : answers)
        m_world->messages.answerNext(a);
    window.findChild<QAbstractButton*>(QStringLiteral("cmdEsporta"))->click();

    const QString path = m_world->file(QStringLiteral("Riepilogo_Vadodivo.xls"));
    // The export path is Riepilogo_Vadodivo.xls in the world folder, even when nothing was
    // written.
    QCOMPARE(window.exportPath(), path);
    QStringList expected{QString::fromUtf8("L'esportazione dei dati in Excel può richiedere diversi minuti a seconda "
                                           "del numero di schede presenti in archivio.\r\n\r\n"
                                           "Si vuole esportare i dati adesso?")};
    if (written)
        expected.append(QStringLiteral("Le schede in archivio sono state esportate con successo.\r\n\r\n"
                                       "Si vuole aprire il file di Excel?"));
    // Paragraphs in both questions are separated by \r\n\r\n. Every shown message must be a
    // question, and the unexpected counter must stay at 0.
    QCOMPARE(m_world->messages.texts(), expected);
    for (const auto& shown : m_world->messages.shown)
        QCOMPARE(shown.kind, Messages::Kind::Question);
    QCOMPARE(m_world->messages.unexpected, 0);
    // The file exists exactly when the first answer was yes, and then holds one data row.
    QCOMPARE(QFileInfo::exists(path), written);
    if (written)
        QCOMPARE(dataRows(readFile(path), ArchiveKind::Deliveries).size(), 1);
    // The shell double records each URL opened; the export is opened only after a second yes.
    QCOMPARE(m_world->shell.opened, opened ? QList<QUrl>{QUrl::fromLocalFile(path)} : QList<QUrl>{});
    // Nothing but the export file is left in the folder: no temporary file.
    QCOMPARE(QDir(m_world->folder()).entryList(QDir::Files).size(), written ? 2 : 1);
    QVERIFY(window.isVisible()); // the window stays open for another export
}

void TestExport::editedCellExportedArchiveKept()
{
    // Two deliveries, only the first with a note, so the edit replaces an existing note while the
    // second row shows that an empty note stays empty.
    addRecords(ArchiveKind::Deliveries, {delivery("Uno", "citofonare"), delivery("Due", "")});
    // The archive bytes are taken before the edit and compared after the export, so the edit must
    // reach the export without being saved to the archive.
    const QString archivePath = m_world->file(QStringLiteral("Archivio_Vadodivo.pro"));
    const QByteArray archiveBefore = readFile(archivePath);
    TfrmExpInterventi window;
    showFilled(window);
    auto* grid = window.findChild<QTableView*>(QStringLiteral("grdRecords"));
    // Type over the note of the first row, as a user does: the first key opens the editor.
    QApplication::setActiveWindow(&window);
    // Key events reach the grid only once the window is active.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    grid->setFocus();
    // Grid column 11 is the note, which is file column 10 because of the number column.
    grid->setCurrentIndex(grid->model()->index(0, 11));
    // The unshifted key gives a lowercase s, which becomes the editor's first letter, so after the
    // rest is typed the cell reads scala B & interno 3.
    QTest::keyClick(grid, Qt::Key_S);
    auto* editor = grid->viewport()->findChild<QLineEdit*>();
    QVERIFY(editor);
    // The ampersand typed here must come out escaped in the file, as the check on row 0, column 10
    // shows.
    QTest::keyClicks(editor, QStringLiteral("cala B & interno 3"));
    QTest::keyClick(editor, Qt::Key_Return);
    // The delegate commits from the event loop.
    QTRY_COMPARE(grid->model()->index(0, 11).data().toString(), QStringLiteral("scala B & interno 3"));

    // Yes to exporting, no to opening the file.
    m_world->messages.answerNext(true);
    m_world->messages.answerNext(false);
    window.cmdEsportaClick();
    const auto rows = dataRows(readFile(window.exportPath()), ArchiveKind::Deliveries);
    QCOMPARE(rows.size(), 2);
    // Row 0 carries the edited note escaped, row 1 keeps its empty note, and the customer name in
    // column 3 is untouched.
    QCOMPARE(rows[0][10], QByteArray("scala B &amp; interno 3"));
    QCOMPARE(rows[1][10], QByteArray(""));
    QCOMPARE(rows[0][3], QByteArray("Uno"));
    QCOMPARE(readFile(archivePath), archiveBefore);
}

void TestExport::failureKeepsPreviousFile()
{
    addRecords(ArchiveKind::Customers, {customer("Uno", "Napoli", "NA")});
    TfrmExpClienti window;
    showFilled(window);
    m_world->messages.answerNext(true);
    m_world->messages.answerNext(false);
    window.cmdEsportaClick();
    const QByteArray good = readFile(window.exportPath());
    QVERIFY(!good.isEmpty());

    // After a first good export, a grid cell is changed so that a second export would differ. If
    // the file is still equal to the first afterwards, the second export left it untouched.
    window.model().setData(window.model().index(0, 1), QStringLiteral("Cambiato"));
    // When ReadOnlyPath reports that it could not lock the path, the test is skipped with its
    // reason rather than failed.
    ReadOnlyPath locked(window.exportPath());
    if (!locked.ok())
        QSKIP(qPrintable(locked.why()));
    // Messages are cleared so the count below covers only this export: the question and the
    // failure message. A single yes is queued because the opening question is never reached.
    m_world->messages.clear();
    m_world->messages.answerNext(true);
    window.cmdEsportaClick();
    QCOMPARE(m_world->messages.shown.size(), 2); // the second question is not asked
    QCOMPARE(m_world->messages.lastKind(), Messages::Kind::Plain);
    // The failure message is plain rather than a question, and its text is compared byte for byte,
    // line breaks included.
    QCOMPARE(m_world->messages.lastText(),
             QString::fromUtf8("Attenzione: il sistema non permette di esportare i dati.\n\r\n\r"
                               "Accertarsi che il file di Excel non sia già aperto."));
    QCOMPARE(readFile(window.exportPath()), good);
    // Nothing is opened after a failed export.
    QVERIFY(m_world->shell.opened.isEmpty());
}

void TestExport::exportReplacesFile()
{
    addRecords(ArchiveKind::Customers, {customer("Uno", "Napoli", "NA")});
    // A 100000-byte file sits at the export path before the first export. Because dataRows
    // requires the file to end with kTail, any leftover bytes of it would give no rows.
    QFile old(m_world->file(QStringLiteral("Contatti.xls")));
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write(QByteArray(100000, 'x'));
    old.close();
    TfrmExpClienti window;
    showFilled(window);
    // Two exports in a row, with different names in grid column 1, which is file column 0. Each
    // file must hold only the latest name, so every export replaces the whole file.
    for (const QString& name : {QStringLiteral("Primo"), QStringLiteral("Secondo")}) {
        window.model().setData(window.model().index(0, 1), name);
        m_world->messages.answerNext(true);
        m_world->messages.answerNext(false);
        window.cmdEsportaClick();
        const auto rows = dataRows(readFile(window.exportPath()), ArchiveKind::Customers);
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows[0][0], name.toLatin1());
    }
}

void TestExport::unreadableArchiveGivesEmptyGridSilently()
{
    // The folder is made unwritable before the window opens, so the missing archive cannot be
    // created; the test is skipped where that is not possible.
    ReadOnlyPath locked(m_world->folder());
    if (!locked.ok())
        QSKIP(qPrintable(locked.why()));
    TfrmExpClienti window;
    showFilled(window);
    QCOMPARE(window.model().rowCount(), 0);
    // The window shows an empty grid without any message.
    QVERIFY(m_world->messages.shown.isEmpty());
    // Exporting into the unwritable folder fails with the message, leaving nothing behind.
    m_world->messages.answerNext(true);
    // Only one yes is queued, because the second question is not reached.
    window.cmdEsportaClick();
    QCOMPARE(m_world->messages.lastKind(), Messages::Kind::Plain);
    QVERIFY(!QFileInfo::exists(window.exportPath()));
}

void TestExport::hints()
{
    TfrmExpInterventi window;
    showFilled(window);
    auto* info = window.findChild<QLabel*>(QStringLiteral("panInfo"));
    QVERIFY(info);
    // The information strip starts with the general text.
    QCOMPARE(info->text(), QStringLiteral("Esportazione archivio in Microsoft Excel."));
    const QList<QPair<QString, QString>> hints{
        {QStringLiteral("cmdEsporta"), QStringLiteral("Esporta l'archivio in formato Microsoft Excel.")},
        {QStringLiteral("cmdGuida"), QStringLiteral("Visualizza la pagina della guida sensibile al contesto.")},
        {QStringLiteral("cmdEsci"), QStringLiteral("Esci da questo ambiente di lavoro.")}};
    auto* grid = window.findChild<QTableView*>(QStringLiteral("grdRecords"));
    // Hovering each button shows its hint in the strip, and moving onto the grid clears it;
    // QTRY_COMPARE allows for the strip changing from the event loop.
    for (const auto& [name, hint] : hints) {
        QWidget* control = window.findChild<QWidget*>(name);
        QVERIFY2(control, qPrintable(name));
        QTest::mouseMove(control, QPoint(10, 10));
        QTRY_COMPARE(info->text(), hint);
        QTest::mouseMove(grid->viewport(), QPoint(50, 50));
        QTRY_COMPARE(info->text(), QString());
    }
    // After a hint is shown, moving onto the window itself, away from any button, clears the strip
    // as well.
    QTest::mouseMove(window.findChild<QWidget*>(QStringLiteral("cmdEsci")), QPoint(5, 5));
    QTRY_VERIFY(!info->text().isEmpty());
    QTest::mouseMove(&window, QPoint(3, 3));
    QTRY_COMPARE(info->text(), QString());
}

// A screenful of plausible cards.
void addSampleCards(ArchiveKind kind)
{
    // 21 names, the row count windowsLook expects; one name holds an ampersand and one an accented
    // letter.
    const QStringList names{"Esposito Gennaro", "Russo Maria", "Romano Luca", "Colombo Giulia", "Ricci Marco",
                            "Marino Chiara", QString::fromUtf8("Greco Niccolò"), "Bruno Sara", "Gallo Andrea",
                            "Conti Francesca", "De Luca Paolo", "Mancini Elena", "Costa Davide",
                            "Giordano Anna", "Rizzo Matteo", "Lombardi Sofia", "Moretti Pietro",
                            "Barbieri Laura", "Fontana Simone", "Santoro Giorgia", "Rossi & Figli snc"};
    const QStringList places{"Napoli", "Pozzuoli", "Portici", "Ercolano", "Casoria", "Afragola", "Caserta"};
    QList<Fields> records;
    for (int i = 0; i < names.size(); ++i) {
        // Places repeat every 7 records, so record 7 is back in Napoli.
        const QString place = places[i % places.size()];
        // Mobiles step by 7919 per record; record 1, for example, gets 3 followed by 331242486.
        const QString mobile = QStringLiteral("3%1").arg(331234567 + i * 7919);
        if (kind == ArchiveKind::Deliveries) {
            // The day is 4 + i / 6, padded to two digits, so records 0 to 5 fall on 04/03/2024 and
            // record 20 on 07/03/2024. Minutes are (i * 7) % 60, so record 9 gets 63 % 60 = 3,
            // written 03. Records with i % 4 == 0 have a note, and those with i % 3 == 0 are not
            // finished.
            records.append({{TSchedaConsegna::Data, QStringLiteral("%1/03/2024").arg(4 + i / 6, 2, 10, QLatin1Char('0'))},
                            {TSchedaConsegna::Ore, QStringLiteral("%1").arg(12 + i % 9)},
                            {TSchedaConsegna::Minuti, QStringLiteral("%1").arg((i * 7) % 60, 2, 10, QLatin1Char('0'))},
                            {TSchedaConsegna::Ora, QStringLiteral("%1:%2").arg(12 + i % 9).arg((i * 7) % 60, 2, 10, QLatin1Char('0'))},
                            {TSchedaConsegna::Operatore, i % 2 ? QStringLiteral("Anna") : QStringLiteral("Ciro")},
                            {TSchedaConsegna::Utente, names[i]}, {TSchedaConsegna::CelUte, mobile},
                            {TSchedaConsegna::Guasto, QString::fromUtf8("%1 pizze margherita, 1 bibita").arg(1 + i % 4)},
                            {TSchedaConsegna::Luogo, QStringLiteral("Via Toledo %1, %2").arg(10 + i).arg(place)},
                            {TSchedaConsegna::Tipo, i % 3 ? QStringLiteral("Contanti") : QStringLiteral("Carta")},
                            {TSchedaConsegna::Tecnico, i % 2 ? QStringLiteral("Marco Vitale") : QStringLiteral("Salvatore Amato")},
                            {TSchedaConsegna::CelTec, QStringLiteral("3479876543")},
                            {TSchedaConsegna::Note, i % 4 ? QString() : QString::fromUtf8("Citofonare, 2° piano")},
                            {TSchedaConsegna::Terminato, i % 3 ? YesNo::yes() : YesNo::no()}});
        } else {
            // Records with i % 5 == 0, starting with record 0, have no province of birth.
            Fields f = customer(names[i], place, i % 5 ? QStringLiteral("NA") : QString());
            // The month is 1 + i % 9 after a fixed 0, so record 0 is born on 10/01/1960 and record
            // 20 on 30/03/1980.
            f.append({TSchedaCliente::DataNasc, QStringLiteral("%1/0%2/19%3").arg(10 + i).arg(1 + i % 9).arg(60 + i)});
            f.append({TSchedaCliente::Recapito, mobile});
            f.append({TSchedaCliente::IndirizzoRes, QStringLiteral("Via Caracciolo %1").arg(3 + i * 2)});
            f.append({TSchedaCliente::Estremi, i % 2 ? QStringLiteral("Bonifico bancario") : QStringLiteral("Contanti alla consegna")});
            // Home phones are 081 followed by 5512345 + i * 131.
            f.append({TSchedaCliente::TelCasa, QStringLiteral("081%1").arg(5512345 + i * 131)});
            records.append(f);
        }
    }
    addRecords(kind, records);
}

void TestExport::windowsLook_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("deliveries") << int(ArchiveKind::Deliveries);
    QTest::newRow("customers") << int(ArchiveKind::Customers);
}

// Renders each window with a filled grid; set VELORAMA_PNG_DIR to keep the pictures.
void TestExport::windowsLook()
{
    QFETCH(int, kind);
    installFontSubstitutions();
    addSampleCards(ArchiveKind(kind));
    std::unique_ptr<TfrmExport> window;
    if (ArchiveKind(kind) == ArchiveKind::Deliveries)
        window = std::make_unique<TfrmExpInterventi>();
    else
        window = std::make_unique<TfrmExpClienti>();
    showFilled(*window);
    // All 21 sample cards are loaded.
    QCOMPARE(window->model().rowCount(), 21);
    const QImage picture = window->grab().toImage();
    // Sizes and points are in device-independent pixels: the image size is divided by its device
    // pixel ratio and each probed point is multiplied by it, so the checks hold on high-density
    // screens too.
    QCOMPARE(picture.size() / picture.devicePixelRatio(), QSize(862, 560));
    // The information strip and the white band are where they belong.
    QCOMPARE(picture.pixelColor(QPoint(30, 520) * picture.devicePixelRatio()), QColor(0x30, 0x30, 0xDD));
    QCOMPARE(picture.pixelColor(QPoint(560, 25) * picture.devicePixelRatio()), QColor(Qt::white));
    // The picture is saved, under the window's object name, only when the variable names a folder.
    const QString folder = qEnvironmentVariable("VELORAMA_PNG_DIR");
    if (!folder.isEmpty())
        QVERIFY(picture.save(folder + QLatin1Char('/') + window->objectName() + QStringLiteral(".png")));
}

void TestExport::help()
{
    TfrmExpClienti customers;
    TfrmExpInterventi deliveries;
    QCOMPARE(deliveries.helpTitle(), QStringLiteral("Esportazione archivio consegne in Excel"));
    QCOMPARE(customers.helpTitle(), QStringLiteral("Esportazione archivio clienti in Excel"));
    // Both help texts have three paragraphs separated by \r\n\r\n; the first two differ by
    // archive, and the third is shared word for word.
    const QStringList d = deliveries.helpText().split(QStringLiteral("\r\n\r\n"));
    const QStringList c = customers.helpText().split(QStringLiteral("\r\n\r\n"));
    QCOMPARE(d.size(), 3);
    QCOMPARE(c.size(), 3);
    QVERIFY(d[0].startsWith(QStringLiteral("Il pulsante Esporta archivio consente di esportare tutte le schede delle consegne")));
    QVERIFY(c[0].startsWith(QStringLiteral("Il pulsante Esporta archivio consente di esportare i dati anagrafici")));
    QVERIFY(d[1].contains(QStringLiteral("contenente tutte le schede in archivio, che potr")));
    QVERIFY(c[1].contains(QStringLiteral("contenente le schede in archivio, che potr")));
    QCOMPARE(d[2], c[2]);
    QCOMPARE(d[2], QString::fromUtf8("A questo punto è sufficiente salvare il file sul proprio disco fisso "
                                     "assegnandogli un nome qualsiasi."));

    // cmdGuida opens the help window modally with this window's title and text.
    showFilled(customers);
    QString seenClass;
    QString seenTitle;
    QString seenText;
    // The help window runs modally inside click(), so this check is queued with a zero timer to
    // run in that modal event loop. It records the window's class, title label and text, then
    // closes the window so that click() returns. If no modal widget is active, the strings stay
    // empty and the comparisons below fail.
    QTimer::singleShot(0, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        seenClass = QString::fromLatin1(modal->metaObject()->className());
        if (auto* title = modal->findChild<QLabel*>(QStringLiteral("lblTitolo")))
            seenTitle = title->text();
        if (auto* text = modal->findChild<QPlainTextEdit*>(QStringLiteral("txtGuida")))
            seenText = text->toPlainText();
        modal->close();
    });
    customers.findChild<QAbstractButton*>(QStringLiteral("cmdGuida"))->click();
    QCOMPARE(seenClass, QStringLiteral("TfrmGuida"));
    QCOMPARE(seenTitle, QStringLiteral("Esportazione archivio clienti in Excel"));
    QVERIFY(seenText.startsWith(QStringLiteral("Il pulsante Esporta archivio consente di esportare i dati anagrafici")));
    QVERIFY(seenText.endsWith(QStringLiteral("assegnandogli un nome qualsiasi.")));
}

void TestExport::commandLineMatchesWindow()
{
    addRecords(ArchiveKind::Customers, {customer("Rossi & Figli", "Napoli", "NA"), customer("Due", "Napoli", ""),
                                        customer(QString::fromUtf8("Città"), "", "")});
    TfrmExpClienti window;
    showFilled(window);
    m_world->messages.answerNext(true);
    m_world->messages.answerNext(false);
    window.cmdEsportaClick();
    const QByteArray fromWindow = readFile(window.exportPath());
    QCOMPARE(dataRows(fromWindow, ArchiveKind::Customers).size(), 3);
    // The window's file is removed so the command line's default export is checked on a fresh
    // file.
    QVERIFY(QFile::remove(window.exportPath()));

    // By default into the program folder, under the window's file name.
    QProcess cli;
    // VELORAMA_CLI is the program's path; each run gets 30 seconds and must exit with 0.
    cli.start(QStringLiteral(VELORAMA_CLI), {QStringLiteral("--folder"), m_world->folder(),
                                             QStringLiteral("export"), QStringLiteral("customers")});
    QVERIFY(cli.waitForFinished(30000));
    QCOMPARE(cli.exitCode(), 0);
    QCOMPARE(readFile(m_world->file(QStringLiteral("Contatti.xls"))), fromWindow);

    // With --output the file named there gets the same bytes as the window's export.
    const QString other = m_world->file(QStringLiteral("copia.xls"));
    cli.start(QStringLiteral(VELORAMA_CLI), {QStringLiteral("--folder"), m_world->folder(), QStringLiteral("export"),
                                             QStringLiteral("customers"), QStringLiteral("--output"), other});
    QVERIFY(cli.waitForFinished(30000));
    QCOMPARE(cli.exitCode(), 0);
    QCOMPARE(readFile(other), fromWindow);
}

void TestExport::commandLineUsage()
{
    // Each argument list is a usage error: no kind, an unknown kind, --output with no value, an
    // extra argument, and an output inside a folder that does not exist. Every one must exit with
    // code 2 and write an error starting with velorama-cli: to standard error.
    const QList<QStringList> bad{
        {QStringLiteral("export")},
        {QStringLiteral("export"), QStringLiteral("couriers")},
        {QStringLiteral("export"), QStringLiteral("customers"), QStringLiteral("--output")},
        {QStringLiteral("export"), QStringLiteral("deliveries"), QStringLiteral("extra")},
        {QStringLiteral("export"), QStringLiteral("deliveries"), QStringLiteral("--output"),
         m_world->file(QStringLiteral("missing/folder/out.xls"))},
    };
    for (const QStringList& args : bad) {
        QProcess cli;
        cli.start(QStringLiteral(VELORAMA_CLI), QStringList{QStringLiteral("--folder"), m_world->folder()} + args);
        QVERIFY(cli.waitForFinished(30000));
        QVERIFY2(cli.exitCode() == 2, qPrintable(args.join(' ')));
        QVERIFY2(cli.readAllStandardError().contains("velorama-cli: "), qPrintable(args.join(' ')));
    }
}

// A device that accepts some bytes and then fails, as a full disk does.
class FailingDevice : public QIODevice {
public:
    // The device opens itself for writing on construction, so a Writer can use it at once; room is
    // its byte budget.
    explicit FailingDevice(qint64 room) : m_room(room) { open(QIODevice::WriteOnly); }
    // Every byte accepted so far, kept for comparison.
    QByteArray written;

protected:
    // Reading always fails.
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override
    {
        // A write that would go past the budget fails as a whole and stores nothing. With room
        // 1000, for example, after 990 accepted bytes a 20-byte write returns -1 while a 10-byte
        // one would still fit.
        if (written.size() + size > m_room)
            return -1;
        written.append(data, size);
        return size;
    }

private:
    qint64 m_room;
};

void TestExport::writeFailureReported()
{
    const Export::Sheet& sheet = Export::sheet(ArchiveKind::Deliveries);
    // 20000 rows go far past the 1000-byte budget, and ok() must report the failure once the tail
    // is written.
    FailingDevice device(1000);
    Export::Writer writer(sheet, &device);
    writer.writeHead();
    for (int row = 0; row < 20000; ++row) {
        writer.beginRow();
        writer.writeCell(QByteArrayView("a cell"));
        writer.endRow();
    }
    writer.writeTail();
    QVERIFY(!writer.ok());

    // 1 << 30 bytes is never reached here. Head and tail alone must give exactly the bytes of an
    // empty export.
    FailingDevice roomy(1 << 30);
    Export::Writer fine(sheet, &roomy);
    fine.writeHead();
    fine.writeTail();
    QVERIFY(fine.ok());
    QCOMPARE(roomy.written, expectedHead(ArchiveKind::Deliveries) + kTail);
}

void TestExport::libreOfficeReadsFile()
{
    // Skipped where soffice is not on the path.
    const QString office = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (office.isEmpty())
        QSKIP("LibreOffice (soffice) is not installed: the spreadsheet read-back is not checked here");

    // The first customer mixes an ampersand and angle brackets, an accented birthplace, and a
    // payment text holding a comma, an accented letter and a euro sign; the second customer has no
    // province of birth.
    Fields first = customer(QStringLiteral("Rossi & Figli <srl>"), QString::fromUtf8("Forlì"), QStringLiteral("FC"));
    first.append({TSchedaCliente::Estremi, QString::fromUtf8("Bonifico, più €")});
    first.append({TSchedaCliente::Note, QStringLiteral("1 < 2 > 0")});
    addRecords(ArchiveKind::Customers, {first, customer(QStringLiteral("Esposito Gennaro"), "Napoli", "")});
    const QString xls = m_world->file(QStringLiteral("Contatti.xls"));
    QCOMPARE(Export::writeArchive(xls, Export::sheet(ArchiveKind::Customers)), Export::Result::Written);

    // The temporary folder is passed through -env:UserInstallation as the profile for this
    // conversion. --outdir places Contatti.csv beside the export, and the filter options string is
    // passed as given.
    QTemporaryDir profile;
    QProcess soffice;
    soffice.setWorkingDirectory(m_world->folder());
    soffice.start(office, {QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(profile.path()).toString(),
                           QStringLiteral("--headless"), QStringLiteral("--convert-to"),
                           QStringLiteral("csv:Text - txt - csv (StarCalc):44,34,76,1,,0,false,true,false,false"),
                           QStringLiteral("--outdir"), m_world->folder(), xls});
    // The conversion has up to 180 seconds; if no CSV appears, the check shows soffice's error
    // output.
    QVERIFY(soffice.waitForFinished(180000));
    const QString csvPath = m_world->file(QStringLiteral("Contatti.csv"));
    QVERIFY2(QFileInfo::exists(csvPath), soffice.readAllStandardError().constData());

    QFile csv(csvPath);
    QVERIFY(csv.open(QIODevice::ReadOnly));
    // The CSV is read as UTF-8 and split into lines, dropping empty ones and each line's trailing
    // carriage return. The three lines are the header row and the two records.
    QStringList lines = QString::fromUtf8(csv.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (QString& line : lines)
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    QCOMPARE(lines.size(), 3);
    // Every cell is quoted as text; split on the separators between quotes.
    auto cells = [](QString line) {
        QStringList out;
        QString cell;
        bool quoted = false;
        for (qsizetype i = 0; i < line.size(); ++i) {
            const QChar ch = line[i];
            if (ch == QLatin1Char('"')) {
                if (quoted && i + 1 < line.size() && line[i + 1] == QLatin1Char('"')) {
                    cell += ch;
                    ++i;
                } else {
                    quoted = !quoted;
                }
            } else if (ch == QLatin1Char(',') && !quoted) {
                out.append(cell);
                cell.clear();
            } else {
                cell += ch;
            }
        }
        out.append(cell);
        return out;
    };
    const Export::Sheet& sheet = Export::sheet(ArchiveKind::Customers);
    QStringList headers;
    // The first line must carry every column's file header, in the sheet's column order.
    for (const Export::Column& c : sheet.columns)
        headers.append(c.fileHeader);
    QCOMPARE(cells(lines[0]), headers);
    const QStringList row = cells(lines[1]);
    QCOMPARE(row.size(), 25);
    // Cells come back unescaped and as stored: column 0 with its & and angle brackets, 2 the
    // birthplace joined with its province, 5 the residence, 6 the payment text with its comma, 9
    // and 13 with their leading zeros, and 24 the note.
    QCOMPARE(row[0], QStringLiteral("Rossi & Figli <srl>"));
    QCOMPARE(row[2], QString::fromUtf8("Forlì FC"));
    QCOMPARE(row[5], QStringLiteral("Napoli NA"));
    QCOMPARE(row[6], QString::fromUtf8("Bonifico, più €"));
    QCOMPARE(row[9], QStringLiteral("0813753590"));
    QCOMPARE(row[13], QStringLiteral("00743110157"));
    QCOMPARE(row[24], QStringLiteral("1 < 2 > 0"));
    // The second record, which has no province of birth, gives Napoli alone.
    QCOMPARE(cells(lines[2])[2], QStringLiteral("Napoli"));
}

QTEST_MAIN(TestExport)
#include "tst_export.moc"
