/*
 * Lookups over a card's Description plus the helpers for typing rules and digits-only keys. Each
 * lookup scans its list in order and returns the first match, so a repeated record or control name
 * is hidden by the earlier entry. Control names are compared as Latin-1, while hint and warning
 * texts are decoded as UTF-8.
 */
#include "archive/CardDescription.h"

#include "archive/ShortText.h"

#include <QtCore/qnamespace.h>

namespace Card {

const Field* Description::field(int record) const
{
    // Returns a pointer into fields, which stays valid only while that list is left unchanged.
    for (const Field& f : fields)
        if (f.record == record)
            return &f;
    return nullptr;
}

const Field* Description::field(QStringView control) const
{
    for (const Field& f : fields)
        if (control == QLatin1String(f.control))
            return &f;
    return nullptr;
}

QList<int> Description::requiredFields() const
{
    QList<int> list;
    for (const Required& r : required)
        list.append(r.record);
    return list;
}

QString Description::hint(QStringView control) const
{
    for (const Hint& h : hints)
        if (control == QLatin1String(h.control))
            return QString::fromUtf8(h.text);
    return QString();
}

QStringList Description::hintedControls() const
{
    QStringList names;
    for (const Hint& h : hints)
        names.append(QLatin1String(h.control));
    return names;
}

QString Description::saveWarning(int record) const
{
    for (const Required& r : required)
        if (r.record == record)
            return Card::saveWarning(r);
    return QString();
}

QString saveWarning(const Required& required)
{
    return QString::fromUtf8("Attenzione: per salvare la scheda è necessario indicare ")
        + QString::fromUtf8(required.what);
}

QString applyTypingRule(TypingRule rule, const QString& text)
{
    switch (rule) {
    case TypingRule::Upper:
    case TypingRule::UpperOnKeyUp:
        // UpperOnKeyUp yields the same text as Upper here; only when the caller applies it
        // differs.
        return text.toUpper();
    case TypingRule::TrimUpper:
        return ShortText::trimmed(text).toUpper();
    case TypingRule::Trim:
        return ShortText::trimmed(text);
    case TypingRule::None:
    // Digits leaves the text alone: it is enforced key by key in digitsOnlyAccepts.
    case TypingRule::Digits:
        break;
    }
    return text;
}

bool digitsOnlyAccepts(int key, const QString& text)
{
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
    case Qt::Key_Left:
    case Qt::Key_Right:
        return true;
    default:
        break;
    }
    // text is the key's character: exactly one, from 0 to 9; a key with no text, such as Tab, or a
    // text of two characters is refused.
    return text.size() == 1 && text.at(0) >= QLatin1Char('0') && text.at(0) <= QLatin1Char('9');
}

} // namespace Card
