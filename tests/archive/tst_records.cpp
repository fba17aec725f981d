// Record layouts: sizes, offsets and byte-exact round trips.
#include "archive/Records.h"
#include "archive/ShortText.h"

#include <QtTest>

// Each *_data slot fills a table whose rows QtTest feeds, one at a time, to the slot of the same
// name without the suffix, where QFETCH reads them by column name.
class TestRecords : public QObject {
    Q_OBJECT
private slots:
    void layout_data();
    void layout();
    void roundTripAtCapacity_data();
    void roundTripAtCapacity();
    void shortText_data();
    void shortText();
    void lengthByteOverCapacity();
    void yesNoBytes();
};

// Each row gives a record's total size, its field names in order and each field's byte offset.
// Fields sit back to back, each taking capacity plus one length byte, so neighbouring offsets give
// the capacity: Data at 0 and Ore at 11 make Data's capacity 10.
void TestRecords::layout_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("size");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QList<int>>("offsets");
    // Deliveries end with Desc03 at 2300, and 2300 + 250 + 1 = 2551, so Desc03 holds 250 bytes.
    QTest::newRow("deliveries") << int(ArchiveKind::Deliveries) << 2551
        << QStringList{"Data", "Ore", "Minuti", "Ora", "Operatore", "Utente", "CelUte", "Guasto", "Luogo",
                       "Tipo", "Tecnico", "CelTec", "Note", "Terminato", "File01", "File02", "File03",
                       "Desc01", "Desc02", "Desc03"}
        << QList<int>{0, 11, 14, 17, 23, 74, 125, 156, 407, 658, 709, 760, 791, 1042, 1045, 1296, 1547,
                      1798, 2049, 2300};
    QTest::newRow("couriers") << int(ArchiveKind::Couriers) << 3356
        << QStringList{"Dipendente", "Sesso", "DataNasc", "Cittadinanza", "LuogoNasc", "Indirizzo", "Citta",
                       "Cap", "Nazione", "CodFisc", "Civile", "PartitaIva", "Studio", "Lingue", "Email", "Tel",
                       "Cel", "Qualifica", "Reparto", "Disponibilita", "Mansioni", "Iban", "DataAss",
                       "Retribuzione", "Note", "File01", "File02", "File03", "Desc01", "Desc02", "Desc03"}
        << QList<int>{0, 51, 53, 64, 115, 166, 287, 338, 349, 400, 417, 468, 480, 601, 722, 773, 804, 835,
                      886, 937, 1058, 1309, 1337, 1348, 1599, 1850, 2101, 2352, 2603, 2854, 3105};
    QTest::newRow("customers") << int(ArchiveKind::Customers) << 3372
        << QStringList{"Cliente", "DataNasc", "ComuneNasc", "ProvNasc", "Sesso", "Recapito", "IndirizzoRes",
                       "ProvRes", "ComuneRes", "CapRes", "Estremi", "TelCasa", "TelUff", "TelCel", "Fax",
                       "Email", "CodFisc", "Carta", "ScadeCarta", "PartitaIva", "Iban", "Documento",
                       "Occupazione", "Civile", "Titoli", "Prodotti", "Zona", "Questioni", "Note",
                       "Ricontatta", "File01", "File02", "File03", "Desc01", "Desc02", "Desc03"}
        << QList<int>{0, 51, 82, 133, 136, 138, 189, 240, 243, 294, 300, 551, 582, 613, 644, 675, 726, 743,
                      774, 805, 817, 845, 966, 1017, 1068, 1189, 1310, 1361, 1612, 1863, 1866, 2117, 2368,
                      2619, 2870, 3121};
}

void TestRecords::layout()
{
    QFETCH(int, kind);
    QFETCH(int, size);
    QFETCH(QStringList, names);
    QFETCH(QList<int>, offsets);
    const RecordLayout& l = Archives::layout(ArchiveKind(kind));
    QCOMPARE(l.size(), size);
    QCOMPARE(l.names(), names);
    QCOMPARE(l.fieldCount(), offsets.size());
    for (int i = 0; i < l.fieldCount(); ++i)
        QCOMPARE(l.offset(i), offsets[i]);
    const int last = l.fieldCount() - 1;
    // The last field must end exactly where the record ends, with no padding after it: for
    // deliveries, 2300 + 250 + 1 = 2551.
    QCOMPARE(l.offset(last) + l.capacity(last) + 1, size);
}

void TestRecords::roundTripAtCapacity_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("deliveries") << int(ArchiveKind::Deliveries);
    QTest::newRow("couriers") << int(ArchiveKind::Couriers);
    QTest::newRow("customers") << int(ArchiveKind::Customers);
}

// Every field filled to capacity with a distinct letter and an accented one at
// the end: the bytes must be exactly length byte + text, field after field.
void TestRecords::roundTripAtCapacity()
{
    QFETCH(int, kind);
    const RecordLayout& l = Archives::layout(ArchiveKind(kind));
    Record record(l);
    QByteArray expected;
    for (int f = 0; f < l.fieldCount(); ++f) {
        const int cap = l.capacity(f);
        // The text fills the field exactly: cap - 1 copies of the letter plus è make cap
        // characters. The letter cycles through A to Z by field index, so field 26 uses A again.
        QString text(cap - 1, QChar(u'A' + f % 26));
        text += QChar(u'è');
        record.setText(f, text);
        // The length byte equals the capacity, and è is stored as the single byte 0xE8, so one
        // character takes one byte.
        expected += char(cap);
        expected += QByteArray(cap - 1, char('A' + f % 26));
        expected += char(0xE8);
    }
    // The whole record is compared at once, so a field that wrote past its slot or left a gap
    // would shift every later field and fail here.
    QCOMPARE(record.bytes(), expected);
    Record back(l);
    back.setBytes(expected);
    for (int f = 0; f < l.fieldCount(); ++f)
        QCOMPARE(back.text(f), QString(l.capacity(f) - 1, QChar(u'A' + f % 26)) + QChar(u'è'));
}

void TestRecords::shortText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("capacity");
    QTest::addColumn<QByteArray>("bytes");
    // The literal is split after \x05 because C is a hex digit and would otherwise join the
    // escape. The explicit size 6 keeps all bytes.
    QTest::newRow("Caffè") << QString::fromUtf8("Caffè") << 10 << QByteArray("\x05" "Caff\xE8", 6);
    QTest::newRow("trimmed") << QStringLiteral("  Rossi \t") << 10 << QByteArray("\x05Rossi");
    // A 300-character text is cut to the 250-byte capacity, and the length byte becomes 250.
    QTest::newRow("cut at capacity") << QString(300, u'x') << 250 << (QByteArray(1, char(250)) + QByteArray(250, 'x'));
    // €, “ and ” each become one byte, so the six characters take six bytes.
    QTest::newRow("euro and quotes") << QString::fromUtf8("€ “ok”") << 10 << QByteArray("\x06\x80 \x93ok\x94");
    QTest::newRow("not representable") << QString::fromUtf8("Ωx") << 10 << QByteArray("\x02?x");
    // The emoji is a surrogate pair and becomes a single ?, so the length is 3. The literal is
    // split because a is a hex digit.
    QTest::newRow("pair outside the page") << QString::fromUtf8("a😀b") << 10 << QByteArray("\x03" "a?b");
    // 254 letters then a surrogate pair: the cut at 255 units leaves a lone half.
    QTest::newRow("surrogate split at 255") << (QString(254, u'a') + QString::fromUtf8("😀"))
                                            << 255 << (QByteArray(1, char(255)) + QByteArray(254, 'a') + "?");
    // An empty text stores only a zero length byte.
    QTest::newRow("empty") << QString() << 5 << QByteArray(1, '\0');
}

void TestRecords::shortText()
{
    QFETCH(QString, text);
    QFETCH(int, capacity);
    QFETCH(QByteArray, bytes);
    // The field is prefilled with 0x7f so the comparison sees what store wrote. Only the length
    // byte and text are compared, so whatever store leaves after the text is not checked.
    QByteArray field(capacity + 1, '\x7f');
    ShortText::store(field.data(), capacity, text);
    QCOMPARE(field.left(bytes.size()), bytes);
    // bytes returns the text alone, without its length byte, hence mid(1).
    QCOMPARE(ShortText::bytes(field.constData(), capacity).toByteArray(), bytes.mid(1));
}

void TestRecords::lengthByteOverCapacity()
{
    QByteArray field("\x09" "ABCDEFGHI", 10); // capacity 5, length byte 9
    // A length byte larger than the capacity is limited to the capacity, so only the first 5
    // letters are read and FGHI is ignored.
    QCOMPARE(ShortText::load(field.constData(), 5), QStringLiteral("ABCDE"));
}

void TestRecords::yesNoBytes()
{
    TSchedaCliente c;
    c.setText(TSchedaCliente::Ricontatta, YesNo::yes());
    // Ricontatta's length byte sits at 1863 in a customer record. The append test stores Sì there
    // as these same three bytes.
    QCOMPARE(c.bytes().mid(1863, 3), QByteArray("\x02\x53\xEC"));
    c.setText(TSchedaCliente::Ricontatta, YesNo::no());
    // No is written as length 2 followed by plain N and o.
    QCOMPARE(c.bytes().mid(1863, 3), QByteArray("\x02\x4E\x6F"));
}

QTEST_GUILESS_MAIN(TestRecords)
#include "tst_records.moc"
