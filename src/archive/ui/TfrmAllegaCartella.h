#pragma once
#include <QDialog>
#include <QStringList>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class CommandImage;

// The attached-files window shared by the three cards: three slots, each a file
// copied into Documenti_Allegati plus a free description. The opener fills
// the fields from its card and says where "Applica e chiudi" hands them back.
class TfrmAllegaCartella : public QDialog {
    Q_OBJECT
public:
    static constexpr int SlotCount = 3;

    explicit TfrmAllegaCartella(QWidget* owner = nullptr);


    // Slots are numbered 1..3 as on screen.
    QLineEdit* fileField(int slot) const;
    QLineEdit* descriptionField(int slot) const;

    // Receives the six values on "Applica e chiudi": the three file names,
    // then the three descriptions, trimmed.
    using HandBack = std::function<void(const QStringList& values)>;
    void handBackTo(HandBack handBack) { m_handBack = std::move(handBack); }

public Q_SLOTS:
    // Chooses a file, copies it into the attachments folder and names it in the slot.
    void browse(int slot);
    // Hands the slot's copy to the desktop to open.
    void openFile(int slot);
    // Empties the slot's name; the description and the copy stay.
    void clearSlot(int slot);
    // Hands the six values back and closes; false (window left open) when
    // nobody takes them.
    bool apply();

private:
    struct Slot {
        QLineEdit* file = nullptr;
        QLineEdit* description = nullptr;
        QPushButton* open = nullptr;
    };

    Slot m_slots[SlotCount];
    HandBack m_handBack;
};
