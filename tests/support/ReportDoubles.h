#pragma once
// A printer for tests: the print dialog is answered from a queue and printed
// pages go into a PDF file. Plus the poppler tools that read PDFs back.
#include "platform/Printer.h"

#include <QList>
#include <QString>
#include <QStringList>

class ScriptedPrinter final : public Printer {
public:
    // Prints into pdfPath (each print replaces it). Installs itself for its life.
    explicit ScriptedPrinter(QString pdfPath);
    ~ScriptedPrinter() override;
    bool print(QWidget* parent, const Job& job, const DrawPages& draw) override;

    // Queue the next dialog's answer: true prints, false cancels. A dialog with
    // nothing queued is cancelled and counted in `unexpected`.
    void answerNext(bool print) { answers.append(print); }
    // The printer refuses the pages of the next confirmed dialog with this reason.
    QString failure;
    // The page range the next confirmed dialog chooses (1-based, 0 = all).
    int fromPage = 0;
    int toPage = 0;

    QString pdfPath;
    QList<bool> answers;
    QList<Job> dialogs;       // every dialog shown
    QList<QList<int>> printed; // the pages of each confirmed print
    int unexpected = 0;
};

namespace PdfTools {
// Empty when the poppler tools are missing (callers QSKIP with `missing()`).
bool available();
QString missing();
QString text(const QString& pdf, bool layout = true); // pdftotext [-layout]
QString info(const QString& pdf);                     // pdfinfo
int pages(const QString& pdf);
// The value of one pdfinfo field ("Title", "Author", ...).
QString infoField(const QString& pdf, const QString& field);
// Renders the pages as PNGs at 60 dpi (pdftoppm); returns the files written.
QStringList toPng(const QString& pdf, const QString& prefix);
} // namespace PdfTools
