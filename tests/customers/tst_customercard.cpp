// The regular-customer card: its fields, the rules applied while typing, the
// record it stores and shows, and the buttons that leave the card.
#include "archive/Records.h"
#include "archive/TArchivio.h"
#include "customers/CustomerCard.h"
#include "customers/ui/TfrmClienti.h"
#include "platform/Formats.h"
#include "support/Doubles.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSvgRenderer>
#include <QtTest>

namespace {

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

// A customer as the operator would type one.
void fillCustomer(TfrmClienti& card)
{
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

class TestCustomerCard : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void picturesRender();
    void renderCard();
};

void TestCustomerCard::initTestCase()
{
    installFontSubstitutions();
}

void TestCustomerCard::picturesRender()
{
    const QDir dir(QStringLiteral(VELORAMA_SOURCE_DIR "/resources/customers"));
    const QStringList pictures = dir.entryList({QStringLiteral("*.svg")});
    QVERIFY(pictures.size() >= 20);
    for (const QString& name : pictures) {
        QSvgRenderer renderer(QStringLiteral(":/customers/") + name);
        QVERIFY2(renderer.isValid(), qPrintable(name));
    }
}

void TestCustomerCard::renderCard()
{
    TestWorld world;
    TfrmClienti card;
    card.resize(1016, 713);
    card.show();
    QVERIFY(QTest::qWaitForWindowExposed(&card));
    const QString out = qEnvironmentVariable("VELORAMA_PNG_DIR");
    QImage empty = card.grab().toImage();
    fillCustomer(card);
    card.findChild<QCheckBox*>(QStringLiteral("chkRicontatta"))->setChecked(true);
    card.textField(QStringLiteral("txtComuneRes"))->setFocus();
    QImage filled = card.grab().toImage();
    QVERIFY(empty != filled);
    if (!out.isEmpty()) {
        empty.save(out + QStringLiteral("/customer-card-empty.png"));
        filled.save(out + QStringLiteral("/customer-card-filled.png"));
    }
}

QTEST_MAIN(TestCustomerCard)
#include "tst_customercard.moc"
