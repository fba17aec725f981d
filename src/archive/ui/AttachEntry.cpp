#include "archive/ui/AttachEntry.h"

#include "archive/ShortText.h"
#include "archive/ui/TfrmAllegaCartella.h"

#include <QLabel>
#include <QLineEdit>

namespace AttachEntry {

void openAttachments(QWidget* card, const QString& modeWord)
{
    // A fresh window for every opening: nothing typed and not applied survives.
    auto* window = new TfrmAllegaCartella(card);
    window->findChild<QLabel*>(QStringLiteral("lblMemory"))->setText(modeWord);
    for (int slot = 1; slot <= TfrmAllegaCartella::SlotCount; ++slot) {
        const QString number = QStringLiteral("%1").arg(slot, 2, 10, QLatin1Char('0'));
        if (auto* label = card->findChild<QLabel*>(QStringLiteral("lblFile") + number))
            window->fileField(slot)->setText(ShortText::trimmed(label->text()));
        if (auto* label = card->findChild<QLabel*>(QStringLiteral("lblDesc") + number))
            window->descriptionField(slot)->setText(ShortText::trimmed(label->text()));
    }
    window->exec();
    delete window;
}

} // namespace AttachEntry
