/*
 * Runs a record card window. Its controls are bound to record fields, and its commands (new,
 * duplicate, save, first, previous, next, last) move values between those controls and one archive
 * record, each command in its own open and close of a TArchivio. The position label is the card's
 * only memory of which record it shows: empty or 0 means a new card that Save appends. Save checks
 * required controls, fills a Record from the bindings, then does one of three things: a guarded
 * overwrite against the bytes last shown (m_loaded at m_loadedAt), a plain positioned write, or an
 * append. The one event filter on the card and its controls handles Enter chains, digits-only
 * fields, focus highlights and the info strip's hover hints.
 */
#include "archive/ui/CardProtocol.h"

#include "archive/GuardedOverwrite.h"
#include "archive/ShortText.h"
#include "archive/TArchivio.h"
#include "platform/ui/Messages.h"
#include "widgets/ToolStrip.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QCursor>
#include <QEnterEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTextEdit>

namespace {
// Dynamic property holding the background last applied, read back by highlightOf().
const char* const kHighlightProperty = "cardHighlight";

// The order is relied on by index: three file names, then three descriptions, as attachments() and
// setAttachments() hand them out.
const char* const kAttachmentNames[] = {"File01", "File02", "File03", "Desc01", "Desc02", "Desc03"};

bool isEnterKey(const QKeyEvent* key)
{
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}

bool isFocusKey(const QKeyEvent* key)
{
    return key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
}
} // namespace

// Parented to the card, so it goes when the card goes. The filter on the card itself catches its
// Show events.
CardProtocol::CardProtocol(QWidget* card, const RecordLayout& layout)
    : QObject(card)
    , m_card(card)
    , m_layout(layout)
{
    m_card->installEventFilter(this);
}

// ---- describing the card -----------------------------------------------------

void CardProtocol::bindText(QWidget* control, int field)
{
    // Bindings keep their order; control() returns the first binding for a field.
    m_bindings.append({control, field, false});
}

void CardProtocol::bindYesNo(QCheckBox* box, int field)
{
    m_bindings.append({box, field, true});
}

void CardProtocol::createAttachmentLabels()
{
    for (const char* name : kAttachmentNames) {
        // The layout must hold all six attachment fields.
        const int field = m_layout.indexOf(QString::fromLatin1(name));
        Q_ASSERT(field >= 0);
        auto* label = new QLabel(m_card);
        label->setObjectName(QLatin1String("lbl") + QLatin1String(name));
        // The labels stay hidden. They carry the attachment values through Save and load like any
        // other bound text.
        label->hide();
        bindText(label, field);
        m_attachments.append(label);
    }
}

QStringList CardProtocol::attachments() const
{
    QStringList values;
    for (const auto& label : m_attachments)
        values.append(label ? ShortText::trimmed(label->text()) : QString());
    return values;
}

void CardProtocol::setAttachments(const QStringList& values)
{
    // Extra values are ignored, and labels with no matching value keep their text.
    for (qsizetype i = 0; i < m_attachments.size() && i < values.size(); ++i)
        if (m_attachments[i])
            m_attachments[i]->setText(ShortText::trimmed(values[i]));
}

void CardProtocol::keepOnNew(QWidget* control)
{
    m_keepOnNew.insert(control);
}

void CardProtocol::clearOnDuplicate(QCheckBox* box)
{
    m_clearOnDuplicate.append(box);
}

void CardProtocol::setPositionLabel(QLabel* label)
{
    m_position = label;
}

void CardProtocol::setInfoStrip(QLabel* strip)
{
    m_strip = strip;
    setStrip(readyText());
}

void CardProtocol::setFirstField(QWidget* control)
{
    m_firstField = control;
}

void CardProtocol::addRequired(QWidget* control, const QString& warning)
{
    m_required.append({control, warning});
}

void CardProtocol::setSaveTakesFocus(bool takes)
{
    // Passing false removes the hidden button, if there is one.
    if (!takes) {
        delete m_focusButton;
        return;
    }
    if (m_focusButton)
        return;
    // Invisible to the eye but shown, so that it can really hold the focus.
    auto* button = new QPushButton(m_card);
    button->setObjectName(QStringLiteral("btnFocus"));
    button->setFlat(true);
    // With ClickFocus, Tab never lands on the button; it sits in a 1x1 corner below the other
    // children.
    button->setFocusPolicy(Qt::ClickFocus);
    button->setGeometry(0, 0, 1, 1);
    button->setStyleSheet(QStringLiteral("QPushButton { border: none; background: transparent; }"));
    button->lower();
    m_focusButton = button;
}

void CardProtocol::setDuplicateChecksArchive(bool checks)
{
    m_duplicateChecksArchive = checks;
}

void CardProtocol::follow(const Card::Description& card)
{
    using Card::TypingRule;
    // Follows the description in order: required controls, Enter chain, kept controls, then typing
    // rules.
    for (const Card::Required& r : card.required)
        addRequired(control(r.record), Card::saveWarning(r));
    QList<QWidget*> chain;
    for (int field : card.enterChain)
        chain.append(control(field));
    setEnterChain(chain);
    for (int field : card.keptOnNew)
        keepOnNew(control(field));
    for (const Card::Field& f : card.fields) {
        QWidget* bound = control(f.record);
        auto* edit = qobject_cast<QLineEdit*>(bound);
        if (auto* combo = qobject_cast<QComboBox*>(bound))
            edit = combo->lineEdit();
        if (!edit)
            continue;
        switch (f.rule) {
        case TypingRule::Digits: setDigitsOnly(edit); break;
        case TypingRule::Upper: setTypingRule(edit, UpperCase); break;
        case TypingRule::TrimUpper: setTypingRule(edit, UpperCase | Trimmed); break;
        case TypingRule::Trim: setTypingRule(edit, Trimmed); break;
        case TypingRule::UpperOnKeyUp: // the card's own key handling
        case TypingRule::None: break;
        }
    }
}

void CardProtocol::setEnterChain(const QList<QWidget*>& chain)
{
    m_chain = chain;
    // Each control in the chain is filtered so that Enter moves to the next; the last wraps to the
    // first.
    for (QWidget* w : chain)
        w->installEventFilter(this);
}

void CardProtocol::setDigitsOnly(QLineEdit* field)
{
    m_digitsOnly.insert(field);
    // Keys are filtered below; the validator also refuses pasted text.
    field->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), field));
    // The filter blocks keys and handles paste (see digitsOnlyKey).
    field->installEventFilter(this);
}

void CardProtocol::setTypingRule(QLineEdit* field, int rules)
{
    m_typingRules.insert(field, rules);
    // textEdited only fires on user edits, so the setText inside the lambda does not call it
    // again.
    connect(field, &QLineEdit::textEdited, this, [field, rules](const QString& text) {
        QString changed = text;
        if (rules & Trimmed)
            changed = ShortText::trimmed(changed);
        if (rules & UpperCase)
            changed = changed.toUpper();
        if (changed == text)
            return;
        int cursor = field->cursorPosition();
        // For example, typing into "  ab" with the caret at 4 under Trimmed gives "AB" with the
        // caret at 2, after the same letter.
        if (rules & Trimmed) {
            // Keep the caret after the same character when leading blanks go.
            int leading = 0;
            while (leading < text.size() && text.at(leading).unicode() <= 32)
                ++leading;
            cursor = qMax(0, cursor - leading);
        }
        field->setText(changed);
        // The caret is clipped because trailing blanks may have gone too.
        field->setCursorPosition(qMin(cursor, int(changed.size())));
    });
}

void CardProtocol::highlightWithColours(const QList<QWidget*>& fields)
{
    for (QWidget* field : fields) {
        m_colourFields.insert(field);
        field->installEventFilter(this);
        // The field's current focus state is applied at once.
        applyColours(field, field->hasFocus());
    }
}

void CardProtocol::highlightWithRectangle(QWidget* field, QWidget* marker)
{
    m_markers.insert(field, marker);
    field->installEventFilter(this);
    marker->setVisible(field->hasFocus());
}

QColor CardProtocol::highlightOf(const QWidget* field)
{
    // A field never highlighted gives an invalid colour.
    return field->property(kHighlightProperty).value<QColor>();
}

void CardProtocol::applyColours(QWidget* field, bool focused)
{
    const QColor background = focused ? focusColour() : restingColour();
    // The selector names the field's kind so that the style sheet reaches the field itself.
    const char* kind = field->inherits("QComboBox") ? "QComboBox" : "QLineEdit";
    field->setProperty(kHighlightProperty, background);
    field->setStyleSheet(QStringLiteral("%1 { background-color: %2; border: 1px solid %3; padding: 0px 3px; }")
                             .arg(QLatin1String(kind), background.name(), borderColour().name()));
}

void CardProtocol::setHint(QWidget* control, const QString& hint)
{
    m_hints.insert(control, hint);
    // Controls with a hint get their own filter for Enter and mouse moves.
    control->installEventFilter(this);
    // A move over the control is a hover too: see restingPointer().
    control->setMouseTracking(true);
}

void CardProtocol::connectCommands(const Commands& commands)
{
    const std::pair<QAbstractButton*, void (CardProtocol::*)()> runs[] = {
        {commands.nuovo, &CardProtocol::newCard}, {commands.duplica, &CardProtocol::duplicate},
        {commands.primo, &CardProtocol::first},   {commands.indietro, &CardProtocol::previous},
        {commands.avanti, &CardProtocol::next},   {commands.ultimo, &CardProtocol::last},
    };
    // Commands without a button are skipped.
    for (const auto& [button, run] : runs)
        if (button)
            connect(button, &QAbstractButton::clicked, this, run);
    if (commands.salva)
        connect(commands.salva, &QAbstractButton::clicked, this, [this] { save(); });

    struct Key {
        QAbstractButton* command;
        const char* caption;
        QKeySequence key;
    };
    const Key keys[] = {
        {commands.nuovo, "Nuovo", QKeySequence(Qt::CTRL | Qt::Key_N)},
        {commands.duplica, "Duplica", QKeySequence(Qt::CTRL | Qt::Key_D)},
        {commands.salva, "Salva", QKeySequence(Qt::CTRL | Qt::Key_S)},
        {commands.trova, "Trova", QKeySequence(Qt::CTRL | Qt::Key_F)},
        {commands.stampa, "Stampa", QKeySequence(Qt::CTRL | Qt::Key_P)},
        {commands.guida, "Guida", QKeySequence(Qt::Key_F1)},
        {commands.primo, "Prima scheda", QKeySequence(Qt::CTRL | Qt::Key_Home)},
        {commands.indietro, "Scheda precedente", QKeySequence(Qt::Key_PageUp)},
        {commands.avanti, "Scheda successiva", QKeySequence(Qt::Key_PageDown)},
        {commands.ultimo, "Ultima scheda", QKeySequence(Qt::CTRL | Qt::Key_End)},
    };
    // Shortcuts and captions are only set for commands that have a button.
    for (const Key& k : keys)
        if (k.command)
            ToolStrip::setShortcut(k.command, QString::fromUtf8(k.caption), k.key);
}

// ---- commands ----------------------------------------------------------------

void CardProtocol::newCard()
{
    for (const Binding& b : std::as_const(m_bindings)) {
        // Controls marked keepOnNew and controls already deleted keep their values.
        if (!b.control || m_keepOnNew.contains(b.control))
            continue;
        if (b.yesNo)
            static_cast<QCheckBox*>(b.control.data())->setChecked(false);
        else
            setTextOf(b.control, QString());
    }
    // An empty position makes the next Save an append.
    setPosition(0);
    if (hooks.afterNew)
        hooks.afterNew();
    if (m_firstField)
        m_firstField->setFocus(Qt::OtherFocusReason);
}

void CardProtocol::duplicate()
{
    if (isNew()) {
        Messages::warning(m_card, QString::fromUtf8("Attenzione: la duplicazione di una scheda può avvenire "
                                                    "soltanto dopo che questa è stata inserita in archivio."));
        return;
    }
    // Duplicating keeps the other fields, clears the attachments and the listed boxes, and empties
    // the position, so Save appends a copy.
    for (const auto& label : std::as_const(m_attachments))
        if (label)
            label->clear();
    for (const auto& box : std::as_const(m_clearOnDuplicate))
        if (box)
            box->setChecked(false);
    setPosition(0);
    // The hook can cancel by returning false. The position is already cleared by then.
    if (hooks.afterDuplicate && !hooks.afterDuplicate())
        return;
    if (m_duplicateChecksArchive) {
        // This only opens the archive (creating it if missing) and closes it again, so an access
        // error shows before the user starts editing.
        try {
            TArchivio archive(m_layout);
            archive.OpenOrCreate();
            archive.Close();
        } catch (const ArchiveError&) {
            Messages::error(m_card, ArchiveError::message());
            return;
        }
    }
    if (m_firstField)
        m_firstField->setFocus(Qt::OtherFocusReason);
    Messages::information(m_card, QStringLiteral("E' ora possibile apportare le proprie modifiche alla scheda "
                                                 "corrente.\n\r\n\rAl termine premere Salva per inserire la "
                                                 "scheda in archivio."));
}

bool CardProtocol::save()
{
    // The field being edited is taken before the hidden button takes the focus, so focusAfterSave
    // can return to it.
    QWidget* edited = m_card->focusWidget();
    // Focus leaves the field being typed in before any value is read.
    if (m_focusButton)
        m_focusButton->setFocus(Qt::OtherFocusReason);
    // Required controls are checked in the order they were added. The first empty one stops Save
    // with its own warning and gets the focus.
    for (const auto& [control, warning] : std::as_const(m_required)) {
        if (control && textOf(control).isEmpty()) {
            Messages::warning(m_card, warning);
            control->setFocus(Qt::OtherFocusReason);
            return false;
        }
    }
    if (hooks.beforeStore)
        hooks.beforeStore();

    Record record(m_layout);
    storeInto(record);
    if (hooks.storeExtra)
        hooks.storeExtra(record);

    // 0 for a new card, otherwise the 1-based number in the position label.
    const qint64 shown = position();
    qint64 written = 0;
    std::optional<Records::Overwrite> refused;
    try {
        // The guarded path is taken only when the label still shows the record this card loaded.
        // Any other positive number gets a plain write.
        if (shown > 0 && shown == m_loadedAt) {
            // Another workstation may have saved this record since the card read
            // it: theirs is replaced only if the user says so.
            Records::Overwrite result = Records::overwrite(m_layout, shown, m_loaded, record, [this](const QByteArray&) {
                return Messages::caution(m_card, QStringLiteral("Un'altra postazione ha modificato questa scheda "
                                                                 "dopo che l'hai aperta.\nVuoi sovrascrivere le "
                                                                 "sue modifiche?"));
            });
            // Every other outcome is kept in refused and handled after the archive work.
            if (result.outcome == OverwriteOutcome::Written)
                written = shown;
            else
                refused = std::move(result);
        } else {
            TArchivio archive(m_layout);
            archive.OpenOrCreate();
            if (shown > 0) {
                // A position the card did not read itself: nothing to compare with.
                archive.Seek(shown - 1);
                archive.WriteRecord(record);
                written = archive.Position();
            } else {
                // Counting and writing under one lock: two workstations appending at
                // once never land in the same slot.
                written = archive.Append(record);
            }
            archive.Close();
        }
    } catch (const ArchiveError&) {
        // On an archive error the card keeps what the user typed, and the focus goes back where
        // they were.
        focusAfterSave(edited, false);
        Messages::error(m_card, ArchiveError::message());
        return false;
    }
    if (refused) {
        focusAfterSave(edited, false);
        // When the record is gone, the user's edits stay on screen. Otherwise the card is replaced
        // by the other version, whose bytes become the base of the next guarded Save.
        if (refused->outcome == OverwriteOutcome::Gone) {
            Messages::warning(m_card, QString::fromUtf8("Attenzione: questa scheda non si trova più in archivio: "
                                                        "l'archivio è stato accorciato da un'altra postazione o "
                                                        "da un ripristino.\nLe modifiche non sono state salvate."));
        } else {
            Record onDisk(m_layout);
            onDisk.setBytes(refused->onDisk);
            showLoaded(onDisk, shown);
            Messages::information(m_card, QStringLiteral("Le modifiche non sono state salvate: la scheda mostra "
                                                         "ora la versione salvata dall'altra postazione."));
        }
        return false;
    }
    // The bytes just saved become what the next Save compares against.
    m_loaded = record.bytes();
    m_loadedAt = written;
    setPosition(written);
    if (hooks.afterSave)
        hooks.afterSave(written);
    focusAfterSave(edited, true);
    // The message depends on whether the card was new before this Save.
    Messages::information(m_card, shown > 0
                                      ? QStringLiteral("Le modifiche apportate alla scheda corrente sono state "
                                                       "salvate in archivio.")
                                      : QString::fromUtf8("La scheda corrente è stata inserita in archivio."));
    return true;
}

// btnFocus only holds the focus while Save runs: the operator goes on typing
// in the first field once the card is stored, or where they were when it
// could not be.
void CardProtocol::focusAfterSave(QWidget* edited, bool written)
{
    // Acts only while the hidden button still holds the focus.
    if (!m_focusButton || m_card->focusWidget() != m_focusButton)
        return; // the card keeps the focus where it is, or a step of Save has placed it
    auto usable = [](const QWidget* w) {
        return w && w->isVisible() && w->isEnabled() && w->focusPolicy() != Qt::NoFocus;
    };
    // After a success the first field is tried first, then the edited one. After a failure it is
    // the other way round.
    QWidget* target = written ? m_firstField.data() : edited;
    if (!usable(target))
        target = written ? edited : m_firstField.data();
    // The hidden button is never chosen as the target.
    if (usable(target) && target != m_focusButton)
        target->setFocus(Qt::OtherFocusReason);
}

void CardProtocol::first()
{
    navigate(1);
}

void CardProtocol::last()
{
    // -1 stands for the last record (see navigate).
    navigate(-1);
}

void CardProtocol::next()
{
    const qint64 p = position();
    try {
        const qint64 n = countForBrowsing(true);
        // For example, with 5 records, position 5 stays put, position 2 shows 3, and a new card
        // shows 1.
        if (n == 0 || p >= n)
            return;
        showAt(p == 0 ? 1 : p + 1);
    } catch (const ArchiveError&) {
        Messages::error(m_card, ArchiveError::message());
    }
}

void CardProtocol::previous()
{
    const qint64 p = position();
    // Already at the first record there is nothing to do, and the archive is not opened.
    if (p == 1)
        return;
    try {
        const qint64 n = countForBrowsing(false);
        if (n == 0)
            return;
        // A new card goes to record 1, and position 3 goes to 2.
        showAt(p == 0 ? 1 : p - 1);
    } catch (const ArchiveError&) {
        Messages::error(m_card, ArchiveError::message());
    }
}

// How many records the archive holds, counted in its own open-close. When it
// holds none the user is told so, after the card shows no position if
// `clearPosition`.
qint64 CardProtocol::countForBrowsing(bool clearPosition)
{
    TArchivio archive(m_layout);
    // A missing archive is created empty here.
    archive.OpenOrCreate();
    const qint64 n = archive.RecordCount();
    archive.Close();
    if (n == 0) {
        if (clearPosition)
            setPosition(0);
        Messages::information(m_card, emptyArchiveMessage());
    }
    return n;
}

// target 1 is the first record, -1 the last.
void CardProtocol::navigate(qint64 target)
{
    try {
        const qint64 n = countForBrowsing(false);
        if (n == 0)
            return;
        // -1 becomes n, the last record.
        showAt(target < 0 ? n : target);
    } catch (const ArchiveError&) {
        Messages::error(m_card, ArchiveError::message());
    }
}

bool CardProtocol::loadRecord(qint64 position)
{
    return showAt(position);
}

// Reads one record in its own open-read-close and shows it; the card is left
// as it was when the record cannot be read.
bool CardProtocol::showAt(qint64 target)
{
    Record record(m_layout);
    qint64 shown = 0;
    try {
        TArchivio archive(m_layout);
        archive.OpenOrCreate();
        // An out-of-range target ends in the same catch, so the user sees the general archive
        // message.
        if (target < 1 || target > archive.RecordCount())
            throw ArchiveError(QStringLiteral("no record at position %1").arg(target));
        archive.Seek(target - 1);
        archive.ReadRecord(record);
        // After reading, Position() equals the 1-based target.
        shown = archive.Position();
        archive.Close();
    } catch (const ArchiveError&) {
        Messages::error(m_card, ArchiveError::message());
        return false;
    }
    // The card changes only after the read and the close have both succeeded.
    showLoaded(record, shown);
    return true;
}

// Shows a record read from the archive at `position` and remembers its bytes,
// against which the next Save checks that nobody else has changed it.
void CardProtocol::showLoaded(const Record& record, qint64 position)
{
    // Fields first, then position and remembered bytes; the hook runs last.
    showRecord(record);
    setPosition(position);
    m_loaded = record.bytes();
    m_loadedAt = position;
    if (hooks.afterLoad)
        hooks.afterLoad(position);
}

// ---- state -------------------------------------------------------------------

qint64 CardProtocol::position() const
{
    if (!m_position)
        return 0;
    bool ok = false;
    // Text that is not a number, or a number of 0 or less, gives 0, which counts as a new card.
    const qint64 p = ShortText::trimmed(m_position->text()).toLongLong(&ok);
    return ok && p > 0 ? p : 0;
}

void CardProtocol::setPosition(qint64 position)
{
    if (m_position)
        m_position->setText(position > 0 ? QString::number(position) : QString());
}

QWidget* CardProtocol::control(int field) const
{
    // Linear search: the first binding for the field wins, and an unbound field gives nullptr.
    for (const Binding& b : m_bindings)
        if (b.field == field)
            return b.control;
    return nullptr;
}

// Uses the same mapping as storeInto, but into a RecordTexts instead of a Record.
RecordTexts CardProtocol::texts() const
{
    RecordTexts texts(m_layout);
    for (const Binding& b : m_bindings) {
        if (!b.control)
            continue;
        if (b.yesNo)
            texts.setText(b.field, YesNo::of(static_cast<QCheckBox*>(b.control.data())->isChecked()));
        else
            texts.setText(b.field, textOf(b.control));
    }
    return texts;
}

void CardProtocol::storeInto(Record& record)
{
    for (const Binding& b : std::as_const(m_bindings)) {
        if (!b.control)
            continue;
        if (b.yesNo)
            record.setText(b.field, YesNo::of(static_cast<QCheckBox*>(b.control.data())->isChecked()));
        else
            record.setText(b.field, textOf(b.control));
    }
}

void CardProtocol::showRecord(const Record& record)
{
    for (const Binding& b : std::as_const(m_bindings)) {
        if (!b.control)
            continue;
        const QString value = record.text(b.field);
        if (b.yesNo) {
            auto* box = static_cast<QCheckBox*>(b.control.data());
            // A value that is neither yes nor no leaves the box as it was.
            if (value == YesNo::yes())
                box->setChecked(true);
            else if (value == YesNo::no())
                box->setChecked(false);
        } else {
            setTextOf(b.control, value);
        }
    }
}

QString CardProtocol::textOf(const QWidget* control)
{
    // Checked in order: line edit, combo, label, button (check boxes included), plain text. Any
    // other control reads as empty, and every text comes back trimmed.
    if (auto* edit = qobject_cast<const QLineEdit*>(control))
        return ShortText::trimmed(edit->text());
    if (auto* combo = qobject_cast<const QComboBox*>(control))
        return ShortText::trimmed(combo->currentText());
    if (auto* label = qobject_cast<const QLabel*>(control))
        return ShortText::trimmed(label->text());
    if (auto* button = qobject_cast<const QAbstractButton*>(control))
        return ShortText::trimmed(button->text());
    if (auto* text = qobject_cast<const QPlainTextEdit*>(control))
        return ShortText::trimmed(text->toPlainText());
    return QString();
}

void CardProtocol::setTextOf(QWidget* control, const QString& text)
{
    if (auto* edit = qobject_cast<QLineEdit*>(control)) {
        edit->setText(text);
        // The caret goes to 0 so a long value shows its start.
        edit->setCursorPosition(0);
    } else if (auto* combo = qobject_cast<QComboBox*>(control)) {
        if (combo->isEditable())
            combo->setEditText(text);
        else
            combo->setCurrentIndex(combo->findText(text));
    } else if (auto* label = qobject_cast<QLabel*>(control)) {
        label->setText(text);
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(control)) {
        plain->setPlainText(text);
    }
}

QString CardProtocol::emptyArchiveMessage()
{
    return QStringLiteral("L'archivio non contiene nessuna scheda.");
}

QString CardProtocol::readyText()
{
    return QStringLiteral("Pronto per archiviare una nuova scheda...");
}

// ---- events ------------------------------------------------------------------

void CardProtocol::setStrip(const QString& text)
{
    // The label is only set when the text differs.
    if (m_strip && m_strip->text() != text)
        m_strip->setText(text);
}

bool CardProtocol::isEditing(const QWidget* widget) const
{
    // Walks up to the card, so a widget inside a combo box or an item view counts as editing.
    for (const QWidget* w = widget; w && w != m_card; w = w->parentWidget()) {
        if (qobject_cast<const QLineEdit*>(w) || qobject_cast<const QComboBox*>(w)
            || qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QTextEdit*>(w)
            || qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QAbstractItemView*>(w))
            return true;
    }
    return false;
}

void CardProtocol::watchHover(QWidget* widget)
{
    const auto children = widget->findChildren<QWidget*>();
    for (QWidget* w : children) {
        // Windows, hinted controls and editing controls are skipped: the first have their own
        // handling and the others keep the strip as it is.
        if (w->isWindow() || m_hints.contains(w) || isEditing(w))
            continue;
        w->setMouseTracking(true);
        w->installEventFilter(this);
    }
    widget->setMouseTracking(true);
}

void CardProtocol::hoverBackground(QWidget* widget, const QPoint& pos)
{
    // A move over the background clears the strip, unless the pointer is over an editing or hinted
    // child.
    QWidget* under = widget->childAt(pos);
    if (under && (isEditing(under) || m_hints.contains(under)))
        return;
    setStrip(QString());
}

bool CardProtocol::restingPointer(const QPointF& global)
{
    // The position at show counts as resting until the pointer first moves. After that, every
    // hover counts.
    if (!m_pointerAtShow)
        return false;
    if (global.toPoint() == *m_pointerAtShow)
        return true;
    m_pointerAtShow.reset(); // the user has moved the mouse since the card appeared
    return false;
}

// True when the key must not reach the digits-only field.
bool CardProtocol::digitsOnlyKey(QLineEdit* field, QKeyEvent* key)
{
    // Tab and Backtab pass, so focus can leave the field.
    if (isFocusKey(key))
        return false;
    switch (key->key()) {
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
    case Qt::Key_Left:
    case Qt::Key_Right:
        return false;
    default:
        break;
    }
    // Shortcuts that insert no text pass through.
    if (key->matches(QKeySequence::SelectAll) || key->matches(QKeySequence::Copy) || key->matches(QKeySequence::Cut))
        return false;
    if (key->matches(QKeySequence::Paste)) {
        // The field's own paste is replaced by a paste of digits only, and the key event is
        // consumed.
        pasteDigits(field);
        return true;
    }
    const QString text = key->text();
    // Any other key passes only if it types one digit; keys with no text, such as Home, are
    // blocked.
    const bool digit = text.size() == 1 && text.at(0) >= QLatin1Char('0') && text.at(0) <= QLatin1Char('9');
    return !digit;
}

void CardProtocol::pasteDigits(QLineEdit* field)
{
    if (field->isReadOnly())
        return;
    QString digits;
    // A clipboard holding "12-34 a" inserts "1234".
    for (QChar c : QGuiApplication::clipboard()->text())
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digits.append(c);
    if (!digits.isEmpty())
        field->insert(digits); // over the selection, cut to the room left
}

// The field's own menu, whose "Incolla" pastes as the keys do.
void CardProtocol::digitsOnlyMenu(QLineEdit* field, const QPoint& at)
{
    QMenu* menu = field->createStandardContextMenu();
    // The menu deletes itself once it closes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    if (QAction* paste = pasteAction(menu)) {
        // The line edit's own paste connection is removed, so only the digits-only paste runs.
        disconnect(paste, &QAction::triggered, nullptr, nullptr);
        connect(paste, &QAction::triggered, field, [field] { pasteDigits(field); });
    }
    menu->popup(at);
}

// The paste entry of a line edit's own menu, found by its caption as the
// line edit words it (shortcut text aside).
QAction* CardProtocol::pasteAction(QMenu* menu)
{
    // Translated in the line edit's own context so the caption matches the one in the running
    // language.
    const QString caption = QCoreApplication::translate("QLineEdit", "&Paste");
    const auto actions = menu->actions();
    for (QAction* action : actions)
        if (action->objectName() == QLatin1String("edit-paste")
            || action->text().section(QLatin1Char('\t'), 0, 0) == caption)
            return action;
    return nullptr;
}

bool CardProtocol::eventFilter(QObject* watched, QEvent* event)
{
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget)
        return false;
    switch (event->type()) {
    case QEvent::Show:
        // Hover watching is installed once, on the card's children at its first show.
        if (widget == m_card && !m_hoverInstalled) {
            m_hoverInstalled = true;
            watchHover(m_card);
        }
        // Only shows the program makes reset the strip and remember the pointer; spontaneous shows
        // from the window system do not.
        if (widget == m_card && !event->spontaneous()) {
            // A fresh card starts with the ready text, and the pointer still
            // resting where the launcher's button was is not a hover.
            setStrip(readyText());
            m_pointerAtShow = QCursor::pos();
        }
        break;
    case QEvent::Enter: {
        // Only controls with a hint react to entering: the background reacts to
        // real mouse moves, so the first text survives the window being shown
        // under the pointer.
        const auto hint = m_hints.constFind(watched);
        // Entering a hinted control shows its hint, unless the pointer is still resting where it
        // was at show.
        if (hint != m_hints.constEnd() && !restingPointer(static_cast<QEnterEvent*>(event)->globalPosition()))
            setStrip(hint.value());
        break;
    }
    case QEvent::MouseMove: {
        auto* move = static_cast<QMouseEvent*>(event);
        const auto hint = m_hints.constFind(watched);
        if (hint != m_hints.constEnd()) {
            if (!restingPointer(move->globalPosition()))
                setStrip(hint.value());
        } else if (!isEditing(widget)) {
            hoverBackground(widget, move->position().toPoint());
        }
        break;
    }
    case QEvent::FocusIn:
        if (m_colourFields.contains(watched))
            applyColours(widget, true);
        if (auto marker = m_markers.value(watched))
            marker->show();
        break;
    case QEvent::FocusOut:
        if (m_colourFields.contains(watched))
            applyColours(widget, false);
        if (auto marker = m_markers.value(watched))
            marker->hide();
        break;
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        if (isEnterKey(key)) {
            const int at = m_chain.indexOf(widget);
            if (at >= 0) {
                // Enter moves along the chain and wraps: in a chain of 3, Enter on the third goes
                // to the first. The key is then consumed.
                m_chain.at((at + 1) % m_chain.size())->setFocus(Qt::TabFocusReason);
                return true;
            }
            return false;
        }
        if (m_digitsOnly.contains(watched))
            return digitsOnlyKey(static_cast<QLineEdit*>(widget), key);
        break;
    }
    case QEvent::ContextMenu:
        if (m_digitsOnly.contains(watched)) {
            // The field's menu is replaced by one whose paste keeps only digits.
            digitsOnlyMenu(static_cast<QLineEdit*>(widget), static_cast<QContextMenuEvent*>(event)->globalPos());
            return true;
        }
        break;
    default:
        break;
    }
    // Every other event reaches its widget unchanged.
    return false;
}
