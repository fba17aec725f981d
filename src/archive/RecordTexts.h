#pragma once
#include "archive/RecordLayout.h"

#include <QString>
#include <QStringList>

// The texts of one record's fields as a card shows them: trimmed, not yet
// encoded to Windows-1252 nor cut to capacity. This is what crosses from a
// card to its printouts and to the WhatsApp request, whether the card is saved
// or not; a stored record gives the same texts through of().
class RecordTexts {
public:
    explicit RecordTexts(const RecordLayout& layout);
    static RecordTexts of(const Record& record);

    const RecordLayout& layout() const { return *m_layout; }
    QString text(int field) const { return m_texts.value(field); }
    void setText(int field, const QString& text); // trimmed here

private:
    const RecordLayout* m_layout;
    QStringList m_texts;
};
