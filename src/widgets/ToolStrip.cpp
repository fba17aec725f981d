#include "widgets/ToolStrip.h"

#include "widgets/PictureButtons.h"

#include <QFont>
#include <QLabel>

namespace ToolStrip {

void addCommands(QWidget* panel, std::span<const Command> commands, QAbstractButton** buttons)
{
    for (const Command& c : commands)
        buttons[c.id] = new CommandImage(QLatin1String(c.name), QLatin1String(c.picture), c.geometry, panel);
}

QLabel* addPositionLabel(QWidget* panel, const QRect& geometry)
{
    auto* label = new QLabel(panel);
    label->setObjectName(QStringLiteral("lblPosizione"));
    label->setGeometry(geometry);
    label->setAlignment(Qt::AlignCenter);
    QFont positionFont(QStringLiteral("Verdana"), 13);
    positionFont.setBold(true);
    label->setFont(positionFont);
    label->setStyleSheet(QStringLiteral("QLabel { color: #17436E; background: #EEF3F8;"
                                        " border: 1px solid #A9BFD3; border-radius: 4px; }"));
    return label;
}

} // namespace ToolStrip
