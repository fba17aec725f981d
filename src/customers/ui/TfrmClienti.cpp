/*
 * Builds and runs the customer card window: a fixed-size panel, centred in the window, that holds
 * five section frames, the typed fields and the recontact check box taken from the CustomerCard
 * tables, a column of picture commands and a navigation strip. The constructor builds every widget
 * first, and then describeCard hands them to a CardProtocol, which binds each field to its record
 * slot and calls back through the afterNew and storeExtra hooks. The window's own event filter
 * adds the province and upper-case rules on focus changes and key release. The other commands open
 * search, print, attachment, help and validator windows. m_edits, m_provinces, m_highlights and
 * m_fieldOf are filled once, in buildFields, and both describeCard and eventFilter look fields up
 * in them.
 */
#include "customers/ui/TfrmClienti.h"

#include "archive/ShortText.h"
#include "archive/ui/AttachEntry.h"
#include "archive/ui/CardProtocol.h"
#include "customers/CustomerCard.h"
#include "platform/Shell.h"
#include "printouts/ui/PrintEntry.h"
#include "search/ui/SearchEntry.h"
#include "shell/ui/TfrmGuida.h"
#include "validators/TaxCodeCheck.h"
#include "validators/ui/ValidatorEntry.h"
#include "widgets/Look.h"
#include "widgets/PictureButtons.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QShowEvent>

namespace {

using CustomerCard::TypingRule;

// Colours of the card.
const QColor kGradientTop(0x74, 0xA3, 0xC9);
const QColor kSection(0xD4, 0xE6, 0xF7);
const QColor kSectionBorder(0x8F, 0xB4, 0xD9);
const QColor kHighlight(0xFF, 0xFF, 0x00);
const QColor kNavy(0x00, 0x00, 0x80);

// The panel never changes size; the window's minimum size is set to these values, so the panel is
// never cut off.
constexpr int kPanelWidth = 995;
constexpr int kPanelHeight = 692;
// Every typed field is this tall, and the small buttons beside the fields are centred against this
// height.
constexpr int kFieldHeight = 27;
// Captions sit this many pixels above the top of their field.
constexpr int kCaptionRise = 18;

// The selector names the frame by object name, so the style applies only to this frame and not to
// any QFrame placed inside it.
QFrame* addRectangle(QWidget* parent, const QString& name, const QRect& geometry, const QString& style)
{
    auto* frame = new QFrame(parent);
    frame->setObjectName(name);
    frame->setGeometry(geometry);
    frame->setStyleSheet(QStringLiteral("QFrame#%1 { %2 }").arg(name, style));
    return frame;
}

// Gives the "#rrggbb" form that the style sheets below expect.
QString colourName(const QColor& colour)
{
    return colour.name(QColor::HexRgb);
}

} // namespace

// The build steps must come before describeCard, which reads the info strip, fields, highlights,
// commands, position label and hint list they create.
TfrmClienti::TfrmClienti(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("frmClienti"));
    setWindowTitle(QStringLiteral(" Velorama - Clienti Abituali"));
    // The window opens slightly larger than the panel and can shrink only down to the panel's
    // size.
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
    const Card::Description& card = CustomerCard::description();
    // The protocol receives the record layout, so each bind below names a slot of that layout.
    m_card = new CardProtocol(this, TSchedaCliente::Layout());
    for (const CustomerCard::Field& f : card.fields) {
        const QString name = QLatin1String(f.control);
        // The check box is bound as a yes/no value and gets no highlight rectangle.
        if (f.kind == Card::Control::CheckBox) {
            m_card->bindYesNo(m_recontact, f.record);
            continue;
        }
        // A province is bound through its combo box; every other field is bound through its line
        // edit.
        QWidget* control = CustomerCard::isProvince(f) ? static_cast<QWidget*>(m_provinces.value(name))
                                                       : m_edits.value(name);
        m_card->bindText(control, f.record);
        m_card->highlightWithRectangle(control, m_highlights.value(name));
    }
    m_card->createAttachmentLabels();
    m_card->setPositionLabel(m_position);
    m_card->setInfoStrip(m_info);
    m_card->follow(card);
    // The focus goes to the Cliente field when the card starts.
    m_card->setFirstField(m_card->control(TSchedaCliente::Cliente));
    // Save reads the fields where they stand and leaves the focus there;
    // Duplicate keeps "Da ricontattare" and makes sure the archive can be opened.
    m_card->setSaveTakesFocus(false);
    m_card->setDuplicateChecksArchive(true);
    // Each hint is looked up by the control's object name, so the names set while building must
    // match the description.
    for (QWidget* control : std::as_const(m_hinted))
        m_card->setHint(control, card.hint(control->objectName()));

    // After New, the province lists are left with no item chosen, so neither one shows a code from
    // its list.
    m_card->hooks.afterNew = [this] {
        for (QComboBox* combo : std::as_const(m_provinces))
            combo->setCurrentIndex(-1);
    };
    // The window's storeExtra runs while the protocol stores the card into a record.
    m_card->hooks.storeExtra = [this](Record& record) { storeExtra(record); };
    m_card->connectCommands(m_commands);
}

// ---------------------------------------------------------------- building

void TfrmClienti::buildPanel()
{
    // resizeEvent keeps this panel centred.
    m_panel = new QWidget(this);
    m_panel->setObjectName(QStringLiteral("panSfondo"));
    m_panel->setFixedSize(kPanelWidth, kPanelHeight);

    // These rules cascade to every edit, list, label and check box placed on the panel.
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
    // The strip spans the section width at the foot of the panel, below the last section.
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
    // The five sections are stacked top to bottom with gaps of 6 to 7 pixels; the last one ends at
    // 633, above the info strip at 641.
    const Section sections[] = {
        {16, 154, ":/customers/icoAnagrafica.svg"},
        {176, 105, ":/customers/icoRecapiti.svg"},
        {288, 105, ":/customers/icoPagamenti.svg"},
        {400, 105, ":/customers/icoProfilo.svg"},
        {512, 121, ":/customers/icoQuestioni.svg"},
    };
    // Counts from 1, giving names shpSezione1 to shpSezione5 and icoSezione1 to icoSezione5.
    int number = 1;
    for (const Section& s : sections) {
        auto* frame = addRectangle(m_panel, QStringLiteral("shpSezione%1").arg(number), QRect(16, s.y, 777, s.height),
                                   QStringLiteral("background: %1; border: 1px solid %2; border-radius: 6px;")
                                       .arg(colourName(kSection), colourName(kSectionBorder)));
        // Places the frame beneath every other child of the panel, including the info strip built
        // earlier.
        frame->lower();
        const int side = 72;
        // The icon is centred vertically in its section; for the first section, 16 + (154 − 72) /
        // 2 gives a top of 57.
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
    // Collects the controls in the table's order, which becomes the Tab order.
    QList<QWidget*> tabOrder;

    for (const CustomerCard::Field& f : CustomerCard::fields()) {
        const QString name = QLatin1String(f.control);
        // The check box has no caption label, highlight or filter; its caption is its own text.
        if (f.kind == Card::Control::CheckBox) {
            m_recontact = new QCheckBox(QString::fromUtf8(f.caption), m_panel);
            m_recontact->setObjectName(name);
            m_recontact->setFont(QFont(QStringLiteral("Verdana"), 9, QFont::Bold));
            m_recontact->setGeometry(f.x, f.y, f.width, 30);
            tabOrder.append(m_recontact);
            m_hinted.append(m_recontact);
            continue;
        }
        const QRect geometry(f.x, f.y, f.width, kFieldHeight);

        // The yellow rectangle behind the field, shown while it has the focus.
        QFrame* highlight = addRectangle(m_panel, QStringLiteral("eff") + name.mid(3), geometry.adjusted(-4, -4, 4, 4),
                                         QStringLiteral("background: %1; border: none; border-radius: 3px;")
                                             .arg(colourName(kHighlight)));
        // Stays hidden until the protocol shows it on focus.
        highlight->setVisible(false);
        m_highlights.insert(name, highlight);

        auto* caption = new QLabel(QString::fromUtf8(f.caption), m_panel);
        caption->setObjectName(QStringLiteral("lbl") + name.mid(3));
        caption->setFont(captionFont);
        // The caption starts 1 pixel right of the field and 18 pixels above it.
        caption->move(f.x + 1, f.y - kCaptionRise);
        caption->adjustSize();

        QWidget* control = nullptr;
        QLineEdit* edit = nullptr;
        if (CustomerCard::isProvince(f)) {
            auto* combo = new QComboBox(m_panel);
            combo->setEditable(true);
            // Typed text is never added to the list, and index −1 starts the field empty.
            combo->setInsertPolicy(QComboBox::NoInsert);
            combo->setCompleter(nullptr); // any text may be typed, nothing is completed
            combo->addItems(CustomerCard::provinceCodes());
            combo->setMaxVisibleItems(16);
            combo->setCurrentIndex(-1);
            // The combo's line edit takes the role of the field's edit, so the code below treats
            // both kinds of field the same way.
            edit = combo->lineEdit();
            m_provinces.insert(name, combo);
            control = combo;
        } else {
            edit = new QLineEdit(m_panel);
            // A negative maxLength in the table means the limit comes from the record slot's
            // capacity.
            edit->setMaxLength(f.maxLength < 0 ? TSchedaCliente::Layout().capacity(f.record) : f.maxLength);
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
        // Both the combo and its edit are watched, and both map to the same Field, so eventFilter
        // finds the field whichever of them receives the event.
        control->installEventFilter(this);
        if (control != edit)
            edit->installEventFilter(this);
        m_edits.insert(name, edit);
        // This stores a pointer into the list that fields() returns, so that list must not change
        // while the window exists.
        m_fieldOf.insert(control, &f);
        m_fieldOf.insert(edit, &f);
        tabOrder.append(control);

    }
    // Links each control to the next, in pairs; with 30 controls this makes 29 links.
    for (int i = 1; i < tabOrder.size(); ++i)
        setTabOrder(tabOrder[i - 1], tabOrder[i]);

    // The e-mail field's decoration and the small buttons right of their fields.
    addRectangle(m_panel, QStringLiteral("shpEmail"), QRect(364, 247, 33, 33),
                 QStringLiteral("background: white; border: 1px solid %1; border-radius: 4px;")
                     .arg(colourName(kSectionBorder)));
    addDecoration(QStringLiteral("icoEmail"), QStringLiteral(":/customers/icoEmail.svg"), QRect(368, 251, 25, 25));

    struct SmallButton {
        const char* name;
        TSchedaCliente::Field beside;
        const char* picture;
        void (TfrmClienti::*handler)();
    };
    const SmallButton buttons[] = {
        {"btnEmail", TSchedaCliente::Email, ":/customers/btnEmail.svg", &TfrmClienti::btnEmailClick},
        {"btnCodFisc", TSchedaCliente::CodFisc, ":/customers/btnControlla.svg", &TfrmClienti::btnCodFiscClick},
        {"btnCarta", TSchedaCliente::Carta, ":/customers/btnControlla.svg", &TfrmClienti::btnCartaClick},
        {"btnPartitaIva", TSchedaCliente::PartitaIva, ":/customers/btnControlla.svg",
         &TfrmClienti::btnPartitaIvaClick},
        {"btnIban", TSchedaCliente::Iban, ":/customers/btnControlla.svg", &TfrmClienti::btnIbanClick},
    };
    // Each button is placed 4 pixels right of its field and vertically centred: (27 − 22) / 2
    // moves it 2 pixels down.
    for (const SmallButton& b : buttons) {
        // The lookup result is used without a null check, so every beside value must be a field in
        // the description.
        const CustomerCard::Field* f = CustomerCard::description().field(b.beside);
        auto handler = b.handler;
        m_hinted.append(addCommand(QLatin1String(b.name), QLatin1String(b.picture),
                                   QRect(f->x + f->width + 4, f->y + (kFieldHeight - 22) / 2, 22, 22), handler));
    }
}

void TfrmClienti::buildCommands()
{
    // New, Duplicate and Save are run by the protocol; the others by the card.
    using Id = CustomerCard::CommandId;
    // Buttons are 32 pixels tall and start 39 pixels apart; the twelfth starts at 30 + 11 × 39 =
    // 459 and ends at 491, inside the column, which ends at 505.
    int y = 30;
    for (const CustomerCard::Command& c : CustomerCard::commandColumn()) {
        // Stays null for New, Duplicate and Save, so addCommand connects no click for them.
        void (TfrmClienti::*handler)() = nullptr;
        switch (c.id) {
        case Id::File: handler = &TfrmClienti::cmdFileClick; break;
        case Id::Trova: handler = &TfrmClienti::cmdTrovaClick; break;
        case Id::Anteprima: handler = &TfrmClienti::cmdAnteprimaClick; break;
        case Id::Stampa: handler = &TfrmClienti::cmdStampaClick; break;
        case Id::Pdf: handler = &TfrmClienti::cmdPDFClick; break;
        case Id::Ricontatta: handler = &TfrmClienti::cmdRicontattaClick; break;
        case Id::Esporta: handler = &TfrmClienti::cmdEsportaClick; break;
        case Id::Guida: handler = &TfrmClienti::cmdGuidaClick; break;
        case Id::Esci: handler = &TfrmClienti::cmdEsciClick; break;
        case Id::Nuovo:
        case Id::Duplica:
        case Id::Salva: break;
        }
        CommandImage* button = addCommand(QLatin1String(c.control), QLatin1String(c.picture), QRect(814, y, 148, 32),
                                          handler);
        button->setAccessibleName(QString::fromUtf8(c.caption)); // the caption is drawn in the picture
        // m_commands keeps only the buttons that connectCommands needs; the others are reached
        // only through their click handlers.
        if (c.id == Id::Nuovo)
            m_commands.nuovo = button;
        else if (c.id == Id::Duplica)
            m_commands.duplica = button;
        else if (c.id == Id::Salva)
            m_commands.salva = button;
        else if (c.id == Id::Trova)
            m_commands.trova = button;
        else if (c.id == Id::Stampa)
            m_commands.stampa = button;
        else if (c.id == Id::Guida)
            m_commands.guida = button;
        m_hinted.append(button);
        y += 39;
    }
}

void TfrmClienti::buildNavigation()
{
    auto* strip = addRectangle(m_panel, QStringLiteral("shpNavigazione"), QRect(800, 641, 177, 35),
                               QStringLiteral("background: white; border: 1px solid %1; border-radius: 3px;")
                                   .arg(colourName(kSectionBorder)));
    strip->lower();
    // The four arrows get no handler here; they are handed over in m_commands.
    m_commands.primo = addCommand(QStringLiteral("cmdPrimo"), QStringLiteral(":/customers/cmdPrimo.svg"),
                                  QRect(806, 645, 27, 27), nullptr);
    m_commands.indietro = addCommand(QStringLiteral("cmdIndietro"), QStringLiteral(":/customers/cmdIndietro.svg"),
                                     QRect(835, 645, 27, 27), nullptr);
    m_position = new QLabel(m_panel);
    m_position->setObjectName(QStringLiteral("lblPosizione"));
    // The record number sits between the back and forward arrows.
    m_position->setGeometry(864, 645, 50, 27);
    m_position->setAlignment(Qt::AlignCenter);
    m_position->setFont(QFont(QStringLiteral("Verdana"), 10, QFont::Bold));
    m_commands.avanti = addCommand(QStringLiteral("cmdAvanti"), QStringLiteral(":/customers/cmdAvanti.svg"),
                                   QRect(916, 645, 27, 27), nullptr);
    m_commands.ultimo = addCommand(QStringLiteral("cmdUltimo"), QStringLiteral(":/customers/cmdUltimo.svg"),
                                   QRect(945, 645, 27, 27), nullptr);
    for (QAbstractButton* arrow : {m_commands.primo, m_commands.indietro, m_commands.avanti, m_commands.ultimo})
        m_hinted.append(arrow);
}

CommandImage* TfrmClienti::addCommand(const QString& name, const QString& picture, const QRect& geometry,
                                      void (TfrmClienti::*handler)())
{
    auto* button = new CommandImage(name, picture, geometry, m_panel);
    // A null handler leaves the button unconnected.
    if (handler)
        connect(button, &QAbstractButton::clicked, this, handler);
    return button;
}

QLabel* TfrmClienti::addDecoration(const QString& name, const QString& resource, const QRect& geometry)
{
    auto* picture = new QLabel(m_panel);
    picture->setObjectName(name);
    picture->setGeometry(geometry);
    // The pixmap is scaled to fit the label, so the label's geometry sets its size on screen.
    picture->setPixmap(svgPixmap(resource, geometry.size(), 2.0, QPainter::Antialiasing));
    picture->setScaledContents(true);
    return picture;
}

// ---------------------------------------------------------------- typing

QLineEdit* TfrmClienti::textField(const QString& control) const
{
    // For a province this is the combo's edit; an unknown name gives a null pointer.
    return m_edits.value(control);
}

QString TfrmClienti::trimmedText(int field) const
{
    // Reads the control that the protocol bound to the record slot, not the widget maps.
    return CardProtocol::textOf(m_card->control(field));
}

// ---------------------------------------------------------------- events

// The customer card's own field rules; the shared ones (highlight, Enter,
// digits only, typing) are the protocol's.
bool TfrmClienti::eventFilter(QObject* watched, QEvent* event)
{
    // Watched objects that are not fields give null, and every branch checks for that.
    const CustomerCard::Field* f = m_fieldOf.value(watched);
    switch (event->type()) {
    case QEvent::FocusIn:
        // Only province fields get this treatment.
        if (QComboBox* combo = f ? m_provinces.value(QLatin1String(f->control)) : nullptr) {
            // The list shows no choice of its own when the field is entered; the text stays.
            const QString text = combo->currentText();
            // Clearing the index also clears the edit text, so the text is saved first and put
            // back afterwards.
            combo->setCurrentIndex(-1);
            combo->setEditText(text);
        }
        break;
    case QEvent::FocusOut:
        // Text put there by other windows is cleaned when the operator moves on
        // (the PEC field keeps its blanks until saved).
        if (f && (CustomerCard::isProvince(*f) || f->rule == TypingRule::Trim) && f->record != TSchedaCliente::Fax) {
            QLineEdit* edit = m_edits.value(QLatin1String(f->control));
            const QString wanted = CustomerCard::applyTypingRule(f->rule, edit->text());
            // Setting the text only when it changes avoids an extra textChanged signal and a moved
            // caret.
            if (wanted != edit->text())
                edit->setText(wanted);
        }
        break;
    case QEvent::KeyRelease:
        if (f && f->rule == TypingRule::UpperOnKeyUp) {
            QLineEdit* edit = m_edits.value(QLatin1String(f->control));
            const QString upper = edit->text().toUpper();
            if (upper != edit->text()) {
                // setText moves the caret to the end, so the position is kept: with "abc" and the
                // caret at 2, the text becomes "ABC" with the caret still at 2.
                const int caret = edit->cursorPosition();
                edit->setText(upper);
                edit->setCursorPosition(caret);
            }
        }
        break;
    default:
        break;
    }
    // No event is consumed here, so the protocol's own handling still runs.
    return QWidget::eventFilter(watched, event);
}

void TfrmClienti::paintEvent(QPaintEvent*)
{
    paintBackdrop(this, kGradientTop);
}

void TfrmClienti::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // With the opening width of 1016, the panel sits at x = (1016 − 995) / 2 = 10; qMax stops a
    // negative offset.
    m_panel->move(qMax(0, (width() - kPanelWidth) / 2), qMax(0, (height() - kPanelHeight) / 2));
}

void TfrmClienti::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Shows that come from the window system, such as restoring a minimised window, do not reset
    // the card; only a show made by the program starts a new one.
    if (!event->spontaneous())
        FormShow();
}

void TfrmClienti::FormShow()
{
    // Each time the window is shown, it starts on an empty card before the ready text appears.
    m_card->newCard();
    m_info->setText(CustomerCard::readyText());
}

// ---------------------------------------------------------------- the record

void TfrmClienti::storeInto(TSchedaCliente& record) const
{
    // The extras are stored after the protocol's values, so the province slots end up holding the
    // cut-down codes.
    m_card->storeInto(record);
    storeExtra(record);
}

// What the customer record keeps differently from the text it shows: the
// provinces upper-cased and cut to two characters.
void TfrmClienti::storeExtra(Record& record) const
{
    // For example, " mi " becomes "MI", and "Milano" becomes "MILANO" and then "MI".
    for (TSchedaCliente::Field field : {TSchedaCliente::ProvNasc, TSchedaCliente::ProvRes}) {
        const QString code = CustomerCard::applyTypingRule(TypingRule::TrimUpper, trimmedText(field));
        record.setText(field, code.left(2));
    }
}

void TfrmClienti::showRecord(const TSchedaCliente& record, qint64 position)
{
    m_card->showRecord(record);
    // A position of zero or less leaves the label empty.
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
    // The find window loads the record it picks through loadRecord, which shows it in this card.
    SearchEntry::openFind(this, ArchiveKind::Customers, {.load = [this](qint64 p) { return loadRecord(p); }});
}

void TfrmClienti::cmdFileClick()
{
    AttachEntry::openAttachments(m_card);
}

void TfrmClienti::cmdAnteprimaClick()
{
    // Preview, print and PDF all work from the texts the card holds now, not from a saved record.
    PrintEntry::previewCustomer(this, m_card->texts());
}

void TfrmClienti::cmdStampaClick()
{
    PrintEntry::printCustomer(this, m_card->texts());
}

void TfrmClienti::cmdPDFClick()
{
    PrintEntry::pdfCustomer(this, m_card->texts());
}

void TfrmClienti::cmdRicontattaClick()
{
    // The recontact list also opens its chosen record through loadRecord.
    SearchEntry::openRecontact(this, [this](qint64 p) { return loadRecord(p); });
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
    TMisc::Open(QLatin1Char('"') + mailtoUrl(trimmedText(TSchedaCliente::Email)).toString(QUrl::FullyEncoded)
                + QLatin1Char('"'));
}

void TfrmClienti::btnCodFiscClick()
{
    const QString code = trimmedText(TSchedaCliente::CodFisc);
    // A code that TaxCodeCheck classifies as a partita IVA goes to that checker instead.
    if (TaxCodeCheck::windowFor(code) == TaxCodeCheck::Window::PartitaIva)
        ValidatorEntry::checkPartitaIva(this, code);
    else
        ValidatorEntry::checkCodiceFiscale(this, code);
}

void TfrmClienti::btnPartitaIvaClick()
{
    ValidatorEntry::checkPartitaIva(this, trimmedText(TSchedaCliente::PartitaIva));
}

void TfrmClienti::btnIbanClick()
{
    ValidatorEntry::checkIban(this, trimmedText(TSchedaCliente::Iban));
}

void TfrmClienti::btnCartaClick()
{
    ValidatorEntry::checkCarta(this, trimmedText(TSchedaCliente::Carta));
}
