#include "deliveries/ui/TfrmInterventi.h"

#include "archive/Records.h"
#include "archive/ShortText.h"
#include "archive/ui/AttachEntry.h"
#include "archive/ui/CardProtocol.h"
#include "deliveries/WhatsApp.h"
#include "deliveries/ui/TfrmCalendario.h"
#include "platform/Clock.h"
#include "platform/Formats.h"
#include "platform/ProgramFolder.h"
#include "platform/Shell.h"
#include "platform/ui/Messages.h"
#include "printouts/ui/PrintEntry.h"
#include "search/ui/SearchEntry.h"
#include "shell/HelpText.h"
#include "shell/ui/TfrmGuida.h"
#include "widgets/Look.h"
#include "widgets/PictureButtons.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QSettings>
#include <QSvgWidget>

namespace {
using F = TSchedaConsegna;

constexpr int kPanelWidth = 994;
constexpr int kPanelHeight = 692;
constexpr int kFieldHeight = 26;

const QColor kTop(0x42, 0x7A, 0xA8);
const QColor kLight(0xC8, 0xD6, 0xE3);
const QColor kInfoBand(0x30, 0x30, 0xDD);
const QColor kLabelText(0x1F, 0x3F, 0x60);

// Tool-strip groups, field sections and bands, drawn behind the controls.
struct Shape {
    QRect rect;
    QColor fill;
    QColor border;
};
const Shape kShapes[] = {
    // white groups of the tool strip
    {{10, 10, 212, 60}, Qt::white, QColor(0x9F, 0xB6, 0xCC)},
    {{228, 10, 52, 60}, Qt::white, QColor(0x9F, 0xB6, 0xCC)},
    {{286, 10, 262, 60}, Qt::white, QColor(0x9F, 0xB6, 0xCC)},
    {{554, 10, 92, 60}, Qt::white, QColor(0x9F, 0xB6, 0xCC)},
    {{888, 10, 96, 60}, Qt::white, QColor(0x9F, 0xB6, 0xCC)},
    // the light panel that holds the fields, with its sections
    {{10, 78, 974, 554}, kLight, Qt::white},
    {{22, 90, 950, 78}, QColor(0xE3, 0xEC, 0xF4), QColor(0xA9, 0xBF, 0xD3)},
    {{22, 178, 950, 240}, QColor(0xE3, 0xEC, 0xF4), QColor(0xA9, 0xBF, 0xD3)},
    {{22, 426, 950, 74}, Qt::white, QColor(0xA9, 0xBF, 0xD3)},
    {{22, 510, 950, 112}, QColor(0xE3, 0xEC, 0xF4), QColor(0xA9, 0xBF, 0xD3)},
    // the info strip's band
    {{10, 640, 974, 42}, kInfoBand, QColor(0x1C, 0x1C, 0x9A)},
};

class Panel : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QLinearGradient gradient(0, 0, 0, height());
        gradient.setColorAt(0, kTop);
        gradient.setColorAt(1, Qt::white);
        QPainterPath outline;
        outline.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
        painter.fillPath(outline, gradient);
        painter.setPen(QPen(QColor(255, 255, 255, 200), 1));
        painter.drawPath(outline);
        for (const Shape& shape : kShapes) {
            painter.setPen(QPen(shape.border, 1));
            painter.setBrush(shape.fill);
            painter.drawRoundedRect(QRectF(shape.rect).adjusted(0.5, 0.5, -0.5, -0.5), 7, 7);
        }
        // A fine rule under the tool strip's heading space.
        painter.setPen(QPen(QColor(255, 255, 255, 120), 1));
        painter.drawLine(656, 66, 880, 66);
    }
};

using CardLook::fieldFont;
using CardLook::labelFont;

bool isEnter(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

bool isModifierOnly(int key)
{
    return key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt || key == Qt::Key_Meta
        || key == Qt::Key_AltGr || key == Qt::Key_CapsLock || key == Qt::Key_NumLock || key == Qt::Key_unknown;
}

QStringList twoDigits(int count)
{
    QStringList items;
    for (int i = 0; i < count; ++i)
        items.append(QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0')));
    return items;
}
} // namespace

TfrmInterventi::TfrmInterventi(QWidget* parent)
    : QWidget(parent)
{
    Formats::apply();
    setObjectName(QStringLiteral("frmInterventi"));
    setWindowTitle(QStringLiteral(" Velorama - Gestione Vadodivo"));
    resize(1016, 713);

    m_panel = new Panel(this);
    m_panel->setObjectName(QStringLiteral("panContainer"));
    m_panel->setFixedSize(kPanelWidth, kPanelHeight);

    buildToolStrip();
    buildFields();
    buildDecorations();
    configureProtocol();
}

// ---- building the window -------------------------------------------------------

void TfrmInterventi::buildToolStrip()
{
    struct Command {
        const char* name;
        const char* picture;
        int x;
    };
    static const Command commands[] = {
        {"cmdNuovo", "nuovo", 17},       {"cmdDuplica", "duplica", 57},   {"cmdSalva", "salva", 97},
        {"cmdTrova", "trova", 137},      {"cmdFile", "allega", 177},      {"cmdStampa", "stampa", 235},
        {"cmdPrimo", "primo", 293},      {"cmdIndietro", "indietro", 333}, {"cmdAvanti", "avanti", 465},
        {"cmdUltimo", "ultimo", 505},    {"cmdEsporta", "esporta", 561},  {"cmdPendenti", "riepilogo", 601},
        {"cmdGuida", "guida", 897},      {"cmdEsci", "esci", 939},
    };
    for (const Command& c : commands) {
        new CommandImage(QLatin1String(c.name), QStringLiteral(":/cards/%1.svg").arg(QLatin1String(c.picture)),
                         QRect(c.x, 20, 37, 39), m_panel);
    }

    lblPosizione = new QLabel(m_panel);
    lblPosizione->setObjectName(QStringLiteral("lblPosizione"));
    lblPosizione->setGeometry(374, 24, 86, 31);
    lblPosizione->setAlignment(Qt::AlignCenter);
    QFont positionFont(QStringLiteral("Verdana"), 13);
    positionFont.setBold(true);
    lblPosizione->setFont(positionFont);
    lblPosizione->setStyleSheet(QStringLiteral("QLabel { color: #17436E; background: #EEF3F8;"
                                               " border: 1px solid #A9BFD3; border-radius: 4px; }"));

    auto* heading = new QSvgWidget(QStringLiteral(":/deliveries/intestazione.svg"), m_panel);
    heading->setObjectName(QStringLiteral("icoIntestazione"));
    heading->setGeometry(656, 14, 224, 50);
}

void TfrmInterventi::buildFields()
{
    auto caption = [this](const QString& text, int x, int y, int width = 240) {
        auto* label = new QLabel(text, m_panel);
        label->setFont(labelFont());
        label->setGeometry(x, y - 18, width, 16);
        label->setStyleSheet(QStringLiteral("color: #1F3F60;"));
        return label;
    };
    auto edit = [this](const char* name, int x, int y, int width, int maxLength) {
        auto* field = new QLineEdit(m_panel);
        field->setObjectName(QLatin1String(name));
        field->setGeometry(x, y, width, kFieldHeight);
        field->setFont(fieldFont());
        field->setMaxLength(maxLength);
        return field;
    };
    auto dropDown = [this](const char* name, int x, int y, int count) {
        auto* box = new QComboBox(m_panel);
        box->setObjectName(QLatin1String(name));
        box->setEditable(true);
        box->addItems(twoDigits(count));
        box->setInsertPolicy(QComboBox::NoInsert);
        box->setMaxVisibleItems(12);
        box->setGeometry(x, y, 72, kFieldHeight);
        box->setFont(fieldFont());
        box->lineEdit()->setMaxLength(2);
        box->lineEdit()->setAlignment(Qt::AlignCenter);
        box->setStyleSheet(QStringLiteral("QComboBox { background: white; border: 1px solid #7F9DB9;"
                                          " padding: 0 2px; }"));
        return box;
    };
    const QString plainLook = QStringLiteral("QLineEdit { background: white; border: 1px solid #7F9DB9;"
                                             " padding: 0 3px; }");

    caption(QStringLiteral("Data ordine:"), 123, 128);
    txtData = edit("txtData", 123, 128, 133, 10);
    txtData->setReadOnly(true);
    txtData->setAlignment(Qt::AlignCenter);
    txtData->setStyleSheet(plainLook);

    caption(QStringLiteral("Ore:"), 409, 128, 72);
    txtOre = dropDown("txtOre", 409, 128, 24);
    auto* colon = new QLabel(QStringLiteral(":"), m_panel);
    colon->setObjectName(QStringLiteral("lblDuePunti"));
    colon->setGeometry(481, 128, 16, kFieldHeight);
    colon->setAlignment(Qt::AlignCenter);
    colon->setFont(fieldFont());
    colon->setStyleSheet(QStringLiteral("color: #000080;"));
    caption(QStringLiteral("Minuti:"), 497, 128, 72);
    txtMinuti = dropDown("txtMinuti", 497, 128, 60);

    caption(QStringLiteral("Operatore:"), 691, 128);
    txtOperatore = edit("txtOperatore", 691, 128, 258, 50);
    txtOperatore->setStyleSheet(plainLook);

    caption(QStringLiteral("Cliente:"), 306, 216);
    txtUtente = edit("txtUtente", 306, 216, 392, 50);
    caption(QStringLiteral("Tel. cellulare:"), 742, 216);
    txtCelUte = edit("txtCelUte", 742, 216, 200, 30);
    caption(QStringLiteral("Prodotti ordinati:"), 306, 272);
    txtGuasto = edit("txtGuasto", 306, 272, 636, 250);
    caption(QStringLiteral("Luogo di consegna:"), 306, 328);
    txtLuogo = edit("txtLuogo", 306, 328, 420, 250);
    caption(QStringLiteral("Pagamento:"), 742, 328);
    txtTipo = edit("txtTipo", 742, 328, 200, 50);
    caption(QStringLiteral("Corriere incaricato:"), 306, 384);
    txtTecnico = edit("txtTecnico", 306, 384, 392, 50);
    caption(QStringLiteral("Tel. cellulare:"), 742, 384);
    txtCelTec = edit("txtCelTec", 742, 384, 200, 30);
    txtNote = edit("txtNote", 106, 537, 848, 250);
    txtNote->setPlaceholderText(QStringLiteral("Note"));

    chkTerminato = new QCheckBox(QStringLiteral("Consegna effettuata"), m_panel);
    chkTerminato->setObjectName(QStringLiteral("chkTerminato"));
    chkTerminato->setGeometry(776, 586, 186, 26);
    QFont checkFont(QStringLiteral("Verdana"));
    checkFont.setPixelSize(13);
    checkFont.setBold(true);
    chkTerminato->setFont(checkFont);
    chkTerminato->setStyleSheet(QStringLiteral("QCheckBox { color: #17436E; }"));

    // The order of the table, which is also the tab order.
    QWidget* order[] = {txtData, txtOre, txtMinuti, txtOperatore, txtUtente, txtCelUte, txtGuasto,
                        txtLuogo, txtTipo, txtTecnico, txtCelTec, txtNote, chkTerminato};
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);

    lblOra = new QLabel(m_panel);
    lblOra->setObjectName(QStringLiteral("lblOra"));
    lblOra->hide();

    panInfo = new QLabel(m_panel);
    panInfo->setObjectName(QStringLiteral("panInfo"));
    panInfo->setGeometry(24, 645, 946, 32);
    QFont infoFont(QStringLiteral("Tahoma"), 12);
    panInfo->setFont(infoFont);
    panInfo->setStyleSheet(QStringLiteral("QLabel { color: white; background: transparent; }"));

    auto* importDate = new CommandImage(QStringLiteral("impData"), QStringLiteral(":/cards/importa_data.svg"),
                                        QRect(262, 130, 22, 22), m_panel);
    auto* importCustomer = new CommandImage(QStringLiteral("impCliente"), QStringLiteral(":/cards/importa.svg"),
                                            QRect(708, 218, 22, 22), m_panel);
    auto* importCourier = new CommandImage(QStringLiteral("impTecnico"), QStringLiteral(":/cards/importa.svg"),
                                           QRect(708, 386, 22, 22), m_panel);
    auto* whatsApp = new CommandImage(QStringLiteral("btnWhatsApp"), QStringLiteral(":/deliveries/whatsapp.svg"),
                                      QRect(614, 433, 348, 60), m_panel);
    connect(importDate, &QAbstractButton::clicked, this, &TfrmInterventi::openCalendar);
    connect(importCustomer, &QAbstractButton::clicked, this,
            [this] { SearchEntry::openFind(this, ArchiveKind::Customers, QStringLiteral("interventi")); });
    connect(importCourier, &QAbstractButton::clicked, this,
            [this] { SearchEntry::openFind(this, ArchiveKind::Couriers, QStringLiteral("interventi")); });
    connect(whatsApp, &QAbstractButton::clicked, this, &TfrmInterventi::btnWhatsAppClick);
}

void TfrmInterventi::buildDecorations()
{
    struct Picture {
        const char* name;
        const char* file;
        QRect rect;
    };
    static const Picture pictures[] = {
        {"icoCalendario", "calendario", {48, 96, 66, 66}},
        {"icoOrologio", "orologio", {330, 96, 66, 66}},
        {"icoOperatore", "operatore", {614, 96, 66, 66}},
        {"icoConsegna", "corriere", {30, 184, 264, 228}},
        {"icoIstruzioni", "istruzioni", {32, 431, 566, 64}},
        {"icoNote", "note", {40, 520, 58, 58}},
        {"icoConsegnata", "consegnata", {730, 578, 42, 42}},
    };
    for (const Picture& p : pictures) {
        auto* picture = new QSvgWidget(QStringLiteral(":/deliveries/%1.svg").arg(QLatin1String(p.file)), m_panel);
        picture->setObjectName(QLatin1String(p.name));
        picture->setGeometry(p.rect);
        picture->lower();
    }
}

void TfrmInterventi::configureProtocol()
{
    m_card = new CardProtocol(this, F::Layout());
    m_card->bindText(txtData, F::Data);
    m_card->bindText(txtOre, F::Ore);
    m_card->bindText(txtMinuti, F::Minuti);
    m_card->bindText(lblOra, F::Ora);
    m_card->bindText(txtOperatore, F::Operatore);
    m_card->bindText(txtUtente, F::Utente);
    m_card->bindText(txtCelUte, F::CelUte);
    m_card->bindText(txtGuasto, F::Guasto);
    m_card->bindText(txtLuogo, F::Luogo);
    m_card->bindText(txtTipo, F::Tipo);
    m_card->bindText(txtTecnico, F::Tecnico);
    m_card->bindText(txtCelTec, F::CelTec);
    m_card->bindText(txtNote, F::Note);
    m_card->bindYesNo(chkTerminato, F::Terminato);
    m_card->createAttachmentLabels();
    m_card->keepOnNew(txtOperatore);
    m_card->clearOnDuplicate(chkTerminato);
    m_card->setPositionLabel(lblPosizione);
    m_card->setInfoStrip(panInfo);
    m_card->setFirstField(txtUtente);
    m_card->setSaveTakesFocus(true);

    const QString save = QString::fromUtf8("Attenzione: per salvare la scheda è necessario indicare ");
    m_card->addRequired(txtData, save + QStringLiteral("la data dell'ordine."));
    m_card->addRequired(txtOre, save + QStringLiteral("l'ora dell'ordine."));
    m_card->addRequired(txtMinuti, save + QStringLiteral("i minuti dell'ora dell'ordine."));
    m_card->addRequired(txtUtente, save + QStringLiteral("il nome del cliente che ha effettuato l'ordine."));
    m_card->addRequired(txtCelUte,
                        save + QStringLiteral("il numero di cellulare del cliente che ha effettuato l'ordine."));
    m_card->addRequired(txtGuasto, save + QStringLiteral("i prodotti ordinati dal cliente."));
    m_card->addRequired(txtLuogo, save + QStringLiteral("il luogo di consegna."));
    m_card->addRequired(txtTipo, save + QStringLiteral("i dati del pagamento."));
    m_card->addRequired(txtTecnico, save + QStringLiteral("il nome del corriere incaricato."));
    m_card->addRequired(txtCelTec, save + QStringLiteral("il numero di cellulare del corriere incaricato."));

    m_card->setEnterChain({txtData, txtOre, txtMinuti, txtOperatore, txtUtente, txtCelUte, txtGuasto, txtLuogo,
                           txtTipo, txtTecnico, txtCelTec, txtNote});
    m_card->setDigitsOnly(txtCelUte);
    m_card->setDigitsOnly(txtCelTec);
    m_card->highlightWithColours({txtUtente, txtCelUte, txtGuasto, txtLuogo, txtTipo, txtTecnico, txtCelTec, txtNote});

    struct Hint {
        const char* control;
        const char* text;
    };
    static const Hint hints[] = {
        {"cmdNuovo", "Prepara la schermata per l'inserimento di una nuova scheda."},
        {"cmdDuplica", "Prepara la schermata per l'inserimento di una nuova scheda duplicando i dati correnti."},
        {"cmdSalva", "Salva la scheda in archivio."},
        {"cmdTrova", "Trova una scheda in archivio."},
        {"cmdFile", "Allega file alla scheda."},
        {"cmdStampa", "Stampa la scheda."},
        {"cmdPrimo", "Visualizza la prima scheda in archivio."},
        {"cmdIndietro", "Visualizza la scheda precedente in archivio."},
        {"cmdAvanti", "Visualizza la scheda successiva in archivio."},
        {"cmdUltimo", "Visualizza l'ultima scheda in archivio."},
        {"cmdEsporta", "Esporta archivio in Excel."},
        {"cmdPendenti", "Visualizza il riepilogo delle consegne in corso."},
        {"cmdGuida", "Visualizza la guida."},
        {"cmdEsci", "Esci da questa schermata di lavoro."},
        {"impData", "Importa la data dal calendario."},
        {"impCliente", "Importa i dati dall'archivio dei clienti abituali."},
        {"impTecnico", "Importa i dati dall'archivio dei corrieri."},
        {"btnWhatsApp", "Invia al corriere incaricato un messaggio di WhatsApp con la richiesta di consegna."},
        {"chkTerminato", "Spunta questa casella per annotare che la consegna è stata effettuata."},
    };
    for (const Hint& h : hints)
        m_card->setHint(findChild<QWidget*>(QLatin1String(h.control)), QString::fromUtf8(h.text));

    m_card->hooks.afterNew = [this] { resetDateAndTime(); };
    m_card->hooks.afterDuplicate = [this] {
        resetDateAndTime();
        return true;
    };
    m_card->hooks.beforeStore = [this] {
        lblOra->setText(CardProtocol::textOf(txtOre) + QLatin1Char(':') + CardProtocol::textOf(txtMinuti));
    };
    m_card->connectCommands();

    auto command = [this](const char* name) { return findChild<QAbstractButton*>(QLatin1String(name)); };
    connect(command("cmdTrova"), &QAbstractButton::clicked, this,
            [this] { SearchEntry::openFind(this, ArchiveKind::Deliveries, QStringLiteral("interventi")); });
    connect(command("cmdFile"), &QAbstractButton::clicked, this,
            [this] { AttachEntry::openAttachments(this, QStringLiteral("interventi")); });
    connect(command("cmdStampa"), &QAbstractButton::clicked, this, [this] { PrintEntry::printDelivery(this); });
    connect(command("cmdEsporta"), &QAbstractButton::clicked, this,
            [this] { SearchEntry::openExport(this, ArchiveKind::Deliveries); });
    connect(command("cmdPendenti"), &QAbstractButton::clicked, this, [this] { SearchEntry::openPending(this); });
    connect(command("cmdGuida"), &QAbstractButton::clicked, this,
            [this] { TfrmGuida::showTopic(this, HelpTopic::Deliveries); });
    connect(command("cmdEsci"), &QAbstractButton::clicked, this, &QWidget::close);

    // Installed after the protocol's, so these run first and leave Enter to it.
    txtData->installEventFilter(this);
    for (QComboBox* box : {txtOre, txtMinuti}) {
        box->installEventFilter(this);
        box->lineEdit()->installEventFilter(this);
    }
}

// ---- behaviour -------------------------------------------------------------------

bool TfrmInterventi::loadRecord(qint64 position)
{
    return m_card->loadRecord(position);
}

QString TfrmInterventi::settingsFile()
{
    return ProgramFolder::file(QStringLiteral("Ordini.ini"));
}

void TfrmInterventi::resetDateAndTime()
{
    const QDateTime now = Clock::now();
    txtData->setText(Formats::date(now.date()));
    txtOre->setEditText(Formats::hour(now.time()));
    txtMinuti->setEditText(Formats::minute(now.time()));
}

void TfrmInterventi::readOperator()
{
    QSettings settings(settingsFile(), QSettings::IniFormat);
    const QVariant value = settings.value(QStringLiteral("Ordini/Operatore"));
    // An unquoted name with a comma reads back as a list: join it again.
    const QString name = value.typeId() == QMetaType::QStringList
        ? value.toStringList().join(QStringLiteral(", "))
        : value.toString();
    txtOperatore->setText(ShortText::trimmed(name));
}

void TfrmInterventi::writeOperator()
{
    QSettings settings(settingsFile(), QSettings::IniFormat);
    settings.setValue(QStringLiteral("Ordini/Operatore"), CardProtocol::textOf(txtOperatore));
    settings.sync(); // a settings file that cannot be written costs only the remembered name
}

void TfrmInterventi::openCalendar()
{
    auto* calendar = new TfrmCalendario(this);
    calendar->findChild<QLabel*>(QStringLiteral("lblMemory"))->setText(QStringLiteral("data"));
    QRect frame = calendar->frameGeometry();
    frame.moveCenter(mapToGlobal(rect().center()));
    calendar->move(frame.topLeft());
    calendar->exec();
    delete calendar;
}

void TfrmInterventi::btnWhatsAppClick()
{
    WhatsApp::Order order;
    order.data = CardProtocol::textOf(txtData);
    order.ore = CardProtocol::textOf(txtOre);
    order.minuti = CardProtocol::textOf(txtMinuti);
    order.utente = CardProtocol::textOf(txtUtente);
    order.celUte = CardProtocol::textOf(txtCelUte);
    order.guasto = CardProtocol::textOf(txtGuasto);
    order.luogo = CardProtocol::textOf(txtLuogo);
    order.tipo = CardProtocol::textOf(txtTipo);
    order.celTec = CardProtocol::textOf(txtCelTec);
    const int missing = WhatsApp::firstMissing(order);
    if (missing >= 0) {
        static const QHash<int, const char*> controls = {
            {F::Data, "txtData"},   {F::Ore, "txtOre"},       {F::Minuti, "txtMinuti"},
            {F::Utente, "txtUtente"}, {F::CelUte, "txtCelUte"}, {F::Guasto, "txtGuasto"},
            {F::Luogo, "txtLuogo"}, {F::Tipo, "txtTipo"},     {F::CelTec, "txtCelTec"},
        };
        Messages::warning(this, WhatsApp::warning(F::Field(missing)));
        if (auto* field = findChild<QWidget*>(QLatin1String(controls.value(missing))))
            field->setFocus(Qt::OtherFocusReason);
        return;
    }
    TMisc::Open(WhatsApp::link(order));
}

// ---- events -------------------------------------------------------------------------

void TfrmInterventi::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (event->spontaneous())
        return; // back from minimised: the card stays as it was
    readOperator();
    m_card->newCard();
}

void TfrmInterventi::closeEvent(QCloseEvent* event)
{
    writeOperator();
    event->accept();
}

void TfrmInterventi::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_panel->move(qMax(0, (width() - kPanelWidth) / 2), qMax(0, (height() - kPanelHeight) / 2));
}

void TfrmInterventi::paintEvent(QPaintEvent*)
{
    paintBackdrop(this, kTop);
}

bool TfrmInterventi::eventFilter(QObject* watched, QEvent* event)
{
    QComboBox* box = nullptr;
    if (watched == txtOre || watched == txtOre->lineEdit())
        box = txtOre;
    else if (watched == txtMinuti || watched == txtMinuti->lineEdit())
        box = txtMinuti;

    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const int k = key->key();
        if (isEnter(k) || k == Qt::Key_Tab || k == Qt::Key_Backtab || isModifierOnly(k))
            return false;
        if (watched == txtData) {
            if (k == Qt::Key_Backspace || k == Qt::Key_Delete)
                txtData->clear();
            else // the date is chosen, never typed: any key opens the calendar
                QMetaObject::invokeMethod(this, &TfrmInterventi::openCalendar, Qt::QueuedConnection);
            return true;
        }
        if (box) {
            // The value comes from the list; only the keys that open it pass.
            const bool opensList = k == Qt::Key_F4
                || ((k == Qt::Key_Down || k == Qt::Key_Up) && (key->modifiers() & Qt::AltModifier));
            return !opensList;
        }
        return false;
    }
    if (box && watched == box) {
        if (event->type() == QEvent::FocusIn
            && static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason) {
            const QString text = box->currentText();
            box->setCurrentIndex(-1);
            box->setEditText(text);
        } else if (event->type() == QEvent::FocusOut
                   && static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason) {
            if (box->findText(ShortText::trimmed(box->currentText()), Qt::MatchExactly) < 0)
                box->setEditText(QStringLiteral("00"));
        }
    }
    return QWidget::eventFilter(watched, event);
}
