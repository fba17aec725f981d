#pragma once
// The row of command pictures across the top of a card and the position label
// between its navigation arrows.
#include <QRect>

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

} // namespace ToolStrip
