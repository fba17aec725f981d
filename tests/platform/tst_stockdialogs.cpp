// The dialogs Qt draws for the program speak Italian: the file dialogs, the
// question before a file is replaced, the print dialog and the buttons of the
// message boxes. Every test executable loads the catalogue at start-up, as the
// program does; here the real dialogs behind the seams are opened and read.
#include "platform/Printer.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/Messages.h"
#include "platform/ui/PrinterDialog.h"
#include "support/ModalDialogs.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPagedPaintDevice>
#include <QPrintDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <functional>

namespace {
// Strips every '&' so mnemonic markers do not spoil comparisons, e.g. "&Apri" becomes "Apri"; a
// literal "&&" loses both characters.
QString plain(QString text)
{
    return text.remove(QLatin1Char('&'));
}

// Texts of labels and group titles.
QStringList labels(QWidget* dialog)
{
    // Label texts come first, then group box titles, gathered from all the dialog's descendants.
    QStringList result;
    for (auto* label : dialog->findChildren<QLabel*>())
        result.append(plain(label->text()));
    for (auto* group : dialog->findChildren<QGroupBox*>())
        result.append(plain(group->title()));
    return result;
}

// Keeps only buttons with text, so icon-only tool buttons add no empty entries to the list the
// tests search.
QStringList buttons(QWidget* dialog)
{
    QStringList result;
    for (auto* button : dialog->findChildren<QAbstractButton*>())
        if (!button->text().isEmpty())
            result.append(plain(button->text()));
    return result;
}
} // namespace

// Each test opens a real dialog through the program's seams; whileModal runs the first callback
// and hands the modal dialog to the second, and its result is checked so a dialog that never
// appeared fails instead of passing with empty lists.
class TestStockDialogs : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void fileDialogs();
    void replaceQuestion();
    void printDialog();
    void messageButtons_data();
    void messageButtons();
};

// Checking one translation first makes a missing catalogue fail here, once, instead of in every
// test.
void TestStockDialogs::initTestCase()
{
    // Already loaded by the test start-up, as the program's start-up loads it.
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Annulla"));
    FileDialogs::install(nullptr);
    Messages::install(nullptr);
    // The program's start-up registers the dialog printer as the system's.
    PrinterDialog::registerSystemPrinter();
}

void TestStockDialogs::fileDialogs()
{
    // The temporary directory gives the dialog an existing start folder, removed when the test
    // ends.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const FileDialogs::Request request{QStringLiteral(" Carica foto"), QStringLiteral("Immagini (*.jpg *.bmp)"),
                                       dir.path(), QString()};
    QStringList seenLabels, seenButtons;
    const bool opened = whileModal([&] { FileDialogs::instance().open(nullptr, request); },
                                   [&](QWidget* dialog) {
                                       seenLabels = labels(dialog);
                                       seenButtons = buttons(dialog);
                                       // When the environment variable read here names a folder, a
                                       // picture of the dialog is saved there; unset or empty,
                                       // nothing is written.
                                       if (const QString shots = qEnvironmentVariable("VELORAMA_SHOTS"); !shots.isEmpty())
                                           dialog->grab().save(shots + QStringLiteral("/file-dialog-open.png"));
                                   });
    QVERIFY(opened);
    // On failure, QVERIFY2 prints the collected captions joined by '|', showing what the dialog
    // did show.
    QVERIFY2(seenButtons.contains(QStringLiteral("Apri")), qPrintable(seenButtons.join(QLatin1Char('|'))));
    QVERIFY2(seenButtons.contains(QStringLiteral("Annulla")), qPrintable(seenButtons.join(QLatin1Char('|'))));
    QVERIFY2(seenLabels.contains(QStringLiteral("Cerca in:")), qPrintable(seenLabels.join(QLatin1Char('|'))));
    QVERIFY2(seenLabels.contains(QStringLiteral("Nome del file:")), qPrintable(seenLabels.join(QLatin1Char('|'))));
    // The contains checks alone would pass a dialog showing both languages; this catches a
    // leftover English caption.
    QVERIFY(!seenButtons.contains(QStringLiteral("Open")));
}

// Saving over an existing file asks first, in Italian, with Sì and No.
void TestStockDialogs::replaceQuestion()
{
    // An empty file with the proposed name is created first, so accepting the save dialog must ask
    // before replacing it.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QFile existing(dir.filePath(QStringLiteral("Contatto.pdf")));
    QVERIFY(existing.open(QIODevice::WriteOnly));
    existing.close();
    const FileDialogs::Request request{QStringLiteral(" Crea PDF"), QStringLiteral("PDF (*.pdf)"), dir.path(),
                                       QStringLiteral("Contatto.pdf")};
    QString question;
    QStringList answers;
    QString saveButton;
    const bool opened = whileModal([&] { FileDialogs::instance().save(nullptr, request); },
                                   [&](QWidget* dialog) {
                                       // The accept button is found by its role, not its caption,
                                       // so it is reached, and its caption reported, even when the
                                       // caption is wrong.
                                       auto* box = dialog->findChild<QDialogButtonBox*>();
                                       // A failing QVERIFY inside a callback records the failure
                                       // and leaves only that callback.
                                       QVERIFY(box);
                                       QAbstractButton* save = nullptr;
                                       for (QAbstractButton* button : box->buttons())
                                           if (box->buttonRole(button) == QDialogButtonBox::AcceptRole)
                                               save = button;
                                       QVERIFY(save);
                                       saveButton = plain(save->text());
                                       // The name is proposed; accepting it meets the question.
                                       whileModal([&] { save->click(); },
                                                  [&](QWidget* asking) {
                                                      auto* message = qobject_cast<QMessageBox*>(asking);
                                                      QVERIFY(message);
                                                      question = message->text();
                                                      answers = buttons(message);
                                                  });
                                   });
    QVERIFY(opened);
    QCOMPARE(saveButton, QStringLiteral("Salva"));
    QVERIFY2(question.contains(QString::fromUtf8("esiste già")), qPrintable(question));
    QVERIFY2(question.contains(QStringLiteral("Contatto.pdf")), qPrintable(question));
    // Sorting makes the comparison independent of the order the buttons are laid out in.
    answers.sort();
    QCOMPARE(answers, (QStringList{QStringLiteral("No"), QString::fromUtf8("Sì")}));
}

void TestStockDialogs::printDialog()
{
    Printer::install(nullptr);
    QStringList seenButtons, seenLabels, seenPrinters;
    const Printer::Job job{QStringLiteral("Scheda"), QPageLayout(), 1};
    const bool opened = whileModal(
        [&] {
            // Any PrinterError is swallowed: only the dialog that print opens is inspected, not
            // how the job ends.
            try {
                Printer::instance().print(nullptr, job, [](QPagedPaintDevice&, const QList<int>&) {});
            } catch (const PrinterError&) {
            }
        },
        [&](QWidget* dialog) {
            seenButtons = buttons(dialog);
            seenLabels = labels(dialog);
            // Entries of every combo box are collected, so the print-to-file entry is found
            // whichever combo lists the printers.
            for (auto* combo : dialog->findChildren<QComboBox*>())
                for (int i = 0; i < combo->count(); ++i)
                    seenPrinters.append(combo->itemText(i));
        });
    QVERIFY(opened);
    const QString all = seenButtons.join(QLatin1Char('|'));
    QVERIFY2(seenButtons.contains(QStringLiteral("Stampa")), qPrintable(all));
    QVERIFY2(seenButtons.contains(QStringLiteral("Opzioni >>")), qPrintable(all));
    QVERIFY2(seenLabels.contains(QStringLiteral("Stampante")), qPrintable(seenLabels.join(QLatin1Char('|'))));
    QVERIFY2(seenPrinters.contains(QStringLiteral("Stampa su file (PDF)")), qPrintable(seenPrinters.join(QLatin1Char('|'))));
}

// Each row gives a message kind, its sorted button captions and the caption of the default button;
// Caution differs from Question only by defaulting to No.
void TestStockDialogs::messageButtons_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<QString>("enterAnswers"); // the default button
    QTest::newRow("warning") << int(Messages::Kind::Warning) << QStringList{QStringLiteral("Annulla"), QStringLiteral("OK")}
                             << QStringLiteral("OK");
    QTest::newRow("question") << int(Messages::Kind::Question) << QStringList{QStringLiteral("No"), QString::fromUtf8("Sì")}
                              << QString::fromUtf8("Sì");
    QTest::newRow("caution") << int(Messages::Kind::Caution) << QStringList{QStringLiteral("No"), QString::fromUtf8("Sì")}
                             << QStringLiteral("No");
    QTest::newRow("plain") << int(Messages::Kind::Plain) << QStringList{QStringLiteral("OK")} << QStringLiteral("OK");
}

void TestStockDialogs::messageButtons()
{
    QFETCH(int, kind);
    QFETCH(QStringList, expected);
    QFETCH(QString, enterAnswers);
    QStringList seen;
    QString byDefault;
    // The kind travels through the table as an int and is cast back to Messages::Kind here.
    QVERIFY(whileModal([&] { Messages::instance().show(nullptr, Messages::Kind(kind), QStringLiteral("Prova")); },
                       [&](QWidget* box) {
                           seen = buttons(box);
                           // With no default button byDefault stays empty, which fails every row,
                           // since each expects a caption.
                           if (auto* message = qobject_cast<QMessageBox*>(box); message && message->defaultButton())
                               byDefault = message->defaultButton()->text();
                       }));
    seen.sort();
    QCOMPARE(seen, expected);
    QCOMPARE(byDefault, enterAnswers);
}

QTEST_MAIN(TestStockDialogs)
#include "tst_stockdialogs.moc"
