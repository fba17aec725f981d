// velorama-cli pdf: the card printouts of stored records, as PDF files.
#include "support/ReportDoubles.h"

#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// One run of the command-line program: its exit code and everything written to stdout and stderr,
// decoded as UTF-8.
struct Run {
    int code;
    QString out;
    QString err;
};

// Puts "--folder FOLDER" before the other arguments, writes input to stdin and closes it so a
// command reading to end of input can finish, then waits up to 60 seconds.
Run cli(const QString& folder, const QStringList& arguments, const QByteArray& input = QByteArray())
{
    QProcess process;
    process.start(QStringLiteral(VELORAMA_CLI), QStringList{QStringLiteral("--folder"), folder} + arguments);
    process.write(input);
    process.closeWriteChannel();
    process.waitForFinished(60000);
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

// Index of the first line containing needle, or -1; lines.value(-1) then yields an empty string,
// so a missing caption fails the comparison instead of crashing.
int lineOf(const QStringList& lines, const QString& needle)
{
    for (int i = 0; i < lines.size(); ++i)
        if (lines[i].contains(needle))
            return i;
    return -1;
}
} // namespace

class TestCliPdf : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void delivery();
    void courierWithAndWithoutPhoto();
    void customerAsCreaPdf();
    void badArguments_data();
    void badArguments();

private:
    QTemporaryDir m_dir;
    // The trailing slash lets tests append file names directly.
    QString folder() const { return m_dir.path() + QLatin1Char('/'); }
};

// Skips the whole class when the PDF tools are missing; otherwise fills three archives through the
// program's own append command, one JSON object per line, so every later test reads the same
// records.
void TestCliPdf::initTestCase()
{
    if (!PdfTools::available())
        QSKIP(qPrintable(PdfTools::missing()));
    QVERIFY(m_dir.isValid());
    // The second delivery has no time fields and a delivered flag of "forse", to exercise the
    // defaults.
    const QByteArray deliveries =
        R"({"Data":"05/03/2024","Ore":"09","Minuti":"30","Operatore":"Giulia","Utente":"Rossi Mario","CelUte":"3331234567","Guasto":"Pizza margherita x2","Luogo":"Via Roma 1  Napoli","Tipo":"Contanti","Tecnico":"Esposito Luca","CelTec":"3479876543","Note":"Citofono guasto","Terminato":"Sì"})"
        "\n"
        R"({"Data":"06/03/2024","Utente":"Bianchi Anna","Terminato":"forse"})"
        "\n";
    QCOMPARE(cli(folder(), {"append", "deliveries"}, deliveries).code, 0);
    // Only the first courier gets a photo file below; the second has none, to exercise the
    // placeholder.
    const QByteArray couriers =
        R"({"Dipendente":"Esposito Luca","Sesso":"M","Lingue":"Inglese, spagnolo","Cel":"3331112223","Qualifica":"Corriere","Reparto":"Consegne","Mansioni":"Scooter 125"})"
        "\n"
        R"({"Dipendente":"Senza Foto","Sesso":"F","Cel":"3330000000","Qualifica":"Corriere","Reparto":"Consegne"})"
        "\n";
    QCOMPARE(cli(folder(), {"append", "couriers"}, couriers).code, 0);
    // ProvNasc is present but empty, and Civile is set yet must not reach the printout.
    const QByteArray customers =
        R"({"Cliente":"Rossi Anna","ComuneNasc":"Napoli","ProvNasc":"","IndirizzoRes":"Via Roma 1","ComuneRes":"Salerno","TelCel":"3331234567","Zona":"Centro storico","Civile":"Coniugata"})"
        "\n";
    QCOMPARE(cli(folder(), {"append", "customers"}, customers).code, 0);

    QDir(folder()).mkpath(QStringLiteral("Anagrafica"));
    // The photo is named after record position 1 and filled with one strong red, so its pixels can
    // be recognised on the rendered page.
    QImage photo(300, 400, QImage::Format_RGB32);
    photo.fill(QColor(200, 30, 40));
    QVERIFY(photo.save(folder() + QStringLiteral("Anagrafica/Scheda_Dipendente_1.jpg"), "JPEG"));
}

void TestCliPdf::delivery()
{
    const QString pdf = folder() + QStringLiteral("consegna1.pdf");
    const Run run = cli(folder(), {"pdf", "delivery", "1", "--output", pdf});
    QCOMPARE(run.err, QString());
    QCOMPARE(run.code, 0);
    QStringList lines = PdfTools::text(pdf).split(QLatin1Char('\n'));
    // The caption before the first ':' finds each line, and the whole line with blank runs
    // collapsed by simplified() must match; e.g. "Luogo consegna:" must read "Luogo consegna: Via
    // Roma 1 Napoli", the record's double blank reduced to one.
    for (const char* row : {"Data ordine: 05/03/2024", "Ora: 09:30", "Operatore: Giulia", "Cliente: Rossi Mario",
                            "Prodotti ordinati: Pizza margherita x2", "Luogo consegna: Via Roma 1 Napoli",
                            "Corriere incaricato: Esposito Luca", "Note: Citofono guasto", "Consegna effettuata: Sì"}) {
        const QString expected = QString::fromUtf8(row);
        QCOMPARE(lines.value(lineOf(lines, expected.section(QLatin1Char(':'), 0, 0) + QLatin1Char(':'))).simplified(),
                 expected);
    }
    QVERIFY(lineOf(lines, QStringLiteral("Stampa eseguita in data ")) >= 0);
    QCOMPARE(PdfTools::infoField(pdf, QStringLiteral("Title")), QStringLiteral("Scheda Consegna"));

    // A delivered flag other than "Sì" leaves the card's box clear.
    const QString second = folder() + QStringLiteral("consegna2.pdf");
    QCOMPARE(cli(folder(), {"pdf", "delivery", "2", "--output", second}).code, 0);
    lines = PdfTools::text(second).split(QLatin1Char('\n'));
    QCOMPARE(lines.value(lineOf(lines, QStringLiteral("Consegna effettuata:"))).simplified(),
             QStringLiteral("Consegna effettuata: No"));
    // With Ore and Minuti absent, the time prints as a lone ':'.
    QCOMPARE(lines.value(lineOf(lines, QStringLiteral("Ora:"))).simplified(), QStringLiteral("Ora: :"));
}

void TestCliPdf::courierWithAndWithoutPhoto()
{
    for (int position : {1, 2}) {
        const QString pdf = folder() + QStringLiteral("corriere%1.pdf").arg(position);
        const Run run = cli(folder(), {"pdf", "courier", QString::number(position), "--output", pdf});
        QCOMPARE(run.code, 0);
        const QString text = PdfTools::text(pdf);
        QVERIFY(text.contains(QLatin1String("VEICOLI ASSEGNATI IN USO")));
        QVERIFY(text.contains(position == 1 ? QLatin1String("Esposito Luca") : QLatin1String("Senza Foto")));
        if (position == 1)
            QVERIFY(text.contains(QLatin1String("Inglese, spagnolo")));
        // Exactly one page must be rendered; dividing its width by 210 treats it as 210 mm wide,
        // so the positions below are in millimetres.
        const QStringList pngs = PdfTools::toPng(pdf, QStringLiteral("/tmp/velorama-report/cli-corriere%1").arg(position));
        QCOMPARE(pngs.size(), 1);
        const QImage page(pngs.first());
        const double perMm = page.width() / 210.0;
        // The point 105 mm across and 120 mm down must fall inside the photo, reading the stored
        // red.
        const QColor middle = page.pixelColor(int(105 * perMm), int(120 * perMm));
        if (position == 1) // the photo file of the position
            QVERIFY2(middle.red() > 150 && middle.green() < 90 && middle.blue() < 90, qPrintable(middle.name()));
        else { // no photo file: the card's placeholder, never an empty box
            // A grid every 5 mm, 40 to 170 mm across and 40 to 150 mm down, gives 27 × 23 = 621
            // samples; more than a quarter must be non-white, so an empty box fails.
            int coloured = 0, samples = 0;
            for (double x = 40; x <= 170; x += 5)
                for (double y = 40; y <= 150; y += 5, ++samples)
                    coloured += page.pixelColor(int(x * perMm), int(y * perMm)) != QColor(Qt::white);
            QVERIFY2(coloured * 4 > samples, qPrintable(QStringLiteral("%1 of %2").arg(coloured).arg(samples)));
        }
    }
}

void TestCliPdf::customerAsCreaPdf()
{
    const QString pdf = folder() + QStringLiteral("cliente.pdf");
    QCOMPARE(cli(folder(), {"pdf", "customer", "1", "--output", pdf}).code, 0);
    // The PDF's document information fields are checked as well as its visible text.
    QCOMPARE(PdfTools::infoField(pdf, QStringLiteral("Title")), QStringLiteral("Scheda informativa"));
    QCOMPARE(PdfTools::infoField(pdf, QStringLiteral("Author")), QStringLiteral("Orvesta Software"));
    const QStringList lines = PdfTools::text(pdf).split(QLatin1Char('\n'));
    QCOMPARE(lines.value(lineOf(lines, QStringLiteral("Zona di appartenenza:"))).simplified(),
             QStringLiteral("Zona di appartenenza: Centro storico"));
    QCOMPARE(lines.value(lineOf(lines, QStringLiteral("Comune di nascita:"))).simplified(),
             QStringLiteral("Comune di nascita: Napoli"));
    // An empty card number still prints the fixed captions "N." and "- Scadenza:".
    QCOMPARE(lines.value(lineOf(lines, QStringLiteral("Carta di credito:"))).simplified(),
             QStringLiteral("Carta di credito: N. - Scadenza:"));
    // "Coniugata" was stored in Civile yet must appear on no line of the page.
    QVERIFY(lineOf(lines, QStringLiteral("Coniugata")) < 0);
    // Writing the requested file must not also leave a default-named PDF in the folder.
    QVERIFY(!QFile::exists(folder() + QStringLiteral("Contatto.pdf"))); // only the file asked for
}

// Each row gives arguments that must be refused and part of the expected error text; for the
// unwritable target only the path itself is required.
void TestCliPdf::badArguments_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message");
    QTest::newRow("beyond the archive") << QStringList{"pdf", "delivery", "9", "--output", "x.pdf"} << "no delivery at position 9";
    QTest::newRow("position 0") << QStringList{"pdf", "courier", "0", "--output", "x.pdf"} << "not a record position: 0";
    QTest::newRow("not a number") << QStringList{"pdf", "customer", "uno", "--output", "x.pdf"} << "not a record position: uno";
    QTest::newRow("unknown kind") << QStringList{"pdf", "invoice", "1", "--output", "x.pdf"} << "unknown card kind: invoice";
    QTest::newRow("no output") << QStringList{"pdf", "delivery", "1"} << "pdf needs --output FILE";
    QTest::newRow("output without name") << QStringList{"pdf", "delivery", "1", "--output"} << "--output needs a file name";
    QTest::newRow("unwritable") << QStringList{"pdf", "delivery", "1", "--output", "/proc/velorama/x.pdf"}
                                << "/proc/velorama/x.pdf";
}

// Every refusal must exit with code 2, report its message on stderr and leave no x.pdf in the
// folder.
void TestCliPdf::badArguments()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);
    const Run run = cli(folder(), arguments);
    QCOMPARE(run.code, 2);
    QVERIFY2(run.err.contains(message), qPrintable(run.err));
    QVERIFY(!QFile::exists(folder() + QStringLiteral("x.pdf")));
}

QTEST_MAIN(TestCliPdf)
#include "tst_cli_pdf.moc"
