#pragma once
class CardProtocol;

// How a card opens the attached-files window: the window starts from the
// card's six attachment values and, on "Applica e chiudi", hands them back
// to the same card.
namespace AttachEntry {
void openAttachments(CardProtocol* card);
} // namespace AttachEntry
