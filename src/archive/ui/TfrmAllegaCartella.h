#pragma once
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class CommandImage;

// The attached-files window shared by the three cards: three slots, each a file
// copied into Documenti_Allegati plus a free description. The opener writes
// its mode word into lblMemory and its six hidden labels into the fields;
// "Applica e chiudi" writes them back into the card the mode word names.
class TfrmAllegaCartella : public QDialog {
    Q_OBJECT
public:
    static constexpr int SlotCount = 3;

    explicit TfrmAllegaCartella(QWidget* owner = nullptr);

    // Class name of the card a mode word serves; empty for an unknown word.
    static QString cardClassFor(const QString& modeWord);

    // Slots are numbered 1..3 as on screen.
    QLineEdit* fileField(int slot) const;
    QLineEdit* descriptionField(int slot) const;

public Q_SLOTS:
    // Chooses a file, copies it into the attachments folder and names it in the slot.
    void browse(int slot);
    // Hands the slot's copy to the desktop to open.
    void openFile(int slot);
    // Empties the slot's name; the description and the copy stay.
    void clearSlot(int slot);
    // Writes the six values into the card the mode word names and closes;
    // false (window left open) for an unknown mode word.
    bool apply();

private:
    struct Slot {
        QLineEdit* file = nullptr;
        QLineEdit* description = nullptr;
        QPushButton* open = nullptr;
    };
    QWidget* targetCard() const;

    Slot m_slots[SlotCount];
    QLabel* m_memory = nullptr;
};
