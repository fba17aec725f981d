/*
 * Keeps one text per layout field in a QStringList. of reads the texts decoded from a stored
 * record. setText trims with ShortText's rule but, unlike Record, never encodes the text or cuts
 * it to capacity.
 */
#include "archive/RecordTexts.h"

#include "archive/ShortText.h"

RecordTexts::RecordTexts(const RecordLayout& layout)
    : m_layout(&layout)
{
    m_texts.resize(layout.fieldCount());
}

RecordTexts RecordTexts::of(const Record& record)
{
    RecordTexts texts(record.layout());
    for (int field = 0; field < record.layout().fieldCount(); ++field)
        texts.m_texts[field] = record.text(field);
    return texts;
}

void RecordTexts::setText(int field, const QString& text)
{
    // An index outside the layout is ignored here, and text() gives an empty string for it through
    // QList::value.
    if (field >= 0 && field < m_texts.size())
        m_texts[field] = ShortText::trimmed(text);
}
