/*
 * Reads what a card window shows so a printout can use it. read looks up each named control among
 * the card's descendants by object name and turns it into text through textOf. picture prefers a
 * full-size image in the control's "picture" property over the label's pixmap. A null card or an
 * unknown name gives empty text or a null image, not an error.
 */
#include "printouts/ui/CardValues.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace CardValues {

namespace {
// Buttons are tested before labels. A checkable button of any kind, push buttons included, reads
// as "Sì" or "No". A widget of none of these kinds reads as empty.
QString textOf(const QWidget* control)
{
    if (auto* edit = qobject_cast<const QLineEdit*>(control))
        return edit->text();
    if (auto* combo = qobject_cast<const QComboBox*>(control))
        return combo->currentText();
    if (auto* button = qobject_cast<const QAbstractButton*>(control))
        return button->isCheckable() ? (button->isChecked() ? QString::fromUtf8("Sì") : QStringLiteral("No"))
                                     : button->text();
    if (auto* label = qobject_cast<const QLabel*>(control))
        return label->text();
    if (auto* plain = qobject_cast<const QPlainTextEdit*>(control))
        return plain->toPlainText();
    if (auto* rich = qobject_cast<const QTextEdit*>(control))
        return rich->toPlainText();
    return QString();
}
} // namespace

ControlValues read(const QWidget* card, const QStringList& controls)
{
    ControlValues values;
    for (const QString& name : controls) {
        const QWidget* control = card ? card->findChild<QWidget*>(name) : nullptr;
        values.insert(name, control ? textOf(control) : QString());
    }
    return values;
}

QImage picture(const QWidget* card, const QString& control)
{
    const QWidget* widget = card ? card->findChild<QWidget*>(control) : nullptr;
    if (!widget)
        return QImage();
    // Picture controls hold their picture at full size; the label's pixmap may be a scaled copy.
    const QVariant held = widget->property("picture");
    if (held.canConvert<QImage>() && !held.value<QImage>().isNull())
        return held.value<QImage>();
    if (auto* label = qobject_cast<const QLabel*>(widget)) {
        const QPixmap pixmap = label->pixmap();
        if (!pixmap.isNull())
            return pixmap.toImage();
    }
    return QImage();
}

} // namespace CardValues
