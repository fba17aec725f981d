#include "widgets/ToolStrip.h"

#include "widgets/PictureButtons.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFont>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QShortcut>

namespace {
const char* const kCommandKeyName = "commandKey";

QShortcut* commandKey(const QAbstractButton* command)
{
    return command->findChild<QShortcut*>(QLatin1String(kCommandKeyName), Qt::FindDirectChildrenOnly);
}

// Whether a click on the command could happen now.
bool clickable(const QAbstractButton* command)
{
    return command->isVisible() && command->isEnabled();
}

// Fields ask to keep some keys for themselves before any shortcut sees them:
// a line edit keeps Ctrl+Home and Ctrl+End, an editable list PgUp and PgDn.
// On a window whose commands have keys, those keys go to the commands.
class CommandKeysFirst : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::ShortcutOverride || !watched->isWidgetType())
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        const QKeySequence pressed(QKeyCombination(key->modifiers() & ~Qt::KeypadModifier, Qt::Key(key->key())));
        const QWidget* window = static_cast<QWidget*>(watched)->window();
        const auto keys = window->findChildren<QShortcut*>(QLatin1String(kCommandKeyName));
        for (const QShortcut* shortcut : keys) {
            auto* command = static_cast<const QAbstractButton*>(shortcut->parent());
            if (shortcut->key() == pressed && clickable(command)) {
                event->ignore(); // not the field's: the shortcut runs
                return true;
            }
        }
        return false;
    }
};

void installCommandKeysFirst()
{
    static QPointer<CommandKeysFirst> installed;
    if (installed || !qApp)
        return;
    installed = new CommandKeysFirst(qApp);
    qApp->installEventFilter(installed);
}
} // namespace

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

void setShortcut(QAbstractButton* command, const QString& caption, const QKeySequence& key)
{
    installCommandKeysFirst();
    QShortcut* shortcut = commandKey(command);
    if (!shortcut) {
        // A child of the command: it acts only while the command is shown and
        // enabled, and goes with it.
        shortcut = new QShortcut(command);
        shortcut->setObjectName(QLatin1String(kCommandKeyName));
        shortcut->setAutoRepeat(false); // a held key runs the command once
        QObject::connect(shortcut, &QShortcut::activated, command, [command] {
            if (clickable(command))
                command->click();
        });
        QObject::connect(shortcut, &QShortcut::activatedAmbiguously, command, [command] {
            qWarning("%s: its key belongs to another command of the window too", qPrintable(command->objectName()));
        });
    }
    shortcut->setKey(key);
    command->setToolTip(QStringLiteral("%1 (%2)").arg(caption, key.toString(QKeySequence::NativeText)));
}

QKeySequence shortcutOf(const QAbstractButton* command)
{
    const QShortcut* shortcut = commandKey(command);
    return shortcut ? shortcut->key() : QKeySequence();
}

} // namespace ToolStrip
