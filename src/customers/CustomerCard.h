#pragma once
#include "archive/CardDescription.h"

#include <QList>
#include <QString>
#include <QStringList>

// What the customer card is made of, as data: the typed fields with their
// places, the recontact check box, what Save requires, the command column,
// the hints, the province list and the rules applied while typing. The window
// builds itself from these tables; the tests check behaviour against them.
namespace CustomerCard {

using Field = Card::Field;
using TypingRule = Card::TypingRule;

const Card::Description& description();

// The card's fields in tab order: 29 typed fields with the recontact check box
// between txtQuestioni and txtNote.
const QList<Field>& fields();
const Field* field(const QString& control);
// True for the two province drop-downs.
inline bool isProvince(const Field& f) { return f.kind == Card::Control::DropDown; }

// The picture buttons of the right-hand column, top to bottom.
enum class CommandId {
    Nuovo, Duplica, File, Salva, Trova, Anteprima, Stampa, Pdf, Ricontatta, Esporta, Guida, Esci
};
struct Command {
    CommandId id;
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

using Card::applyTypingRule;
using Card::digitsOnlyAccepts;

} // namespace CustomerCard
