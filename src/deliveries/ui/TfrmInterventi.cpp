/*
 * The delivery card window. The constructor builds a fixed-size panel of fields, each bound to its
 * record field through a CardProtocol, then the tool strip, the order commands (product picker,
 * total and payment menu), the painted decorations, the protocol's hooks and commands, the caller
 * lookup and the last-orders panel. The build order matters: the protocol must exist before fields
 * are bound, and hints are set by configureProtocol from the buttons the earlier steps collected
 * in m_hinted. Prices held in m_prices feed orderTotal, which drives the total label and keeps the
 * payment text following the total. An event filter restricts the date and hour fields to the
 * calendar and to list values.
 */
#include "deliveries/ui/TfrmInterventi.h"

#include "archive/Records.h"
#include "archive/PaymentText.h"
#include "archive/ShortText.h"
#include "archive/TArchivio.h"
#include "archive/ui/AttachEntry.h"
#include "archive/ui/CardProtocol.h"
#include "deliveries/DeliveryCard.h"
#include "deliveries/OrderSettings.h"
#include "deliveries/PlaceMap.h"
#include "deliveries/WhatsApp.h"
#include "deliveries/ui/CallerLookup.h"
#include "deliveries/ui/LastOrdersPanel.h"
#include "deliveries/ui/ProductPicker.h"
#include "deliveries/ui/TfrmCalendario.h"
#include "deliveries/ui/TfrmConsegneInCorso.h"
#include "deliveries/ui/TfrmListino.h"
#include "platform/Clock.h"
#include "platform/Formats.h"
#include "platform/Shell.h"
#include "platform/ui/Messages.h"
#include "printouts/ui/PrintEntry.h"
#include "search/ui/SearchEntry.h"
#include "shell/HelpText.h"
#include "shell/ui/TfrmGuida.h"
#include "widgets/Look.h"
#include "widgets/PictureButtons.h"
#include "widgets/ToolStrip.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QShortcut>
#include <QSvgWidget>

#include <algorithm>

namespace {
using F = TSchedaConsegna;

// The panel's fixed size; resizeEvent uses it to centre the panel, and every rectangle below is in
// the panel's coordinates.
constexpr int kPanelWidth = 994;
constexpr int kPanelHeight = 692;
constexpr int kFieldHeight = 26;

// Top of the panel's gradient and of the window's backdrop.
const QColor kTop(0x42, 0x7A, 0xA8);
const QColor kLight(0xC8, 0xD6, 0xE3);
// Fill of the band behind panInfo, which sits at (24, 645) inside the band's rectangle (10, 640,
// 974, 42).
const QColor kInfoBand(0x30, 0x30, 0xDD);
const QColor kLabelText(0x1F, 0x3F, 0x60);

// Tool-strip groups, field sections and bands, drawn behind the controls.
struct Shape {
    // Panel coordinates of the rounded box; drawn with a 1-pixel border and 7-pixel corners.
    QRect rect;
    QColor fill;
    QColor border;
};
// Painted in this order, so a later shape covers an earlier one: the light field panel is drawn
// before the sections that sit on it.
const Shape kShapes[] = {
    // white groups of the tool strip
    {{10, 10, 212, 60}, Qt::white, QColor(0x9F, 0xB6, 0xCC)},
    {{228, 10, 52, 60}, Qt::white, QColor(0x9F, 0xB6, 0xCC)},
    {{286, 10, 262, 60}, Qt::white, QColor(0x9F, 0xB6, 0xCC)},
    {{554, 10, 172, 60}, Qt::white, QColor(0x9F, 0xB6, 0xCC)},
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

// Paints the card's background only; every control is a child widget drawn over it.
class Panel : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // Vertical gradient from kTop at the top edge to white at the bottom, whatever the panel's
        // height.
        QLinearGradient gradient(0, 0, 0, height());
        gradient.setColorAt(0, kTop);
        gradient.setColorAt(1, Qt::white);
        QPainterPath outline;
        // Inset by half a pixel so the 1-pixel outline falls on pixel centres and stays inside the
        // widget.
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
        painter.drawLine(732, 66, 882, 66);
    }
};

using CardLook::fieldFont;
using CardLook::labelFont;

// Accepts both the main Return key and the keypad Enter.
bool isEnter(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

// Keys the event filter lets through untouched, so that pressing a modifier on its own never
// counts as a typed value or opens the calendar.
bool isModifierOnly(int key)
{
    return key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt || key == Qt::Key_Meta
        || key == Qt::Key_AltGr || key == Qt::Key_CapsLock || key == Qt::Key_NumLock || key == Qt::Key_unknown;
}

// Zero-padded item texts: twoDigits(3) gives "00", "01", "02". typeTimeDigit and the focus-out
// check look up items by these exact texts.
QStringList twoDigits(int count)
{
    QStringList items;
    for (int i = 0; i < count; ++i)
        items.append(QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0')));
    return items;
}
} // namespace

// Builds the whole card; each build step relies on the ones before it.
TfrmInterventi::TfrmInterventi(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("frmInterventi"));
    setWindowTitle(QStringLiteral(" Velorama - Gestione Vadodivo"));
    resize(1016, 713);

    // A fixed-size panel holds every control; resizeEvent keeps it centred in the window.
    m_panel = new Panel(this);
    m_panel->setObjectName(QStringLiteral("panContainer"));
    m_panel->setFixedSize(kPanelWidth, kPanelHeight);

    // Created first because buildFields binds each control to it.
    m_card = new CardProtocol(this, F::Layout());
    // Fills m_commands, which configureProtocol later indexes by the command values listed in
    // buildToolStrip.
    buildToolStrip();
    buildFields();
    buildOrderCommands();
    buildDecorations();
    // Runs after every control exists: it needs chkTerminato, txtData, the hour lists, and the
    // buttons appended to m_hinted by buildFields and buildOrderCommands.
    configureProtocol();
    // Takes the already built mobile, customer and place fields and the info strip, so it must
    // follow buildFields.
    m_callerLookup = new CallerLookup({.window = this, .protocol = m_card, .mobile = txtCelUte,
                                       .customer = txtUtente, .place = txtLuogo, .infoStrip = panInfo,
                                       .importCustomer = [this](const TSchedaCliente& r) { importCustomer(r); }});
    // Last, since the panel uses the protocol and reports to panInfo.
    buildLastOrders();
}

// ---- building the window -------------------------------------------------------

void TfrmInterventi::buildToolStrip()
{
    // Each command's value, object name, picture and rectangle; the object name is also the key
    // its hint is looked up by in configureProtocol.
    static const ToolStrip::Command commands[] = {
        {Nuovo, "cmdNuovo", ":/cards/nuovo.svg", {17, 20, 37, 39}},
        {Duplica, "cmdDuplica", ":/cards/duplica.svg", {57, 20, 37, 39}},
        {Salva, "cmdSalva", ":/cards/salva.svg", {97, 20, 37, 39}},
        {Trova, "cmdTrova", ":/cards/trova.svg", {137, 20, 37, 39}},
        {File, "cmdFile", ":/cards/allega.svg", {177, 20, 37, 39}},
        {Stampa, "cmdStampa", ":/cards/stampa.svg", {235, 20, 37, 39}},
        {Primo, "cmdPrimo", ":/cards/primo.svg", {293, 20, 37, 39}},
        {Indietro, "cmdIndietro", ":/cards/indietro.svg", {333, 20, 37, 39}},
        {Avanti, "cmdAvanti", ":/cards/avanti.svg", {465, 20, 37, 39}},
        {Ultimo, "cmdUltimo", ":/cards/ultimo.svg", {505, 20, 37, 39}},
        {Esporta, "cmdEsporta", ":/cards/esporta.svg", {561, 20, 37, 39}},
        {Pendenti, "cmdPendenti", ":/cards/riepilogo.svg", {601, 20, 37, 39}},
        {Consegne, "cmdConsegne", ":/cards/consegne_in_corso.svg", {641, 20, 37, 39}},
        {Listino, "cmdListino", ":/cards/listino.svg", {681, 20, 37, 39}},
        {Guida, "cmdGuida", ":/cards/guida.svg", {897, 20, 37, 39}},
        {Esci, "cmdEsci", ":/cards/esci.svg", {939, 20, 37, 39}},
    };
    ToolStrip::addCommands(m_panel, commands, m_commands);
    // Sits in the gap between the Indietro button (ending at x 370) and the Avanti button
    // (starting at x 465).
    lblPosizione = ToolStrip::addPositionLabel(m_panel, QRect(374, 24, 86, 31));

    auto* heading = new QSvgWidget(QStringLiteral(":/deliveries/intestazione.svg"), m_panel);
    heading->setObjectName(QStringLiteral("icoIntestazione"));
    // The picture's own proportions, a little smaller than it was drawn to
    // leave the price list its place in the strip.
    heading->setGeometry(732, 22, 150, 34);
}

void TfrmInterventi::buildFields()
{
    // Caption placed 18 pixels above its field; drop-down captions take the list's width, others a
    // fixed 240.
    auto caption = [this](const Card::Field& f) {
        auto* label = new QLabel(QString::fromUtf8(f.caption), m_panel);
        label->setFont(labelFont());
        // The hour lists' captions are as wide as their lists.
        label->setGeometry(f.x, f.y - 18, f.kind == Card::Control::DropDown ? f.width : 240, 16);
        label->setStyleSheet(QStringLiteral("color: #1F3F60;"));
        return label;
    };
    // A negative maxLength in the description means the record field's capacity from the layout.
    auto edit = [this](const Card::Field& f) {
        auto* field = new QLineEdit(m_panel);
        field->setObjectName(QLatin1String(f.control));
        field->setGeometry(f.x, f.y, f.width, kFieldHeight);
        field->setFont(fieldFont());
        field->setMaxLength(f.maxLength < 0 ? F::Layout().capacity(f.record) : f.maxLength);
        if (f.centred)
            field->setAlignment(Qt::AlignCenter);
        return field;
    };
    // Editable so the filter can set the shown text; NoInsert keeps typed text from ever adding
    // items, so the list stays exactly the count of two-digit values.
    auto dropDown = [this](const Card::Field& f, int count) {
        auto* box = new QComboBox(m_panel);
        box->setObjectName(QLatin1String(f.control));
        box->setEditable(true);
        box->addItems(twoDigits(count));
        box->setInsertPolicy(QComboBox::NoInsert);
        box->setMaxVisibleItems(12);
        box->setGeometry(f.x, f.y, f.width, kFieldHeight);
        box->setFont(fieldFont());
        box->lineEdit()->setMaxLength(F::Layout().capacity(f.record));
        box->lineEdit()->setAlignment(Qt::AlignCenter);
        box->setStyleSheet(QStringLiteral("QComboBox { background: white; border: 1px solid #7F9DB9;"
                                          " padding: 0 2px; }"));
        return box;
    };
    // Look for the read-only date and the operator field.
    const QString plainLook = QStringLiteral("QLineEdit { background: white; border: 1px solid #7F9DB9;"
                                             " padding: 0 3px; }");

    // Every field of the card's description, bound to its record field; the
    // order of the table is also the tab order.
    QList<QWidget*> order;
    // The description's field order decides tab order and which member pointer each control is
    // kept in.
    for (const Card::Field& f : DeliveryCard::description().fields) {
        QWidget* control = nullptr;
        switch (f.record) {
        case F::Data:
            caption(f);
            txtData = edit(f);
            // Read-only: the date comes from the calendar or is cleared by the event filter.
            txtData->setReadOnly(true);
            txtData->setStyleSheet(plainLook);
            control = txtData;
            break;
        case F::Ore:
            caption(f);
            control = txtOre = dropDown(f, 24);
            break;
        // The colon label has a fixed position between the hour and minute lists.
        case F::Minuti: {
            auto* colon = new QLabel(QStringLiteral(":"), m_panel);
            colon->setObjectName(QStringLiteral("lblDuePunti"));
            colon->setGeometry(481, 128, 16, kFieldHeight);
            colon->setAlignment(Qt::AlignCenter);
            colon->setFont(fieldFont());
            colon->setStyleSheet(QStringLiteral("color: #000080;"));
            caption(f);
            control = txtMinuti = dropDown(f, 60);
            break;
        }
        case F::Operatore:
            caption(f);
            control = txtOperatore = edit(f);
            txtOperatore->setStyleSheet(plainLook);
            break;
        case F::Note:
            // The notes carry their caption inside the field.
            control = txtNote = edit(f);
            txtNote->setPlaceholderText(QString::fromUtf8(f.caption));
            break;
        // Bound as a yes/no value rather than text, so it skips the bindText at the end of the
        // loop.
        case F::Terminato: {
            chkTerminato = new QCheckBox(QString::fromUtf8(f.caption), m_panel);
            chkTerminato->setObjectName(QLatin1String(f.control));
            chkTerminato->setGeometry(f.x, f.y, f.width, 26);
            QFont checkFont(QStringLiteral("Verdana"));
            checkFont.setPixelSize(13);
            checkFont.setBold(true);
            chkTerminato->setFont(checkFont);
            chkTerminato->setStyleSheet(QStringLiteral("QCheckBox { color: #17436E; }"));
            m_card->bindYesNo(chkTerminato, f.record);
            order.append(chkTerminato);
            continue;
        }
        // Hidden and out of the tab order; it holds the stored time, which the beforeStore hook
        // composes from the hour lists.
        case F::Ora:
            lblOra = new QLabel(m_panel);
            lblOra->setObjectName(QLatin1String(f.control));
            lblOra->hide();
            m_card->bindText(lblOra, f.record);
            continue;
        // All remaining fields are plain line edits; the inner switch keeps the ones this class
        // uses by name.
        default: {
            caption(f);
            QLineEdit* field = edit(f);
            switch (f.record) {
            case F::Utente: txtUtente = field; break;
            case F::CelUte: txtCelUte = field; break;
            case F::Guasto: txtGuasto = field; break;
            case F::Luogo: txtLuogo = field; break;
            case F::Tipo: txtTipo = field; break;
            case F::Tecnico: txtTecnico = field; break;
            case F::CelTec: txtCelTec = field; break;
            default: break;
            }
            control = field;
            break;
        }
        }
        // Binds the control to its record field so the protocol loads and stores its text.
        m_card->bindText(control, f.record);
        order.append(control);
    }
    // Chains each control to the next; with fewer than two controls nothing is set.
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);

    // The message line written by this class, the protocol, the caller lookup and the last-orders
    // panel.
    panInfo = new QLabel(m_panel);
    panInfo->setObjectName(QStringLiteral("panInfo"));
    panInfo->setGeometry(24, 645, 946, 32);
    QFont infoFont(QStringLiteral("Tahoma"), 12);
    panInfo->setFont(infoFont);
    panInfo->setStyleSheet(QStringLiteral("QLabel { color: white; background: transparent; }"));

    auto* importDate = new CommandImage(QStringLiteral("impData"), QStringLiteral(":/cards/importa_data.svg"),
                                        QRect(262, 130, 22, 22), m_panel);
    auto* customerArrow = new CommandImage(QStringLiteral("impCliente"), QStringLiteral(":/cards/importa.svg"),
                                            QRect(708, 218, 22, 22), m_panel);
    auto* courierArrow = new CommandImage(QStringLiteral("impTecnico"), QStringLiteral(":/cards/importa.svg"),
                                           QRect(708, 386, 22, 22), m_panel);
    auto* whatsApp = new CommandImage(QStringLiteral("btnWhatsApp"), QStringLiteral(":/deliveries/whatsapp.svg"),
                                      QRect(614, 433, 348, 60), m_panel);
    connect(importDate, &QAbstractButton::clicked, this, &TfrmInterventi::openCalendar);
    // The mobile number is tried first; only when the lookup declines does the customer search
    // open, importing the chosen customer.
    connect(customerArrow, &QAbstractButton::clicked, this, [this] {
        if (m_callerLookup->lookUpFromArrow())
            return; // a number in the mobile field: the caller is looked up by it
        SearchEntry::openFind(this, ArchiveKind::Customers,
                              {.importCustomer = [this](const TSchedaCliente& r) { importCustomer(r); }});
    });
    // The chosen courier's name and mobile are copied in by importCourier.
    connect(courierArrow, &QAbstractButton::clicked, this, [this] {
        SearchEntry::openFind(this, ArchiveKind::Couriers,
                              {.importCourier = [this](const TSchedaDipendente& r) { importCourier(r); }});
    });
    connect(whatsApp, &QAbstractButton::clicked, this, &TfrmInterventi::btnWhatsAppClick);
    // F9 is a tool-strip shortcut, so it fires while any field has focus.
    ToolStrip::setShortcut(whatsApp, QStringLiteral("WhatsApp"), QKeySequence(Qt::Key_F9));
    // Right of the customer's mobile, and right of the (narrower) place field.
    auto* lastOrders = new CommandImage(QStringLiteral("btnUltimiOrdini"),
                                        QStringLiteral(":/deliveries/ultimi_ordini.svg"), QRect(947, 218, 22, 22),
                                        m_panel);
    // Tooltip reads the panel's caption followed by the platform's text for F8.
    lastOrders->setToolTip(LastOrdersPanel::caption() + QStringLiteral(" (")
                           + QKeySequence(Qt::Key_F8).toString(QKeySequence::NativeText) + QLatin1Char(')'));
    auto* map = new CommandImage(QStringLiteral("btnMappa"), QStringLiteral(":/deliveries/mappa.svg"),
                                 QRect(708, 330, 22, 22), m_panel);
    map->setToolTip(QStringLiteral("Mostra sulla mappa"));
    connect(lastOrders, &QAbstractButton::clicked, this, &TfrmInterventi::btnUltimiOrdiniClick);
    connect(map, &QAbstractButton::clicked, this, &TfrmInterventi::btnMappaClick);
    // Recorded so configureProtocol can give each its hint by object name.
    for (QAbstractButton* button : {importDate, customerArrow, courierArrow, whatsApp, lastOrders, map})
        m_hinted.append(button);
}

// Static pictures behind the fields.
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
    // lower() puts each picture under its sibling controls, so fields and buttons stay on top
    // while the pictures still cover the Panel's painted shapes.
    for (const Picture& p : pictures) {
        auto* picture = new QSvgWidget(QStringLiteral(":/deliveries/%1.svg").arg(QLatin1String(p.file)), m_panel);
        picture->setObjectName(QLatin1String(p.name));
        picture->setGeometry(p.rect);
        picture->lower();
    }
}

// Wires the card's behaviour to the protocol: card features, highlighting, hints, hooks and
// commands.
void TfrmInterventi::configureProtocol()
{
    const Card::Description& card = DeliveryCard::description();
    m_card->createAttachmentLabels();
    // A duplicate starts with chkTerminato cleared.
    m_card->clearOnDuplicate(chkTerminato);
    m_card->setPositionLabel(lblPosizione);
    m_card->setInfoStrip(panInfo);
    m_card->setFirstField(txtUtente);
    m_card->setSaveTakesFocus(true);
    m_card->follow(card);

    // Controls are found through the protocol by their record field, so the description's flag
    // needs no member pointer.
    QList<QWidget*> highlighted;
    for (const Card::Field& f : card.fields)
        if (f.highlighted)
            highlighted.append(m_card->control(f.record));
    m_card->highlightWithColours(highlighted);

    // Every collected button and chkTerminato get the description's hint for their object name.
    for (QAbstractButton* command : m_commands)
        m_card->setHint(command, card.hint(command->objectName()));
    for (QWidget* control : std::as_const(m_hinted))
        m_card->setHint(control, card.hint(control->objectName()));
    m_card->setHint(chkTerminato, card.hint(chkTerminato->objectName()));

    // A new card takes the current date and time and reads the price list again, so its total uses
    // the current prices.
    m_card->hooks.afterNew = [this] {
        resetDateAndTime();
        readPrices();
        showTotal();
    };
    // A loaded order shows its total with the current prices but does not call
    // paymentFollowsTotal, so its stored payment stays as saved.
    m_card->hooks.afterLoad = [this](qint64) {
        readPrices();
        showTotal();
    };
    // A duplicated card takes the current date and time instead of the copied ones.
    m_card->hooks.afterDuplicate = [this] {
        resetDateAndTime();
        return true;
    };
    // Runs before each store: hour lists showing "09" and "05" give "09:05" in the hidden time
    // label.
    m_card->hooks.beforeStore = [this] {
        lblOra->setText(CardProtocol::textOf(txtOre) + QLatin1Char(':') + CardProtocol::textOf(txtMinuti));
    };
    // The protocol handles these commands' standard actions; the connections below add this card's
    // own.
    m_card->connectCommands({.nuovo = m_commands[Nuovo], .duplica = m_commands[Duplica],
                             .salva = m_commands[Salva], .primo = m_commands[Primo],
                             .indietro = m_commands[Indietro], .avanti = m_commands[Avanti],
                             .ultimo = m_commands[Ultimo], .trova = m_commands[Trova],
                             .stampa = m_commands[Stampa], .guida = m_commands[Guida]});

    // The search loads the chosen delivery through loadRecord.
    connect(m_commands[Trova], &QAbstractButton::clicked, this, [this] {
        SearchEntry::openFind(this, ArchiveKind::Deliveries, {.load = [this](qint64 p) { return loadRecord(p); }});
    });
    connect(m_commands[File], &QAbstractButton::clicked, this, [this] { AttachEntry::openAttachments(m_card); });
    connect(m_commands[Stampa], &QAbstractButton::clicked, this,
            [this] { PrintEntry::printDelivery(this, m_card->texts()); });
    connect(m_commands[Esporta], &QAbstractButton::clicked, this,
            [this] { SearchEntry::openExport(this, ArchiveKind::Deliveries); });
    connect(m_commands[Pendenti], &QAbstractButton::clicked, this,
            [this] { SearchEntry::openPending(this, [this](qint64 p) { return loadRecord(p); }); });
    // Opens the deliveries board for this card, or shows the one already open; Ctrl+B does the
    // same.
    connect(m_commands[Consegne], &QAbstractButton::clicked, this, [this] { TfrmConsegneInCorso::showFor(this); });
    ToolStrip::setShortcut(m_commands[Consegne], QStringLiteral("Consegne in corso"), QKeySequence(Qt::CTRL | Qt::Key_B));
    connect(m_commands[Listino], &QAbstractButton::clicked, this, [this] { TfrmListino::showFor(this); });
    ToolStrip::setShortcut(m_commands[Listino], QStringLiteral("Listino prezzi"), QKeySequence(Qt::CTRL | Qt::Key_L));
    connect(m_commands[Guida], &QAbstractButton::clicked, this,
            [this] { TfrmGuida::showTopic(this, HelpTopic::Deliveries); });
    // Closing runs closeEvent, which saves the operator's name.
    connect(m_commands[Esci], &QAbstractButton::clicked, this, &QWidget::close);

    // Installed after the protocol's, so these run first and leave Enter to it.
    txtData->installEventFilter(this);
    for (QComboBox* box : {txtOre, txtMinuti}) {
        box->installEventFilter(this);
        box->lineEdit()->installEventFilter(this);
    }
}

// Sets up the last-orders panel and its F8 key.
void TfrmInterventi::buildLastOrders()
{
    // Laid over the courier row, the WhatsApp band and the notes while open;
    // the customer, products, place and payment stay in sight above it.
    m_lastOrders = new LastOrdersPanel(m_card, m_panel);
    m_lastOrders->move(22, 366);
    // The panel's notices appear in the info strip.
    connect(m_lastOrders, &LastOrdersPanel::notice, panInfo, &QLabel::setText);
    // A repeated order is priced as today: a payment in the fixed form takes
    // today's total, as if the operator had picked the products again.
    connect(m_lastOrders, &LastOrdersPanel::repeated, this, [this] {
        readPrices();
        showTotal();
        paymentFollowsTotal();
    });
    // F8 opens the panel when closed and closes it when open.
    auto* key = new QShortcut(QKeySequence(Qt::Key_F8), this);
    connect(key, &QShortcut::activated, m_lastOrders, &LastOrdersPanel::toggle);
}

// The picker's button beside the products, the order's total above them and
// the ways of payment beside "Pagamento".
void TfrmInterventi::buildOrderCommands()
{
    btnProdotti = new CommandImage(QStringLiteral("btnProdotti"), QStringLiteral(":/deliveries/prodotti.svg"),
                                   QRect(947, 274, 22, 22), m_panel);
    btnProdotti->setToolTip(QStringLiteral("Prodotti dal listino (")
                            + QKeySequence(Qt::Key_F4).toString(QKeySequence::NativeText) + QLatin1Char(')'));
    connect(btnProdotti, &QAbstractButton::clicked, this, &TfrmInterventi::btnProdottiClick);
    // Not a tool-strip key: that one would take F4 from the hour lists too.
    auto* key = new QShortcut(QKeySequence(Qt::Key_F4), this);
    // Only when the button can be clicked, so F4 does nothing while the button is hidden or
    // disabled.
    connect(key, &QShortcut::activated, this, [this] {
        if (btnProdotti->isVisible() && btnProdotti->isEnabled())
            btnProdotti->click();
    });

    lblTotale = new QLabel(m_panel);
    lblTotale->setObjectName(QStringLiteral("lblTotale"));
    // Drawn right-aligned in the products' caption row.
    lblTotale->setGeometry(552, 254, 390, 16); // the products' caption row, right of the caption
    lblTotale->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont totalFont = labelFont();
    totalFont.setBold(true);
    lblTotale->setFont(totalFont);
    // textChanged refreshes the total on every change, loads included; textEdited fires only on
    // the operator's typing, so only typing moves the payment. The picker's setText calls
    // paymentFollowsTotal itself.
    connect(txtGuasto, &QLineEdit::textChanged, this, &TfrmInterventi::showTotal);
    connect(txtGuasto, &QLineEdit::textEdited, this, &TfrmInterventi::paymentFollowsTotal);

    btnPagamento = new CommandImage(QStringLiteral("btnPagamento"), QStringLiteral(":/deliveries/pagamento.svg"),
                                    QRect(947, 330, 22, 22), m_panel);
    btnPagamento->setToolTip(QStringLiteral("Modalità di pagamento (Alt+Giù)"));
    // One action per listed payment method, then "altro..." for a typed one.
    mnuPagamento = new QMenu(this);
    mnuPagamento->setObjectName(QStringLiteral("mnuPagamento"));
    for (const QString& method : PaymentText::methods())
        connect(mnuPagamento->addAction(method), &QAction::triggered, this, [this, method] { choosePayment(method); });
    mnuPagamento->addSeparator();
    QAction* other = mnuPagamento->addAction(QStringLiteral("altro..."));
    other->setObjectName(QStringLiteral("actAltroPagamento"));
    connect(other, &QAction::triggered, this, &TfrmInterventi::askOtherPayment);
    // The menu's right edge is aligned with the button's, and it opens just below it.
    connect(btnPagamento, &QAbstractButton::clicked, this, [this] {
        mnuPagamento->popup(btnPagamento->mapToGlobal(QPoint(btnPagamento->width() - mnuPagamento->sizeHint().width(),
                                                             btnPagamento->height())));
    });
    // Filtered so that Alt+Down in the payment field opens this menu.
    txtTipo->installEventFilter(this);

    // Added before configureProtocol runs, so these buttons get their hints too.
    m_hinted.append(btnProdotti);
    m_hinted.append(btnPagamento);
}

// ---- behaviour -------------------------------------------------------------------

ProductPicker* TfrmInterventi::productPicker() const
{
    return m_picker;
}

// Silent refresh used by the hooks and repeated orders; btnProdottiClick reports a failure
// instead.
void TfrmInterventi::readPrices()
{
    // A price list that cannot be read now leaves the prices read before; the
    // picker says so when it is opened.
    try {
        m_prices = OrderPrices::read();
    } catch (const ArchiveError&) {
    }
}

// Products are parsed from the products field against the names in m_prices, then priced with the
// same list.
OrderTotal TfrmInterventi::orderTotal() const
{
    return totalOf(OrderLines::parse(txtGuasto->text(), m_prices.names()), m_prices);
}

// The label turns a warning colour when some product has no price, and returns to the normal
// colour otherwise.
void TfrmInterventi::showTotal()
{
    const OrderTotal total = orderTotal();
    lblTotale->setText(total.text());
    lblTotale->setStyleSheet(total.unpricedItems > 0 ? QStringLiteral("color: #A04000;")
                                                     : QStringLiteral("color: #17436E;"));
}

// A payment in the fixed form follows the total (its way kept), and so does
// one of the listed ways on its own (chosen before anything was priced, or
// left when the priced products went): the amount joins it as soon as there
// is one. Anything else in the field is the operator's and stays as typed.
// Only the operator's changes to the products move it: showing a stored order
// never rewrites it.
void TfrmInterventi::paymentFollowsTotal()
{
    // A payment without an amount is taken only when it matches a listed method, ignoring case;
    // the list's spelling then replaces what was typed.
    PaymentText::Parsed paid = PaymentText::parse(txtTipo->text());
    if (!paid.hasAmount) {
        const QString way = txtTipo->text().trimmed();
        const QStringList ways = PaymentText::methods();
        const auto listed = std::find_if(ways.begin(), ways.end(), [&](const QString& w) {
            return w.compare(way, Qt::CaseInsensitive) == 0;
        });
        if (listed == ways.end())
            return;
        paid.method = *listed;
    }
    // The total is recomputed from the current products and m_prices.
    const OrderTotal total = orderTotal();
    // With nothing priced any more the amount is no longer known: the way stays.
    const QString text = total.hasTotal() ? PaymentText::compose(total.cents(), paid.method) : paid.method;
    // Nothing is written when the text would not change, so the field's cursor and undo history
    // are kept.
    if (text == txtTipo->text().trimmed())
        return;
    // Checked against the record's capacity with the same measure choosePayment uses; the field is
    // left as it was and the operator is told.
    if (OrderLines::length(text) > F::Layout().capacity(F::Tipo)) {
        panInfo->setText(QStringLiteral("Il nuovo totale non entra nel pagamento: correggere il pagamento a mano."));
        return;
    }
    txtTipo->setText(text);
}

// Writes the payment for the chosen method, with the total when there is one, and reports in the
// info strip. Returns false for an empty method or one that does not fit.
bool TfrmInterventi::choosePayment(const QString& method)
{
    const QString way = method.trimmed();
    // A blank entry from "altro..." is ignored.
    if (way.isEmpty())
        return false;
    const OrderTotal total = orderTotal();
    const QString text = total.hasTotal() ? PaymentText::compose(total.cents(), way) : way;
    const int capacity = F::Layout().capacity(F::Tipo);
    if (OrderLines::length(text) > capacity) {
        Messages::warning(this, QString::fromUtf8("Il pagamento può contenere al massimo %1 caratteri: «%2» non "
                                                  "entra. Indicare una modalità di pagamento più breve.")
                                    .arg(capacity)
                                    .arg(text));
        // Focus goes to the payment field so the operator can shorten it by hand.
        txtTipo->setFocus(Qt::OtherFocusReason);
        return false;
    }
    txtTipo->setText(text);
    if (!total.hasTotal())
        panInfo->setText(QStringLiteral("Nessun prodotto del listino nell'ordine: il pagamento non riporta l'importo."));
    else if (total.unpricedItems > 0)
        panInfo->setText(QStringLiteral("Attenzione: il totale non comprende le voci senza prezzo."));
    else
        panInfo->setText(QStringLiteral("Pagamento: ") + text);
    return true;
}

// A cancelled dialog leaves the payment as it was.
void TfrmInterventi::askOtherPayment()
{
    bool ok = false;
    const QString way = QInputDialog::getText(this, QStringLiteral("Pagamento"),
                                              QString::fromUtf8("Modalità di pagamento:"), QLineEdit::Normal,
                                              QString(), &ok);
    if (ok)
        choosePayment(way);
}

// Opens the product picker; only one picker at a time.
void TfrmInterventi::btnProdottiClick()
{
    // m_picker is set while a picker is open and cleared when it finishes.
    if (m_picker)
        return;
    // Unlike readPrices, a price list that cannot be read is reported and no picker opens.
    try {
        m_prices = OrderPrices::read();
    } catch (const ArchiveError&) {
        Messages::error(this, ArchiveError::message());
        return;
    }
    showTotal();
    auto* picker = new ProductPicker(m_prices, txtGuasto->text(), this);
    m_picker = picker;
    // Each change in the picker is written to the products field at once, and the payment follows
    // it.
    connect(picker, &ProductPicker::textChanged, this, [this](const QString& text) {
        txtGuasto->setText(text);
        paymentFollowsTotal();
    });
    // deleteLater rather than delete, because the picker is still emitting this signal.
    connect(picker, &QDialog::finished, this, [this, picker] {
        m_picker = nullptr;
        picker->deleteLater();
        activateWindow();
        txtGuasto->setFocus(Qt::OtherFocusReason);
    });
    centerOn(picker, this);
    // open() shows the dialog window-modally and returns at once; the finished connection does the
    // clean-up.
    picker->open();
}


bool TfrmInterventi::loadRecord(qint64 position)
{
    return m_card->loadRecord(position);
}

// Date, hour and minutes from the same moment, so they agree.
void TfrmInterventi::resetDateAndTime()
{
    const QDateTime now = Clock::now();
    txtData->setText(Formats::date(now.date()));
    txtOre->setEditText(Formats::hour(now.time()));
    txtMinuti->setEditText(Formats::minute(now.time()));
}

// Read on each non-spontaneous show and written back on close.
void TfrmInterventi::readOperator()
{
    txtOperatore->setText(OrderSettings::operatorName());
}

void TfrmInterventi::writeOperator()
{
    // A settings file that cannot be written costs only the remembered name.
    OrderSettings::setOperatorName(CardProtocol::textOf(txtOperatore));
}

// The chosen day is written to the date field by the import callback; the calendar is centred on
// the card, run modally, then deleted.
void TfrmInterventi::openCalendar()
{
    auto* calendar = new TfrmCalendario(this);
    calendar->importInto([this](const QDate& day) { txtData->setText(Formats::date(day)); });
    QRect frame = calendar->frameGeometry();
    frame.moveCenter(mapToGlobal(rect().center()));
    calendar->move(frame.topLeft());
    calendar->exec();
    delete calendar;
}

// Builds the message from the card's texts; a missing field is reported and focused instead of
// opening the link.
void TfrmInterventi::btnWhatsAppClick()
{
    const WhatsApp::Order order = WhatsApp::Order::of(m_card->texts());
    // A negative value means no required field is missing; otherwise it is a record field index.
    const int missing = WhatsApp::firstMissing(order);
    if (missing >= 0) {
        Messages::warning(this, WhatsApp::warning(F::Field(missing)));
        if (QWidget* field = m_card->control(missing))
            field->setFocus(Qt::OtherFocusReason);
        return;
    }
    TMisc::Open(WhatsApp::link(order));
}

void TfrmInterventi::btnUltimiOrdiniClick()
{
    m_lastOrders->open();
}

// An empty link means there is no place to show.
void TfrmInterventi::btnMappaClick()
{
    const QString link = PlaceMap::link(txtLuogo->text());
    if (link.isEmpty()) {
        panInfo->setText(QStringLiteral("Indicare il luogo di consegna per vederlo sulla mappa."));
        txtLuogo->setFocus(Qt::OtherFocusReason);
        return;
    }
    TMisc::Open(link);
}

// Each field the customer record supplies is overwritten; the others keep their text.
void TfrmInterventi::importCustomer(const TSchedaCliente& customer)
{
    for (const auto& [field, text] : DeliveryCard::importFromCustomer(customer))
        static_cast<QLineEdit*>(m_card->control(field))->setText(text);
}

void TfrmInterventi::takeCall(const QString& number)
{
    m_callerLookup->takeCall(number);
}

void TfrmInterventi::importCourier(const TSchedaDipendente& courier)
{
    for (const auto& [field, text] : DeliveryCard::importFromCourier(courier))
        static_cast<QLineEdit*>(m_card->control(field))->setText(text);
}

// Typing "1" then "4" in the hours selects "14"; a single digit selects "01"
// until the next one completes the number. A number the list does not hold
// ("25" o'clock) is refused: the value shown stays and typing starts over.
void TfrmInterventi::typeTimeDigit(QComboBox* box, const QString& text)
{
    // Any key without a single digit as its text, such as Delete, starts the typing over.
    if (text.size() != 1 || text.at(0) < QLatin1Char('0') || text.at(0) > QLatin1Char('9')) {
        m_typedDigits.clear();
        return;
    }
    const QString typed = m_typedDigits + text;
    const int item = box->findText(typed.rightJustified(2, QLatin1Char('0')), Qt::MatchExactly);
    if (item < 0) {
        m_typedDigits.clear();
        QApplication::beep();
        return;
    }
    box->setCurrentIndex(item);
    // A one-digit match keeps waiting for a second digit.
    m_typedDigits = typed.size() < 2 ? typed : QString();
}

// ---- events -------------------------------------------------------------------------

void TfrmInterventi::showEvent(QShowEvent* event)
{
    // Only a show that is not spontaneous starts a new card and closes the last-orders panel.
    QWidget::showEvent(event);
    if (event->spontaneous())
        return; // back from minimised: the card stays as it was
    readOperator();
    m_lastOrders->close(); // a fresh card lists nobody's orders
    m_card->newCard();
}

// Saves the operator's name; the close always goes ahead.
void TfrmInterventi::closeEvent(QCloseEvent* event)
{
    writeOperator();
    event->accept();
}

// Keeps the panel centred; qMax pins it to the top-left corner when the window is smaller than the
// panel.
void TfrmInterventi::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_panel->move(qMax(0, (width() - kPanelWidth) / 2), qMax(0, (height() - kPanelHeight) / 2));
}

// Fills the window around the panel with kTop.
void TfrmInterventi::paintEvent(QPaintEvent*)
{
    paintBackdrop(this, kTop);
}

// Handles keys for the date, the hour lists and the payment field, and tidies the hour lists on
// focus in and out. Returning true swallows the event.
bool TfrmInterventi::eventFilter(QObject* watched, QEvent* event)
{
    QComboBox* box = nullptr;
    if (watched == txtOre || watched == txtOre->lineEdit())
        box = txtOre;
    else if (watched == txtMinuti || watched == txtMinuti->lineEdit())
        box = txtMinuti;

    // Accepting the override keeps the F4 shortcut from firing, so the key reaches the list as a
    // key press, and the branch below lets it through.
    if (box && event->type() == QEvent::ShortcutOverride) {
        // F4 in an hour list opens the list, as in any list, not the picker.
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_F4 && key->modifiers() == Qt::NoModifier) {
            event->accept();
            return true;
        }
    }
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const int k = key->key();
        // In the payment field only Alt+Down is taken; everything else is typed normally.
        if (watched == txtTipo) {
            if (k == Qt::Key_Down && (key->modifiers() & Qt::AltModifier)) {
                btnPagamento->click();
                return true;
            }
            return false;
        }
        // Enter, Tab and modifiers pass on so the protocol's Enter handling and the focus moves
        // still work.
        if (isEnter(k) || k == Qt::Key_Tab || k == Qt::Key_Backtab || isModifierOnly(k))
            return false;
        if (watched == txtData) {
            if (k == Qt::Key_Backspace || k == Qt::Key_Delete)
                txtData->clear();
            else // the date is chosen, never typed: any key opens the calendar
                QMetaObject::invokeMethod(this, &TfrmInterventi::openCalendar, Qt::QueuedConnection);
            return true;
        }
        // Both the list and its line edit map to the same box, so keys reach this branch whichever
        // one receives them.
        if (box) {
            // The value comes from the list or is typed as its digits; only the
            // keys that open the list pass.
            const bool opensList = k == Qt::Key_F4
                || ((k == Qt::Key_Down || k == Qt::Key_Up) && (key->modifiers() & Qt::AltModifier));
            if (!opensList)
                typeTimeDigit(box, key->text());
            return !opensList;
        }
        return false;
    }
    // Focus moves caused by the list's own popup are ignored in both directions.
    if (box && watched == box) {
        if (event->type() == QEvent::FocusIn
            && static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason) {
            const QString text = box->currentText();
            // Clearing the index empties the edit text, so the shown text is put back; the box
            // then no longer points at an item, and digit typing starts afresh.
            box->setCurrentIndex(-1);
            box->setEditText(text);
            m_typedDigits.clear();
        } else if (event->type() == QEvent::FocusOut
                   && static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason) {
            // On leaving, a text that is not exactly a list item after trimming, an empty one for
            // example, becomes "00".
            if (box->findText(ShortText::trimmed(box->currentText()), Qt::MatchExactly) < 0)
                box->setEditText(QStringLiteral("00"));
        }
    }
    // All other events go on to the default handling.
    return QWidget::eventFilter(watched, event);
}
