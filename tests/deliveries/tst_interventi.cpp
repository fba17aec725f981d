// The delivery card: defaults on show, Ordini.ini, the date field and its
// calendar, the hour and minute lists, the mobile fields, the Enter chain,
// storing a delivery, the WhatsApp button and the look of the window.
#include "archive/Records.h"
#include "archive/TArchivio.h"
#include "archive/ui/CardProtocol.h"
#include "archive/ui/TfrmAllegaCartella.h"
#include "deliveries/OrderSettings.h"
#include "deliveries/PlaceMap.h"
#include "deliveries/WhatsApp.h"
#include "deliveries/ui/TfrmCalendario.h"
#include "deliveries/ui/TfrmInterventi.h"
#include "platform/Formats.h"
#include "platform/ProgramFolder.h"
#include "support/Doubles.h"
#include "support/ModalDialogs.h"

#include <QAbstractButton>
#include <QCalendarWidget>
#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QUrlQuery>
#include <QtTest>

namespace {
using F = TSchedaConsegna;

// Finds a child widget by object name, as a line edit unless another type is given. The assertion
// stops a debug build when a name in a test no longer exists on the form.
template <class T = QLineEdit>
T* control(QWidget* card, const char* name)
{
    T* found = card->findChild<T*>(QLatin1String(name));
    Q_ASSERT_X(found, "control", name);
    return found;
}

// Reads a control's text through CardProtocol::textOf. Line edits, combo boxes and labels can then
// all be compared the same way, looked up only as plain QWidgets.
QString text(QWidget* card, const char* name)
{
    return CardProtocol::textOf(card->findChild<QWidget*>(QLatin1String(name)));
}

void click(QWidget* card, const char* name)
{
    control<QAbstractButton>(card, name)->click();
}

// The example order of the WhatsApp request, typed onto the card.
void fillExample(QWidget* card)
{
    // Fills customer, products, place, payment, courier and both mobiles. Operator, date, time and
    // notes keep whatever the card already had.
    control(card, "txtUtente")->setText(QStringLiteral("Bar Centrale"));
    control(card, "txtCelUte")->setText(QStringLiteral("3331234567"));
    control(card, "txtGuasto")->setText(QStringLiteral("2 pizze margherita"));
    control(card, "txtLuogo")->setText(QStringLiteral("Via Roma 12"));
    control(card, "txtTipo")->setText(QStringLiteral("18 euro alla consegna"));
    control(card, "txtTecnico")->setText(QStringLiteral("Luca Bianchi"));
    control(card, "txtCelTec")->setText(QStringLiteral("3479876543"));
}

void showActive(QWidget* card)
{
    card->show();
    QApplication::setActiveWindow(card);
    QVERIFY(QTest::qWaitForWindowActive(card));
}

// Reads one record straight from the archive file, bypassing TArchivio. Positions are 1-based:
// with record size s, position 3 reads s bytes from offset 2s. Returns an empty array when the
// file cannot be opened, for example before anything was saved.
QByteArray recordBytes(qint64 position)
{
    QFile file(ProgramFolder::file(F::Layout().fileName()));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    file.seek((position - 1) * F::Layout().size());
    return file.read(F::Layout().size());
}

} // namespace

class TestInterventi : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void opensAsNewCardAt1407();
    void operatorRememberedInOrdiniIni();
    void dateFieldKeys();
    void calendarImportsAndCancels();
    void backspaceThenSaveStopsAtDate();
    void hourAndMinuteFallBackToZero_data();
    void hourAndMinuteFallBackToZero();
    void hourAndMinuteTakeTypedDigits_data();
    void hourAndMinuteTakeTypedDigits();
    void hourListOpensFromTheKeyboard();
    void mobileFieldsTakeDigitsOnly_data();
    void mobileFieldsTakeDigitsOnly();
    void enterChainAndTabOrder();
    void savesAndShowsDelivery();
    void whatsAppOpensLinkOnUnsavedCard();
    void whatsAppKeepsStoredNumber();
    void whatsAppWarnings_data();
    void whatsAppWarnings();
    void mapOpensThePlace_data();
    void mapOpensThePlace();
    void mapWithNoPlaceSaysSo();
    void looksAsDesigned();
};

void TestInterventi::initTestCase()
{
    installFontSubstitutions();
    Formats::apply();
}

void TestInterventi::opensAsNewCardAt1407()
{
    TestWorld world; // 15/03/2024 14:07
    {
        QSettings settings(OrderSettings::fileName(), QSettings::IniFormat);
        settings.setValue(QStringLiteral("Ordini/Operatore"), QStringLiteral("Giulia Neri"));
    }
    TfrmInterventi card;
    QCOMPARE(card.windowTitle(), QStringLiteral(" Velorama - Gestione Vadodivo"));
    // The customer and the attachment label are written before show. They must be empty
    // afterwards, so showing the card resets every field, labels included.
    control(&card, "txtUtente")->setText(QStringLiteral("left over"));
    control<QLabel>(&card, "lblFile01")->setText(QStringLiteral("x.pdf")); // a QLabel
    showActive(&card);

    QCOMPARE(text(&card, "txtData"), QStringLiteral("15/03/2024"));
    QCOMPARE(text(&card, "txtOre"), QStringLiteral("14"));
    QCOMPARE(text(&card, "txtMinuti"), QStringLiteral("07"));
    QCOMPARE(text(&card, "txtOperatore"), QStringLiteral("Giulia Neri"));
    QCOMPARE(text(&card, "txtUtente"), QString());
    QCOMPARE(text(&card, "lblFile01"), QString());
    QCOMPARE(text(&card, "lblPosizione"), QString());
    QVERIFY(!control<QCheckBox>(&card, "chkTerminato")->isChecked());
    // The card opens with focus on the customer field, even though the date, hour, minute and
    // operator come first.
    QCOMPARE(QApplication::focusWidget(), control(&card, "txtUtente"));
    QCOMPARE(text(&card, "panInfo"), QStringLiteral("Pronto per archiviare una nuova scheda..."));
    // The date field is read-only; it is changed only through the calendar or the Delete and
    // Backspace keys, as the following tests show.
    QVERIFY(control(&card, "txtData")->isReadOnly());
    QCOMPARE(control<QComboBox>(&card, "txtOre")->count(), 24);
    QCOMPARE(control<QComboBox>(&card, "txtMinuti")->count(), 60);
    QCOMPARE(control<QComboBox>(&card, "txtMinuti")->itemText(59), QStringLiteral("59"));
    // Checks the maximum length of each text field. The date field allows 10 characters, as in
    // 15/03/2024.
    for (auto [name, length] : {std::pair{"txtData", 10}, {"txtOperatore", 50}, {"txtUtente", 50},
                                {"txtCelUte", 30}, {"txtGuasto", 250}, {"txtLuogo", 250}, {"txtTipo", 50},
                                {"txtTecnico", 50}, {"txtCelTec", 30}, {"txtNote", 250}})
        QCOMPARE(control(&card, name)->maxLength(), length);
}

void TestInterventi::operatorRememberedInOrdiniIni()
{
    TestWorld world;
    const QString ini = world.file(QStringLiteral("Ordini.ini"));
    {
        TfrmInterventi card;
        card.show();
        QCOMPARE(text(&card, "txtOperatore"), QString());
        // Closing the card writes Ordini.ini with an Operatore key even when the operator is
        // empty.
        card.close();
        QVERIFY(QFile::exists(ini));
        QSettings settings(ini, QSettings::IniFormat);
        QVERIFY(settings.contains(QStringLiteral("Ordini/Operatore")));
        QCOMPARE(settings.value(QStringLiteral("Ordini/Operatore")).toString(), QString());

        card.show();
        control(&card, "txtOperatore")->setText(QStringLiteral("  Rossi, Mario  "));
        // cmdNuovo trims the operator and keeps it for the new card.
        click(&card, "cmdNuovo");
        QCOMPARE(text(&card, "txtOperatore"), QStringLiteral("Rossi, Mario"));
        control(&card, "txtUtente")->setText(QStringLiteral("never saved"));
        // Exit closes the card without a question and without saving the typed customer; the
        // archive file is never created.
        click(&card, "cmdEsci");
        QVERIFY(!card.isVisible());
        QVERIFY(world.messages.shown.isEmpty());
    }
    QFile file(ini);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray content = file.readAll();
    QVERIFY2(content.contains("[Ordini]"), content.constData());
    TfrmInterventi again;
    again.show();
    QCOMPARE(text(&again, "txtOperatore"), QStringLiteral("Rossi, Mario"));
    QCOMPARE(text(&again, "txtUtente"), QString());
    QVERIFY(!QFile::exists(world.file(F::Layout().fileName())));
}

// The read-only date field still reacts to keys: Return moves on to the hour list, and Delete
// empties it.
void TestInterventi::dateFieldKeys()
{
    TestWorld world;
    TfrmInterventi card;
    showActive(&card);
    QLineEdit* date = control(&card, "txtData");
    date->setFocus();
    QTest::keyClick(date, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), control<QComboBox>(&card, "txtOre"));
    date->setFocus();
    QTest::keyClick(date, Qt::Key_Delete);
    QCOMPARE(date->text(), QString());
}

void TestInterventi::calendarImportsAndCancels()
{
    TestWorld world;
    TfrmInterventi card;
    showActive(&card);
    QLineEdit* date = control(&card, "txtData");
    date->setFocus();

    bool ran = false;
    auto script = ModalDialogs::onNext<TfrmCalendario>([&ran](TfrmCalendario* calendar) {
        ran = true;
        QCOMPARE(calendar->windowTitle(), QStringLiteral(" Importazione data"));
        QCOMPARE(calendar->size(), QSize(253, 294));
        QCOMPARE(calendar->calendar()->selectedDate(), QDate(2024, 3, 15));
        QCOMPARE(calendar->calendar()->locale().language(), QLocale::Italian);
        calendar->calendar()->setSelectedDate(QDate(2024, 2, 29));
        calendar->findChild<QPushButton*>(QStringLiteral("btnImportaData"))->click();
    });
    // Typing a letter into the date field opens the calendar. QTRY polls the event loop until the
    // script has run.
    QTest::keyClick(date, Qt::Key_A);
    QTRY_VERIFY(ran);
    QCOMPARE(date->text(), QStringLiteral("29/02/2024"));

    ran = false;
    script = ModalDialogs::onNext<TfrmCalendario>([&ran](TfrmCalendario* calendar) {
        ran = true;
        calendar->calendar()->setSelectedDate(QDate(2024, 1, 2));
        calendar->findChild<QPushButton*>(QStringLiteral("btnAnnulla"))->click();
    });
    click(&card, "impData");
    QVERIFY(ran);
    QCOMPARE(date->text(), QStringLiteral("29/02/2024"));

    // Opened without a receiver for the day: "Importa" does nothing and the calendar stays.
    TfrmCalendario other(&card);
    QVERIFY(!other.btnImportaDataClick());
    QCOMPARE(date->text(), QStringLiteral("29/02/2024"));
}

void TestInterventi::backspaceThenSaveStopsAtDate()
{
    TestWorld world;
    TfrmInterventi card;
    showActive(&card);
    fillExample(&card);
    QLineEdit* date = control(&card, "txtData");
    date->setFocus();
    QTest::keyClick(date, Qt::Key_Backspace);
    QCOMPARE(date->text(), QString());
    control(&card, "txtNote")->setFocus();
    // Saving with an empty date is refused with a message. Focus goes back to the date field, and
    // no archive file is created.
    click(&card, "cmdSalva");
    QCOMPARE(world.messages.texts(),
             QStringList{QString::fromUtf8("Attenzione: per salvare la scheda è necessario indicare la data "
                                           "dell'ordine.")});
    QCOMPARE(QApplication::focusWidget(), date);
    QVERIFY(!QFile::exists(world.file(F::Layout().fileName())));
}

// A value put into the list by code, as a stored record may bring it, is kept only if it is a
// two-digit entry of the list. Anything else becomes 00 when the focus leaves. A single 7 becomes
// 00, while typing 5 key by key gives 05.
void TestInterventi::hourAndMinuteFallBackToZero_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("expected");
    QTest::newRow("hour 7") << "txtOre" << "7" << "00";
    QTest::newRow("hour 24") << "txtOre" << "24" << "00";
    QTest::newRow("hour 09") << "txtOre" << "09" << "09";
    QTest::newRow("hour blank") << "txtOre" << " " << "00";
    QTest::newRow("minute 60") << "txtMinuti" << "60" << "00";
    QTest::newRow("minute 59") << "txtMinuti" << "59" << "59";
}

void TestInterventi::hourAndMinuteFallBackToZero()
{
    QFETCH(QString, field);
    QFETCH(QString, value);
    QFETCH(QString, expected);
    TestWorld world;
    TfrmInterventi card;
    showActive(&card);
    auto* box = control<QComboBox>(&card, field.toLatin1().constData());
    // An item is selected first, so the next check shows that setEditText drops the selection to
    // -1 while the text stays.
    box->setCurrentIndex(3);
    box->setEditText(value); // as a stored record can bring it
    box->setFocus();
    QCOMPARE(box->currentIndex(), -1); // the list loses its selection, the text stays
    QCOMPARE(box->currentText(), value);
    // Moving focus to the notes is what applies the fallback.
    control(&card, "txtNote")->setFocus();
    QCOMPARE(box->currentText(), expected);
}

// The row names give the typing rules. Two digits make a value, and a third digit starts a new
// one, so 123 ends at 03. A digit that would pass the range is refused, so 25 ends at 02 and
// minute 60 at 06. A letter breaks the pair, so 1x8 ends at 08.
void TestInterventi::hourAndMinuteTakeTypedDigits_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed"); // key by key; the card opens at 14:07
    QTest::addColumn<QString>("expected");
    QTest::newRow("hour 2 then 1") << "txtOre" << "21" << "21";
    QTest::newRow("hour 0 then 9") << "txtOre" << "09" << "09";
    QTest::newRow("one digit") << "txtOre" << "5" << "05";
    QTest::newRow("hour 25 refused") << "txtOre" << "25" << "02";
    QTest::newRow("third digit starts over") << "txtOre" << "123" << "03";
    QTest::newRow("after a refusal, start over") << "txtOre" << "3018" << "18";
    QTest::newRow("letters, Backspace, Down") << "txtOre" << "x\\b\\d" << "14";
    QTest::newRow("a letter between digits") << "txtOre" << "1x8" << "08";
    QTest::newRow("minute 5 then 9") << "txtMinuti" << "59" << "59";
    QTest::newRow("minute 60 refused") << "txtMinuti" << "60" << "06";
}

void TestInterventi::hourAndMinuteTakeTypedDigits()
{
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, expected);
    TestWorld world;
    TfrmInterventi card;
    showActive(&card);
    auto* box = control<QComboBox>(&card, field.toLatin1().constData());
    box->setFocus();
    // A backslash escapes the next character: b sends Backspace and any other code sends Down. The
    // ++i makes the loop skip the code itself.
    for (qsizetype i = 0; i < typed.size(); ++i) {
        if (typed.at(i) == QLatin1Char('\\')) {
            const QChar code = typed.at(++i);
            QTest::keyClick(box, code == QLatin1Char('b') ? Qt::Key_Backspace : Qt::Key_Down);
        } else {
            QTest::keyClick(box, typed.at(i).toLatin1());
        }
    }
    QCOMPARE(box->currentText(), expected);
    // When a digit was typed, the value must be a real list entry. The letters-only row is not
    // checked this way.
    if (typed.contains(QRegularExpression(QStringLiteral("[0-9]"))))
        QCOMPARE(box->currentIndex(), box->findText(expected)); // chosen from the list
    // Typing never leaves the drop-down list open.
    QVERIFY(!box->view()->isVisible());
    // Enter moves on, from the hour to the minutes and from the minutes to the operator, and does
    // not change the chosen value.
    QTest::keyClick(box, Qt::Key_Enter);
    QCOMPARE(QApplication::focusWidget(), field == QLatin1String("txtOre")
                                              ? static_cast<QWidget*>(control<QComboBox>(&card, "txtMinuti"))
                                              : control(&card, "txtOperatore"));
    QCOMPARE(box->currentText(), expected);
}

// Both F4 and Alt+Down open the hour list. Opening and closing it leaves the hour at 14.
void TestInterventi::hourListOpensFromTheKeyboard()
{
    TestWorld world;
    TfrmInterventi card;
    showActive(&card);
    auto* hour = control<QComboBox>(&card, "txtOre");
    hour->setFocus();
    QTest::keyClick(hour, Qt::Key_F4);
    QTRY_VERIFY(hour->view()->isVisible());
    hour->hidePopup();
    QTest::keyClick(hour, Qt::Key_Down, Qt::AltModifier);
    QTRY_VERIFY(hour->view()->isVisible());
    hour->hidePopup();
    QCOMPARE(hour->currentText(), QStringLiteral("14"));
}

void TestInterventi::mobileFieldsTakeDigitsOnly_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("next");
    QTest::newRow("customer") << "txtCelUte" << "txtGuasto";
    QTest::newRow("courier") << "txtCelTec" << "txtNote";
}

void TestInterventi::mobileFieldsTakeDigitsOnly()
{
    QFETCH(QString, field);
    QFETCH(QString, next);
    TestWorld world;
    TfrmInterventi card;
    showActive(&card);
    QLineEdit* mobile = control(&card, field.toLatin1().constData());
    mobile->setFocus();
    // Plus sign, blanks, letters and the dash are dropped while typing, so only 3933312 remains.
    // Return then jumps to the row's next field.
    QTest::keyClicks(mobile, QStringLiteral("+39 333a-12"));
    QCOMPARE(mobile->text(), QStringLiteral("3933312"));
    QTest::keyClick(mobile, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), card.findChild<QWidget*>(next));
}

void TestInterventi::enterChainAndTabOrder()
{
    TestWorld world;
    TfrmInterventi card;
    showActive(&card);
    const QStringList chain = {"txtData", "txtOre", "txtMinuti", "txtOperatore", "txtUtente", "txtCelUte",
                               "txtGuasto", "txtLuogo", "txtTipo", "txtTecnico", "txtCelTec", "txtNote"};
    card.findChild<QWidget*>(chain[0])->setFocus();
    // Return must visit the chain in order. The i % size makes the last Return, from the notes,
    // wrap to the date field.
    for (int i = 1; i <= chain.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget()->objectName(), chain[i % chain.size()]);
    }
    // Tab follows the same order and then reaches the delivered tick box.
    QStringList tabs = chain;
    tabs << QStringLiteral("chkTerminato");
    card.findChild<QWidget*>(tabs[0])->setFocus();
    for (int i = 1; i < tabs.size(); ++i) {
        QWidget* from = QApplication::focusWidget();
        QTest::keyClick(from, Qt::Key_Tab);
        QWidget* now = QApplication::focusWidget();
        // An editable list hands the focus to its own edit line.
        QString name = now->objectName().isEmpty() && now->parentWidget() ? now->parentWidget()->objectName()
                                                                           : now->objectName();
        QCOMPARE(name, tabs[i]);
    }
}

void TestInterventi::savesAndShowsDelivery()
{
    TestWorld world;
    // Fixes the clock at 09:05 on 05/03/2024. The stored date, the stored time and the lblOra
    // label all take it.
    world.clock.set(QDateTime(QDate(2024, 3, 5), QTime(9, 5)));
    TfrmInterventi card;
    showActive(&card);
    fillExample(&card);
    control(&card, "txtOperatore")->setText(QStringLiteral("Giulia"));
    // A 300-character attachment description is stored cut to the field's 250 characters.
    control<QLabel>(&card, "lblDesc02")->setText(QString(300, QLatin1Char('d')));
    control<QCheckBox>(&card, "chkTerminato")->setChecked(true);
    click(&card, "cmdSalva");
    QCOMPARE(world.messages.lastText(), QString::fromUtf8("La scheda corrente è stata inserita in archivio."));
    QCOMPARE(text(&card, "lblPosizione"), QStringLiteral("1"));
    QCOMPARE(text(&card, "lblOra"), QStringLiteral("09:05"));

    F stored;
    stored.setBytes(recordBytes(1));
    QCOMPARE(stored.text(F::Data), QStringLiteral("05/03/2024"));
    // The raw bytes are compared, not decoded text, so the exact on-disk form of the time and of
    // the delivered value is pinned.
    QCOMPARE(stored.raw(F::Ora), QByteArrayView("09:05"));
    QCOMPARE(stored.text(F::Operatore), QStringLiteral("Giulia"));
    QCOMPARE(stored.text(F::CelTec), QStringLiteral("3479876543"));
    QCOMPARE(stored.raw(F::Terminato), QByteArrayView("S\xEC"));
    QCOMPARE(stored.text(F::Desc02).size(), 250);

    // New empties the customer but keeps the operator.
    click(&card, "cmdNuovo");
    QCOMPARE(text(&card, "txtUtente"), QString());
    QCOMPARE(text(&card, "txtOperatore"), QStringLiteral("Giulia"));
    control(&card, "txtOperatore")->setText(QStringLiteral("Marco"));
    // Last loads record 1, and its stored operator replaces the Marco just typed.
    click(&card, "cmdUltimo");
    QCOMPARE(text(&card, "lblPosizione"), QStringLiteral("1"));
    QCOMPARE(text(&card, "txtUtente"), QStringLiteral("Bar Centrale"));
    QCOMPARE(text(&card, "txtOperatore"), QStringLiteral("Giulia"));
    QCOMPARE(text(&card, "txtMinuti"), QStringLiteral("05"));
    QVERIFY(control<QCheckBox>(&card, "chkTerminato")->isChecked());

    world.clock.set(QDateTime(QDate(2024, 3, 6), QTime(21, 40)));
    // Duplicate keeps the order but takes the date and time from the current clock. It clears the
    // delivered tick and the attachment descriptions and puts focus on the customer.
    click(&card, "cmdDuplica");
    QCOMPARE(text(&card, "txtData"), QStringLiteral("06/03/2024"));
    QCOMPARE(text(&card, "txtOre"), QStringLiteral("21"));
    QCOMPARE(text(&card, "txtMinuti"), QStringLiteral("40"));
    QVERIFY(!control<QCheckBox>(&card, "chkTerminato")->isChecked());
    QCOMPARE(text(&card, "lblDesc02"), QString());
    QCOMPARE(QApplication::focusWidget(), control(&card, "txtUtente"));
    QVERIFY(card.loadRecord(1));
    // With one record in the archive, loading position 2 fails.
    QVERIFY(!card.loadRecord(2));
}

void TestInterventi::whatsAppOpensLinkOnUnsavedCard()
{
    TestWorld world;
    world.clock.set(QDateTime(QDate(2024, 3, 5), QTime(20, 15)));
    TfrmInterventi card;
    showActive(&card);
    fillExample(&card);
    // The courier's name is not part of the message, so clearing it raises no warning.
    control(&card, "txtTecnico")->clear(); // the courier's name is not needed
    control(&card, "txtLuogo")->setText(QStringLiteral("  Via Roma 1 & 2, int. #3 "));
    click(&card, "btnWhatsApp");
    QVERIFY(world.messages.shown.isEmpty());
    QCOMPARE(world.shell.opened.size(), 1);
    const QUrl url = world.shell.opened[0];
    QCOMPARE(url.toString(QUrl::RemoveQuery), QStringLiteral("https://api.whatsapp.com/send"));
    // The query is read fully encoded, so the & and # in the place reach the text value intact.
    // The place is also trimmed before it goes into the message.
    const QUrlQuery query(url.query(QUrl::FullyEncoded));
    // The courier's mobile gets the 39 prefix in the link.
    QCOMPARE(query.queryItemValue(QStringLiteral("phone")), QStringLiteral("393479876543"));
    QCOMPARE(query.queryItemValue(QStringLiteral("text"), QUrl::FullyDecoded),
             QStringLiteral("Si richiede di consegnare presso Via Roma 1 & 2, int. #3 i seguenti prodotti: 2 pizze "
                            "margherita ordinati in data 05/03/2024 alle ore 20:15 dal cliente Bar Centrale "
                            "reperibile al cellulare 3331234567. Dati pagamento: 18 euro alla consegna"));
    // Sending on an unsaved card stores nothing: there is no position and no archive file.
    QCOMPARE(text(&card, "lblPosizione"), QString());
    QVERIFY(!QFile::exists(world.file(F::Layout().fileName())));
}

void TestInterventi::whatsAppKeepsStoredNumber()
{
    TestWorld world;
    TfrmInterventi card;
    showActive(&card);
    fillExample(&card);
    // The courier's number is a landline starting with 0. The link gets 390811234567, while the
    // card and the stored record keep the number as typed.
    control(&card, "txtCelTec")->setText(QStringLiteral("0811234567")); // a landline, as typed
    click(&card, "cmdSalva");
    QCOMPARE(text(&card, "lblPosizione"), QStringLiteral("1"));
    const QByteArray stored = recordBytes(1);
    world.messages.clear();

    click(&card, "btnWhatsApp");
    QCOMPARE(world.shell.opened.size(), 1);
    QCOMPARE(QUrlQuery(world.shell.opened[0].query()).queryItemValue(QStringLiteral("phone")),
             QStringLiteral("390811234567"));
    QCOMPARE(text(&card, "txtCelTec"), QStringLiteral("0811234567"));
    // Pressing the WhatsApp button does not rewrite the saved record.
    QCOMPARE(recordBytes(1), stored);
    F record;
    record.setBytes(stored);
    QCOMPARE(record.text(F::CelTec), QStringLiteral("0811234567"));
}

void TestInterventi::whatsAppWarnings_data()
{
    QTest::addColumn<QStringList>("empty");
    QTest::addColumn<QString>("focus");
    QTest::addColumn<int>("field");
    QTest::newRow("payment before courier mobile") << QStringList{"txtTipo", "txtCelTec"} << "txtTipo" << int(F::Tipo);
    QTest::newRow("courier mobile") << QStringList{"txtCelTec"} << "txtCelTec" << int(F::CelTec);
    QTest::newRow("customer in blanks") << QStringList{"txtUtente"} << "txtUtente" << int(F::Utente);
    QTest::newRow("date") << QStringList{"txtData", "txtLuogo"} << "txtData" << int(F::Data);
}

void TestInterventi::whatsAppWarnings()
{
    QFETCH(QStringList, empty);
    QFETCH(QString, focus);
    QFETCH(int, field);
    TestWorld world;
    TfrmInterventi card;
    showActive(&card);
    fillExample(&card);
    for (const QString& name : empty)
        control(&card, name.toLatin1().constData())->setText(QStringLiteral("   "));
    click(&card, "btnWhatsApp");
    QCOMPARE(world.messages.texts(), QStringList{WhatsApp::warning(F::Field(field))});
    QCOMPARE(world.messages.lastKind(), Messages::Kind::Warning);
    QCOMPARE(QApplication::focusWidget()->objectName(), focus);
    QVERIFY(world.shell.opened.isEmpty());
}

// Each row pairs a place with its expected percent-encoded query. Outer blanks are trimmed, while
// the two blanks before a town are kept as %20%20. The characters ', /, #, +, & and accented
// letters are all escaped.
void TestInterventi::mapOpensThePlace_data()
{
    QTest::addColumn<QString>("place");
    QTest::addColumn<QString>("query");
    QTest::newRow("blanks") << "  Via Roma 12 " << "Via%20Roma%2012";
    QTest::newRow("accents and apostrophe") << QString::fromUtf8("Piazza Sant'Antonio, Città di Castello")
                                            << "Piazza%20Sant%27Antonio%2C%20Citt%C3%A0%20di%20Castello";
    QTest::newRow("ampersand") << "Via Mazzini & Garibaldi 3" << "Via%20Mazzini%20%26%20Garibaldi%203";
    QTest::newRow("slash, hash, plus") << "Via Roma 12/B int. #3 +scala"
                                       << "Via%20Roma%2012%2FB%20int.%20%233%20%2Bscala";
    QTest::newRow("two blanks before the town") << "Via Po 1  Torino" << "Via%20Po%201%20%20Torino";
}

void TestInterventi::mapOpensThePlace()
{
    QFETCH(QString, place);
    QFETCH(QString, query);
    const QString expected = QStringLiteral("https://www.openstreetmap.org/search?query=") + query;
    // The link is checked first as a plain function, and then through the button on a real card.
    QCOMPARE(PlaceMap::link(place), expected);

    TestWorld world;
    TfrmInterventi card;
    showActive(&card);
    auto* map = control<QAbstractButton>(&card, "btnMappa");
    // The map button sits 11 pixels right of the place field and has a tooltip.
    QCOMPARE(map->geometry().left(), control(&card, "txtLuogo")->geometry().right() + 11);
    QVERIFY(!map->toolTip().isEmpty());
    control(&card, "txtLuogo")->setText(place);
    click(&card, "btnMappa");
    QCOMPARE(world.shell.opened.size(), 1);
    const QUrl url = world.shell.opened[0];
    QCOMPARE(url.toString(QUrl::FullyEncoded), expected);
    QCOMPARE(QUrlQuery(url).queryItemValue(QStringLiteral("query"), QUrl::FullyDecoded), place.trimmed());
    // The card keeps the trimmed place that was sent to the map.
    QCOMPARE(text(&card, "txtLuogo"), place.trimmed()); // the card keeps its place
}

void TestInterventi::mapWithNoPlaceSaysSo()
{
    TestWorld world;
    TfrmInterventi card;
    showActive(&card);
    // A place made only of blanks opens nothing and shows no box. It asks for the place in the
    // info strip and puts focus on the place field.
    control(&card, "txtLuogo")->setText(QStringLiteral("   "));
    click(&card, "btnMappa");
    QVERIFY(world.shell.opened.isEmpty());
    QVERIFY(world.messages.shown.isEmpty());
    QCOMPARE(text(&card, "panInfo"), QStringLiteral("Indicare il luogo di consegna per vederlo sulla mappa."));
    QCOMPARE(QApplication::focusWidget(), control(&card, "txtLuogo"));
}

void TestInterventi::looksAsDesigned()
{
    TestWorld world;
    {
        // The record is written through TArchivio before the card opens. Position 1 then holds a
        // complete delivery to display.
        TArchivio archive(F::Layout());
        archive.OpenOrCreate();
        F record;
        record.setText(F::Data, QStringLiteral("05/03/2024"));
        record.setText(F::Ore, QStringLiteral("20"));
        record.setText(F::Minuti, QStringLiteral("15"));
        record.setText(F::Ora, QStringLiteral("20:15"));
        record.setText(F::Operatore, QStringLiteral("Giulia Neri"));
        record.setText(F::Utente, QStringLiteral("Bar Centrale"));
        record.setText(F::CelUte, QStringLiteral("3331234567"));
        record.setText(F::Guasto, QStringLiteral("2 pizze margherita, 1 calzone, 2 bibite"));
        record.setText(F::Luogo, QStringLiteral("Via Roma 12, scala B, citofono Bianchi"));
        record.setText(F::Tipo, QStringLiteral("18 euro alla consegna"));
        record.setText(F::Tecnico, QStringLiteral("Luca Bianchi"));
        record.setText(F::CelTec, QStringLiteral("3479876543"));
        record.setText(F::Note, QString::fromUtf8("Suonare due volte, il cliente è al terzo piano."));
        record.setText(F::Terminato, YesNo::yes());
        archive.Append(record);
        archive.Close();
    }
    TfrmInterventi card;
    card.resize(1016, 713);
    showActive(&card);
    // One grab is taken of the empty card, and one after loading the record with focus on the
    // products field.
    const QImage empty = card.grab().toImage();
    QVERIFY(card.loadRecord(1));
    control(&card, "txtGuasto")->setFocus();
    const QImage stored = card.grab().toImage();

    // The panel is centred; read colours in its coordinates.
    const QPoint origin = card.findChild<QWidget*>(QStringLiteral("panContainer"))->pos();
    auto at = [&](const QImage& image, int x, int y) { return image.pixelColor(origin + QPoint(x, y)); };
    QCOMPARE(at(empty, 600, 660), QColor(0x30, 0x30, 0xDD));        // info band
    QCOMPARE(at(empty, 300, 180 - 96), QColor(0xC8, 0xD6, 0xE3));   // light panel
    // The focused field and a field at rest are compared with the colours CardProtocol reports,
    // not with fixed values.
    QCOMPARE(at(stored, 308, 285), CardProtocol::focusColour());     // focused products field
    QCOMPARE(at(stored, 308, 229), CardProtocol::restingColour());   // customer field at rest
    QCOMPARE(at(stored, 306, 216 + 12), CardProtocol::borderColour()); // its border

    // Screenshots of the card, the calendar and the attachment window are written only when
    // VELORAMA_PNG_DIR is set.
    const QByteArray folder = qgetenv("VELORAMA_PNG_DIR");
    if (!folder.isEmpty()) {
        QDir().mkpath(QString::fromLocal8Bit(folder));
        empty.save(QString::fromLocal8Bit(folder) + QStringLiteral("/interventi_vuota.png"));
        stored.save(QString::fromLocal8Bit(folder) + QStringLiteral("/interventi_scheda.png"));
        TfrmCalendario calendar(&card);
        calendar.show();
        calendar.grab().save(QString::fromLocal8Bit(folder) + QStringLiteral("/calendario.png"));
        TfrmAllegaCartella attach(&card);
        attach.fileField(1)->setText(QStringLiteral("ricevuta_pagamento.pdf"));
        attach.descriptionField(1)->setText(QStringLiteral("Ricevuta del pagamento on line"));
        attach.descriptionField(2)->setText(QStringLiteral("Piantina per trovare il portone"));
        attach.show();
        attach.grab().save(QString::fromLocal8Bit(folder) + QStringLiteral("/allega.png"));
    }
}

QTEST_MAIN(TestInterventi)
#include "tst_interventi.moc"
