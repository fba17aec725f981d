/*
 * A printer double that records every print dialog, answers each one from a queue, and, when
 * confirmed, draws the chosen pages into a PDF at pdfPath. PdfTools runs the poppler command-line
 * tools and returns their standard output, so tests can read that PDF back as text, metadata or
 * PNG pictures.
 */
#include "support/ReportDoubles.h"

#include <QDir>
#include <QFileInfo>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <utility>

ScriptedPrinter::ScriptedPrinter(QString path)
    : pdfPath(std::move(path))
{
    Printer::install(this);
}

ScriptedPrinter::~ScriptedPrinter()
{
    Printer::install(nullptr);
}

bool ScriptedPrinter::print(QWidget*, const Job& job, const DrawPages& draw)
{
    // Every dialog is recorded, even those that are cancelled or unexpected.
    dialogs.append(job);
    if (answers.isEmpty()) {
        ++unexpected;
        return false;
    }
    // A cancelled dialog returns before the PDF is touched, so a file from an earlier print
    // survives.
    if (!answers.takeFirst())
        return false;
    if (!failure.isEmpty())
        throw PrinterError(std::exchange(failure, QString()));
    // The writer replaces any earlier file at pdfPath.
    QPdfWriter writer(pdfPath);
    writer.setResolution(600);
    writer.setPageLayout(job.layout);
    const QList<int> pages = pagesToPrint(job.pageCount, fromPage, toPage, 1, true);
    draw(writer, pages);
    // The page list is recorded only after drawing returns.
    printed.append(pages);
    return true;
}

namespace PdfTools {

namespace {
QString run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    // A timeout after 60 seconds, a tool that cannot start or a nonzero exit code all give an
    // empty string, the same result as a tool that printed nothing.
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}
} // namespace

QString missing()
{
    QStringList absent;
    // A tool counts as present when QStandardPaths finds it on the search path.
    for (const char* tool : {"pdftotext", "pdfinfo", "pdftoppm"})
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
            absent.append(QString::fromLatin1(tool));
    // The reason names each absent tool, for example "poppler tools missing: pdfinfo, pdftoppm".
    return absent.isEmpty() ? QString() : QStringLiteral("poppler tools missing: ") + absent.join(QLatin1String(", "));
}

bool available()
{
    return missing().isEmpty();
}

QString text(const QString& pdf, bool layout)
{
    QStringList arguments;
    if (layout)
        arguments << QStringLiteral("-layout");
    // The output file "-" makes pdftotext write to standard output, which run() returns.
    arguments << pdf << QStringLiteral("-");
    return run(QStringLiteral("pdftotext"), arguments);
}

QString info(const QString& pdf)
{
    return run(QStringLiteral("pdfinfo"), {pdf});
}

QString infoField(const QString& pdf, const QString& field)
{
    // For the field "Pages" and a pdfinfo line "Pages:          3", the capture is "3". escape()
    // makes characters such as a dot in a field name match literally.
    const QRegularExpression line(QStringLiteral("^%1:\\s*(.*)$").arg(QRegularExpression::escape(field)),
                                  QRegularExpression::MultilineOption);
    return line.match(info(pdf)).captured(1).trimmed();
}

int pages(const QString& pdf)
{
    // A missing field or empty output gives 0 pages.
    return infoField(pdf, QStringLiteral("Pages")).toInt();
}

QStringList toPng(const QString& pdf, const QString& prefix)
{
    QDir().mkpath(QFileInfo(prefix).absolutePath());
    // The PDF stays beside its pictures for a look with other tools.
    QFile::remove(prefix + QStringLiteral(".pdf"));
    QFile::copy(pdf, prefix + QStringLiteral(".pdf"));
    const QFileInfo stale(prefix);
    // PNGs left under the same prefix by an earlier run are deleted so the list returned below
    // holds only this render.
    for (const QFileInfo& f : QDir(stale.absolutePath()).entryInfoList({stale.fileName() + QStringLiteral("-*.png")}))
        QFile::remove(f.absoluteFilePath());
    run(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("60"), pdf, prefix});
    QStringList files;
    const QFileInfo base(prefix);
    // Files are returned sorted by name, as pdftoppm writes them as prefix-N.png.
    for (const QFileInfo& f : QDir(base.absolutePath()).entryInfoList({base.fileName() + QStringLiteral("-*.png")},
                                                                       QDir::Files, QDir::Name))
        files.append(f.absoluteFilePath());
    return files;
}

} // namespace PdfTools
