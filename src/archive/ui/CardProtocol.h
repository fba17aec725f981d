#pragma once
// The behaviour shared by the three card windows (deliveries, couriers, regular
// customers): New, Duplicate, Save, First/Previous/Next/Last, the position label,
// the info strip with its hints, the field highlight, the Enter chain and the
// digits-only filter. A card builds its own controls, then describes them to one
// CardProtocol and forwards its tool-strip clicks to it.
//
// Usage, in a card's constructor (controls already created and named):
//
//     m_card = new CardProtocol(this, TSchedaCliente::Layout());
//     m_card->bindText(txtCliente, TSchedaCliente::Cliente);      // every record field
//     m_card->bindYesNo(chkRicontatta, TSchedaCliente::Ricontatta);
//     m_card->createAttachmentLabels();                            // lblFile01 ... lblDesc03
//     m_card->setPositionLabel(lblPosizione);
//     m_card->setInfoStrip(panInfo);                               // shows the first text
//     m_card->follow(CustomerCard::description()); // required fields, Enter chain,
//                                                  // typing rules, fields New keeps
//     m_card->setFirstField(txtCliente);                           // focus after New/Duplicate
//     m_card->highlightWithColours({txtCliente, ...});             // or highlightWithRectangle()
//     m_card->setHint(cmdNuovo, "Prepara la schermata ...");       // others empty the strip
//     m_card->connectCommands({.nuovo = cmdNuovo, .duplica = cmdDuplica, .salva = cmdSalva, ...});
//     m_card->hooks.afterLoad = [this](qint64 position) { loadPhoto(position); };
//
// and `bool loadRecord(qint64 p) { return m_card->loadRecord(p); }` as the card's slot;
// showEvent() calls m_card->newCard(). Every archive failure is caught here and
// shown as the archive error; the card is left as it was.
#include "archive/CardDescription.h"
#include "archive/RecordLayout.h"
#include "archive/RecordTexts.h"

#include <QByteArray>
#include <QColor>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QPoint>
#include <functional>
#include <optional>

class QAbstractButton;
class QAction;
class QCheckBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QMenu;
class QWidget;

class CardProtocol : public QObject {
    Q_OBJECT
public:
    // The card's extra steps. Each is optional.
    struct Hooks {
        // After New has emptied the fields (and on every show): defaults such as
        // today's date, the placeholder photo, list selections.
        std::function<void()> afterNew;
        // After Duplicate has emptied the position and the attachments, before its
        // message. Return false to end Duplicate without the message (the hook
        // has already told the user why).
        std::function<bool()> afterDuplicate;
        // Just before the fields are stored into the record buffer (required
        // fields already checked), e.g. to build a derived hidden value.
        std::function<void()> beforeStore;
        // Adjusts the record buffer after the bound fields were stored into it.
        std::function<void(Record&)> storeExtra;
        // After a record has been written and the position label updated, before
        // the information message: e.g. the courier's photo file of that position.
        std::function<void(qint64 position)> afterSave;
        // After a record has been shown (navigation, find windows).
        std::function<void(qint64 position)> afterLoad;
    };
    Hooks hooks;

    // The card is the parent of this object and of the hidden helpers it creates.
    CardProtocol(QWidget* card, const RecordLayout& layout);

    // ---- describing the card -------------------------------------------------
    // A control shown from and stored into a text field of the record: QLineEdit,
    // QComboBox (its text; the list selection is left alone) or QLabel.
    void bindText(QWidget* control, int field);
    // A check box stored as "Sì"/"No". Loading any other value leaves it as it is.
    void bindYesNo(QCheckBox* box, int field);
    // Creates the six hidden labels lblFile01 ... lblDesc03 on the card and binds
    // them to the record's File01 ... Desc03 fields.
    void createAttachmentLabels();
    // The six attachment values in record order (File01, File02, File03,
    // Desc01, Desc02, Desc03), trimmed; and writing them back.
    QStringList attachments() const;
    void setAttachments(const QStringList& values);
    // Controls New leaves as they are (the delivery card's operator).
    void keepOnNew(QWidget* control);
    // Check boxes Duplicate clears (the delivery card's "Consegna effettuata").
    void clearOnDuplicate(QCheckBox* box);

    void setPositionLabel(QLabel* label);
    // The info strip; gets "Pronto per archiviare una nuova scheda..." now.
    void setInfoStrip(QLabel* strip);
    // The control that takes the focus after New and Duplicate.
    void setFirstField(QWidget* control);
    // Required fields, tested by Save in the order they are added.
    void addRequired(QWidget* control, const QString& warning);
    // When set, Save first moves the keyboard focus off the field being edited
    // (so that its leave rules run) onto an invisible button btnFocus created
    // here; afterwards the focus goes to the first field (back to the field
    // being edited when nothing was written), never stays on that button.
    void setSaveTakesFocus(bool takes);
    // When set, Duplicate opens and closes the archive after emptying the
    // position; a failure shows the archive error instead of the message.
    void setDuplicateChecksArchive(bool checks);

    // What the card's description says about its bound fields: the required
    // fields with their warnings (in the order tested), the Enter chain, the
    // typing rules and the fields New keeps. Bind the fields first.
    void follow(const Card::Description& card);

    // Enter in one of these moves the focus to the next; the last goes to the first.
    void setEnterChain(const QList<QWidget*>& chain);
    // Only 0-9, Backspace, Delete, Left, Right (and Enter, Tab) reach the field,
    // besides select all, copy and cut. Paste keeps the digits of the pasted
    // text, as many as the field has room for ("+39 347 111 2222" pastes
    // "393471112222"); a text without digits pastes nothing.
    void setDigitsOnly(QLineEdit* field);
    // What a digits-only field's paste does with the clipboard's text.
    static void pasteDigits(QLineEdit* field);
    // The paste entry of a line edit's standard context menu.
    static QAction* pasteAction(QMenu* menu);
    // Typing rules applied after every change the user types.
    enum TypingRule { UpperCase = 1, Trimmed = 2 };
    void setTypingRule(QLineEdit* field, int rules);

    // Field highlight: alice blue with a sky-blue border, yellow while focused.
    void highlightWithColours(const QList<QWidget*>& fields);
    // Field highlight: marker shown behind the field while it has the focus.
    void highlightWithRectangle(QWidget* field, QWidget* marker);
    static QColor restingColour() { return QColor(0xF0, 0xF8, 0xFF); }
    static QColor focusColour() { return QColor(0xFF, 0xFF, 0x00); }
    static QColor borderColour() { return QColor(0x87, 0xCE, 0xEB); }
    // The background a colour-highlighted field shows now (invalid if none).
    static QColor highlightOf(const QWidget* field);

    // Hovering a control with a hint shows it in the info strip; hovering any
    // other non-editing part of the card empties the strip; edit fields leave it.
    void setHint(QWidget* control, const QString& hint);

    // The card's buttons for the standard commands; any may be missing. Each
    // gets its key and its tooltip (ToolStrip::setShortcut): New Ctrl+N,
    // Duplicate Ctrl+D, Save Ctrl+S, First Ctrl+Home, Previous PgUp, Next
    // PgDn, Last Ctrl+End, Find Ctrl+F, Print Ctrl+P, Help F1. The protocol
    // runs the first seven, the card itself the other three.
    struct Commands {
        QAbstractButton* nuovo = nullptr;    // cmdNuovo
        QAbstractButton* duplica = nullptr;  // cmdDuplica
        QAbstractButton* salva = nullptr;    // cmdSalva
        QAbstractButton* primo = nullptr;    // cmdPrimo
        QAbstractButton* indietro = nullptr; // cmdIndietro
        QAbstractButton* avanti = nullptr;   // cmdAvanti
        QAbstractButton* ultimo = nullptr;   // cmdUltimo
        QAbstractButton* trova = nullptr;    // cmdTrova
        QAbstractButton* stampa = nullptr;   // cmdStampa
        QAbstractButton* guida = nullptr;    // cmdGuida
    };
    void connectCommands(const Commands& commands);

    // ---- commands ------------------------------------------------------------
    void newCard();
    void duplicate();
    // True when the record was written.
    bool save();
    void first();
    void previous();
    void next();
    void last();
    // Shows the record at a 1-based position; false (after the archive error)
    // when it cannot be read.
    bool loadRecord(qint64 position);

    // ---- state -------------------------------------------------------------
    // The 1-based position shown, 0 on a new card.
    qint64 position() const;
    bool isNew() const { return position() == 0; }
    const RecordLayout& layout() const { return m_layout; }
    QWidget* card() const { return m_card; }
    // The control bound to a record field; nullptr when none is.
    QWidget* control(int field) const;
    // The texts of the bound controls as they stand (saved or not): trimmed,
    // "Sì" or "No" for a check box, not yet cut to capacity.
    RecordTexts texts() const;

    // Stores every bound control into record (trimmed, cut to capacity).
    void storeInto(Record& record);
    // Shows record in the bound controls (trimmed values).
    void showRecord(const Record& record);

    // Text helpers for the kinds of control a card binds.
    static QString textOf(const QWidget* control);           // trimmed
    static void setTextOf(QWidget* control, const QString& text);

    static QString emptyArchiveMessage();
    static QString readyText();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Binding {
        QPointer<QWidget> control;
        int field;
        bool yesNo;
    };

    void navigate(qint64 target);
    qint64 countForBrowsing(bool clearPosition);
    bool showAt(qint64 position);
    void showLoaded(const Record& record, qint64 position);
    void setPosition(qint64 position);
    void setStrip(const QString& text);
    void watchHover(QWidget* widget);
    void hoverBackground(QWidget* widget, const QPoint& pos);
    void applyColours(QWidget* field, bool focused);
    bool isEditing(const QWidget* widget) const;
    bool digitsOnlyKey(QLineEdit* field, QKeyEvent* key);
    void digitsOnlyMenu(QLineEdit* field, const QPoint& at);
    void focusAfterSave(QWidget* edited, bool written);

    QWidget* m_card;
    const RecordLayout& m_layout;
    QList<Binding> m_bindings;
    QSet<QWidget*> m_keepOnNew;
    QList<QPointer<QCheckBox>> m_clearOnDuplicate;
    QList<QPointer<QLabel>> m_attachments;
    QList<QPair<QPointer<QWidget>, QString>> m_required;
    QPointer<QLabel> m_position;
    // The record as last read from or written to the archive, and where: Save
    // over that position writes only if the file still holds these bytes.
    QByteArray m_loaded;
    qint64 m_loadedAt = 0;
    QPointer<QLabel> m_strip;
    QPointer<QWidget> m_firstField;
    QPointer<QAbstractButton> m_focusButton;
    bool m_duplicateChecksArchive = false;
    QList<QWidget*> m_chain;
    QSet<QObject*> m_digitsOnly;
    QHash<QObject*, int> m_typingRules;
    QSet<QObject*> m_colourFields;
    QHash<QObject*, QPointer<QWidget>> m_markers;
    QHash<QObject*, QString> m_hints;
    bool m_hoverInstalled = false;
    // Where the pointer was when the card was shown, until it first moves:
    // hover events there come from the window appearing, not from the user.
    std::optional<QPoint> m_pointerAtShow;
    bool restingPointer(const QPointF& global);
};
