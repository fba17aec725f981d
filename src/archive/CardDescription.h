#pragma once
// What a card window is made of, as data: the fields it shows and stores with
// their captions and places, the fields Save refuses to store empty (in the
// order it tests them, with their warnings), the rules applied while typing,
// the Enter chain, the fields New keeps and the hints of the info strip.
// Each card writes one Description in its own logic area; its window builds
// itself from it, and everything else that needs a card's rules (the integrity
// report of velorama-cli, the WhatsApp request) reads them from there.
#include "archive/Records.h"

#include <QList>
#include <QString>

namespace Card {

// How a field's text is rewritten while the operator types.
enum class TypingRule {
    None,
    Upper,        // one letter, always upper case
    UpperOnKeyUp, // upper-cased when a key is released
    TrimUpper,    // codes: no blanks at either end, upper case
    Trim,         // addresses: no blanks at either end
    Digits,       // telephone and card numbers: only 0-9 can be typed
};

// The kind of control that shows a field.
enum class Control {
    Edit,     // a one-line edit field
    DropDown, // an editable drop-down list
    CheckBox, // a yes/no field
    Hidden,   // a hidden label holding a derived value
};

struct Field {
    int record = -1;           // the record field it shows and stores
    const char* control = "";  // the control's object name
    const char* caption = "";  // the caption above the field ("" for none)
    int x = 0, y = 0, width = 0;
    // Characters the field takes on screen: -1 the record field's capacity,
    // 0 not limited (cut on Save).
    int maxLength = -1;
    TypingRule rule = TypingRule::None;
    Control kind = Control::Edit;
    bool centred = false;
    bool highlighted = true;   // shows the card's field highlight
};

// A field Save refuses to store empty and what the warning asks for.
struct Required {
    int record = -1;
    const char* what = ""; // the end of the warning, e.g. "il luogo di consegna."
};

// The text shown in the info strip while the mouse is over a control.
struct Hint {
    const char* control = "";
    const char* text = "";
};

struct Description {
    ArchiveKind archive;
    QList<Field> fields;        // in tab order
    QList<Required> required;   // in the order Save tests them
    QList<int> enterChain;      // record fields; Enter in the last goes to the first
    QList<int> keptOnNew;       // record fields New leaves as they are
    QList<Hint> hints;

    const Field* field(int record) const;          // nullptr when the card does not show it
    const Field* field(QStringView control) const; // by the control's object name
    QList<int> requiredFields() const;             // in the order Save tests them
    QString hint(QStringView control) const;       // empty when none
    QStringList hintedControls() const;
    // The warning Save shows when the required field is empty.
    QString saveWarning(int record) const;
};

// "Attenzione: per salvare la scheda è necessario indicare " + what.
QString saveWarning(const Required& required);

// The text a field shows after the operator changed it under the given rule.
QString applyTypingRule(TypingRule rule, const QString& text);

// True when a key may reach a digits-only field: Enter, Backspace, Delete,
// Left, Right, or a key whose character is "0" to "9".
bool digitsOnlyAccepts(int key, const QString& text);

} // namespace Card
