#pragma once
#include "archive/Records.h"

#include <QList>
#include <QString>
#include <QStringList>

// What the customer card is made of, as data: the typed fields with their
// places, lengths and Enter targets, the command column, the hints, the
// province list and the rules applied while typing. The window builds itself
// from these tables; the tests check behaviour against them.
namespace CustomerCard {

// How a field's text is rewritten while the operator types.
enum class TypingRule {
    None,
    Upper,        // sex: one letter, always upper case
    UpperOnKeyUp, // postcode: upper-cased when a key is released
    TrimUpper,    // codice fiscale, IBAN, provinces
    Trim,         // e-mail and PEC: no blanks at either end
    Digits,       // mobile, card and partita IVA: only 0-9 can be typed
};

struct Field {
    const char* control;     // objectName of the edit (or drop-down) field
    const char* caption;     // label 18 units above the field
    int x, y, width;
    int maxLength;           // 0: not limited on screen (provinces), cut on Save
    int recordField;         // TSchedaCliente::Field
    const char* enterTarget; // focus on Enter
    TypingRule rule;
    bool centred;
    bool province;           // drop-down with the province codes
};

// The 29 typed fields in tab order (the check box sits between the last two).
const QList<Field>& fields();
const Field* field(const QString& control);

// The recontact check box, between txtQuestioni and txtNote in the tab order.
inline constexpr int checkBoxTabIndex = 28;

// The four fields Save refuses to store empty, in the order they are tested,
// with the warning shown for each.
struct Required {
    const char* control;
    QString warning;
};
const QList<Required>& requiredFields();

// The picture buttons of the right-hand column, top to bottom.
struct Command {
    const char* control;
    const char* caption; // drawn into the picture
    const char* picture; // resource path
};
const QList<Command>& commandColumn();

// The hint written into the info strip when the mouse enters a control.
QString hint(const QString& control);
QStringList hintedControls();

QString readyText(); // the info strip when the window is first shown

// The 112 province codes offered by both province lists, in list order.
const QStringList& provinceCodes();

// The text a field shows after the operator changed it under the given rule.
QString applyTypingRule(TypingRule rule, const QString& text);

// True when a key may reach a digits-only field: Enter, Backspace, Delete,
// Left, Right, or a key whose character is "0" to "9".
bool digitsOnlyAccepts(int key, const QString& text);

// The codice fiscale button opens the partita IVA check for a firm's
// numeric tax code, the codice fiscale check otherwise (empty included).
enum class TaxCodeCheck { CodiceFiscale, PartitaIva };
TaxCodeCheck taxCodeCheckFor(const QString& trimmedCode);

} // namespace CustomerCard
