#include "customers/ui/TfrmClienti.h"

#include "app/ui/TfrmGuida.h"
#include "archive/ShortText.h"
#include "archive/ui/AttachEntry.h"
#include "archive/ui/CardProtocol.h"
#include "archive/ui/CommandImage.h"
#include "customers/CustomerCard.h"
#include "platform/Shell.h"
#include "printouts/ui/PrintEntry.h"
#include "search/ui/SearchEntry.h"
#include "validators/ui/ValidatorEntry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QShowEvent>
#include <QSvgRenderer>

namespace {

using CustomerCard::TypingRule;

// Colours of the card.
const QColor kGradientTop(0x74, 0xA3, 0xC9);
const QColor kSection(0xD4, 0xE6, 0xF7);
const QColor kSectionBorder(0x8F, 0xB4, 0xD9);
const QColor kHighlight(0xFF, 0xFF, 0x00);
const QColor kNavy(0x00, 0x00, 0x80);

constexpr int kPanelWidth = 995;
constexpr int kPanelHeight = 692;
constexpr int kFieldHeight = 27;
constexpr int kCaptionRise = 18;

// A picture drawn from its SVG at the widget's size and pixel ratio.
QPixmap renderPicture(const QString& resource, const QSize& size, qreal ratio)
{
    QSvgRenderer renderer(resource);
    QPixmap pixmap(size * ratio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter);
    painter.end();
    pixmap.setDevicePixelRatio(ratio);
    return pixmap;
}

QFrame* addRectangle(QWidget* parent, const QString& name, const QRect& geometry, const QString& style)
{
    auto* frame = new QFrame(parent);
    frame->setObjectName(name);
    frame->setGeometry(geometry);
    frame->setStyleSheet(QStringLiteral("QFrame#%1 { %2 }").arg(name, style));
    return frame;
}

QString colourName(const QColor& colour)
{
    return colour.name(QColor::HexRgb);
}

} // namespace

TfrmClienti::TfrmClienti(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("frmClienti"));
    setWindowTitle(QStringLiteral(" Velorama - Clienti Abituali"));
    resize(1016, 713);
    setMinimumSize(kPanelWidth, kPanelHeight);

    buildPanel();
    buildSections();
    buildFields();
    buildCommands();
    buildNavigation();
    describeCard();
}

// Everything the customer card shares with the other cards, told once to the
// protocol: the fields it stores, what Save requires, the Enter chain, the
// filters, the highlight and the hints.
void TfrmClienti::describeCard()
{
    m_card = new CardProtocol(this, TSchedaCliente::Layout());
    QList<QWidget*> chain;
    for (const CustomerCard::Field& f : CustomerCard::fields()) {
        const QString name = QLatin1String(f.control);
        QWidget* control = m_panel->findChild<QWidget*>(name);
        m_card->bindText(control, f.recordField);
        m_card->highlightWithRectangle(control, m_highlights.value(name));
        chain.append(control);
        QLineEdit* edit = m_edits.value(name);
        switch (f.rule) {
        case TypingRule::Digits:
            m_card->setDigitsOnly(edit);
            break;
        case TypingRule::Upper:
            m_card->setTypingRule(edit, CardProtocol::UpperCase);
            break;
        case TypingRule::TrimUpper:
            m_card->setTypingRule(edit, CardProtocol::UpperCase | CardProtocol::Trimmed);
            break;
        case TypingRule::Trim:
            m_card->setTypingRule(edit, CardProtocol::Trimmed);
            break;
        case TypingRule::UpperOnKeyUp: // upper-cased on key release, below
        case TypingRule::None:
            break;
        }
    }
    m_card->bindYesNo(m_recontact, TSchedaCliente::Ricontatta);
    m_card->createAttachmentLabels();
    m_card->setPositionLabel(m_position);
    m_card->setInfoStrip(m_info);
    for (const CustomerCard::Required& r : CustomerCard::requiredFields())
        m_card->addRequired(m_panel->findChild<QWidget*>(QLatin1String(r.control)), r.warning);
    m_card->setFirstField(m_edits.value(QStringLiteral("txtCliente")));
    m_card->setEnterChain(chain);
    // Save reads the fields where they stand and leaves the focus there;
    // Duplicate keeps "Da ricontattare" and makes sure the archive can be opened.
    m_card->setSaveTakesFocus(false);
    m_card->setDuplicateChecksArchive(true);
    for (const QString& name : CustomerCard::hintedControls())
        m_card->setHint(m_panel->findChild<QWidget*>(name), CustomerCard::hint(name));

    m_card->hooks.afterNew = [this] {
        for (QComboBox* combo : std::as_const(m_provinces))
            combo->setCurrentIndex(-1);
    };
    m_card->hooks.storeExtra = [this](Record& record) { storeExtra(record); };
    m_card->connectCommands();
}

// ---------------------------------------------------------------- building

void TfrmClienti::buildPanel()
{
    m_panel = new QWidget(this);
    m_panel->setObjectName(QStringLiteral("panSfondo"));
    m_panel->setFixedSize(kPanelWidth, kPanelHeight);

    m_panel->setStyleSheet(QStringLiteral(
        "QLineEdit, QComboBox { background: white; color: black; border: 1px solid #6F93B8;"
        " border-radius: 2px; padding: 0px 3px; }"
        "QLineEdit:focus, QComboBox:focus { border: 1px solid #1F4E8C; }"
        "QComboBox::drop-down { width: 15px; border-left: 1px solid #B5C9DE; }"
        "QComboBox::down-arrow { image: url(:/customers/comboArrow.svg); width: 9px; height: 6px; }"
        "QComboBox QAbstractItemView { background: white; selection-background-color: #1F4E8C;"
        " selection-color: white; }"
        "QLabel { color: #10263F; background: transparent; }"
        "QCheckBox { color: #10263F; background: transparent; spacing: 7px; }"
        "QCheckBox::indicator { width: 15px; height: 15px; border: 1px solid #6F93B8; border-radius: 2px;"
        " background: white; }"
        "QCheckBox::indicator:checked { image: url(:/customers/chkSpunta.svg); }"));

    // The navy info strip at the foot, left.
    m_info = new QLabel(m_panel);
    m_info->setObjectName(QStringLiteral("panInfo"));
    m_info->setGeometry(16, 641, 777, 35);
    m_info->setFont(QFont(QStringLiteral("Tahoma"), 12));
    m_info->setIndent(12);
    m_info->setStyleSheet(QStringLiteral("QLabel#panInfo { background: %1; color: white;"
                                         " border: 1px solid #00004D; border-radius: 3px; }")
                              .arg(colourName(kNavy)));
}

void TfrmClienti::buildSections()
{
    struct Section {
        int y, height;
        const char* picture;
    };
    const Section sections[] = {
        {16, 154, ":/customers/icoAnagrafica.svg"},
        {176, 105, ":/customers/icoRecapiti.svg"},
        {288, 105, ":/customers/icoPagamenti.svg"},
        {400, 105, ":/customers/icoProfilo.svg"},
        {512, 121, ":/customers/icoQuestioni.svg"},
    };
    int number = 1;
    for (const Section& s : sections) {
        auto* frame = addRectangle(m_panel, QStringLiteral("shpSezione%1").arg(number), QRect(16, s.y, 777, s.height),
                                   QStringLiteral("background: %1; border: 1px solid %2; border-radius: 6px;")
                                       .arg(colourName(kSection), colourName(kSectionBorder)));
        frame->lower();
        const int side = 72;
        addDecoration(QStringLiteral("icoSezione%1").arg(number), QLatin1String(s.picture),
                      QRect(32, s.y + (s.height - side) / 2, side, side));
        ++number;
    }

    // The column of commands and the decoration below it.
    auto* column = addRectangle(m_panel, QStringLiteral("shpComandi"), QRect(800, 16, 177, 489),
                                QStringLiteral("background: white; border: 1px solid %1; border-radius: 6px;")
                                    .arg(colourName(kSectionBorder)));
    column->lower();
    addDecoration(QStringLiteral("icoClienti"), QStringLiteral(":/customers/icoClienti.svg"),
                  QRect(800, 512, 177, 121));
}

void TfrmClienti::buildFields()
{
    // Small enough that a date, a codice fiscale and a CAP show whole.
    const QFont fieldFont(QStringLiteral("Verdana"), 10, QFont::Bold);
    const QFont captionFont(QStringLiteral("Verdana"), 9);
    QList<QWidget*> tabOrder;

    for (const CustomerCard::Field& f : CustomerCard::fields()) {
        const QString name = QLatin1String(f.control);
        const QRect geometry(f.x, f.y, f.width, kFieldHeight);

        // The yellow rectangle behind the field, shown while it has the focus.
        QFrame* highlight = addRectangle(m_panel, QStringLiteral("eff") + name.mid(3), geometry.adjusted(-4, -4, 4, 4),
                                         QStringLiteral("background: %1; border: none; border-radius: 3px;")
                                             .arg(colourName(kHighlight)));
        highlight->setVisible(false);
        m_highlights.insert(name, highlight);

        auto* caption = new QLabel(QString::fromUtf8(f.caption), m_panel);
        caption->setObjectName(QStringLiteral("lbl") + name.mid(3));
        caption->setFont(captionFont);
        caption->move(f.x + 1, f.y - kCaptionRise);
        caption->adjustSize();

        QWidget* control = nullptr;
        QLineEdit* edit = nullptr;
        if (f.province) {
            auto* combo = new QComboBox(m_panel);
            combo->setEditable(true);
            combo->setInsertPolicy(QComboBox::NoInsert);
            combo->setCompleter(nullptr); // any text may be typed, nothing is completed
            combo->addItems(CustomerCard::provinceCodes());
            combo->setMaxVisibleItems(16);
            combo->setCurrentIndex(-1);
            edit = combo->lineEdit();
            m_provinces.insert(name, combo);
            control = combo;
        } else {
            edit = new QLineEdit(m_panel);
            edit->setMaxLength(f.maxLength);
            control = edit;
        }
        control->setObjectName(name);
        // A province's edit part carries the name too, so windows that read the
        // card's fields as edits find it as well as those that want the list.
        edit->setObjectName(name);
        control->setFont(fieldFont);
        edit->setFont(fieldFont);
        control->setGeometry(geometry);
        if (f.centred)
            edit->setAlignment(Qt::AlignCenter);
        control->installEventFilter(this);
        if (control != edit)
            edit->installEventFilter(this);
        m_edits.insert(name, edit);
        tabOrder.append(control);

        if (tabOrder.size() == CustomerCard::checkBoxTabIndex) {
            m_recontact = new QCheckBox(QStringLiteral("Da ricontattare"), m_panel);
            m_recontact->setObjectName(QStringLiteral("chkRicontatta"));
            m_recontact->setFont(QFont(QStringLiteral("Verdana"), 9, QFont::Bold));
            m_recontact->setGeometry(640, 536, 137, 30);
            tabOrder.append(m_recontact);
        }
    }
    for (int i = 1; i < tabOrder.size(); ++i)
        setTabOrder(tabOrder[i - 1], tabOrder[i]);

    // The e-mail field's decoration and the small buttons right of their fields.
    addRectangle(m_panel, QStringLiteral("shpEmail"), QRect(364, 247, 33, 33),
                 QStringLiteral("background: white; border: 1px solid %1; border-radius: 4px;")
                     .arg(colourName(kSectionBorder)));
    addDecoration(QStringLiteral("icoEmail"), QStringLiteral(":/customers/icoEmail.svg"), QRect(368, 251, 25, 25));

    struct SmallButton {
        const char* name;
        const char* beside;
        const char* picture;
        void (TfrmClienti::*handler)();
    };
    const SmallButton buttons[] = {
        {"btnEmail", "txtEmail", ":/customers/btnEmail.svg", &TfrmClienti::btnEmailClick},
        {"btnCodFisc", "txtCodFisc", ":/customers/btnControlla.svg", &TfrmClienti::btnCodFiscClick},
        {"btnCarta", "txtCarta", ":/customers/btnControlla.svg", &TfrmClienti::btnCartaClick},
        {"btnPartitaIva", "txtPartitaIva", ":/customers/btnControlla.svg", &TfrmClienti::btnPartitaIvaClick},
        {"btnIban", "txtIban", ":/customers/btnControlla.svg", &TfrmClienti::btnIbanClick},
    };
    for (const SmallButton& b : buttons) {
        const CustomerCard::Field* f = CustomerCard::field(QLatin1String(b.beside));
        auto handler = b.handler;
        addCommand(QLatin1String(b.name), QLatin1String(b.picture),
                   QRect(f->x + f->width + 4, f->y + (kFieldHeight - 22) / 2, 22, 22), handler);
    }
}

void TfrmClienti::buildCommands()
{
    // New, Duplicate, Save and the arrows are run by the protocol, found by name.
    using Handler = void (TfrmClienti::*)();
    const QHash<QString, Handler> handlers = {
        {QStringLiteral("cmdFile"), &TfrmClienti::cmdFileClick},
        {QStringLiteral("cmdTrova"), &TfrmClienti::cmdTrovaClick},
        {QStringLiteral("cmdAnteprima"), &TfrmClienti::cmdAnteprimaClick},
        {QStringLiteral("cmdStampa"), &TfrmClienti::cmdStampaClick},
        {QStringLiteral("cmdPDF"), &TfrmClienti::cmdPDFClick},
        {QStringLiteral("cmdRicontatta"), &TfrmClienti::cmdRicontattaClick},
        {QStringLiteral("cmdEsporta"), &TfrmClienti::cmdEsportaClick},
        {QStringLiteral("cmdGuida"), &TfrmClienti::cmdGuidaClick},
        {QStringLiteral("cmdEsci"), &TfrmClienti::cmdEsciClick},
    };
    int y = 30;
    for (const CustomerCard::Command& c : CustomerCard::commandColumn()) {
        const QString name = QLatin1String(c.control);
        CommandImage* button = addCommand(name, QLatin1String(c.picture), QRect(814, y, 148, 32),
                                          handlers.value(name, nullptr));
        button->setAccessibleName(QString::fromUtf8(c.caption)); // the caption is drawn in the picture
        y += 39;
    }
}

void TfrmClienti::buildNavigation()
{
    auto* strip = addRectangle(m_panel, QStringLiteral("shpNavigazione"), QRect(800, 641, 177, 35),
                               QStringLiteral("background: white; border: 1px solid %1; border-radius: 3px;")
                                   .arg(colourName(kSectionBorder)));
    strip->lower();
    addCommand(QStringLiteral("cmdPrimo"), QStringLiteral(":/customers/cmdPrimo.svg"), QRect(806, 645, 27, 27), nullptr);
    addCommand(QStringLiteral("cmdIndietro"), QStringLiteral(":/customers/cmdIndietro.svg"), QRect(835, 645, 27, 27),
               nullptr);
    m_position = new QLabel(m_panel);
    m_position->setObjectName(QStringLiteral("lblPosizione"));
    m_position->setGeometry(864, 645, 50, 27);
    m_position->setAlignment(Qt::AlignCenter);
    m_position->setFont(QFont(QStringLiteral("Verdana"), 10, QFont::Bold));
    addCommand(QStringLiteral("cmdAvanti"), QStringLiteral(":/customers/cmdAvanti.svg"), QRect(916, 645, 27, 27), nullptr);
    addCommand(QStringLiteral("cmdUltimo"), QStringLiteral(":/customers/cmdUltimo.svg"), QRect(945, 645, 27, 27), nullptr);
}

CommandImage* TfrmClienti::addCommand(const QString& name, const QString& picture, const QRect& geometry,
                                      void (TfrmClienti::*handler)())
{
    auto* button = new CommandImage(name, picture, geometry, m_panel);
    if (handler)
        connect(button, &QAbstractButton::clicked, this, handler);
    return button;
}

QLabel* TfrmClienti::addDecoration(const QString& name, const QString& resource, const QRect& geometry)
{
    auto* picture = new QLabel(m_panel);
    picture->setObjectName(name);
    picture->setGeometry(geometry);
    picture->setPixmap(renderPicture(resource, geometry.size(), 2.0));
    picture->setScaledContents(true);
    return picture;
}

// ---------------------------------------------------------------- typing

QLineEdit* TfrmClienti::textField(const QString& control) const
{
    return m_edits.value(control);
}

QString TfrmClienti::trimmedText(const QString& control) const
{
    QLineEdit* edit = m_edits.value(control);
    return edit ? ShortText::trimmed(edit->text()) : QString();
}

// ---------------------------------------------------------------- events

// The customer card's own field rules; the shared ones (highlight, Enter,
// digits only, typing) are the protocol's.
bool TfrmClienti::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::FocusIn:
        if (QComboBox* combo = m_provinces.value(watched->objectName())) {
            // The list shows no choice of its own when the field is entered; the text stays.
            const QString text = combo->currentText();
            combo->setCurrentIndex(-1);
            combo->setEditText(text);
        }
        break;
    case QEvent::FocusOut: {
        // Text put there by other windows is cleaned when the operator moves on.
        const CustomerCard::Field* f = CustomerCard::field(watched->objectName());
        if (f && (f->province || f->rule == TypingRule::Trim) && watched->objectName() != QLatin1String("txtFax")) {
            QLineEdit* edit = m_edits.value(watched->objectName());
            const QString wanted = CustomerCard::applyTypingRule(f->rule, edit->text());
            if (wanted != edit->text())
                edit->setText(wanted);
        }
        break;
    }
    case QEvent::KeyRelease:
        if (watched->objectName() == QLatin1String("txtCapRes")) {
            QLineEdit* edit = m_edits.value(QStringLiteral("txtCapRes"));
            const QString upper = edit->text().toUpper();
            if (upper != edit->text()) {
                const int caret = edit->cursorPosition();
                edit->setText(upper);
                edit->setCursorPosition(caret);
            }
        }
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void TfrmClienti::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QLinearGradient gradient(0, 0, 0, height());
    gradient.setColorAt(0, kGradientTop);
    gradient.setColorAt(1, Qt::white);
    painter.fillRect(rect(), gradient);
}

void TfrmClienti::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_panel->move(qMax(0, (width() - kPanelWidth) / 2), qMax(0, (height() - kPanelHeight) / 2));
}

void TfrmClienti::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TfrmClienti::FormShow()
{
    m_card->newCard();
    m_info->setText(CustomerCard::readyText());
}

// ---------------------------------------------------------------- the record

void TfrmClienti::storeInto(TSchedaCliente& record) const
{
    m_card->storeInto(record);
    storeExtra(record);
}

// What the customer record keeps differently from the text it shows: the
// provinces cut to two characters and the recontact flag as its fixed bytes.
void TfrmClienti::storeExtra(Record& record) const
{
    for (const auto& [control, field] : {std::pair{"txtProvNasc", TSchedaCliente::ProvNasc},
                                         std::pair{"txtProvRes", TSchedaCliente::ProvRes}}) {
        const QString code = CustomerCard::applyTypingRule(TypingRule::TrimUpper, trimmedText(QLatin1String(control)));
        record.setText(field, code.left(2));
    }
    static const char yes[] = {2, 'S', char(0xEC)};
    static const char no[] = {2, 'N', 'o'};
    record.setRawField(TSchedaCliente::Ricontatta,
                       m_recontact->isChecked() ? QByteArrayView(yes, 3) : QByteArrayView(no, 3));
}

void TfrmClienti::showRecord(const TSchedaCliente& record, qint64 position)
{
    m_card->showRecord(record);
    m_position->setText(position > 0 ? QString::number(position) : QString());
}

bool TfrmClienti::loadRecord(qint64 position)
{
    return m_card->loadRecord(position);
}

// ---------------------------------------------------------------- commands


// The protocol's commands, also reachable as the card's own handlers.
void TfrmClienti::cmdNuovoClick()
{
    m_card->newCard();
}

void TfrmClienti::cmdDuplicaClick()
{
    m_card->duplicate();
}

void TfrmClienti::cmdSalvaClick()
{
    m_card->save();
}

void TfrmClienti::cmdPrimoClick()
{
    m_card->first();
}

void TfrmClienti::cmdIndietroClick()
{
    m_card->previous();
}

void TfrmClienti::cmdAvantiClick()
{
    m_card->next();
}

void TfrmClienti::cmdUltimoClick()
{
    m_card->last();
}

void TfrmClienti::cmdTrovaClick()
{
    SearchEntry::openFind(this, ArchiveKind::Customers, QStringLiteral("clienti"));
}

void TfrmClienti::cmdFileClick()
{
    AttachEntry::openAttachments(this, QStringLiteral("clienti"));
}

void TfrmClienti::cmdAnteprimaClick()
{
    PrintEntry::previewCustomer(this);
}

void TfrmClienti::cmdStampaClick()
{
    PrintEntry::printCustomer(this);
}

void TfrmClienti::cmdPDFClick()
{
    PrintEntry::pdfCustomer(this);
}

void TfrmClienti::cmdRicontattaClick()
{
    SearchEntry::openRecontact(this);
}

void TfrmClienti::cmdEsportaClick()
{
    SearchEntry::openExport(this, ArchiveKind::Customers);
}

void TfrmClienti::cmdGuidaClick()
{
    TfrmGuida::showTopic(this, HelpTopic::Customers);
}

void TfrmClienti::cmdEsciClick()
{
    close(); // hidden, not destroyed; the launcher comes back
}

void TfrmClienti::btnEmailClick()
{
    // Blanks around the address never reach the mail program; the rest is encoded.
    TMisc::Open(QLatin1Char('"') + mailtoUrl(trimmedText(QStringLiteral("txtEmail"))).toString(QUrl::FullyEncoded)
                + QLatin1Char('"'));
}

void TfrmClienti::btnCodFiscClick()
{
    const QString code = trimmedText(QStringLiteral("txtCodFisc"));
    if (CustomerCard::taxCodeCheckFor(code) == CustomerCard::TaxCodeCheck::PartitaIva)
        ValidatorEntry::checkPartitaIva(this, code);
    else
        ValidatorEntry::checkCodiceFiscale(this, code);
}

void TfrmClienti::btnPartitaIvaClick()
{
    ValidatorEntry::checkPartitaIva(this, trimmedText(QStringLiteral("txtPartitaIva")));
}

void TfrmClienti::btnIbanClick()
{
    ValidatorEntry::checkIban(this, trimmedText(QStringLiteral("txtIban")));
}

void TfrmClienti::btnCartaClick()
{
    ValidatorEntry::checkCarta(this, trimmedText(QStringLiteral("txtCarta")));
}
