// The fields of the three cards show their longest realistic values whole:
// a date typed either way, a codice fiscale, an IBAN, an e-mail address, the
// numbers and names a card holds every day. A value that does not fit makes
// the field scroll, and its first characters disappear ("l0/12/1985").
#include "couriers/ui/TfrmDipendenti.h"
#include "customers/ui/TfrmClienti.h"
#include "deliveries/ui/TfrmInterventi.h"
#include "platform/Formats.h"
#include "support/Doubles.h"

#include <QLineEdit>
#include <QtTest>
#include <memory>

namespace {
// Builds one of the three card windows from the row's card name. Any name other than "couriers" or
// "customers" yields the deliveries card. The returned pointer owns the window, so each row gets a
// fresh card that is deleted when the row ends.
std::unique_ptr<QWidget> makeCard(const QString& card)
{
    if (card == QLatin1String("couriers"))
        return std::make_unique<TfrmDipendenti>();
    if (card == QLatin1String("customers"))
        return std::make_unique<TfrmClienti>();
    return std::make_unique<TfrmInterventi>();
}

// Reads the caret's x position in the field's own coordinates, as reported to input methods. It
// reflects any horizontal scrolling the field applied to keep the caret in view.
int cursorX(QLineEdit* edit)
{
    edit->grab(); // the scrolling is worked out when the field is drawn
    return edit->inputMethodQuery(Qt::ImCursorRectangle).toRect().x();
}

// Pixels of the value the field cannot show at once: 0 when the whole value
// shows with the caret after its last character, as after typing it.
int hiddenPixels(QLineEdit* edit, const QString& value)
{
    edit->setText(value);
    // The caret goes to the end first, without selecting, so a value that is too wide scrolls to
    // show its tail, as it would after typing.
    edit->end(false);
    const int end = cursorX(edit);
    // Going back home scrolls a too-wide value to its start. So the two caret positions are at
    // most a field's width apart. A value that fits never scrolls, and its two positions lie
    // exactly its text width apart.
    edit->home(false);
    const int start = cursorX(edit);
    // Text width minus caret span. For example, a 150 px value in a field whose caret moves from
    // x=4 to x=124 gives 150 - 120 = 30 hidden pixels. A value that fits gives 0, and the clamp
    // keeps a span a pixel wider than the text from reading as negative.
    return qMax(0, QFontMetrics(edit->font()).horizontalAdvance(value) - (end - start));
}

// Each date is written once day-first with slashes and once in ISO form, and each is tried in
// three date fields, making nine rows.
const char* const dates[] = {"10/12/1985", "1990-01-01", "28/08/2008"};
} // namespace

// QtTest runs each private slot as a test; a slot ending in _data supplies the rows for the slot
// of the same name.
class TestCardFields : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void longestValuesShowWhole_data();
    void longestValuesShowWhole();
    void renders();
};

void TestCardFields::initTestCase()
{
    // Both run once, before the first row, so every card is built and measured under the same
    // formats and fonts.
    Formats::apply();
    installFontSubstitutions();
}

void TestCardFields::longestValuesShowWhole_data()
{
    QTest::addColumn<QString>("card");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");
    // The row name joins card, field and value, so a failing row names the exact value that
    // scrolled.
    auto row = [](const char* card, const char* field, const QString& value) {
        QTest::addRow("%s %s %s", card, field, qPrintable(value)) << card << field << value;
    };
    for (const char* date : dates) {
        row("couriers", "txtDataNasc", QLatin1String(date));
        row("couriers", "txtDataAss", QLatin1String(date));
        row("customers", "txtDataNasc", QLatin1String(date));
    }
    const QString taxCode = QStringLiteral("MRNWLM85M41H501W");
    const QString iban = QStringLiteral("IT60X0542811101000000123456");
    const QString email = QStringLiteral("mario.mastroianni@gmail.it");
    const QString name = QStringLiteral("Esposito Maria Grazia");
    // The same four values go to both the courier and the customer card, giving eight rows.
    for (const char* card : {"couriers", "customers"}) {
        row(card, "txtCodFisc", taxCode);
        row(card, "txtIban", iban);
        row(card, "txtEmail", email);
        row(card, "txtPartitaIva", QStringLiteral("01234567890"));
    }
    row("couriers", "txtDipendente", name);
    row("couriers", "txtCel", QStringLiteral("+39 333 1234567"));
    row("couriers", "txtTel", QStringLiteral("+39 06 12345678"));
    row("couriers", "txtCap", QStringLiteral("00118"));
    row("couriers", "txtRetribuzione", QString::fromUtf8("€ 1.850,00"));
    row("customers", "txtCliente", name);
    row("customers", "txtTelCel", QStringLiteral("00393331234567"));
    row("customers", "txtTelCasa", QStringLiteral("+39 06 12345678"));
    row("customers", "txtTelUff", QStringLiteral("+39 06 12345678"));
    row("customers", "txtFax", QStringLiteral("studio@pec.it"));
    row("customers", "txtCapRes", QStringLiteral("00118"));
    row("customers", "txtCarta", QStringLiteral("4111111111111111"));
    row("customers", "txtScadeCarta", QStringLiteral("12/2028"));
    row("deliveries", "txtData", QStringLiteral("28/08/2026"));
    row("deliveries", "txtUtente", name);
    row("deliveries", "txtTecnico", name);
    row("deliveries", "txtOperatore", name);
    row("deliveries", "txtCelUte", QStringLiteral("+39 333 1234567"));
    row("deliveries", "txtCelTec", QStringLiteral("+39 333 1234567"));
}

void TestCardFields::longestValuesShowWhole()
{
    QFETCH(QString, card);
    QFETCH(QString, field);
    QFETCH(QString, value);
    // Declared before the window, so it is destroyed after it, and the card never outlives it.
    TestWorld world;
    auto window = makeCard(card);
    window->show();
    // Measuring waits until the card is on screen, so the field has its final size before the
    // caret positions are read.
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    auto* edit = window->findChild<QLineEdit*>(field);
    // A field name missing from the card fails the row with that name as the message.
    QVERIFY2(edit, qPrintable(field));
    // The field as the user types in it: focused, with its focus colours.
    edit->setFocus();
    QCOMPARE(hiddenPixels(edit, value), 0);
}

// The courier card with long values, for a look (VELORAMA_SHOTS=folder).
void TestCardFields::renders()
{
    // An unset or empty variable skips the renders.
    const QString shots = qEnvironmentVariable("VELORAMA_SHOTS");
    if (shots.isEmpty())
        QSKIP("set VELORAMA_SHOTS to a folder to get the renders");
    TestWorld world;
    // Each of the three cards is rendered in turn at a fixed size, so renders from different runs
    // compare directly.
    for (const char* card : {"couriers", "customers", "deliveries"}) {
        auto window = makeCard(QLatin1String(card));
        window->resize(1366, 740);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        // A value whose field the card lacks is skipped by the lookup below, so one table serves
        // all three cards.
        const QHash<QString, QString> values = {
            {QStringLiteral("txtDataNasc"), QStringLiteral("10/12/1985")},
            {QStringLiteral("txtDataAss"), QStringLiteral("1990-01-01")},
            {QStringLiteral("txtCodFisc"), QStringLiteral("MRNWLM85M41H501W")},
            {QStringLiteral("txtIban"), QStringLiteral("IT60X0542811101000000123456")},
            {QStringLiteral("txtEmail"), QStringLiteral("mario.mastroianni@gmail.it")},
            {QStringLiteral("txtPartitaIva"), QStringLiteral("01234567890")},
            {QStringLiteral("txtDipendente"), QStringLiteral("Esposito Maria Grazia")},
            {QStringLiteral("txtCliente"), QStringLiteral("Esposito Maria Grazia")},
            {QStringLiteral("txtUtente"), QStringLiteral("Esposito Maria Grazia")},
            {QStringLiteral("txtCel"), QStringLiteral("+39 333 1234567")},
            {QStringLiteral("txtTelCel"), QStringLiteral("00393331234567")},
            {QStringLiteral("txtCarta"), QStringLiteral("4111111111111111")},
            {QStringLiteral("txtCelUte"), QStringLiteral("+39 333 1234567")},
        };
        for (auto it = values.cbegin(); it != values.cend(); ++it) {
            if (auto* edit = window->findChild<QLineEdit*>(it.key())) {
                edit->setText(it.value());
                // Caret at the end, as after typing, so the render shows a too-wide value in its
                // scrolled state.
                edit->end(false);
            }
        }
        // Writes, for example, card-couriers-long-values.png into the folder. A folder that does
        // not exist makes the save, and so the test, fail.
        QVERIFY(window->grab().save(shots + QStringLiteral("/card-%1-long-values.png").arg(QLatin1String(card))));
    }
}

// QTEST_MAIN supplies main(). The .moc include is needed because the Q_OBJECT class is declared in
// this .cpp.
QTEST_MAIN(TestCardFields)
#include "tst_cardfields.moc"
