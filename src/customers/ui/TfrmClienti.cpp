#include "customers/ui/TfrmClienti.h"

#include "app/ui/TfrmGuida.h"
#include "archive/ShortText.h"
#include "archive/TArchivio.h"
#include "archive/ui/AttachEntry.h"
#include "customers/CustomerCard.h"
#include "platform/Shell.h"
#include "platform/ui/Messages.h"
#include "printouts/ui/PrintEntry.h"
#include "search/ui/SearchEntry.h"
#include "validators/ui/ValidatorEntry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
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

const char* const kAttachmentLabels[] = {"lblFile01", "lblFile02", "lblFile03",
                                         "lblDesc01", "lblDesc02", "lblDesc03"};
const int kAttachmentFields[] = {TSchedaCliente::File01, TSchedaCliente::File02, TSchedaCliente::File03,
                                 TSchedaCliente::Desc01, TSchedaCliente::Desc02, TSchedaCliente::Desc03};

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
    wireTypingRules();
    m_info->setText(CustomerCard::readyText());
}

// ---------------------------------------------------------------- building

void TfrmClienti::buildPanel()
{
    m_panel = new QWidget(this);
    m_panel->setObjectName(QStringLiteral("panSfondo"));
    m_panel->setFixedSize(kPanelWidth, kPanelHeight);
    m_panel->setMouseTracking(true);
    m_background.append(m_panel);
    m_background.append(this);
    setMouseTracking(true);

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
    m_info->setMouseTracking(true);
    m_background.append(m_info);

    // Data holders: the attachment fields of the card, never shown.
    for (const char* name : kAttachmentLabels) {
        auto* label = new QLabel(m_panel);
        label->setObjectName(QLatin1String(name));
        label->setVisible(false);
    }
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
        frame->setMouseTracking(true);
        m_background.append(frame);
        const int side = 72;
        QLabel* picture = addPicture(QStringLiteral("icoSezione%1").arg(number), QLatin1String(s.picture),
                                     QRect(32, s.y + (s.height - side) / 2, side, side), nullptr);
        m_background.append(picture);
        ++number;
    }

    // The column of commands and the decoration below it.
    auto* column = addRectangle(m_panel, QStringLiteral("shpComandi"), QRect(800, 16, 177, 489),
                                QStringLiteral("background: white; border: 1px solid %1; border-radius: 6px;")
                                    .arg(colourName(kSectionBorder)));
    column->setMouseTracking(true);
    m_background.append(column);
    QLabel* decoration = addPicture(QStringLiteral("icoClienti"), QStringLiteral(":/customers/icoClienti.svg"),
                                    QRect(800, 512, 177, 121), nullptr);
    m_background.append(decoration);
}

void TfrmClienti::buildFields()
{
    const QFont fieldFont(QStringLiteral("Verdana"), 12, QFont::Bold);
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
            m_recontact->setMouseTracking(true);
            m_recontact->installEventFilter(this);
            m_hints.insert(m_recontact, CustomerCard::hint(QStringLiteral("chkRicontatta")));
            tabOrder.append(m_recontact);
        }
    }
    for (int i = 1; i < tabOrder.size(); ++i)
        setTabOrder(tabOrder[i - 1], tabOrder[i]);

    // The e-mail field's decoration and the small buttons right of their fields.
    addRectangle(m_panel, QStringLiteral("shpEmail"), QRect(364, 247, 33, 33),
                 QStringLiteral("background: white; border: 1px solid %1; border-radius: 4px;")
                     .arg(colourName(kSectionBorder)));
    m_background.append(addPicture(QStringLiteral("icoEmail"), QStringLiteral(":/customers/icoEmail.svg"),
                                   QRect(368, 251, 25, 25), nullptr));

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
        addPicture(QLatin1String(b.name), QLatin1String(b.picture),
                   QRect(f->x + f->width + 4, f->y + (kFieldHeight - 22) / 2, 22, 22),
                   [this, handler] { (this->*handler)(); });
    }
}

void TfrmClienti::buildCommands()
{
    using Handler = void (TfrmClienti::*)();
    const QHash<QString, Handler> handlers = {
        {QStringLiteral("cmdNuovo"), &TfrmClienti::cmdNuovoClick},
        {QStringLiteral("cmdDuplica"), &TfrmClienti::cmdDuplicaClick},
        {QStringLiteral("cmdFile"), &TfrmClienti::cmdFileClick},
        {QStringLiteral("cmdSalva"), &TfrmClienti::cmdSalvaClick},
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
        const Handler handler = handlers.value(name);
        QLabel* picture = addPicture(name, QLatin1String(c.picture), QRect(814, y, 148, 32),
                                     [this, handler] { (this->*handler)(); });
        picture->setAccessibleName(QString::fromUtf8(c.caption));
        y += 39;
    }
}

void TfrmClienti::buildNavigation()
{
    auto* strip = addRectangle(m_panel, QStringLiteral("shpNavigazione"), QRect(800, 641, 177, 35),
                               QStringLiteral("background: white; border: 1px solid %1; border-radius: 3px;")
                                   .arg(colourName(kSectionBorder)));
    strip->setMouseTracking(true);
    m_background.append(strip);

    addPicture(QStringLiteral("cmdPrimo"), QStringLiteral(":/customers/cmdPrimo.svg"), QRect(806, 645, 27, 27),
               [this] { cmdPrimoClick(); });
    addPicture(QStringLiteral("cmdIndietro"), QStringLiteral(":/customers/cmdIndietro.svg"), QRect(835, 645, 27, 27),
               [this] { cmdIndietroClick(); });
    m_position = new QLabel(m_panel);
    m_position->setObjectName(QStringLiteral("lblPosizione"));
    m_position->setGeometry(864, 645, 50, 27);
    m_position->setAlignment(Qt::AlignCenter);
    m_position->setFont(QFont(QStringLiteral("Verdana"), 10, QFont::Bold));
    m_position->setMouseTracking(true);
    m_background.append(m_position);
    addPicture(QStringLiteral("cmdAvanti"), QStringLiteral(":/customers/cmdAvanti.svg"), QRect(916, 645, 27, 27),
               [this] { cmdAvantiClick(); });
    addPicture(QStringLiteral("cmdUltimo"), QStringLiteral(":/customers/cmdUltimo.svg"), QRect(945, 645, 27, 27),
               [this] { cmdUltimoClick(); });

    for (QObject* object : std::as_const(m_background))
        object->installEventFilter(this);
}

QLabel* TfrmClienti::addPicture(const QString& name, const QString& resource, const QRect& geometry,
                                std::function<void()> onClick)
{
    auto* picture = new QLabel(m_panel);
    picture->setObjectName(name);
    picture->setGeometry(geometry);
    picture->setPixmap(renderPicture(resource, geometry.size(), 2.0));
    picture->setScaledContents(true);
    picture->setFocusPolicy(Qt::NoFocus); // commands never take the focus from the field being typed
    picture->setMouseTracking(true);
    picture->installEventFilter(this);
    if (onClick) {
        picture->setCursor(Qt::PointingHandCursor);
        m_clicks.insert(picture, std::move(onClick));
        const QString hint = CustomerCard::hint(name);
        if (!hint.isEmpty())
            m_hints.insert(picture, hint);
    }
    return picture;
}

// ---------------------------------------------------------------- typing

void TfrmClienti::wireTypingRules()
{
    for (const CustomerCard::Field& f : CustomerCard::fields()) {
        QLineEdit* edit = m_edits.value(QLatin1String(f.control));
        const TypingRule rule = f.rule;
        if (rule != TypingRule::Upper && rule != TypingRule::TrimUpper && rule != TypingRule::Trim)
            continue;
        connect(edit, &QLineEdit::textChanged, edit, [edit, rule](const QString& text) {
            const QString wanted = CustomerCard::applyTypingRule(rule, text);
            if (wanted == text)
                return;
            // Keep the caret by the character it followed.
            int leading = 0;
            if (rule != TypingRule::Upper) {
                while (leading < text.size() && text.at(leading).unicode() <= 32)
                    ++leading;
            }
            const int caret = qBound(0, edit->cursorPosition() - leading, int(wanted.size()));
            edit->setText(wanted);
            edit->setCursorPosition(caret);
        });
    }
}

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

bool TfrmClienti::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonRelease: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        auto* widget = qobject_cast<QWidget*>(watched);
        const auto click = m_clicks.constFind(watched);
        if (click != m_clicks.constEnd() && mouse->button() == Qt::LeftButton && widget
            && widget->rect().contains(mouse->position().toPoint())) {
            // Copied: a handler may replace the table while it runs.
            const std::function<void()> handler = click.value();
            handler();
            return true;
        }
        break;
    }
    case QEvent::Enter:
    case QEvent::MouseMove: {
        const auto hint = m_hints.constFind(watched);
        if (hint != m_hints.constEnd())
            m_info->setText(hint.value());
        else if (event->type() == QEvent::MouseMove && m_background.contains(watched)) {
            // Moves over a picture or a field reach the background too: only the
            // background itself, under the pointer, empties the strip.
            auto* widget = static_cast<QWidget*>(watched);
            QWidget* under = widget->childAt(static_cast<QMouseEvent*>(event)->position().toPoint());
            if (!under || m_background.contains(under))
                m_info->clear();
        }
        break;
    }
    case QEvent::FocusIn: {
        const QString name = watched->objectName();
        if (QComboBox* combo = m_provinces.value(name)) {
            // The list shows no choice of its own when the field is entered; the text stays.
            const QString text = combo->currentText();
            combo->setCurrentIndex(-1);
            combo->setEditText(text);
        }
        if (QWidget* highlight = m_highlights.value(name))
            highlight->setVisible(true);
        break;
    }
    case QEvent::FocusOut: {
        const QString name = watched->objectName();
        if (QWidget* highlight = m_highlights.value(name))
            highlight->setVisible(false);
        const CustomerCard::Field* f = CustomerCard::field(name);
        if (f && (f->province || f->control == QByteArrayView("txtEmail"))) {
            QLineEdit* edit = m_edits.value(name);
            const QString wanted = CustomerCard::applyTypingRule(f->rule, edit->text());
            if (wanted != edit->text())
                edit->setText(wanted);
        }
        break;
    }
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        QObject* owner = watched;
        if (auto* edit = qobject_cast<QLineEdit*>(watched); edit && edit->parentWidget() != m_panel)
            owner = edit->parentWidget(); // a province drop-down's edit part
        const CustomerCard::Field* f = CustomerCard::field(owner->objectName());
        if (!f)
            break;
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            if (QWidget* next = m_panel->findChild<QWidget*>(QLatin1String(f->enterTarget))) {
                next->setFocus(Qt::TabFocusReason);
                return true;
            }
        }
        if (f->rule == TypingRule::Digits && key->key() != Qt::Key_Tab && key->key() != Qt::Key_Backtab
            && !CustomerCard::digitsOnlyAccepts(key->key(), key->text()))
            return true;
        break;
    }
    case QEvent::KeyRelease: {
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
    }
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
    cmdNuovoClick();
    m_info->setText(CustomerCard::readyText());
}

// ---------------------------------------------------------------- the record

void TfrmClienti::storeInto(TSchedaCliente& record) const
{
    for (const CustomerCard::Field& f : CustomerCard::fields()) {
        QString text = trimmedText(QLatin1String(f.control));
        if (f.province)
            text = text.left(2);
        record.setText(f.recordField, text);
    }
    static const char yes[] = {2, 'S', char(0xEC)};
    static const char no[] = {2, 'N', 'o'};
    record.setRawField(TSchedaCliente::Ricontatta,
                       m_recontact->isChecked() ? QByteArrayView(yes, 3) : QByteArrayView(no, 3));
    for (int i = 0; i < 6; ++i) {
        const auto* label = m_panel->findChild<QLabel*>(QLatin1String(kAttachmentLabels[i]));
        record.setText(kAttachmentFields[i], ShortText::trimmed(label->text()));
    }
}

void TfrmClienti::showRecord(const TSchedaCliente& record, qint64 position)
{
    for (const CustomerCard::Field& f : CustomerCard::fields()) {
        const QString text = record.text(f.recordField);
        if (QComboBox* combo = m_provinces.value(QLatin1String(f.control)))
            combo->setEditText(text); // the list's own selection is left as it is
        else
            m_edits.value(QLatin1String(f.control))->setText(text);
    }
    const QString flag = record.text(TSchedaCliente::Ricontatta);
    if (flag == YesNo::yes())
        m_recontact->setChecked(true);
    else if (flag == YesNo::no())
        m_recontact->setChecked(false);
    for (int i = 0; i < 6; ++i)
        m_panel->findChild<QLabel*>(QLatin1String(kAttachmentLabels[i]))->setText(record.text(kAttachmentFields[i]));
    m_position->setText(QString::number(position));
}

bool TfrmClienti::loadRecord(qint64 position)
{
    try {
        TArchivio archive(TSchedaCliente::Layout());
        archive.OpenOrCreate();
        if (position < 1 || position > archive.RecordCount()) {
            archive.Close();
            return false;
        }
        TSchedaCliente record;
        archive.Seek(position - 1);
        archive.ReadRecord(record);
        const qint64 shown = archive.Position();
        archive.Close();
        showRecord(record, shown);
        return true;
    } catch (const ArchiveError&) {
        Messages::error(this, ArchiveError::message());
        return false;
    }
}

// ---------------------------------------------------------------- commands

void TfrmClienti::cmdNuovoClick()
{
    for (QLineEdit* edit : std::as_const(m_edits))
        edit->clear();
    for (QComboBox* combo : std::as_const(m_provinces)) {
        combo->setCurrentIndex(-1);
        combo->setEditText(QString());
    }
    m_recontact->setChecked(false);
    for (const char* name : kAttachmentLabels)
        m_panel->findChild<QLabel*>(QLatin1String(name))->clear();
    m_position->clear();
    m_edits.value(QStringLiteral("txtCliente"))->setFocus(Qt::OtherFocusReason);
}

void TfrmClienti::cmdDuplicaClick() {}
void TfrmClienti::cmdSalvaClick() {}
void TfrmClienti::cmdPrimoClick() {}
void TfrmClienti::cmdIndietroClick() {}
void TfrmClienti::cmdAvantiClick() {}
void TfrmClienti::cmdUltimoClick() {}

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
