// The find and summary windows opened from the real cards, as the operator
// meets them: the card's button opens the window, a double-click fills the card.
#include "couriers/CourierPhotos.h"
#include "couriers/ui/TfrmDipendenti.h"
#include "customers/ui/TfrmClienti.h"
#include "deliveries/ui/TfrmInterventi.h"
#include "platform/Formats.h"
#include "search/ui/TfrmRiepilogo.h"
#include "search/ui/TfrmTrova.h"
#include "support/Doubles.h"
#include "support/ModalDialogs.h"
#include "support/SearchFixtures.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QtTest>
#include <functional>

using SearchFixtures::append;

namespace {
// Selects the row with a single click, then double-clicks at the same point: the centre of the
// row's rectangle inside the "lstRecords" viewport. The window must own a QListView of that name
// and the row must be inside its model, since neither lookup is checked.
void doubleClickRow(QWidget* w, int row)
{
    auto* view = w->findChild<QListView*>(QStringLiteral("lstRecords"));
    const QRect rect = view->visualRect(view->model()->index(row, 0));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, rect.center());
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, rect.center());
}

// Looks the name up as a QLineEdit first and falls back to a QLabel. One helper therefore reads
// editable fields such as "txtZona" and labels such as "lblPosizione". A name that is neither
// reaches the QLabel lookup as null, so every name passed must exist on the card.
QString text(QWidget* card, const char* name)
{
    if (auto* edit = card->findChild<QLineEdit*>(QLatin1String(name)))
        return edit->text();
    return card->findChild<QLabel*>(QLatin1String(name))->text();
}

// Decoded from UTF-8 so the accented letter is kept. The recontact test stores this value in one
// customer's "Ricontatta" field and "No" in the other's, and expects only the first in the
// summary.
const QString yes = QString::fromUtf8("Sì");
} // namespace

// Each slot opens a real card and arms ModalDialogs::onNext with a script for the window the card
// opens next. It presses the card's button and then checks what the card shows once that window
// has closed.
class TestFindCards : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { installFontSubstitutions(); }
    void customerFindLoadsTheClickedCustomer();
    void recontactLoadsIntoTheCustomerCard();
    void courierFindLoadsCourierAndPhoto();
    void deliveryCardImportsCustomerAndLoadsPending();
};

void TestFindCards::customerFindLoadsTheClickedCustomer()
{
    // Each slot builds its own TestWorld before appending, so records from one slot never reach
    // another.
    TestWorld world;
    // Two customers who give the same line: the one clicked is the one shown.
    const QHash<QString, QString> same{{"Cliente", "Rossi Maria"}, {"IndirizzoRes", "Via Po 1"}, {"ComuneRes", "Roma"},
                                       {"TelCel", "333"}};
    QHash<QString, QString> first = same;
    first["Zona"] = QStringLiteral("Nord");
    QHash<QString, QString> second = same;
    second["Zona"] = QStringLiteral("Sud");
    // Appended first, so the archive positions run 1, 2, 3 and the first copy sits at 2. The
    // filter "rossi" leaves two lines, and row 0 must load position 2 with zone "Nord".
    append(ArchiveKind::Customers, {{"Cliente", "Bianchi Eva"}, {"IndirizzoRes", "Via Roma 3"}, {"ComuneRes", "Bari"},
                                    {"TelCel", "334"}});
    append(ArchiveKind::Customers, first);
    append(ArchiveKind::Customers, second);

    TfrmClienti card;
    card.show();
    QVERIFY(QTest::qWaitForWindowExposed(&card));
    bool ran = false;
    // Kept in a named local so it stays alive through cmdTrovaClick below, the call during which
    // the window opens.
    const auto script1 = ModalDialogs::onNext<QWidget>([&](QWidget* modal) {
        auto* find = qobject_cast<TfrmTrovaClienti*>(modal);
        QVERIFY(find);
        // The customer card's own find must hand the record to load and leave importCustomer
        // empty.
        QVERIFY(find->receiver().load && !find->receiver().importCustomer); // the card loads, nothing imports
        find->findChild<QLineEdit*>(QStringLiteral("txtCliente"))->setText(QStringLiteral("rossi"));
        find->btnCercaClick();
        QCOMPARE(find->lines().size(), 2);
        // With identical text the row cannot be matched by its line, so the check proves the row
        // index leads to its own record.
        QCOMPARE(find->lines()[0], find->lines()[1]);
        doubleClickRow(find, 0);
        ran = true;
    });
    // The script runs inside this call. A failing QVERIFY inside the lambda returns from the
    // lambda before `ran` is set, so the check on the next line also catches a window that never
    // opened or a script that stopped early.
    card.cmdTrovaClick();
    QVERIFY(ran);
    QCOMPARE(text(&card, "lblPosizione"), QStringLiteral("2"));
    QCOMPARE(text(&card, "txtZona"), QStringLiteral("Nord"));
    QCOMPARE(text(&card, "txtCliente"), QStringLiteral("Rossi Maria"));
}

void TestFindCards::recontactLoadsIntoTheCustomerCard()
{
    TestWorld world;
    // Only this customer has "Ricontatta" set to the accented yes, so the summary holds one line,
    // which ends with two spaces and the "Questioni" text.
    append(ArchiveKind::Customers, {{"Cliente", "Verdi Ugo"}, {"Ricontatta", yes}, {"Questioni", "preventivo"},
                                    {"IndirizzoRes", "Via Po 1"}, {"ComuneRes", "Roma"}, {"TelCel", "333"}});
    append(ArchiveKind::Customers, {{"Cliente", "Neri Ada"}, {"Ricontatta", "No"}, {"IndirizzoRes", "Via Po 2"},
                                    {"ComuneRes", "Roma"}, {"TelCel", "335"}});
    TfrmClienti card;
    card.show();
    QVERIFY(QTest::qWaitForWindowExposed(&card));
    bool ran = false;
    const auto script2 = ModalDialogs::onNext<QWidget>([&](QWidget* modal) {
        auto* summary = qobject_cast<TfrmRicontatta*>(modal);
        QVERIFY(summary);
        QCOMPARE(summary->lines().size(), 1);
        QVERIFY(summary->lines()[0].endsWith(QStringLiteral("  preventivo")));
        doubleClickRow(summary, 0);
        ran = true;
    });
    // The single listed customer is archive position 1. Loading it fills "txtQuestioni" and ticks
    // chkRicontatta from the stored value.
    card.cmdRicontattaClick();
    QVERIFY(ran);
    QCOMPARE(text(&card, "lblPosizione"), QStringLiteral("1"));
    QCOMPARE(text(&card, "txtQuestioni"), QStringLiteral("preventivo"));
    QVERIFY(card.findChild<QCheckBox*>(QStringLiteral("chkRicontatta"))->isChecked());
}

// cmdTrova on the courier card: the courier clicked is shown with its photo.
void TestFindCards::courierFindLoadsCourierAndPhoto()
{
    TestWorld world;
    append(ArchiveKind::Couriers, {{"Dipendente", "Neri Paolo"}, {"Cel", "3201"}, {"Qualifica", "Rider"},
                                   {"Reparto", "Centro"}, {"Sesso", "M"}});
    append(ArchiveKind::Couriers, {{"Dipendente", "Abate Carla"}, {"Cel", "3202"}, {"Qualifica", "Autista"},
                                   {"Reparto", "Nord"}, {"Sesso", "F"}, {"Mansioni", "Furgone"}});
    QImage photo(60, 80, QImage::Format_RGB32);
    photo.fill(QColor(200, 40, 40));
    QVERIFY(CourierPhotos::save(2, photo));

    TfrmDipendenti card;
    card.show();
    QVERIFY(QTest::qWaitForWindowExposed(&card));
    bool ran = false;
    const auto script3 = ModalDialogs::onNext<QWidget>([&](QWidget* modal) {
        auto* find = qobject_cast<TfrmTrovaDipendenti*>(modal);
        QVERIFY(find);
        QVERIFY(find->receiver().load && !find->receiver().importCourier);
        find->btnCercaClick();
        QCOMPARE(find->lines().size(), 2);
        QVERIFY(find->lines()[0].startsWith(QStringLiteral("Abate Carla"))); // sorted
        doubleClickRow(find, 0);
        ran = true;
    });
    // Clicking through the button, not calling a slot, also covers the connection from "cmdTrova"
    // to the find.
    card.findChild<QAbstractButton*>(QStringLiteral("cmdTrova"))->click();
    QVERIFY(ran);
    QCOMPARE(text(&card, "lblPosizione"), QStringLiteral("2"));
    QCOMPARE(text(&card, "txtDipendente"), QStringLiteral("Abate Carla"));
    QCOMPARE(text(&card, "txtMansioni"), QStringLiteral("Furgone"));
    const QImage shown = card.findChild<QWidget*>(QStringLiteral("imgFoto"))->property("picture").value<QImage>();
    QVERIFY(!shown.isNull());
    // Samples the centre pixel and accepts any red above 150, not exactly 200, so a scaled or
    // converted image still passes.
    QCOMPARE(QColor(shown.pixel(shown.width() / 2, shown.height() / 2)).red() > 150, true);
}

// impCliente imports into the delivery card and leaves its position alone;
// cmdPendenti loads the clicked order with its position.
void TestFindCards::deliveryCardImportsCustomerAndLoadsPending()
{
    TestWorld world;
    append(ArchiveKind::Customers, {{"Cliente", "Esposito Gennaro"}, {"TelCel", "3391234567"},
                                    {"IndirizzoRes", "Via Roma 1"}, {"ComuneRes", "Napoli"}});
    append(ArchiveKind::Deliveries, {{"Data", "05/03/2024"}, {"Utente", "Rossi"}, {"Tecnico", "Luca"}, {"Terminato", "No"},
                                     {"Guasto", "2 pizze"}});
    append(ArchiveKind::Deliveries, {{"Data", "06/03/2024"}, {"Utente", "Verdi"}, {"Tecnico", "Luca"}, {"Terminato", "No"},
                                     {"Guasto", "1 calzone"}});
    TfrmInterventi card;
    card.show();
    QVERIFY(QTest::qWaitForWindowExposed(&card));
    const QString positionBefore = text(&card, "lblPosizione");
    bool ran = false;
    const auto script4 = ModalDialogs::onNext<QWidget>([&](QWidget* modal) {
        auto* find = qobject_cast<TfrmTrovaClienti*>(modal);
        QVERIFY(find);
        // The delivery card opens the customer find for importing, so load must be empty and
        // importCustomer set.
        QVERIFY(!find->receiver().load && find->receiver().importCustomer); // an import, not a load
        find->btnCercaClick();
        // With no filter the only customer is row 0.
        doubleClickRow(find, 0);
        ran = true;
    });
    card.findChild<QAbstractButton*>(QStringLiteral("impCliente"))->click();
    QVERIFY(ran);
    QCOMPARE(text(&card, "txtUtente"), QStringLiteral("Esposito Gennaro"));
    QCOMPARE(text(&card, "txtCelUte"), QStringLiteral("3391234567"));
    // The place is the residence address and town joined by two spaces.
    QCOMPARE(text(&card, "txtLuogo"), QStringLiteral("Via Roma 1  Napoli"));
    QCOMPARE(text(&card, "lblPosizione"), positionBefore);

    // Reset so the second script's `ran` is not left true by the first.
    ran = false;
    const auto script5 = ModalDialogs::onNext<QWidget>([&](QWidget* modal) {
        auto* pending = qobject_cast<TfrmPendenti*>(modal);
        QVERIFY(pending);
        QCOMPARE(pending->lines().size(), 2);
        // Row 1 of the two pending orders must load archive position 2, the order with Utente
        // "Verdi".
        doubleClickRow(pending, 1);
        ran = true;
    });
    card.findChild<QAbstractButton*>(QStringLiteral("cmdPendenti"))->click();
    QVERIFY(ran);
    QCOMPARE(text(&card, "lblPosizione"), QStringLiteral("2"));
    QCOMPARE(text(&card, "txtUtente"), QStringLiteral("Verdi"));
}

// QTEST_MAIN supplies main(). The moc include is needed because the Q_OBJECT class is declared in
// this .cpp.
QTEST_MAIN(TestFindCards)
#include "tst_find_cards.moc"
