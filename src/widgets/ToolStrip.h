#pragma once
// The row of command pictures across the top of a card, the position label
// between its navigation arrows and the keys that click the commands.
#include <QKeySequence>
#include <QRect>
#include <QString>

#include <span>

class QAbstractButton;
class QLabel;
class QWidget;

namespace ToolStrip {

// One command of a card's tool strip: its place in the card's command table,
// the button's object name, its picture (a resource path) and where it stands.
struct Command {
    int id;
    const char* name;
    const char* picture;
    QRect geometry;
};

// Puts each command's picture button on `panel`, filed in `buttons` under its id.
void addCommands(QWidget* panel, std::span<const Command> commands, QAbstractButton** buttons);

// The "lblPosizione" label that shows which record of how many is on the card.
QLabel* addPositionLabel(QWidget* panel, const QRect& geometry);

// Gives a command its key: pressing it anywhere on the command's window
// clicks the command once, as the mouse would, and does nothing while the
// command is disabled or hidden. The key wins over a field that would keep it
// for itself (a line edit's Ctrl+Home, an editable list's PgUp). The tooltip
// becomes "caption (key)", the key in the platform's own words. Calling it
// again for the same command changes its key; never give the command a key
// through QAbstractButton::setShortcut as well (two owners of one key on a
// window cancel each other out).
void setShortcut(QAbstractButton* command, const QString& caption, const QKeySequence& key);

// The key setShortcut gave the command; empty when none.
QKeySequence shortcutOf(const QAbstractButton* command);

} // namespace ToolStrip
