#pragma once
// Where printed pages go. The print dialog and the printer stand behind this
// seam so that tests can choose "cancel" or send the pages into a PDF file.
#include <QPageLayout>
#include <QString>
#include <functional>
#include <stdexcept>

class QPagedPaintDevice;
class QWidget;

// A printer that refuses the pages (or a print dialog that cannot be shown).
class PrinterError : public std::runtime_error {
public:
    explicit PrinterError(const QString& message)
        : std::runtime_error(message.toStdString()), m_message(message) {}
    const QString& message() const { return m_message; }

private:
    QString m_message;
};

class Printer {
public:
    struct Job {
        QString documentName;
        QPageLayout layout;  // of the first page; the paper the dialog proposes
        int pageCount = 0;
    };
    // Draws the chosen pages (0-based indexes, in order, copies included) on the device.
    using DrawPages = std::function<void(QPagedPaintDevice& device, const QList<int>& pages)>;

    virtual ~Printer() = default;
    // Shows the print dialog with the system's default printer preselected,
    // where the user picks printer, copies and pages, or cancels. Returns false
    // when cancelled: nothing is printed. Otherwise `draw` puts the pages on
    // the chosen printer and this returns once they are sent.
    virtual bool print(QWidget* parent, const Job& job, const DrawPages& draw) = 0;

    // The replacement installed by a test, else the system printer and its
    // dialog. A program that has registered no system printer (one without
    // windows) gets a printer that refuses every job.
    static Printer& instance();
    // Registers the system printer (not owned). The windows library holds the
    // one with the print dialog (it links the print-support module); the
    // program registers it at start-up.
    static void setSystem(Printer* printer);
    // Installs a replacement (not owned); nullptr restores the system printer.
    static void install(Printer* printer);
    static Printer* installed();
};

// Which pages a print range names: from/to are 1-based and 0 means "all";
// copies repeats them, collated or not.
QList<int> pagesToPrint(int pageCount, int fromPage, int toPage, int copies, bool collate);
