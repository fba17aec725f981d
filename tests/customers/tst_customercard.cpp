// The regular-customer card: its fields, the rules applied while typing, the
// record it stores and shows, and the buttons that leave the card.
#include "archive/Records.h"
#include "archive/TArchivio.h"
#include "customers/CustomerCard.h"
#include "shell/HelpText.h"
#include "archive/ui/TfrmAllegaCartella.h"
#include "customers/ui/TfrmClienti.h"
#include "platform/Formats.h"
#include "support/Doubles.h"
#include "support/ModalDialogs.h"
#include "support/ReadOnlyPath.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSvgRenderer>
#include <QtTest>

namespace {
// The 29 typed fields of the card, without the recontact check box.
QList<CustomerCard::Field> typedFields()
{
    // Keeps every field from CustomerCard::fields() except the check box, in the same order, so
    // position i in this list matches record field i.
    QList<CustomerCard::Field> typed;
    for (const CustomerCard::Field& f : CustomerCard::fields())
        if (f.kind != Card::Control::CheckBox)
            typed.append(f);
    return typed;
}

// Returns an empty array when the file cannot be opened, so a later size or byte check fails
// instead of crashing.
QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

QByteArray recordAt(const QString& path, int position)
{
    // Records are 3372 bytes each, and positions start at 1: position 2 reads bytes 3372 to 6743.
    // A shorter file gives a shorter or empty slice.
    return fileBytes(path).mid((position - 1) * 3372, 3372);
}

// A customer as the operator would type one.
void fillCustomer(TfrmClienti& card)
{
    // Every typed field of the card gets a value, so a save passes all four required-field checks.
    const QList<QPair<const char*, const char*>> values = {
        {"txtCliente", "Rossi Maria"}, {"txtDataNasc", "12/05/1978"}, {"txtComuneNasc", "Napoli"},
        {"txtProvNasc", "NA"}, {"txtSesso", "F"}, {"txtRecapito", "cellulare"},
        {"txtIndirizzoRes", "Via Garibaldi 21"}, {"txtProvRes", "MI"}, {"txtComuneRes", "Milano"},
        {"txtCapRes", "20121"}, {"txtEstremi", "Bonifico a 30 giorni"}, {"txtTelCasa", "02 4455667"},
        {"txtTelUff", "02 7788990"}, {"txtTelCel", "3471234567"}, {"txtFax", "maria.rossi@pec.it"},
        {"txtEmail", "maria.rossi@example.it"}, {"txtCodFisc", "RSSMRA78E52F839X"},
        {"txtCarta", "4111111111111111"}, {"txtScadeCarta", "09/28"}, {"txtPartitaIva", "01234567890"},
        {"txtIban", "IT60X0542811101000000123456"}, {"txtDocumento", "C.I. AB1234567, Comune di Milano"},
        {"txtOccupazione", "Architetto"}, {"txtCivile", "Coniugata"}, {"txtTitoli", "Laurea in architettura"},
        {"txtProdotti", "Pizze e bevande"}, {"txtZona", "Centro"},
        {"txtQuestioni", "Richiede fattura per l'ultimo ordine"}, {"txtNote", "Citofono secondo piano"},
    };
    for (const auto& v : values)
        card.textField(QLatin1String(v.first))->setText(QString::fromUtf8(v.second));
}

} // namespace


// The card shown and active, so that focus moves as it does for the operator.
struct ShownCard {
    // The card is resized to its design size, shown and made active, because focus moves and key
    // handling need an active window.
    TfrmClienti card;
    ShownCard()
    {
        card.resize(1016, 713);
        card.show();
        QApplication::setActiveWindow(&card);
        QVERIFY(QTest::qWaitForWindowActive(&card));
    }
    QLineEdit* edit(const char* name) { return card.textField(QLatin1String(name)); }
    QWidget* control(const char* name) { return card.findChild<QWidget*>(QLatin1String(name)); }
    QLabel* label(const char* name) { return card.findChild<QLabel*>(QLatin1String(name)); }
    QCheckBox* recontact() { return card.findChild<QCheckBox*>(QStringLiteral("chkRicontatta")); }
    QComboBox* province(const char* name) { return card.findChild<QComboBox*>(QLatin1String(name)); }
    void focus(const char* name)
    {
        control(name)->setFocus(Qt::OtherFocusReason);
        QCoreApplication::processEvents();
    }
    // Returns the object name of the focused widget. The edit part inside a province drop-down is
    // reported as the drop-down, so both province fields compare by their own name.
    QString focused() const
    {
        QWidget* w = QApplication::focusWidget();
        if (w && qobject_cast<QComboBox*>(w->parentWidget()))
            w = w->parentWidget(); // a province's edit part stands for its drop-down
        return w ? w->objectName() : QString();
    }
};

class TestCustomerCard : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void picturesRender();
    void fieldsMatchTheRecord();
    void tabOrder();
    void enterChain_data();
    void enterChain();
    void typing_data();
    void typing();
    void digitsOnlyEditingKeys();
    void postcodeUpperCasedOnKeyRelease();
    void leavingTrims();
    void provinceLists();
    void highlightFollowsFocus();
    void hints_data();
    void hints();
    void storedBytes();
    void saveAppendsThenOverwrites();
    void saveRequires_data();
    void saveRequires();
    void duplicateKeepsRecontact();
    void duplicateNeedsStoredCard();
    void duplicateChecksArchive();
    void arrowsBrowse();
    void attachedFiles();
    void helpShowsCustomerTopic();
    void loadShowsRecord();
    void newEmptiesEverything();
    void emailButton_data();
    void emailButton();
    void validatorButtons_data();
    void validatorButtons();
    void renderCard();
};

void TestCustomerCard::initTestCase()
{
    installFontSubstitutions();
}

void TestCustomerCard::picturesRender()
{
    // Reads the picture names from the source tree but loads each one from the compiled resources,
    // so a file left out of the resources fails here.
    const QDir dir(QStringLiteral(VELORAMA_SOURCE_DIR "/resources/customers"));
    const QStringList pictures = dir.entryList({QStringLiteral("*.svg")});
    QVERIFY(pictures.size() >= 20);
    for (const QString& name : pictures) {
        QSvgRenderer renderer(QStringLiteral(":/customers/") + name);
        QVERIFY2(renderer.isValid(), qPrintable(name));
    }
}

// Every typed field is the record field of the same name, limited on screen to
// that field's capacity (the provinces are not limited and are cut on saving),
// with its caption, its place and its own hidden highlight rectangle.
void TestCustomerCard::fieldsMatchTheRecord()
{
    TestWorld world;
    TfrmClienti card;
    // Walks all 29 typed fields against the record layout. Field i must be record field i, be
    // named "txt" plus the layout name, sit at its given place and width, and be limited to the
    // field's capacity.
    const RecordLayout& layout = TSchedaCliente::Layout();
    const QList<CustomerCard::Field> typed = typedFields();
    QCOMPARE(typed.size(), 29);
    // Index 28 of the full list is the recontact check box, which lies between txtQuestioni and
    // txtNote in the list.
    QCOMPARE(CustomerCard::fields().at(28).record, int(TSchedaCliente::Ricontatta));
    for (int i = 0; i < 29; ++i) {
        const CustomerCard::Field& f = typed.at(i);
        const QString name = QLatin1String(f.control);
        QCOMPARE(f.record, i);
        QCOMPARE(name, QStringLiteral("txt") + layout.name(i));
        QWidget* control = card.findChild<QWidget*>(name);
        QVERIFY2(control, qPrintable(name));
        QCOMPARE(control->geometry().topLeft(), QPoint(f.x, f.y));
        QCOMPARE(control->width(), f.width);
        // A province is a drop-down whose edit part has the same object name. It is not limited on
        // screen (32767 is the QLineEdit default), and the value is cut when it is saved.
        if (CustomerCard::isProvince(f)) {
            QVERIFY(qobject_cast<QComboBox*>(control));
            QCOMPARE(card.findChild<QComboBox*>(name), control);
            QCOMPARE(card.findChild<QLineEdit*>(name), card.textField(name));
            QCOMPARE(card.textField(name)->maxLength(), 32767);
        } else {
            QCOMPARE(qobject_cast<QLineEdit*>(control)->maxLength(), layout.capacity(i));
        }
        auto* caption = card.findChild<QLabel*>(QStringLiteral("lbl") + name.mid(3));
        QVERIFY2(caption, qPrintable(name));
        QCOMPARE(caption->text(), QString::fromUtf8(f.caption));
        // Each caption is named "lbl" plus the field name without "txt", and sits 18 units above
        // its field; the hidden highlight "eff…" encloses the field.
        QCOMPARE(caption->y(), f.y - 18);
        QWidget* marker = card.findChild<QWidget*>(QStringLiteral("eff") + name.mid(3));
        QVERIFY2(marker && !marker->isVisibleTo(&card), qPrintable(name));
        QVERIFY(marker->geometry().contains(control->geometry()));
    }
    for (const char* name : {"lblFile01", "lblFile02", "lblFile03", "lblDesc01", "lblDesc02", "lblDesc03"}) {
        auto* label = card.findChild<QLabel*>(QLatin1String(name));
        QVERIFY2(label && !label->isVisibleTo(&card), name);
    }
    for (const char* name : {"cmdNuovo", "cmdDuplica", "cmdFile", "cmdSalva", "cmdTrova", "cmdAnteprima",
                             "cmdStampa", "cmdPDF", "cmdRicontatta", "cmdEsporta", "cmdGuida", "cmdEsci",
                             "cmdPrimo", "cmdIndietro", "cmdAvanti", "cmdUltimo", "btnEmail", "btnCodFisc",
                             "btnCarta", "btnPartitaIva", "btnIban", "lblPosizione", "panInfo", "chkRicontatta",
                             "icoEmail"}) {
        QWidget* w = card.findChild<QWidget*>(QLatin1String(name));
        QVERIFY2(w, name);
        // Commands never take focus, so a click leaves the cursor in the field being typed; the
        // save and duplicate tests depend on this.
        if (QByteArrayView(name).startsWith("cmd") || QByteArrayView(name).startsWith("btn"))
            QCOMPARE(w->focusPolicy(), Qt::NoFocus); // a command never takes the focus from the field
    }
    // The column of twelve, 39 units apart.
    QCOMPARE(card.findChild<QWidget*>(QStringLiteral("cmdNuovo"))->geometry(), QRect(814, 30, 148, 32));
    // Twelve commands 39 units apart: the eleventh step from cmdNuovo at y 30 puts cmdEsci at 30 +
    // 429 = 459.
    QCOMPARE(card.findChild<QWidget*>(QStringLiteral("cmdEsci"))->geometry(), QRect(814, 30 + 11 * 39, 148, 32));
    QCOMPARE(card.windowTitle(), QStringLiteral(" Velorama - Clienti Abituali"));
}

void TestCustomerCard::tabOrder()
{
    TestWorld world;
    TfrmClienti card;
    QStringList expected;
    for (const CustomerCard::Field& f : CustomerCard::fields())
        expected.append(QLatin1String(f.control)); // the check box sits between txtQuestioni and txtNote

    QStringList seen;
    // Follows the focus chain from txtCliente and records widgets that take Tab focus. A
    // drop-down's inner edit is skipped so that each province counts once, and the size cap stops
    // the loop, since the chain is circular.
    QWidget* w = card.findChild<QWidget*>(QStringLiteral("txtCliente"));
    while (w && seen.size() < expected.size()) {
        if ((w->focusPolicy() & Qt::TabFocus) && !qobject_cast<QComboBox*>(w->parentWidget()))
            seen.append(w->objectName());
        w = w->nextInFocusChain();
    }
    QCOMPARE(seen, expected);
}

// One row per typed field, from that field to the next one. The modulo makes the last field,
// txtNote, lead back to txtCliente.
void TestCustomerCard::enterChain_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QStringList order;
    for (const CustomerCard::Field& f : typedFields())
        order.append(QLatin1String(f.control));
    // The chain is the tab order without the check box, txtNote wrapping to txtCliente.
    for (int i = 0; i < order.size(); ++i)
        QTest::newRow(qPrintable(order[i])) << order[i] << order[(i + 1) % order.size()];
}

void TestCustomerCard::enterChain()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    TestWorld world;
    ShownCard s;
    s.card.findChild<QWidget*>(from)->setFocus();
    QCoreApplication::processEvents();
    // Return is sent to whatever holds focus, which for a province is its inner edit.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(s.focused(), to);
    QVERIFY(world.messages.shown.isEmpty());
}

// Typing rules: the sex field is upper-cased; provinces are trimmed and upper-cased even when not
// in the list; the IBAN loses every blank, inside ones too; e-mail and PEC lose only end blanks;
// phone, card and VAT number keep digits only ("+39 347-12a34" gives "393471234"). The name is
// kept exactly as typed.
void TestCustomerCard::typing_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::newRow("sex upper-cased") << "txtSesso" << "f" << "F";
    QTest::newRow("province trimmed and upper-cased") << "txtProvNasc" << " mi " << "MI";
    QTest::newRow("province not in the list") << "txtProvRes" << "milano" << "MILANO";
    QTest::newRow("codice fiscale") << "txtCodFisc" << " rssmra78e52f839x" << "RSSMRA78E52F839X";
    QTest::newRow("iban") << "txtIban" << "it60 x054 " << "IT60X054";
    QTest::newRow("e-mail loses blanks at the ends") << "txtEmail" << "  mario@example.it " << "mario@example.it";
    QTest::newRow("pec loses blanks at the ends") << "txtFax" << " mario@pec.it " << "mario@pec.it";
    QTest::newRow("mobile takes digits only") << "txtTelCel" << "+39 347-12a34" << "393471234";
    QTest::newRow("card takes digits only") << "txtCarta" << "4111 1111 x1" << "411111111";
    QTest::newRow("partita iva takes digits only") << "txtPartitaIva" << "IT0123.456" << "0123456";
    QTest::newRow("other fields as typed") << "txtCliente" << " rossi maria " << " rossi maria ";
}

void TestCustomerCard::typing()
{
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    TestWorld world;
    ShownCard s;
    s.card.findChild<QWidget*>(field)->setFocus();
    QCoreApplication::processEvents();
    QTest::keyClicks(QApplication::focusWidget(), typed);
    QCOMPARE(s.card.textField(field)->text(), shown);
    // Filtering the typed text must not move focus away from the field.
    QCOMPARE(s.focused(), field);
}

void TestCustomerCard::digitsOnlyEditingKeys()
{
    TestWorld world;
    ShownCard s;
    s.focus("txtTelCel");
    QLineEdit* edit = s.edit("txtTelCel");
    // The cursor ends after "34712"; two Left presses put it between 7 and 1. Backspace leaves
    // "3412" with the cursor at 2, Delete leaves "342", and Right followed by 9 gives "3429".
    QTest::keyClicks(edit, "34712");
    QTest::keyClick(edit, Qt::Key_Left);
    QTest::keyClick(edit, Qt::Key_Left);
    QTest::keyClick(edit, Qt::Key_Backspace); // removes the 7
    QTest::keyClick(edit, Qt::Key_Delete);    // removes the 1
    QTest::keyClick(edit, Qt::Key_Right);
    QTest::keyClicks(edit, "9");
    QCOMPARE(edit->text(), QStringLiteral("3429"));
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier); // no way round the filter by pasting
    QCOMPARE(edit->text(), QStringLiteral("3429"));
    // Tab leaves the mobile field for txtFax, the next field in the tab order.
    QTest::keyClick(edit, Qt::Key_Tab);
    QCOMPARE(s.focused(), QStringLiteral("txtFax"));
}

void TestCustomerCard::postcodeUpperCasedOnKeyRelease()
{
    TestWorld world;
    ShownCard s;
    s.focus("txtCapRes");
    QLineEdit* edit = s.edit("txtCapRes");
    // Key presses alone leave lower case. Upper-casing happens when a key is released, and it
    // applies to the whole text.
    QTest::keyPress(edit, Qt::Key_A, Qt::NoModifier);
    QTest::keyPress(edit, Qt::Key_B, Qt::NoModifier);
    QCOMPARE(edit->text(), QStringLiteral("ab"));
    QTest::keyRelease(edit, Qt::Key_B, Qt::NoModifier);
    QCOMPARE(edit->text(), QStringLiteral("AB"));
    // The x is refused because the postcode holds five characters at most; the c is upper-cased as
    // its key is released.
    QTest::keyClicks(edit, "c12x");
    QCOMPARE(edit->text(), QStringLiteral("ABC12")); // five characters at most
}

// Text put into the e-mail and province fields from elsewhere is trimmed when
// the operator leaves them.
void TestCustomerCard::leavingTrims()
{
    TestWorld world;
    ShownCard s;
    s.focus("txtEmail");
    // The address is inserted without typing, and the cursor goes to its start before a blank is
    // typed there.
    s.edit("txtEmail")->insert(QStringLiteral("a@b.it"));
    s.edit("txtEmail")->setCursorPosition(0);
    QTest::keyClick(s.edit("txtEmail"), Qt::Key_Space); // a blank typed in front is dropped at once
    QCOMPARE(s.edit("txtEmail")->text(), QStringLiteral("a@b.it"));
    s.focus("txtProvRes");
    // "to" typed into the province is shown as "TO" once focus has gone to txtCliente.
    QTest::keyClicks(s.edit("txtProvRes"), "to");
    s.focus("txtCliente");
    QCOMPARE(s.edit("txtProvRes")->text(), QStringLiteral("TO"));
}

void TestCustomerCard::provinceLists()
{
    // There are 112 distinct codes in sorted order, from AG to VV; the sort and set checks guard
    // against duplicates and misordering.
    const QStringList& codes = CustomerCard::provinceCodes();
    QCOMPARE(codes.size(), 112);
    QCOMPARE(codes.first(), QStringLiteral("AG"));
    QVERIFY(codes.contains(QStringLiteral("MI")));
    QCOMPARE(QSet<QString>(codes.begin(), codes.end()).size(), 112);
    QCOMPARE(codes.last(), QStringLiteral("VV"));
    QStringList sorted = codes;
    sorted.sort();
    QCOMPARE(sorted, codes);

    TestWorld world;
    ShownCard s;
    for (const char* name : {"txtProvNasc", "txtProvRes"}) {
        QComboBox* combo = s.province(name);
        QCOMPARE(combo->count(), 112);
        QStringList items;
        for (int i = 0; i < combo->count(); ++i)
            items.append(combo->itemText(i));
        QCOMPARE(items, codes);
        // Neither drop-down starts with an entry selected.
        QCOMPARE(combo->currentIndex(), -1);

        // Chosen from the list, then re-entered: the list lets go, the text stays.
        combo->setCurrentIndex(combo->findText(QStringLiteral("RM")));
        s.focus("txtCliente");
        s.focus(name);
        QCOMPARE(combo->currentIndex(), -1);
        QCOMPARE(combo->currentText(), QStringLiteral("RM"));
    }
}

void TestCustomerCard::highlightFollowsFocus()
{
    TestWorld world;
    ShownCard s;
    // A highlight is shown only while its own field has focus. Focus on the check box hides every
    // highlight; f.control + 3 skips the "txt" prefix.
    auto marker = [&](const char* name) { return s.control(name)->isVisible(); };
    s.focus("txtComuneNasc");
    QVERIFY(marker("effComuneNasc"));
    QVERIFY(!marker("effCliente"));
    s.focus("txtProvNasc");
    QVERIFY(marker("effProvNasc"));
    QVERIFY(!marker("effComuneNasc"));
    s.focus("chkRicontatta");
    for (const CustomerCard::Field& f : typedFields())
        QVERIFY2(!marker(qPrintable(QStringLiteral("eff") + QLatin1String(f.control + 3))), f.control);
    QCOMPARE(s.control("effNote")->palette().color(QPalette::Window), QColor(Qt::yellow));
}

void TestCustomerCard::hints_data()
{
    QTest::addColumn<QString>("control");
    // "-" means the hint strip must keep its old text; an empty string means hovering clears the
    // strip.
    QTest::addColumn<QString>("shown"); // "-" leaves the strip as it was
    QTest::newRow("cmdSalva") << "cmdSalva" << "Salva la scheda corrente in archivio.";
    QTest::newRow("cmdRicontatta") << "cmdRicontatta" << "Visualizza il riepilogo delle persone da ricontattare.";
    QTest::newRow("cmdEsporta") << "cmdEsporta" << "Esporta le schede in archivio in un file di Microsoft Excel.";
    QTest::newRow("cmdUltimo") << "cmdUltimo" << "Visualizza l'ultima scheda in archivio.";
    QTest::newRow("btnEmail") << "btnEmail" << "Invia una e-mail all'indirizzo indicato.";
    QTest::newRow("btnPartitaIva") << "btnPartitaIva" << "Controlla il numero di partita IVA.";
    QTest::newRow("chkRicontatta") << "chkRicontatta"
                                   << QString::fromUtf8("Annota che il contatto è da ricontattare per questioni in sospeso.");
    QTest::newRow("section") << "shpSezione3" << "";
    QTest::newRow("column") << "shpComandi" << "";
    QTest::newRow("position") << "lblPosizione" << "";
    QTest::newRow("decoration") << "icoClienti" << "";
    QTest::newRow("edit field") << "txtNote" << "-";
}

void TestCustomerCard::hints()
{
    QFETCH(QString, control);
    QFETCH(QString, shown);
    TestWorld world;
    ShownCard s;
    QLabel* info = s.label("panInfo");
    info->setText(QStringLiteral("before"));
    QWidget* target = s.card.findChild<QWidget*>(control);
    QVERIFY(target);
    // Two moves to different points inside the target, so that the target sees the mouse move over
    // it.
    QTest::mouseMove(target, QPoint(3, 3));
    QTest::mouseMove(target, QPoint(5, 4));
    QCOMPARE(info->text(), shown == QLatin1String("-") ? QStringLiteral("before") : shown);
}

// What the card writes: trimmed text cut to capacity, provinces cut to two
// characters, the recontact flag as its two fixed values at offset 1863.
void TestCustomerCard::storedBytes()
{
    TestWorld world;
    ShownCard s;
    fillCustomer(s.card);
    s.edit("txtCliente")->setText(QStringLiteral("  Rossi Maria  "));
    // The name is padded, the birth province is " mi " and the residence province is a full name.
    // File02 is 300 characters and Desc03 is padded.
    s.province("txtProvNasc")->setEditText(QStringLiteral(" mi "));
    s.province("txtProvRes")->setEditText(QStringLiteral("Torino"));
    s.label("lblFile02")->setText(QString(300, QLatin1Char('f')));
    s.label("lblDesc03")->setText(QStringLiteral(" ricevuta "));

    TSchedaCliente record;
    s.recontact()->setChecked(true);
    // storeInto writes into an existing record; the second call below, with the box unchecked,
    // overwrites the same flag bytes.
    s.card.storeInto(record);
    const int flag = TSchedaCliente::Layout().offset(TSchedaCliente::Ricontatta);
    QCOMPARE(flag, 1863);
    QCOMPARE(record.bytes().mid(flag, 3), QByteArray("\x02\x53\xEC", 3));
    QCOMPARE(record.text(TSchedaCliente::Ricontatta), QString::fromUtf8("Sì"));
    QCOMPARE(record.text(TSchedaCliente::Cliente), QStringLiteral("Rossi Maria"));
    // Provinces are stored as two upper-case characters ("Torino" becomes "TO"), and the
    // 300-character File02 is cut to its 250-character capacity.
    QCOMPARE(record.raw(TSchedaCliente::ProvNasc), QByteArrayView("MI"));
    QCOMPARE(record.raw(TSchedaCliente::ProvRes), QByteArrayView("TO"));
    QCOMPARE(record.raw(TSchedaCliente::File02).size(), 250);
    QCOMPARE(record.text(TSchedaCliente::Desc03), QStringLiteral("ricevuta"));
    QCOMPARE(record.text(TSchedaCliente::Iban), QStringLiteral("IT60X0542811101000000123456"));

    s.recontact()->setChecked(false);
    s.card.storeInto(record);
    QCOMPARE(record.bytes().mid(flag, 3), QByteArray("\x02\x4E\x6F", 3));
}


// Save adds a new card at the end and shows its position; saving again writes
// over the same record. The focus stays in the field being typed.
void TestCustomerCard::saveAppendsThenOverwrites()
{
    TestWorld world;
    ShownCard s;
    fillCustomer(s.card);
    // The province is cleared and " mi " is typed while it has focus, so the save must trim it and
    // upper-case it without focus leaving the field.
    s.focus("txtProvRes");
    s.province("txtProvRes")->setEditText(QString());
    QTest::keyClicks(s.edit("txtProvRes"), " mi ");
    s.recontact()->setChecked(true);
    QTest::mouseClick(s.control("cmdSalva"), Qt::LeftButton);
    QCOMPARE(world.messages.texts(), QStringList{QString::fromUtf8("La scheda corrente è stata inserita in archivio.")});
    QCOMPARE(world.messages.lastKind(), Messages::Kind::Information);
    // The first save appends the record as number 1, and the file is then exactly one 3372-byte
    // record long.
    QCOMPARE(s.label("lblPosizione")->text(), QStringLiteral("1"));
    QCOMPARE(s.focused(), QStringLiteral("txtProvRes"));
    const QString path = world.file(QStringLiteral("Contatti.pro"));
    QCOMPARE(fileBytes(path).size(), 3372);
    QByteArray record = recordAt(path, 1);
    QCOMPARE(record.mid(1863, 3), QByteArray("\x02\x53\xEC", 3));
    // The first byte of each stored text is its length: 2 for "MI", 11 for "Rossi Maria", and
    // below 17 for "Suonare due volte" once the blanks are trimmed.
    QCOMPARE(record.mid(240, 3), QByteArray("\x02MI", 3));
    QCOMPARE(record.mid(0, 12), QByteArray("\x0BRossi Maria", 12));

    world.messages.clear();
    s.recontact()->setChecked(false);
    s.edit("txtNote")->setText(QStringLiteral("  Suonare due volte  "));
    s.focus("txtNote");
    QTest::mouseClick(s.control("cmdSalva"), Qt::LeftButton);
    QCOMPARE(world.messages.texts(),
             QStringList{QStringLiteral("Le modifiche apportate alla scheda corrente sono state salvate in archivio.")});
    // The second save overwrites record 1 instead of appending, so the position stays "1" and the
    // file stays 3372 bytes.
    QCOMPARE(s.label("lblPosizione")->text(), QStringLiteral("1"));
    QCOMPARE(s.focused(), QStringLiteral("txtNote"));
    QCOMPARE(fileBytes(path).size(), 3372);
    record = recordAt(path, 1);
    QCOMPARE(record.mid(1863, 3), QByteArray("\x02\x4E\x6F", 3));
    QCOMPARE(record.mid(1612, 18), QByteArray("\x11Suonare due volte", 18));
}

void TestCustomerCard::saveRequires_data()
{
    QTest::addColumn<QString>("blank");
    QTest::addColumn<QString>("warning");
    QTest::addColumn<QString>("focus");
    // Required fields are checked in this order: name, street, municipality, mobile. When several
    // are empty, the first in this order gives the warning and takes the focus.
    const QString all = QStringLiteral("txtCliente txtIndirizzoRes txtComuneRes txtTelCel");
    QTest::newRow("name") << "txtCliente"
        << QString::fromUtf8("Attenzione: per salvare la scheda è necessario indicare il nome del cliente.") << "txtCliente";
    QTest::newRow("street") << "txtIndirizzoRes"
        << QString::fromUtf8("Attenzione: per salvare la scheda è necessario indicare l'indirizzo di residenza del cliente.")
        << "txtIndirizzoRes";
    QTest::newRow("municipality") << "txtComuneRes"
        << QString::fromUtf8("Attenzione: per salvare la scheda è necessario indicare il Comune di residenza del cliente.")
        << "txtComuneRes";
    QTest::newRow("mobile") << "txtTelCel"
        << QString::fromUtf8("Attenzione: per salvare la scheda è necessario indicare il numero di cellulare del cliente.")
        << "txtTelCel";
    QTest::newRow("street and mobile: the first wins") << "txtIndirizzoRes txtTelCel"
        << QString::fromUtf8("Attenzione: per salvare la scheda è necessario indicare l'indirizzo di residenza del cliente.")
        << "txtIndirizzoRes";
    QTest::newRow("all four") << all
        << QString::fromUtf8("Attenzione: per salvare la scheda è necessario indicare il nome del cliente.") << "txtCliente";
}

// Blanks count as empty; nothing is written, not even an empty archive file.
void TestCustomerCard::saveRequires()
{
    QFETCH(QString, blank);
    QFETCH(QString, warning);
    QFETCH(QString, focus);
    TestWorld world;
    ShownCard s;
    fillCustomer(s.card);
    for (const QString& name : blank.split(QLatin1Char(' ')))
        s.card.textField(name)->setText(name == QLatin1String("txtTelCel") ? QString() : QStringLiteral("   "));
    s.focus("txtNote");
    QTest::mouseClick(s.control("cmdSalva"), Qt::LeftButton);
    QCOMPARE(world.messages.texts(), QStringList{warning});
    QCOMPARE(world.messages.lastKind(), Messages::Kind::Warning);
    QCOMPARE(s.focused(), focus);
    QCOMPARE(s.label("lblPosizione")->text(), QString());
    // A failed check writes nothing: no position is shown, and no archive file is created.
    QVERIFY(!QFile::exists(world.file(QStringLiteral("Contatti.pro"))));
}

void TestCustomerCard::duplicateKeepsRecontact()
{
    TestWorld world;
    ShownCard s;
    fillCustomer(s.card);
    s.recontact()->setChecked(true);
    s.label("lblFile01")->setText(QStringLiteral("documento.pdf"));
    s.label("lblDesc01")->setText(QStringLiteral("Carta d'identità"));
    QTest::mouseClick(s.control("cmdSalva"), Qt::LeftButton);
    QCOMPARE(s.label("lblPosizione")->text(), QStringLiteral("1"));
    const QString path = world.file(QStringLiteral("Contatti.pro"));
    const QByteArray first = recordAt(path, 1);

    world.messages.clear();
    s.focus("txtNote");
    // Duplicate keeps the typed fields and the recontact box but clears the position and the
    // attachment labels, then puts focus on the name. The next save therefore appends a new
    // record.
    QTest::mouseClick(s.control("cmdDuplica"), Qt::LeftButton);
    QCOMPARE(world.messages.texts(),
             QStringList{QStringLiteral("E' ora possibile apportare le proprie modifiche alla scheda corrente."
                                        "\n\r\n\rAl termine premere Salva per inserire la scheda in archivio.")});
    QCOMPARE(world.messages.lastKind(), Messages::Kind::Information);
    QCOMPARE(s.label("lblPosizione")->text(), QString());
    QCOMPARE(s.label("lblFile01")->text(), QString());
    QCOMPARE(s.label("lblDesc01")->text(), QString());
    QVERIFY(s.recontact()->isChecked());
    QCOMPARE(s.edit("txtCliente")->text(), QStringLiteral("Rossi Maria"));
    QCOMPARE(s.focused(), QStringLiteral("txtCliente"));

    s.edit("txtCliente")->setText(QStringLiteral("Rossi Giulia"));
    world.messages.clear();
    QTest::mouseClick(s.control("cmdSalva"), Qt::LeftButton);
    QCOMPARE(world.messages.texts(), QStringList{QString::fromUtf8("La scheda corrente è stata inserita in archivio.")});
    QCOMPARE(s.label("lblPosizione")->text(), QStringLiteral("2"));
    // Record 1 is unchanged, and record 2 has the recontact flag set and empty attachment fields
    // (a zero length byte).
    QCOMPARE(recordAt(path, 1), first);
    const QByteArray second = recordAt(path, 2);
    QCOMPARE(second.mid(1863, 3), QByteArray("\x02\x53\xEC", 3));
    QCOMPARE(second.at(1866), '\0'); // File01 empty
    QCOMPARE(second.at(2619), '\0'); // Desc01 empty
    QCOMPARE(second.mid(0, 13), QByteArray("\x0CRossi Giulia", 13));
}

void TestCustomerCard::duplicateNeedsStoredCard()
{
    TestWorld world;
    ShownCard s;
    fillCustomer(s.card);
    s.label("lblFile02")->setText(QStringLiteral("a.pdf"));
    // With no position shown, the card counts as never stored: Duplicate only warns and leaves the
    // attachments and fields in place.
    QTest::mouseClick(s.control("cmdDuplica"), Qt::LeftButton);
    QCOMPARE(world.messages.texts(),
             QStringList{QString::fromUtf8("Attenzione: la duplicazione di una scheda può avvenire soltanto dopo che "
                                           "questa è stata inserita in archivio.")});
    QCOMPARE(world.messages.lastKind(), Messages::Kind::Warning);
    QCOMPARE(s.label("lblFile02")->text(), QStringLiteral("a.pdf"));
    QCOMPARE(s.edit("txtCliente")->text(), QStringLiteral("Rossi Maria"));
}

// Duplicate makes sure the archive can be reached before it says the copy is ready.
void TestCustomerCard::duplicateChecksArchive()
{
    TestWorld world;
    ShownCard s;
    fillCustomer(s.card);
    // Setting a position makes the card look stored, so Duplicate goes on to reach the archive in
    // the folder that has been made read-only.
    s.label("lblPosizione")->setText(QStringLiteral("4"));
    s.label("lblFile03")->setText(QStringLiteral("a.pdf"));
    ReadOnlyPath locked(world.folder());
    // Some platforms or accounts cannot make a folder read-only; the test is skipped there instead
    // of failing.
    if (!locked.ok())
        QSKIP(qPrintable(locked.why()));
    QTest::mouseClick(s.control("cmdDuplica"), Qt::LeftButton);
    QCOMPARE(world.messages.texts(), QStringList{ArchiveError::message()});
    QCOMPARE(world.messages.lastKind(), Messages::Kind::Error);
    // The error is shown, yet the position and attachment labels are already cleared, and no
    // archive file is created.
    QCOMPARE(s.label("lblPosizione")->text(), QString());
    QCOMPARE(s.label("lblFile03")->text(), QString());
    QVERIFY(!QFile::exists(world.file(QStringLiteral("Contatti.pro"))));
}

void TestCustomerCard::arrowsBrowse()
{
    TestWorld world;
    ShownCard s;
    // On an empty archive, the first-record arrow shows the information message.
    QTest::mouseClick(s.control("cmdPrimo"), Qt::LeftButton);
    QCOMPARE(world.messages.texts(), QStringList{QStringLiteral("L'archivio non contiene nessuna scheda.")});
    world.messages.clear();

    // Three cards are entered with cmdNuovo and saved in turn, so they become records 1, 2 and 3.
    for (const char* name : {"Uno", "Due", "Tre"}) {
        QTest::mouseClick(s.control("cmdNuovo"), Qt::LeftButton);
        fillCustomer(s.card);
        s.edit("txtCliente")->setText(QLatin1String(name));
        QTest::mouseClick(s.control("cmdSalva"), Qt::LeftButton);
    }
    world.messages.clear();
    QTest::mouseClick(s.control("cmdPrimo"), Qt::LeftButton);
    QCOMPARE(s.edit("txtCliente")->text(), QStringLiteral("Uno"));
    QTest::mouseClick(s.control("cmdAvanti"), Qt::LeftButton);
    QCOMPARE(s.edit("txtCliente")->text(), QStringLiteral("Due"));
    QCOMPARE(s.label("lblPosizione")->text(), QStringLiteral("2"));
    QTest::mouseClick(s.control("cmdUltimo"), Qt::LeftButton);
    QCOMPARE(s.label("lblPosizione")->text(), QStringLiteral("3"));
    // Going forward on the last record stays on 3 and shows no message.
    QTest::mouseClick(s.control("cmdAvanti"), Qt::LeftButton);
    QCOMPARE(s.label("lblPosizione")->text(), QStringLiteral("3"));
    QTest::mouseClick(s.control("cmdIndietro"), Qt::LeftButton);
    QCOMPARE(s.edit("txtCliente")->text(), QStringLiteral("Due"));
    // Browsing back also fills the province drop-down from the stored record.
    QCOMPARE(s.province("txtProvRes")->currentText(), QStringLiteral("MI"));
    QVERIFY(world.messages.shown.isEmpty());
}

// The attached-files window opens in the mode "clienti" with the card's six
// labels and writes them back into this card; Save stores them.
void TestCustomerCard::attachedFiles()
{
    TestWorld world;
    ShownCard s;
    fillCustomer(s.card);
    s.label("lblFile01")->setText(QStringLiteral(" contratto.pdf "));
    s.label("lblFile02")->setText(QStringLiteral("documento.jpg"));
    s.label("lblDesc02")->setText(QStringLiteral("Carta d'identità"));

    QString shownFile01;
    // The script runs when the next modal window opens. It reads what was passed in, clears slot
    // 2, types a padded description for slot 3 and applies.
    const auto script = ModalDialogs::onNext<QWidget>([&](QWidget* modal) {
        auto* window = qobject_cast<TfrmAllegaCartella*>(modal);
        QVERIFY(window);
        shownFile01 = window->fileField(1)->text();
        window->clearSlot(2);
        window->descriptionField(3)->setText(QStringLiteral("  Ricevuta  "));
        QVERIFY(window->apply());
    });
    QTest::mouseClick(s.control("cmdFile"), Qt::LeftButton);
    // The card passes File01 trimmed. Clearing slot 2 empties its file label but keeps its
    // description, and the new Desc03 comes back trimmed.
    QCOMPARE(shownFile01, QStringLiteral("contratto.pdf"));
    QCOMPARE(s.label("lblFile01")->text(), QStringLiteral("contratto.pdf"));
    QCOMPARE(s.label("lblFile02")->text(), QString());
    QCOMPARE(s.label("lblDesc02")->text(), QString::fromUtf8("Carta d'identità"));
    QCOMPARE(s.label("lblDesc03")->text(), QStringLiteral("Ricevuta"));

    QTest::mouseClick(s.control("cmdSalva"), Qt::LeftButton);
    TSchedaCliente stored;
    stored.setBytes(recordAt(world.file(QStringLiteral("Contatti.pro")), 1));
    QCOMPARE(stored.text(TSchedaCliente::File01), QStringLiteral("contratto.pdf"));
    QCOMPARE(stored.text(TSchedaCliente::File02), QString());
    // The stored description keeps the accented letter as a single raw byte, while the source text
    // is UTF-8.
    QCOMPARE(stored.raw(TSchedaCliente::Desc02), QByteArrayView("Carta d'identit\xE0"));
    QCOMPARE(stored.text(TSchedaCliente::Desc03), QStringLiteral("Ricevuta"));
}

void TestCustomerCard::helpShowsCustomerTopic()
{
    TestWorld world;
    ShownCard s;
    QString owner, title, text;
    const auto script = ModalDialogs::onNext<QWidget>([&](QWidget* modal) {
        // Records the object name of the help window's owner window, then reads its title and text
        // before closing it so that the click can return.
        owner = modal->parentWidget() ? modal->parentWidget()->window()->objectName() : QString();
        title = modal->findChild<QLabel*>(QStringLiteral("lblTitolo"))->text();
        text = modal->findChild<QPlainTextEdit*>(QStringLiteral("txtGuida"))->toPlainText();
        modal->close();
    });
    QTest::mouseClick(s.control("cmdGuida"), Qt::LeftButton);
    QCOMPARE(owner, s.card.objectName());
    QCOMPARE(title, QStringLiteral("App Clienti Abituali"));
    QVERIFY(text.startsWith(QStringLiteral("L'app Clienti Abituali memorizza")));
    // The customer topic ends with paragraph 33 and does not run into paragraph 34.
    QVERIFY(text.endsWith(HelpText::paragraph(33)));
    QVERIFY(!text.contains(HelpText::paragraph(34)));
}

void TestCustomerCard::loadShowsRecord()
{
    TestWorld world;
    TSchedaCliente stored;
    stored.setText(TSchedaCliente::Cliente, QStringLiteral("Bianchi Luca"));
    stored.setText(TSchedaCliente::ProvRes, QStringLiteral("TO"));
    stored.setText(TSchedaCliente::Email, QStringLiteral("luca@example.it"));
    stored.setText(TSchedaCliente::Ricontatta, QString::fromUtf8("Sì"));
    stored.setText(TSchedaCliente::File01, QStringLiteral("contratto.pdf"));
    stored.setText(TSchedaCliente::Desc01, QStringLiteral("Contratto firmato"));
    {
        // Two records are written straight into the archive and it is closed before the card
        // opens: "Primo" with "No", then the record under test at position 2.
        TArchivio archive(TSchedaCliente::Layout());
        archive.OpenOrCreate();
        TSchedaCliente other;
        other.setText(TSchedaCliente::Cliente, QStringLiteral("Primo"));
        other.setText(TSchedaCliente::Ricontatta, QStringLiteral("No"));
        archive.WriteRecord(other);
        archive.WriteRecord(stored);
        archive.Close();
    }
    ShownCard s;
    QComboBox* province = s.province("txtProvRes");
    // AG is selected beforehand, so the TO check proves that loading replaces the shown province.
    province->setCurrentIndex(province->findText(QStringLiteral("AG")));
    QVERIFY(s.card.loadRecord(2));
    QCOMPARE(s.edit("txtCliente")->text(), QStringLiteral("Bianchi Luca"));
    QCOMPARE(province->currentText(), QStringLiteral("TO"));
    QCOMPARE(s.edit("txtEmail")->text(), QStringLiteral("luca@example.it"));
    QVERIFY(s.recontact()->isChecked());
    QCOMPARE(s.label("lblFile01")->text(), QStringLiteral("contratto.pdf"));
    QCOMPARE(s.label("lblDesc01")->text(), QStringLiteral("Contratto firmato"));
    QCOMPARE(s.label("lblPosizione")->text(), QStringLiteral("2"));

    // Loading record 1 clears the box and the attachment labels that record 2 had set.
    QVERIFY(s.card.loadRecord(1));
    QVERIFY(!s.recontact()->isChecked());
    QCOMPARE(s.label("lblFile01")->text(), QString());
    QCOMPARE(s.label("lblPosizione")->text(), QStringLiteral("1"));
    QVERIFY(world.messages.shown.isEmpty());
}

void TestCustomerCard::newEmptiesEverything()
{
    TestWorld world;
    ShownCard s;
    fillCustomer(s.card);
    s.recontact()->setChecked(true);
    s.label("lblFile03")->setText(QStringLiteral("a.pdf"));
    s.label("lblPosizione")->setText(QStringLiteral("4"));
    // A selected province, a position, the recontact box and an attachment are set so that every
    // kind of state is shown to be cleared.
    s.province("txtProvNasc")->setCurrentIndex(3);
    s.focus("txtNote");
    QTest::mouseClick(s.control("cmdNuovo"), Qt::LeftButton);
    for (const CustomerCard::Field& f : typedFields())
        QVERIFY2(s.card.textField(QLatin1String(f.control))->text().isEmpty(), f.control);
    QVERIFY(!s.recontact()->isChecked());
    QCOMPARE(s.label("lblFile03")->text(), QString());
    QCOMPARE(s.label("lblPosizione")->text(), QString());
    QCOMPARE(s.province("txtProvNasc")->currentIndex(), -1);
    QCOMPARE(s.focused(), QStringLiteral("txtCliente"));
    QVERIFY(world.messages.shown.isEmpty());

    // Showing the card again starts the same way, with the strip ready.
    s.edit("txtCliente")->setText(QStringLiteral("Verdi"));
    s.label("panInfo")->clear();
    // Hiding and showing the card clears it again and puts the ready message back in the strip.
    s.card.hide();
    s.card.show();
    QCOMPARE(s.edit("txtCliente")->text(), QString());
    QCOMPARE(s.label("panInfo")->text(), QStringLiteral("Pronto per archiviare una nuova scheda..."));
}

void TestCustomerCard::emailButton_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("address"); // as the mail program receives it
    QTest::addColumn<QString>("url");
    // One click: the card trims what it hands over; every kind of address is
    // encoded as TMisc.Open's own test shows.
    QTest::newRow("blanks around, accented") << QString::fromUtf8("  niccolò@example.it  ")
                                             << QString::fromUtf8("niccolò@example.it")
                                             << "mailto:niccol%C3%B2@example.it";
}

void TestCustomerCard::emailButton()
{
    QFETCH(QString, typed);
    QFETCH(QString, address);
    QFETCH(QString, url);
    TestWorld world;
    ShownCard s;
    // With signals blocked, the field's own trimming does not run, so the padded text stays in the
    // field. Only the button's trim applies.
    s.edit("txtEmail")->blockSignals(true); // as the find window may leave it
    s.edit("txtEmail")->setText(typed);
    s.edit("txtEmail")->blockSignals(false);
    QTest::mouseClick(s.control("btnEmail"), Qt::LeftButton);
    QCOMPARE(world.shell.opened.size(), 1);
    const QUrl opened = world.shell.opened.first();
    QCOMPARE(opened.scheme(), QStringLiteral("mailto"));
    QCOMPARE(opened.path(QUrl::FullyDecoded), address);
    QCOMPARE(opened.toString(QUrl::FullyEncoded), url);
    // The button trims only what it hands over; the field keeps the padded text.
    QCOMPARE(s.edit("txtEmail")->text(), typed);
}

void TestCustomerCard::validatorButtons_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("input");
    // A codice fiscale of eleven digits, once trimmed, opens the partita IVA window instead; other
    // values, including an empty one, open the codice fiscale window.
    QTest::newRow("codice fiscale of eleven digits: partita IVA")
        << "btnCodFisc" << "txtCodFisc" << " 01234567890 " << "TfrmPartitaIva" << "txtPartitaIva";
    QTest::newRow("codice fiscale with letters")
        << "btnCodFisc" << "txtCodFisc" << "RSSMRA78E52F839X" << "TfrmCodFisc" << "txtCodFisc";
    QTest::newRow("codice fiscale empty") << "btnCodFisc" << "txtCodFisc" << "  " << "TfrmCodFisc" << "txtCodFisc";
    QTest::newRow("partita IVA") << "btnPartitaIva" << "txtPartitaIva" << "01234567890" << "TfrmPartitaIva"
                                 << "txtPartitaIva";
    QTest::newRow("IBAN") << "btnIban" << "txtIban" << " IT60X054281110100000012 " << "TfrmIban" << "txtIban";
    QTest::newRow("credit card") << "btnCarta" << "txtCarta" << "4111111111111111" << "TfrmCarta" << "txtNumero";
}

// Each check opens its window on the trimmed value, owned by the card; what
// happens there never reaches the card's field.
void TestCustomerCard::validatorButtons()
{
    QFETCH(QString, button);
    QFETCH(QString, field);
    QFETCH(QString, value);
    QFETCH(QString, window);
    QFETCH(QString, input);
    TestWorld world;
    ShownCard s;
    s.card.textField(field)->setText(value);
    QString opened, received;
    QWidget* owner = nullptr;
    // The script records the window class, its owner and the value in its input field, then types
    // over that value and closes the window. An absent input leaves received empty.
    const auto script = ModalDialogs::onNext<QWidget>([&](QWidget* modal) {
        opened = QLatin1String(modal->metaObject()->className());
        owner = modal->parentWidget();
        if (auto* edit = modal->findChild<QLineEdit*>(input)) {
            received = edit->text();
            edit->setText(QStringLiteral("00000000000"));
        }
        modal->close();
    });
    QTest::mouseClick(s.card.findChild<QWidget*>(button), Qt::LeftButton);
    QCOMPARE(opened, window);
    QCOMPARE(owner ? owner->window() : nullptr, &s.card);
    // The window receives the trimmed value, and the card's field keeps the value as it was set,
    // untrimmed and not overwritten.
    QCOMPARE(received, value.trimmed());
    QCOMPARE(s.card.textField(field)->text(), value);
}

void TestCustomerCard::renderCard()
{
    TestWorld world;
    TfrmClienti card;
    card.resize(1016, 713);
    card.show();
    QVERIFY(QTest::qWaitForWindowExposed(&card));
    // Pictures are written only when VELORAMA_PNG_DIR is set; otherwise the test checks only that
    // filling changes the rendering and that the saved card reloads at position 1.
    const QString out = qEnvironmentVariable("VELORAMA_PNG_DIR");
    QImage empty = card.grab().toImage();
    fillCustomer(card);
    card.findChild<QCheckBox*>(QStringLiteral("chkRicontatta"))->setChecked(true);
    card.textField(QStringLiteral("txtComuneRes"))->setFocus();
    QImage filled = card.grab().toImage();
    QVERIFY(empty != filled);
    // The same customer stored and shown again, as the operator finds it later.
    card.findChild<QWidget*>(QStringLiteral("txtNote"))->setFocus();
    QTest::mouseClick(card.findChild<QWidget*>(QStringLiteral("cmdSalva")), Qt::LeftButton);
    // Save appends record 1, New clears the card and Last loads the record back, so the third
    // picture shows the stored card.
    QTest::mouseClick(card.findChild<QWidget*>(QStringLiteral("cmdNuovo")), Qt::LeftButton);
    QTest::mouseClick(card.findChild<QWidget*>(QStringLiteral("cmdUltimo")), Qt::LeftButton);
    QCOMPARE(card.findChild<QLabel*>(QStringLiteral("lblPosizione"))->text(), QStringLiteral("1"));
    QImage stored = card.grab().toImage();
    if (!out.isEmpty()) {
        empty.save(out + QStringLiteral("/customer-card-empty.png"));
        filled.save(out + QStringLiteral("/customer-card-filled.png"));
        stored.save(out + QStringLiteral("/customer-card-stored.png"));
        // Two crops are saved as well: the command column and the upper-left corner of the card.
        card.grab(QRect(805, 20, 190, 680)).save(out + QStringLiteral("/customer-card-column.png"));
        card.grab(QRect(20, 20, 420, 300)).save(out + QStringLiteral("/customer-card-corner.png"));
    }
}

QTEST_MAIN(TestCustomerCard)
#include "tst_customercard.moc"
