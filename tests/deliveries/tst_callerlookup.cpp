// The delivery card's lookup of the caller by telephone number: leaving the
// mobile field, the import arrow, an incoming call; one customer fills the
// card, a different customer on the card is replaced only on "Sì", several
// open the customer find window with just them, none is said in the info strip.
#include "archive/ui/CardProtocol.h"
#include "deliveries/ui/CallerLookup.h"
#include "deliveries/ui/TfrmInterventi.h"
#include "platform/Formats.h"
#include "search/ResultListModel.h"
#include "search/ui/TfrmTrova.h"
#include "support/Doubles.h"
#include "support/ModalDialogs.h"
#include "support/SearchFixtures.h"

#include <QAbstractButton>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QSignalSpy>
#include <QtTest>

namespace {
using H = QHash<QString, QString>;

// Looks a line edit up by object name anywhere under the card. The assertion stops a debug build
// at the first name that no longer matches a widget on the form.
QLineEdit* field(QWidget* card, const char* name)
{
    auto* found = card->findChild<QLineEdit*>(QLatin1String(name));
    Q_ASSERT_X(found, "field", name);
    return found;
}

// Reads the card's info strip, the QLabel named panInfo. The lookup reports its outcome there:
// found, kept, several or none.
QString strip(QWidget* card)
{
    return card->findChild<QLabel*>(QStringLiteral("panInfo"))->text();
}

// Writes three customers to the customer archive. Rossi Mario is the only one whose mobile is
// 3471112222. Bianchi Eva has a home number and Blu Sara an office number that differ only in
// prefix and blanks. The several-matches test expects 0039061234567 to find exactly these two.
void writeCustomers()
{
    SearchFixtures::append(ArchiveKind::Customers, H{{"Cliente", "Rossi Mario"}, {"TelCel", "3471112222"},
                                                     {"IndirizzoRes", "Via Roma 1"}, {"ComuneRes", "Milano"}});
    SearchFixtures::append(ArchiveKind::Customers, H{{"Cliente", "Bianchi Eva"}, {"TelCel", "3330000001"},
                                                     {"TelCasa", "+39 06 1234567"}, {"IndirizzoRes", "Via Po 2"},
                                                     {"ComuneRes", "Roma"}});
    SearchFixtures::append(ArchiveKind::Customers, H{{"Cliente", "Blu Sara"}, {"TelCel", "3200000003"},
                                                     {"TelUff", "06 1234567"}, {"IndirizzoRes", "Via Tevere 9"},
                                                     {"ComuneRes", "Roma"}});
}

// Types a number into the mobile field and leaves it with Tab, as the operator does.
void typeAndLeave(TfrmInterventi& card, const QString& number)
{
    // Gives the mobile field focus with a Tab reason, so the field receives the clicks as normal
    // operator typing.
    QLineEdit* mobile = field(&card, "txtCelUte");
    mobile->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(mobile, number);
    // The final Tab moves focus on to the next field. In these tests, leaving the field this way
    // is what starts the lookup.
    QTest::keyClick(mobile, Qt::Key_Tab);
}

// The spy is created only here, so it catches a settled signal that comes after typeAndLeave
// returns. Callers rely on the search finishing later than the key clicks. Returns false if
// nothing settles within 5000 ms.
bool waitSettled(TfrmInterventi& card)
{
    QSignalSpy settled(card.callerLookup(), &CallerLookup::settled);
    return settled.wait(5000);
}

// Shows the card and waits until it is the active window. Focus changes and key clicks are only
// delivered to widgets in an active window.
void showActive(QWidget* card)
{
    card->show();
    QApplication::setActiveWindow(card);
    QVERIFY(QTest::qWaitForWindowActive(card));
}
} // namespace

class TestCallerLookup : public QObject {
    Q_OBJECT
private slots:
    // Runs once, before the first test function, so every grab and formatted text in this class
    // uses the same fonts and formats.
    void initTestCase()
    {
        installFontSubstitutions();
        Formats::apply();
    }
    void oneMatchFillsTheCard();
    void differentCustomerAsksFirst_data();
    void differentCustomerAsksFirst();
    void severalOpenTheFindWindowWithJustThem();
    void noneIsSaidInTheInfoStrip();
    void arrowWithoutNumberOpensTheFindWindow();
    void staleResultIsDropped();
    void callKeepsUnsavedTypingUnlessTold_data();
    void callKeepsUnsavedTypingUnlessTold();
};

void TestCallerLookup::oneMatchFillsTheCard()
{
    TestWorld world;
    writeCustomers();
    TfrmInterventi card;
    card.resize(1016, 713);
    showActive(&card);
    // The spy is made before typing instead of using waitSettled. A result that settles while the
    // focus assertion below runs is still counted.
    QSignalSpy settled(card.callerLookup(), &CallerLookup::settled);
    // The number is typed with a 0039 prefix. The card still ends up with 3471112222, the mobile
    // stored for the customer. The place is the address and the town joined by two blanks.
    typeAndLeave(card, QStringLiteral("00393471112222"));
    // Typing goes on while the archive is searched.
    QCOMPARE(QApplication::focusWidget(), field(&card, "txtGuasto"));
    QVERIFY(settled.wait(5000));
    QCOMPARE(field(&card, "txtUtente")->text(), QStringLiteral("Rossi Mario"));
    QCOMPARE(field(&card, "txtCelUte")->text(), QStringLiteral("3471112222"));
    QCOMPARE(field(&card, "txtLuogo")->text(), QStringLiteral("Via Roma 1  Milano"));
    QCOMPARE(strip(&card), CallerLookup::foundText(QStringLiteral("Rossi Mario")));
    QVERIFY(world.messages.shown.isEmpty());
    // Filling the card from the archive leaves its protocol position at 0.
    QCOMPARE(card.protocol()->position(), 0);
    // Screenshots are written only when VELORAMA_PNG_DIR is set. Otherwise this block is skipped
    // and nothing touches the disk.
    const QByteArray pictures = qgetenv("VELORAMA_PNG_DIR");
    if (!pictures.isEmpty()) {
        QDir().mkpath(QString::fromLocal8Bit(pictures));
        field(&card, "txtOperatore")->setText(QStringLiteral("Giulia Neri"));
        field(&card, "txtGuasto")->setText(QStringLiteral("2 pizze margherita, 1 calzone"));
        card.grab().save(QString::fromLocal8Bit(pictures) + QStringLiteral("/interventi_chiamante.png"));
    }

    // Leaving the field again with the same number searches nothing.
    field(&card, "txtCelUte")->setFocus(Qt::TabFocusReason);
    // The field is left again with the number unchanged. isSearching is false right afterwards,
    // which shows that no second search starts for the same number.
    QTest::keyClick(field(&card, "txtCelUte"), Qt::Key_Tab);
    QVERIFY(!card.callerLookup()->isSearching());
}

// Each row gives the name and place already on the card, the reply queued for the question, and
// whether a question is expected. An empty column leaves that field empty. The last row holds
// exactly the found customer, so no question is asked.
void TestCallerLookup::differentCustomerAsksFirst_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("place");
    QTest::addColumn<bool>("answer");
    QTest::addColumn<bool>("asked");
    QTest::newRow("other name, Sì") << "Verdi Luca" << "" << true << true;
    QTest::newRow("other name, No") << "Verdi Luca" << "" << false << true;
    QTest::newRow("other place, No") << "" << "Piazza Duomo 3  Milano" << false << true;
    QTest::newRow("same customer, no question") << "Rossi Mario" << "Via Roma 1  Milano" << false << false;
}

void TestCallerLookup::differentCustomerAsksFirst()
{
    QFETCH(QString, name);
    QFETCH(QString, place);
    QFETCH(bool, answer);
    QFETCH(bool, asked);
    TestWorld world;
    writeCustomers();
    TfrmInterventi card;
    showActive(&card);
    field(&card, "txtUtente")->setText(name);
    field(&card, "txtLuogo")->setText(place);
    // The reply is queued before typing. In the same-customer row no box is shown, so the reply is
    // never used.
    world.messages.answerNext(answer);
    typeAndLeave(card, QStringLiteral("3471112222"));
    QVERIFY(waitSettled(card));

    // The card is replaced when no question was needed or the operator said Sì. For example, the
    // row "other place, No" has asked true and answer false, so replaced is false: the card keeps
    // its own place and the strip shows keptText.
    const bool replaced = !asked || answer;
    if (asked) {
        QCOMPARE(world.messages.texts(),
                 QStringList{CallerLookup::replaceQuestion(QStringLiteral("3471112222"), QStringLiteral("Rossi Mario"),
                                                           QStringLiteral("Via Roma 1  Milano"))});
        QCOMPARE(world.messages.lastKind(), Messages::Kind::Question);
    } else {
        QVERIFY(world.messages.shown.isEmpty());
    }
    QCOMPARE(field(&card, "txtUtente")->text(), replaced ? QStringLiteral("Rossi Mario") : name);
    QCOMPARE(field(&card, "txtLuogo")->text(), replaced ? QStringLiteral("Via Roma 1  Milano") : place);
    QCOMPARE(strip(&card), replaced ? CallerLookup::foundText(QStringLiteral("Rossi Mario"))
                                    : CallerLookup::keptText(QStringLiteral("3471112222")));
}

void TestCallerLookup::severalOpenTheFindWindowWithJustThem()
{
    TestWorld world;
    writeCustomers();
    TfrmInterventi card;
    showActive(&card);
    // The number is set without focus in or out, so only the arrow click below can start this
    // lookup.
    field(&card, "txtCelUte")->setText(QStringLiteral("0039061234567"));
    QStringList lines;
    // Runs on the next customer find window to open, while it is modal. It records the listed
    // lines, checks there are two rows, and picks row 1, Blu Sara.
    const auto script = ModalDialogs::onNext<TfrmTrovaClienti>([&](TfrmTrovaClienti* find) {
        lines = find->lines();
        QCOMPARE(find->model()->rowCount(), 2);
        // Sorted as the customer list is: Bianchi before Blu; the second is picked.
        auto* view = find->findChild<QListView*>(QStringLiteral("lstRecords"));
        QVERIFY(view->isVisible());
        const QByteArray pictures = qgetenv("VELORAMA_PNG_DIR");
        if (!pictures.isEmpty())
            find->grab().save(QString::fromLocal8Bit(pictures) + QStringLiteral("/trova_clienti_numero.png"));
        find->useRow(1);
    });
    // The import arrow with a number in the field looks the number up.
    card.findChild<QAbstractButton*>(QStringLiteral("impCliente"))->click();
    QVERIFY(waitSettled(card));
    QCOMPARE(lines.size(), 2);
    QVERIFY2(lines[0].startsWith(QStringLiteral("Bianchi Eva")), qPrintable(lines[0]));
    QVERIFY2(lines[1].startsWith(QStringLiteral("Blu Sara")), qPrintable(lines[1]));
    QCOMPARE(field(&card, "txtUtente")->text(), QStringLiteral("Blu Sara"));
    QCOMPARE(field(&card, "txtCelUte")->text(), QStringLiteral("3200000003"));
    QCOMPARE(field(&card, "txtLuogo")->text(), QStringLiteral("Via Tevere 9  Roma"));
    // The strip quotes the number as typed, prefix included, together with the match count 2.
    QCOMPARE(strip(&card), CallerLookup::severalText(QStringLiteral("0039061234567"), 2));
}

// An unknown number leaves the name and number the operator already had on the card. Only the
// strip reports it; no message box is shown.
void TestCallerLookup::noneIsSaidInTheInfoStrip()
{
    TestWorld world;
    writeCustomers();
    TfrmInterventi card;
    showActive(&card);
    field(&card, "txtUtente")->setText(QStringLiteral("Verdi Luca"));
    typeAndLeave(card, QStringLiteral("3471119999"));
    QVERIFY(waitSettled(card));
    QCOMPARE(strip(&card), QStringLiteral("Nessun cliente in archivio con il numero 3471119999."));
    QCOMPARE(field(&card, "txtUtente")->text(), QStringLiteral("Verdi Luca"));
    QCOMPARE(field(&card, "txtCelUte")->text(), QStringLiteral("3471119999"));
    QVERIFY(world.messages.shown.isEmpty());
}

void TestCallerLookup::arrowWithoutNumberOpensTheFindWindow()
{
    TestWorld world;
    writeCustomers();
    TfrmInterventi card;
    showActive(&card);
    bool onFilterPage = false;
    // whileModal clicks the arrow and hands the modal window it opens to the inspecting lambda.
    // With an empty mobile field the find window opens on its filter page, and the card starts no
    // search.
    QVERIFY(whileModal([&] { card.findChild<QAbstractButton*>(QStringLiteral("impCliente"))->click(); },
                       [&](QWidget* modal) {
                           auto* find = qobject_cast<TfrmTrovaClienti*>(modal);
                           QVERIFY(find);
                           onFilterPage = find->filterField(0)->isVisible();
                       }));
    QVERIFY(onFilterPage);
    QVERIFY(!card.callerLookup()->isSearching());
}

// lookUp is called directly, so no focus change is involved. Changing the field after the call
// must make the result be ignored, even though 3471112222 matches Rossi Mario.
void TestCallerLookup::staleResultIsDropped()
{
    TestWorld world;
    writeCustomers();
    TfrmInterventi card;
    showActive(&card);
    QLineEdit* mobile = field(&card, "txtCelUte");
    mobile->setText(QStringLiteral("3471112222"));
    card.callerLookup()->lookUp();
    // The number changes before the answer is back: the answer is not for this card any more.
    mobile->setText(QStringLiteral("3471112223"));
    QVERIFY(waitSettled(card));
    QCOMPARE(field(&card, "txtUtente")->text(), QString());
    QVERIFY(world.messages.shown.isEmpty());

    // A newer search supersedes an older one: only the last number's customer arrives.
    mobile->setText(QStringLiteral("3471112222"));
    card.callerLookup()->lookUp();
    mobile->setText(QStringLiteral("3330000001"));
    card.callerLookup()->lookUp();
    // Two lookups are started back to back. The check polls isSearching until no search is
    // running, and then only the later number's customer may be on the card.
    QTRY_VERIFY_WITH_TIMEOUT(!card.callerLookup()->isSearching(), 5000);
    QCOMPARE(field(&card, "txtUtente")->text(), QStringLiteral("Bianchi Eva"));
}

// A row with empty products has no unsaved typing, so the call proceeds without asking.
void TestCallerLookup::callKeepsUnsavedTypingUnlessTold_data()
{
    QTest::addColumn<QString>("typed");  // products typed before the call
    QTest::addColumn<bool>("answer");
    QTest::addColumn<bool>("asked");
    QTest::newRow("empty card, no question") << "" << false << false;
    QTest::newRow("unsaved typing, Sì") << "2 pizze" << true << true;
    QTest::newRow("unsaved typing, No") << "2 pizze" << false << true;
}

void TestCallerLookup::callKeepsUnsavedTypingUnlessTold()
{
    QFETCH(QString, typed);
    QFETCH(bool, answer);
    QFETCH(bool, asked);
    TestWorld world;
    writeCustomers();
    TfrmInterventi card;
    showActive(&card);
    field(&card, "txtGuasto")->setText(typed);
    // The card counts typing in the products field as unsaved.
    QCOMPARE(card.callerLookup()->holdsUnsavedTyping(), !typed.isEmpty());
    world.messages.answerNext(answer);
    // The incoming number has a +39 prefix and blanks; the question and the mobile field both show
    // it reduced to 3471112222.
    card.takeCall(QStringLiteral("+39 347 111 2222"));
    if (asked) {
        QCOMPARE(world.messages.texts(), QStringList{CallerLookup::callQuestion(QStringLiteral("3471112222"))});
        QCOMPARE(world.messages.lastKind(), Messages::Kind::Caution); // Enter keeps the typing
    } else {
        QVERIFY(world.messages.shown.isEmpty());
    }
    // On "No" the typed products stay, the call's number is not put in the field, and no search
    // runs. The strip tells the operator the call was kept aside.
    if (asked && !answer) {
        QCOMPARE(field(&card, "txtGuasto")->text(), typed);
        QCOMPARE(field(&card, "txtCelUte")->text(), QString());
        QCOMPARE(strip(&card), CallerLookup::callKeptText(QStringLiteral("3471112222")));
        QVERIFY(!card.callerLookup()->isSearching());
        return;
    }
    // On Sì, or with nothing typed, the card starts anew with the caller's number. The products
    // field is emptied, and the lookup then fills the customer.
    QCOMPARE(field(&card, "txtCelUte")->text(), QStringLiteral("3471112222"));
    QCOMPARE(field(&card, "txtGuasto")->text(), QString()); // a new card
    QVERIFY(waitSettled(card));
    QCOMPARE(field(&card, "txtUtente")->text(), QStringLiteral("Rossi Mario"));
    QCOMPARE(field(&card, "txtLuogo")->text(), QStringLiteral("Via Roma 1  Milano"));
}

QTEST_MAIN(TestCallerLookup)
#include "tst_callerlookup.moc"
