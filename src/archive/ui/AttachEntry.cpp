#include "archive/ui/AttachEntry.h"

#include "archive/ui/CardProtocol.h"
#include "archive/ui/TfrmAllegaCartella.h"

#include <QLineEdit>

namespace AttachEntry {

void openAttachments(CardProtocol* card)
{
    // A fresh window for every opening: nothing typed and not applied survives.
    auto* window = new TfrmAllegaCartella(card->card());
    const QStringList values = card->attachments(); // File01..File03, Desc01..Desc03
    for (int slot = 1; slot <= TfrmAllegaCartella::SlotCount; ++slot) {
        window->fileField(slot)->setText(values.value(slot - 1));
        window->descriptionField(slot)->setText(values.value(TfrmAllegaCartella::SlotCount + slot - 1));
    }
    window->handBackTo([card](const QStringList& six) { card->setAttachments(six); });
    window->exec();
    delete window;
}

} // namespace AttachEntry
