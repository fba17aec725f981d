// The price list window: new, edit, duplicate, delete, find, another
// workstation's change, the export, and the launcher's way in.
#include "app/ui/TfrmAvvio.h"
#include "archive/Money.h"
#include "archive/Windows1252.h"
#include "deliveries/PriceList.h"
#include "deliveries/ui/TfrmListino.h"
#include "support/Doubles.h"
#include "support/ModalDialogs.h"
#include "support/ReportDoubles.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeView>
#include <QtTest>

namespace {

// Builds one product and stores it with PriceList::add; any outcome other than Written stops the
// whole run with qFatal, so no test goes on to assert against a list that is missing a fixture
// row. Callers that omit onSale get a product that is on sale.
void addProduct(const QString& name, const QString& category, qint64 cents, bool onSale = true)
{
    PriceList::Product p;
    p.name = name;
    p.category = category;
    p.cents = cents;
    p.onSale = onSale;
    if (PriceList::add(p).outcome != PriceList::Saved::Written)
        qFatal("not added");
}

// A pizzeria's list: pizzas, drinks, desserts, one pizza no longer made.
void fillMenu()
{
    addProduct(QStringLiteral("Pizza margherita"), QStringLiteral("Pizze"), 550);
    addProduct(QStringLiteral("Pizza marinara"), QStringLiteral("Pizze"), 450);
    addProduct(QStringLiteral("Pizza diavola"), QStringLiteral("Pizze"), 700);
    addProduct(QStringLiteral("Pizza quattro stagioni"), QStringLiteral("Pizze"), 800);
    addProduct(QStringLiteral("Calzone ripieno"), QStringLiteral("Pizze"), 750);
    // This is the only fixture product passed onSale false. That is why findByNameAndFilters sees
    // 11 of the 12 rows, and 6 pizzas once the off-sale box is ticked.
    addProduct(QStringLiteral("Pizza al tartufo"), QStringLiteral("Pizze"), 1450, false);
    addProduct(QStringLiteral("Birra 33 cl"), QStringLiteral("Bevande"), 300);
    addProduct(QStringLiteral("Birra 66 cl"), QStringLiteral("Bevande"), 500);
    addProduct(QStringLiteral("Aranciata lattina"), QStringLiteral("Bevande"), 250);
    addProduct(QStringLiteral("Acqua naturale 50 cl"), QStringLiteral("Bevande"), 100);
    // The accented name is built with fromUtf8 so the export and print tests can look for the same
    // "Tiramisù" after their own decoding.
    addProduct(QString::fromUtf8("Tiramisù"), QStringLiteral("Dolci"), 400);
    addProduct(QStringLiteral("Panna cotta ai frutti di bosco"), QStringLiteral("Dolci"), 450);
}

// Reads the ColName cell of every row in the model's own row order, so a comparison checks both
// which rows the filters leave and how they are sorted.
QStringList names(const QAbstractItemModel* model)
{
    QStringList out;
    for (int r = 0; r < model->rowCount(); ++r)
        out.append(model->index(r, TfrmListino::ColName).data().toString());
    return out;
}

// Maps the window's selectedPosition() back to a name by scanning the stored list for the product
// with that position. It returns an empty string when no stored product matches.
QString selectedName(const TfrmListino& window)
{
    for (const PriceList::Product& p : PriceList::read())
        if (p.position == window.selectedPosition())
            return p.name;
    return {};
}

// Key clicks sent to the window and checks of QApplication::focusWidget() need it to be the active
// window, so every test verifies this before pressing any key.
bool showWindow(TfrmListino& window)
{
    window.show();
    QApplication::setActiveWindow(&window);
    return QTest::qWaitForWindowActive(&window);
}

} // namespace

// QtTest runs each private slot as a separate test. All seven begin with their own TestWorld,
// which supplies the files and the message boxes that the test reads back.
class TestListino : public QObject {
    Q_OBJECT
private slots:
    void newEditDuplicateDelete();
    void findByNameAndFilters();
    void changedElsewhereIsAsked();
    void exportAndRefresh();
    void printsTheList();
    void openedFromLauncher();
    void picture();
};

void TestListino::newEditDuplicateDelete()
{
    TestWorld world;
    // One product exists before the window opens, so the new pizza becomes the second stored
    // record and read().size() reaches 2 after the first save.
    addProduct(QStringLiteral("Birra 33 cl"), QStringLiteral("Bevande"), 300);
    TfrmListino window;
    QVERIFY(showWindow(window));
    QCOMPARE(window.model()->rowCount(), 1);

    // New: a name is required; then stored with its price read the Italian way.
    QTest::keyClick(&window, Qt::Key_N, Qt::ControlModifier);
    QVERIFY(window.editing());
    QCOMPARE(QApplication::focusWidget(), window.txtProdotto);
    // The price is typed before any name, so Ctrl+S fails on the missing name rather than on the
    // price, and the focus goes back to the name field.
    window.txtPrezzo->setText(QStringLiteral("5,5"));
    QTest::keyClick(&window, Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(world.messages.lastText(), QString::fromUtf8("Il nome del prodotto è obbligatorio."));
    QCOMPARE(QApplication::focusWidget(), window.txtProdotto);
    // Enter goes from field to field and saves on the price.
    QTest::keyClicks(window.txtProdotto, QStringLiteral("Pizza margherita"));
    QTest::keyClick(window.txtProdotto, Qt::Key_Return);
    QVERIFY(window.cboCategoria->hasFocus() || window.cboCategoria->lineEdit()->hasFocus());
    QTest::keyClicks(window.cboCategoria, QStringLiteral("Pizze"));
    QCOMPARE(window.cboCategoria->currentText(), QStringLiteral("Pizze"));
    QTest::keyClick(window.cboCategoria, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), window.txtPrezzo);
    // Enter on the last field saves. The "5,5" typed earlier is stored as 550 cents and shown back
    // as "5,50".
    QTest::keyClick(window.txtPrezzo, Qt::Key_Return);
    QVERIFY(!window.editing());
    QCOMPARE(PriceList::read().size(), 2);
    QCOMPARE(selectedName(window), QStringLiteral("Pizza margherita"));
    QCOMPARE(window.model()->index(window.view()->currentIndex().row(), TfrmListino::ColPrice).data().toString(),
             QStringLiteral("5,50"));
    // After the save the category combo lists "Pizze", so the next product can pick it.
    QCOMPARE(window.cboCategoria->findText(QStringLiteral("Pizze")) >= 0, true); // offered for the next product

    // Edit: F2, a price that does not read is refused, then saved.
    window.view()->setFocus();
    QTest::keyClick(&window, Qt::Key_F2);
    QVERIFY(window.editing());
    // "sei" does not read as an amount, so the save is refused with a message and the focus stays
    // on the price.
    window.txtPrezzo->setText(QStringLiteral("sei"));
    QTest::keyClick(&window, Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(world.messages.lastText(),
             QString::fromUtf8("Il prezzo \"sei\" non è un importo valido: scrivere ad esempio 5,50."));
    QCOMPARE(QApplication::focusWidget(), window.txtPrezzo);
    window.txtPrezzo->setText(QStringLiteral("6"));
    // cmdSalvaClick returns true when it stores the record. read() keeps stored order, so index 1
    // is the margherita added after the beer; "6" becomes 600 cents.
    QVERIFY(window.cmdSalvaClick());
    QCOMPARE(PriceList::read().at(1).cents, 600);

    // Duplicate: category and price copied; the same name is refused.
    QTest::keyClick(&window, Qt::Key_D, Qt::ControlModifier);
    QVERIFY(window.editing());
    QCOMPARE(window.cboCategoria->currentText(), QStringLiteral("Pizze"));
    QTest::keyClick(&window, Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(world.messages.lastText(),
             QString::fromUtf8("Nel listino c'è già un prodotto di nome \"Pizza margherita\"."));
    window.txtProdotto->setText(QStringLiteral("Pizza margherita, doppia"));
    // A name containing a comma is refused. cmdSalvaClick returns false and the message mentions
    // commas.
    QVERIFY(!window.cmdSalvaClick());
    QVERIFY(world.messages.lastText().contains(QStringLiteral("virgole")));
    window.txtProdotto->setText(QStringLiteral("Pizza margherita doppia"));
    QVERIFY(window.cmdSalvaClick());
    const PriceList::Product copy = PriceList::read().at(2);
    QCOMPARE(copy.name, QStringLiteral("Pizza margherita doppia"));
    QCOMPARE(copy.category, QStringLiteral("Pizze"));
    QCOMPARE(copy.cents, 600);

    // Esc while editing: typing is not thrown away without asking.
    QTest::keyClick(&window, Qt::Key_F2);
    window.txtPrezzo->setText(QStringLiteral("9"));
    // answerNext(false) queues "No" for the next question. Esc asks with a Caution box, and "No"
    // leaves the form in editing mode.
    world.messages.answerNext(false);
    QTest::keyClick(&window, Qt::Key_Escape);
    QVERIFY(window.editing());
    QCOMPARE(world.messages.lastKind(), Messages::Kind::Caution);
    world.messages.answerNext(true);
    QTest::keyClick(&window, Qt::Key_Escape);
    QVERIFY(!window.editing());
    // After "Sì" the typed 9 is discarded, and the copy still holds 600 cents.
    QCOMPARE(PriceList::read().at(2).cents, 600);

    // Delete: Del on the list asks first; "No" keeps it, "Sì" marks it deleted.
    window.view()->setFocus();
    QCOMPARE(selectedName(window), QStringLiteral("Pizza margherita doppia"));
    world.messages.answerNext(false);
    QTest::keyClick(window.view(), Qt::Key_Delete);
    QCOMPARE(PriceList::read().size(), 3);
    world.messages.answerNext(true);
    QTest::keyClick(window.view(), Qt::Key_Delete);
    QVERIFY(world.messages.lastText().startsWith(QStringLiteral("Eliminare \"Pizza margherita doppia\" dal listino?")));
    QCOMPARE(PriceList::read().size(), 2);
    QCOMPARE(window.model()->rowCount(), 2);
    // read() no longer returns the deleted copy, but Listino.pro still holds three fixed-size
    // records: beer, margherita and copy. Deleting marks the record and leaves the file length
    // unchanged.
    QCOMPARE(QFile(world.file(QStringLiteral("Listino.pro"))).size(), 3 * TSchedaProdotto::Layout().size());
    QCOMPARE(world.messages.unexpected, 0);
}

void TestListino::findByNameAndFilters()
{
    TestWorld world;
    fillMenu();
    TfrmListino window;
    QVERIFY(showWindow(window));
    // Twelve products are stored and the tartufo pizza is off sale, so 11 rows are shown.
    QCOMPARE(window.model()->rowCount(), 11); // the one not on sale is hidden
    // Sorted as a menu: by category, then name.
    QCOMPARE(names(window.model()).first(), QStringLiteral("Acqua naturale 50 cl"));

    window.txtTrova->setFocus();
    // "MAR" in capitals still finds both pizzas, so matching ignores case. They appear in name
    // order: margherita before marinara.
    QTest::keyClicks(window.txtTrova, QStringLiteral("MAR"));
    QCOMPARE(names(window.model()), (QStringList{QStringLiteral("Pizza margherita"), QStringLiteral("Pizza marinara")}));
    QTest::keyClicks(window.txtTrova, QStringLiteral("g"));
    // With "MARg" only the margherita is left. Return moves the focus to the list, selects that
    // row and fills the edit fields from it.
    QTest::keyClick(window.txtTrova, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), window.view());
    QCOMPARE(selectedName(window), QStringLiteral("Pizza margherita"));
    QCOMPARE(window.txtProdotto->text(), QStringLiteral("Pizza margherita"));
    QCOMPARE(window.txtPrezzo->text(), QStringLiteral("5,50"));
    // Letters typed on the list go on finding.
    QTest::keyClick(window.view(), Qt::Key_Backspace);
    QTest::keyClicks(window.view(), QStringLiteral("x"));
    QCOMPARE(window.txtTrova->text(), QStringLiteral("MARgx"));
    QCOMPARE(window.model()->rowCount(), 0);
    // With no row selected, Modifica is disabled.
    QCOMPARE(window.cmdModifica->isEnabled(), false);

    // Esc empties the find field first; the window stays.
    QTest::keyClick(window.txtTrova, Qt::Key_Escape);
    QCOMPARE(window.txtTrova->text(), QString());
    QVERIFY(window.isVisible());
    QCOMPARE(window.model()->rowCount(), 11);
    window.cboFiltroCategoria->setCurrentIndex(window.cboFiltroCategoria->findText(QStringLiteral("Pizze")));
    // Five pizzas are on sale: margherita, marinara, diavola, quattro stagioni and calzone. Ctrl+T
    // ticks chkNonInVendita and adds the tartufo as the sixth.
    QCOMPARE(window.model()->rowCount(), 5);
    QTest::keyClick(&window, Qt::Key_T, Qt::ControlModifier);
    QVERIFY(window.chkNonInVendita->isChecked());
    QCOMPARE(window.model()->rowCount(), 6);
    const QStringList pizzas = names(window.model());
    const int truffle = int(pizzas.indexOf(QStringLiteral("Pizza al tartufo")));
    QVERIFY(truffle >= 0);
    // An off-sale row reads "No" in ColOnSale and has a foreground colour on its first column.
    // Prices are right-aligned.
    QCOMPARE(window.model()->index(truffle, TfrmListino::ColOnSale).data().toString(), QStringLiteral("No"));
    QVERIFY(window.model()->index(truffle, 0).data(Qt::ForegroundRole).isValid()); // greyed
    QCOMPARE(window.model()->index(truffle, TfrmListino::ColPrice).data(Qt::TextAlignmentRole).toInt(),
             int(Qt::AlignRight | Qt::AlignVCenter));

    // Every command has its key in its tooltip.
    for (QPushButton* b : {window.cmdNuovo, window.cmdModifica, window.cmdDuplica, window.cmdElimina, window.cmdStampa,
                           window.cmdEsporta, window.cmdSalva, window.cmdAnnulla, window.cmdChiudi})
        QVERIFY2(b->toolTip().endsWith(QLatin1Char(')')), qPrintable(b->objectName() + b->toolTip()));
}

void TestListino::changedElsewhereIsAsked()
{
    TestWorld world;
    addProduct(QStringLiteral("Calzone"), QStringLiteral("Pizze"), 700);
    TfrmListino window;
    QVERIFY(showWindow(window));
    window.cmdModificaClick();
    window.txtPrezzo->setText(QStringLiteral("7,20"));
    // Another workstation saves the calzone meanwhile.
    const PriceList::Entry theirs = PriceList::entries().first();
    PriceList::Product changed = theirs.product;
    changed.cents = 800;
    QCOMPARE(PriceList::change(1, theirs.bytes, changed).outcome, PriceList::Saved::Written);

    world.messages.answerNext(false);
    // The save notices the other write and asks with a Caution box. Answering "No" returns false,
    // reloads the stored version, and shows 800 cents as "8,00" in the form.
    QVERIFY(!window.cmdSalvaClick());
    QCOMPARE(world.messages.shown.at(world.messages.shown.size() - 2).kind, Messages::Kind::Caution);
    QCOMPARE(world.messages.lastText(), QStringLiteral("Le modifiche non sono state salvate: il listino mostra ora "
                                                       "la versione salvata dall'altra postazione."));
    QCOMPARE(PriceList::read().first().cents, 800);
    QCOMPARE(window.txtPrezzo->text(), QStringLiteral("8,00"));

    window.cmdModificaClick();
    window.txtPrezzo->setText(QStringLiteral("7,20"));
    // The record is set back to its 700 cents while the second edit is open, so the save again
    // meets a change. This time "Sì" keeps the typed 7,20, stored as 720.
    QCOMPARE(PriceList::change(1, PriceList::entries().first().bytes, theirs.product).outcome,
             PriceList::Saved::Written);
    world.messages.answerNext(true);
    QVERIFY(window.cmdSalvaClick());
    QCOMPARE(PriceList::read().first().cents, 720);
}

void TestListino::exportAndRefresh()
{
    TestWorld world;
    fillMenu();
    TfrmListino window;
    QVERIFY(showWindow(window));
    // Export ends by asking whether to open the file. "No" leaves world.shell.opened empty.
    world.messages.answerNext(false); // do not open the spreadsheet
    QTest::keyClick(&window, Qt::Key_E, Qt::ControlModifier);
    QVERIFY(world.messages.lastText().startsWith(QStringLiteral("Il listino è stato esportato con successo nel file "
                                                                "Listino.xls.")));
    QFile file(world.file(QStringLiteral("Listino.xls")));
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The sheet is read as Windows-1252. It contains the off-sale tartufo, hidden in the list,
    // with its 1450 cents written as "14,50", and the accented Tiramisù.
    const QString sheet = Windows1252::decode(file.readAll());
    for (const QString& text : {QStringLiteral("Pizza al tartufo"), QString::fromUtf8("Tiramisù"),
                                QStringLiteral("14,50"), QStringLiteral("Listino")})
        QVERIFY2(sheet.contains(text), qPrintable(text));
    QVERIFY(world.shell.opened.isEmpty());

    // Another workstation adds a product: the list shows it by itself.
    const int before = window.model()->rowCount();
    addProduct(QStringLiteral("Pizza bufala"), QStringLiteral("Pizze"), 900);
    // The product is stored while the window is open. QTRY_COMPARE_WITH_TIMEOUT polls for up to
    // 5000 ms until the model shows one more row, without any refresh command.
    QTRY_COMPARE_WITH_TIMEOUT(window.model()->rowCount(), before + 1, 5000);
}

// "Stampa" prints the products as the list shows them, in its order.
void TestListino::printsTheList()
{
    // Without the PDF tools the test is skipped, and the reason text comes from
    // PdfTools::missing().
    if (!PdfTools::available())
        QSKIP(qPrintable(PdfTools::missing()));
    TestWorld world;
    fillMenu();
    ScriptedPrinter printer(world.file(QStringLiteral("listino.pdf")));
    // The printer writes listino.pdf and accepts its single dialog. The Dolci filter leaves only
    // the two desserts, which are printed in name order: Panna cotta (450 cents as € 4,50), then
    // Tiramisù.
    printer.answerNext(true);
    TfrmListino window;
    QVERIFY(showWindow(window));
    window.cboFiltroCategoria->setCurrentIndex(window.cboFiltroCategoria->findText(QStringLiteral("Dolci")));
    QTest::keyClick(&window, Qt::Key_P, Qt::ControlModifier);
    QCOMPARE(printer.dialogs.size(), 1);
    const QString text = PdfTools::text(printer.pdfPath);
    QVERIFY2(text.contains(QStringLiteral("Listino prezzi")), qPrintable(text));
    const qsizetype cream = text.indexOf(QString::fromUtf8("Panna cotta ai frutti di bosco - Dolci - € 4,50"));
    QVERIFY2(cream >= 0, qPrintable(text));
    QVERIFY(text.indexOf(QString::fromUtf8("Tiramisù - Dolci - € 4,00")) > cream);
    QVERIFY(!text.contains(QStringLiteral("Birra")));
    QVERIFY(world.messages.shown.isEmpty());
}

void TestListino::openedFromLauncher()
{
    TestWorld world;
    TfrmAvvio launcher;
    // The launcher is given its panel size before it is shown. The list entry is then found by its
    // objectName, imgListino.
    launcher.resize(TfrmAvvio::panelSize());
    launcher.show();
    QVERIFY(QTest::qWaitForWindowExposed(&launcher));
    auto* entry = launcher.findChild<QWidget*>(QStringLiteral("imgListino"));
    QVERIFY(entry);
    QCOMPARE(entry->toolTip(), QStringLiteral("Listino prezzi"));
    QTest::mouseClick(entry, Qt::LeftButton);
    TfrmListino* window = TfrmListino::current();
    QVERIFY(window);
    QVERIFY(window->isVisible());
    QCOMPARE(window->windowTitle(), QStringLiteral("Listino prezzi"));
    // A second click raises the same window.
    QTest::mouseClick(entry, Qt::LeftButton);
    QCOMPARE(TfrmListino::current(), window);
    // A second click gives back the same TfrmListino::current(), and the launcher still has only
    // one TfrmListino child.
    QCOMPARE(launcher.findChildren<TfrmListino*>().size(), 1);
    window->close();
    // QTRY_VERIFY polls, so current() may become null only after the close has been processed by
    // the event loop.
    QTRY_VERIFY(!TfrmListino::current());
}

void TestListino::picture()
{
    // With VELORAMA_SHOTS set the window is saved there, to be looked at.
    TestWorld world;
    fillMenu();
    TfrmListino window;
    QVERIFY(showWindow(window));
    window.chkNonInVendita->setChecked(true);
    window.txtTrova->setFocus();
    // Position 1 is the first product that fillMenu stores, the margherita. Selecting it fills the
    // form.
    QVERIFY(window.selectPosition(1));
    QCOMPARE(window.txtProdotto->text(), QStringLiteral("Pizza margherita"));
    const QString shots = qEnvironmentVariable("VELORAMA_SHOTS");
    // Screenshots are saved only when VELORAMA_SHOTS is set and not empty. Each save must succeed.
    if (!shots.isEmpty())
        QVERIFY(window.grab().save(shots + QStringLiteral("/pricelist_window.png")));
    window.cmdModificaClick();
    QVERIFY(window.editing());
    // While editing, the list is disabled, so the selection cannot change under the form.
    QVERIFY(!window.view()->isEnabled());
    if (!shots.isEmpty())
        QVERIFY(window.grab().save(shots + QStringLiteral("/pricelist_window_editing.png")));
    QVERIFY(window.cmdSalvaClick()); // nothing changed: saved as it was
    QCOMPARE(PriceList::read().first().cents, 550);
}

QTEST_MAIN(TestListino)
#include "tst_listino.moc"
