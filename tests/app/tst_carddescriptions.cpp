// The three card descriptions against the record layouts, and the one list of
// required fields behind both the card's Save and velorama-cli verify.
#include "archive/Records.h"
#include "archive/TArchivio.h"
#include "archive/ui/CardProtocol.h"
#include "couriers/CourierCard.h"
#include "couriers/ui/TfrmDipendenti.h"
#include "customers/CustomerCard.h"
#include "customers/ui/TfrmClienti.h"
#include "deliveries/DeliveryCard.h"
#include "deliveries/WhatsApp.h"
#include "deliveries/ui/TfrmInterventi.h"
#include "platform/Formats.h"
#include "platform/ProgramFolder.h"
#include "support/Doubles.h"

#include <QProcess>
#include <QtTest>
#include <memory>

namespace {
// Customers breaks out to the return after the switch, so every path returns a value.
const Card::Description& descriptionOf(ArchiveKind kind)
{
    switch (kind) {
    case ArchiveKind::Deliveries: return DeliveryCard::description();
    case ArchiveKind::Couriers: return CourierCard::description();
    case ArchiveKind::Customers: break;
    }
    return CustomerCard::description();
}

// Owns the opened card; protocol points into that widget and is valid only as long as widget
// lives.
struct Window {
    std::unique_ptr<QWidget> widget;
    CardProtocol* protocol;
};

// Uses the same Customers fallthrough as descriptionOf, so every ArchiveKind opens a form.
Window openCard(ArchiveKind kind)
{
    switch (kind) {
    case ArchiveKind::Deliveries: {
        auto* w = new TfrmInterventi;
        return {std::unique_ptr<QWidget>(w), w->protocol()};
    }
    case ArchiveKind::Couriers: {
        auto* w = new TfrmDipendenti;
        return {std::unique_ptr<QWidget>(w), w->protocol()};
    }
    case ArchiveKind::Customers: break;
    }
    auto* w = new TfrmClienti;
    return {std::unique_ptr<QWidget>(w), w->protocol()};
}

// Fields whose layout names begin with "File" or "Desc" count as attachments; fullRecord skips
// them and cards do not show them.
bool isAttachment(const RecordLayout& layout, int field)
{
    return layout.name(field).startsWith(QLatin1String("File")) || layout.name(field).startsWith(QLatin1String("Desc"));
}

// A record every card would save: each field filled with what it may hold.
Record fullRecord(ArchiveKind kind)
{
    const RecordLayout& layout = Archives::layout(kind);
    Record record(layout);
    for (int field = 0; field < layout.fieldCount(); ++field) {
        if (isAttachment(layout, field))
            continue;
        // Every other field gets "7"; yes/no fields and the delivery date and time fields get
        // values in their own formats below.
        QString text = QStringLiteral("7");
        if (Archives::yesNoFields(kind).contains(field))
            text = YesNo::no();
        else if (kind == ArchiveKind::Deliveries && field == TSchedaConsegna::Data)
            text = QStringLiteral("05/03/2024");
        else if (kind == ArchiveKind::Deliveries && (field == TSchedaConsegna::Ore || field == TSchedaConsegna::Minuti))
            text = QStringLiteral("09");
        else if (kind == ArchiveKind::Deliveries && field == TSchedaConsegna::Ora)
            text = QStringLiteral("09:09");
        // Attachment fields are skipped before this, so they keep whatever Record's constructor
        // gave them.
        record.setText(field, text);
    }
    return record;
}

// Returns an empty array when the file cannot be opened, so a before/after comparison still runs.
QByteArray archiveBytes(const RecordLayout& layout)
{
    QFile file(ProgramFolder::file(layout.fileName()));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
} // namespace

class TestCardDescriptions : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { installFontSubstitutions(); }
    void fieldsFollowTheLayout_data();
    void fieldsFollowTheLayout();
    void saveAndVerifyShareTheRequiredFields_data();
    void saveAndVerifyShareTheRequiredFields();
    void whatsAppAsksForWhatSaveAsks();
};

void TestCardDescriptions::fieldsFollowTheLayout_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("deliveries") << int(ArchiveKind::Deliveries);
    QTest::newRow("couriers") << int(ArchiveKind::Couriers);
    QTest::newRow("customers") << int(ArchiveKind::Customers);
}

// Every field of the record but the six attachments is on the card once, its
// control named after the record field ("txt", "chk" or "lbl" + the name the
// layout gives that enum value); the lists of the description name only them.
void TestCardDescriptions::fieldsFollowTheLayout()
{
    QFETCH(int, kind);
    const Card::Description& card = descriptionOf(ArchiveKind(kind));
    const RecordLayout& layout = Archives::layout(ArchiveKind(kind));
    // The description must belong to the archive it is looked up for.
    QCOMPARE(card.archive, ArchiveKind(kind));

    QList<int> shown;
    for (const Card::Field& f : card.fields) {
        // The failure message names the control that points outside the layout.
        QVERIFY2(f.record >= 0 && f.record < layout.fieldCount(), f.control);
        const QString control = QLatin1String(f.control);
        // Check boxes use "chk", hidden fields "lbl", and every other control kind "txt".
        const QString prefix = f.kind == Card::Control::CheckBox ? QStringLiteral("chk")
            : f.kind == Card::Control::Hidden                    ? QStringLiteral("lbl")
                                                                 : QStringLiteral("txt");
        QCOMPARE(control, prefix + layout.name(f.record));
        // A record field may appear on the card only once.
        QVERIFY2(!shown.contains(f.record), f.control);
        shown.append(f.record);
        if (f.kind == Card::Control::CheckBox)
            QVERIFY(Archives::yesNoFields(ArchiveKind(kind)).contains(f.record));
    }
    // Checks both directions: each non-attachment field is shown, and no attachment is.
    for (int field = 0; field < layout.fieldCount(); ++field)
        QCOMPARE(shown.contains(field), !isAttachment(layout, field));

    // The required, Enter-chain and kept-on-new lists may name only fields that are on the card.
    for (const QList<int>& list : {card.requiredFields(), card.enterChain, card.keptOnNew})
        for (int field : list)
            QVERIFY2(card.field(field), qPrintable(layout.name(field)));
    // Every required-field warning text must end with a full stop.
    for (const Card::Required& r : card.required)
        QVERIFY(QByteArrayView(r.what).endsWith("."));
}

void TestCardDescriptions::saveAndVerifyShareTheRequiredFields_data()
{
    QTest::addColumn<int>("kind");
    // Only Edit and DropDown fields get an empty-field row; check boxes and hidden fields are
    // never left empty.
    QTest::addColumn<int>("field"); // the field left empty, -1 for none
    for (ArchiveKind kind : {ArchiveKind::Deliveries, ArchiveKind::Couriers, ArchiveKind::Customers}) {
        const RecordLayout& layout = Archives::layout(kind);
        // The complete row, with field -1, checks that a full record passes both the command-line
        // verify and the card's Save.
        QTest::addRow("%s complete", qPrintable(Archives::name(kind))) << int(kind) << -1;
        for (const Card::Field& f : descriptionOf(kind).fields) {
            if (f.kind == Card::Control::Edit || f.kind == Card::Control::DropDown)
                QTest::addRow("%s %s", qPrintable(Archives::name(kind)), qPrintable(layout.name(f.record)))
                    << int(kind) << f.record;
        }
    }
}

// With one field empty, the card's Save refuses the record exactly when verify
// reports it, with the warning of that field; every other field is free.
void TestCardDescriptions::saveAndVerifyShareTheRequiredFields()
{
    QFETCH(int, kind);
    QFETCH(int, field);
    const ArchiveKind archive = ArchiveKind(kind);
    const Card::Description& card = descriptionOf(archive);
    const RecordLayout& layout = Archives::layout(archive);
    // A field left empty but not required must pass both the command-line verify and Save.
    const bool required = field >= 0 && card.requiredFields().contains(field);

    TestWorld world;
    Record record = fullRecord(archive);
    if (field >= 0)
        record.setText(field, QString());
    {
        TArchivio file(layout);
        file.OpenOrCreate();
        file.Append(record);
        file.Close();
    }

    QProcess cli;
    // Runs velorama-cli on the test world's folder and checks this archive only.
    cli.start(VELORAMA_CLI, {QStringLiteral("--folder"), world.folder(), QStringLiteral("verify"), Archives::name(archive)});
    // Fails the test if the command-line tool has not finished within 60 seconds.
    QVERIFY(cli.waitForFinished(60000));
    const QString report = QString::fromUtf8(cli.readAllStandardOutput());
    if (required) {
        // For the customers archive with field F empty, the expected report is the archive name, "
        // 1 " (the first and only record), F's layout name and " required field empty", with exit
        // code 1.
        QCOMPARE(report, Archives::name(archive) + QStringLiteral(" 1 ") + layout.name(field)
                             + QStringLiteral(" required field empty\n"));
        QCOMPARE(cli.exitCode(), 1);
    } else {
        QCOMPARE(report, QString());
        QCOMPARE(cli.exitCode(), 0);
    }

    Window window = openCard(archive);
    window.widget->show();
    QApplication::setActiveWindow(window.widget.get());
    QVERIFY(QTest::qWaitForWindowActive(window.widget.get()));
    // Loads record 1, the one appended above, into the card before saving.
    QVERIFY(window.protocol->loadRecord(1));
    // The file's bytes are taken before Save so a refused save can be shown to have written
    // nothing.
    const QByteArray before = archiveBytes(layout);
    // Messages from loading are cleared so only Save's messages are checked.
    world.messages.clear();
    const bool saved = window.protocol->save();
    QCOMPARE(saved, !required);
    if (required) {
        QCOMPARE(world.messages.texts(), QStringList{card.saveWarning(field)});
        // A refused save moves the focus to the empty field's control.
        QCOMPARE(QApplication::focusWidget(), window.protocol->control(field));
        QCOMPARE(archiveBytes(layout), before);
    } else {
        // An accepted save ends with an information message.
        QCOMPARE(world.messages.lastKind(), Messages::Kind::Information);
    }
}

// The WhatsApp request asks for the delivery card's required fields but the
// courier's name, in the same order, with the same words after its own opening.
void TestCardDescriptions::whatsAppAsksForWhatSaveAsks()
{
    QList<TSchedaConsegna::Field> expected;
    for (const Card::Required& r : DeliveryCard::description().required) {
        // The courier (Tecnico) is required for Save but not asked for by the WhatsApp request.
        if (r.record == TSchedaConsegna::Tecnico)
            continue;
        expected.append(TSchedaConsegna::Field(r.record));
        const QString save = DeliveryCard::description().saveWarning(r.record);
        const QString request = WhatsApp::warning(TSchedaConsegna::Field(r.record));
        const QString prefix = QString::fromUtf8("Attenzione: per salvare la scheda è necessario indicare ");
        // After its own opening, the request must use the same words as the save warning: the save
        // warning minus its fixed prefix.
        QCOMPARE(request, QString::fromUtf8("Attenzione: per inviare il messaggio tramite WhatsApp è necessario indicare ")
                              + save.mid(prefix.size()));
    }
    // The WhatsApp required fields must be the save list without Tecnico, in the same order.
    QCOMPARE(WhatsApp::requiredFields(), expected);
    // Tecnico has no WhatsApp warning, so an empty string is expected.
    QCOMPARE(WhatsApp::warning(TSchedaConsegna::Tecnico), QString());
}

QTEST_MAIN(TestCardDescriptions)
#include "tst_carddescriptions.moc"
