/*
 * Builds the fixed-size attachments dialog entirely with absolute geometry: a gradient backdrop, a
 * logo, three stacked slot frames, then the cancel and apply buttons. Each frame holds a read-only
 * name field, a clear picture, browse and open buttons and a description, and the widgets that
 * methods need are kept in m_slots. Every method takes a 1-based slot number and indexes m_slots
 * with slot - 1. browse copies a chosen file into the attachments folder under the name it writes
 * into the slot. openFile turns that name back into a path for the shell, and apply hands the
 * trimmed names and descriptions to the handback before accepting.
 */
#include "archive/ui/TfrmAllegaCartella.h"

#include "archive/Attachments.h"
#include "archive/ShortText.h"
#include "platform/Shell.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/Messages.h"
#include "widgets/PictureButtons.h"

#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QSvgWidget>

namespace {
// Indexed by the loop counter 0..SlotCount-1, so it needs one entry per slot.
const char* const kOrdinals[] = {"1°", "2°", "3°"};

QString numbered(const char* prefix, int slot)
{
    // Pads the slot to two digits: numbered("txtFile", 1) gives "txtFile01".
    return QLatin1String(prefix) + QStringLiteral("%1").arg(slot, 2, 10, QLatin1Char('0'));
}

// The window's backdrop: the cards' blue fading to white.
class Backdrop : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        // The gradient runs from top to bottom over the backdrop's full height.
        QLinearGradient gradient(0, 0, 0, height());
        gradient.setColorAt(0, QColor(0x42, 0x7A, 0xA8));
        gradient.setColorAt(0.55, QColor(0xC8, 0xD6, 0xE3));
        gradient.setColorAt(1, Qt::white);
        painter.fillRect(rect(), gradient);
    }
};
} // namespace

TfrmAllegaCartella::TfrmAllegaCartella(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint
                         | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmAllegaCartella"));
    setWindowTitle(QStringLiteral(" Allega file"));
    setFixedSize(634, 534);

    auto* backdrop = new Backdrop(this);
    // Created first and sized to the whole fixed window, so every later sibling stacks above it.
    backdrop->setGeometry(rect());

    auto* logo = new QSvgWidget(QStringLiteral(":/cards/allegati_logo.svg"), this);
    logo->setObjectName(QStringLiteral("imgLogo"));
    logo->setGeometry(8, 8, 618, 70);

    QFont labelFont(QStringLiteral("Verdana"));
    labelFont.setPixelSize(12);
    QFont nameFont(QStringLiteral("Verdana"));
    nameFont.setPixelSize(14);
    nameFont.setBold(true);
    QFont descriptionFont(QStringLiteral("Verdana"), 12);
    descriptionFont.setBold(true);

    // Frames sit 132 px apart, at y 86, 218 and 350; each is 124 high, so the last ends at 474,
    // above the buttons at 490.
    for (int i = 0; i < SlotCount; ++i) {
        const int slot = i + 1;
        auto* frame = new QFrame(this);
        frame->setObjectName(numbered("shpSlot", slot));
        frame->setGeometry(8, 86 + i * 132, 618, 124);
        // The selector is scoped to the frame's object name because QLabel is itself a QFrame, and
        // an unscoped rule would also draw borders on the labels.
        frame->setStyleSheet(QStringLiteral("QFrame#%1 { background: #F4F8FB; border: 1px solid #7FA3C4;"
                                            " border-radius: 6px; }")
                                 .arg(frame->objectName()));

        auto* badge = new QLabel(QString::number(slot), frame);
        badge->setGeometry(12, 12, 26, 26);
        badge->setAlignment(Qt::AlignCenter);
        badge->setStyleSheet(QStringLiteral("background: #427AA8; color: white; border-radius: 13px;"
                                            " font: bold 13px 'Verdana';"));

        auto* nameLabel = new QLabel(QString::fromUtf8("Nome %1 file allegato:").arg(QString::fromUtf8(kOrdinals[i])),
                                     frame);
        nameLabel->setFont(labelFont);
        nameLabel->setGeometry(48, 6, 300, 16);
        nameLabel->setStyleSheet(QStringLiteral("color: #1F3F60;"));

        Slot& s = m_slots[i];
        s.file = new QLineEdit(frame);
        s.file->setObjectName(numbered("txtFile", slot));
        // Read-only, so the name changes only through browse, clearSlot or code that fills
        // fileField.
        s.file->setReadOnly(true);
        s.file->setFont(nameFont);
        s.file->setGeometry(48, 24, 332, 28);
        s.file->setStyleSheet(QStringLiteral("QLineEdit { color: #6E6E6E; background: #ECECEC;"
                                             " border: 1px solid #A9B8C6; padding: 0 4px; }"));

        auto* clear = new CommandImage(numbered("imgCancella", slot), QStringLiteral(":/cards/cancella.svg"),
                                       QRect(386, 27, 22, 22), frame);
        clear->setToolTip(QStringLiteral("Svuota"));

        auto* browseButton = new QPushButton(QStringLiteral("Sfoglia..."), frame);
        browseButton->setObjectName(numbered("btnSfoglia", slot));
        browseButton->setGeometry(418, 23, 96, 30);

        s.open = new QPushButton(QStringLiteral("Apri"), frame);
        s.open->setObjectName(numbered("btnApri", slot));
        s.open->setGeometry(520, 23, 86, 30);
        // Starts disabled; the textChanged connection below enables it once there is a name.
        s.open->setEnabled(false);

        auto* descriptionLabel = new QLabel(
            QString::fromUtf8("Descrizione %1 file allegato:").arg(QString::fromUtf8(kOrdinals[i])), frame);
        descriptionLabel->setFont(labelFont);
        descriptionLabel->setGeometry(48, 62, 300, 16);
        descriptionLabel->setStyleSheet(QStringLiteral("color: #1F3F60;"));

        s.description = new QLineEdit(frame);
        s.description->setObjectName(numbered("txtDesc", slot));
        s.description->setFont(descriptionFont);
        s.description->setGeometry(48, 80, 558, 30);
        s.description->setStyleSheet(QStringLiteral("QLineEdit { background: white; border: 1px solid #87CEEB;"
                                                    " padding: 0 4px; }"
                                                    "QLineEdit:focus { background: #FFFFE0; }"));
        // Descriptions are free: the record cuts them when the card is saved.
        s.description->setMaxLength(32767);

        // "Apri" follows the name, also when the opener fills it.
        QPushButton* open = s.open;
        // textChanged also fires on setText, so a name filled by the opener enables "Apri" too; a
        // name of only spaces leaves it disabled.
        connect(s.file, &QLineEdit::textChanged, open,
                [open](const QString& text) { open->setEnabled(!ShortText::trimmed(text).isEmpty()); });
        // The 1-based slot is captured by value, so each lambda keeps its own number.
        connect(clear, &QAbstractButton::clicked, this, [this, slot] { clearSlot(slot); });
        connect(browseButton, &QPushButton::clicked, this, [this, slot] { browse(slot); });
        connect(s.open, &QPushButton::clicked, this, [this, slot] { openFile(slot); });
    }

    auto* cancel = new QPushButton(QStringLiteral("Annulla"), this);
    cancel->setObjectName(QStringLiteral("btnAnnulla"));
    cancel->setGeometry(338, 490, 120, 32);
    auto* applyButton = new QPushButton(QStringLiteral("Applica e chiudi"), this);
    applyButton->setObjectName(QStringLiteral("btnApplica"));
    applyButton->setGeometry(466, 490, 160, 32);
    applyButton->setDefault(true);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(applyButton, &QPushButton::clicked, this, [this] { apply(); });

    // Tab order: slot by slot, name, browse, open, description.
    QWidget* previous = nullptr;
    for (int i = 0; i < SlotCount; ++i) {
        // The browse buttons are not kept in Slot, so they are found again by the object names
        // given above.
        QWidget* order[] = {m_slots[i].file, findChild<QWidget*>(numbered("btnSfoglia", i + 1)), m_slots[i].open,
                            m_slots[i].description};
        for (QWidget* w : order) {
            if (previous)
                setTabOrder(previous, w);
            previous = w;
        }
    }
    // After the loop, previous is slot 3's description, so focus moves from there to cancel and
    // then to apply.
    setTabOrder(previous, cancel);
    setTabOrder(cancel, applyButton);
}

QLineEdit* TfrmAllegaCartella::fileField(int slot) const
{
    // No range check is made: slot must be 1..SlotCount.
    return m_slots[slot - 1].file;
}

QLineEdit* TfrmAllegaCartella::descriptionField(int slot) const
{
    return m_slots[slot - 1].description;
}

void TfrmAllegaCartella::browse(int slot)
{
    Slot& s = m_slots[slot - 1];
    FileDialogs::Request request;
    request.title = QStringLiteral("Selezionare il file da allegare:");
    request.filter = QStringLiteral("Tutti i file (*.*) (*)");
    // An empty result means the dialog was cancelled.
    const QString chosen = FileDialogs::instance().open(this, request);
    if (chosen.isEmpty())
        return; // cancelled: nothing changes

    // The old name is kept so it can be restored if creating the folder or copying fails.
    const QString before = s.file->text();
    // The copy's name is exactly what the slot keeps, so that "Apri" finds it.
    const QString name = Attachments::storableName(QFileInfo(chosen).fileName());
    // The name is set before the copy; if the user declines to overwrite, the slot still names the
    // file already in the folder.
    s.file->setText(name);
    // The target is built from the stored name, not from the chosen file's own name.
    const QString target = Attachments::pathOf(name);

    if (!Attachments::ensureFolder()) {
        s.file->setText(before);
        Messages::warning(this, QString::fromUtf8("Attenzione: non è stato possibile creare la cartella dei "
                                                  "documenti allegati.\n\r\n\rAccertarsi di possedere i privilegi "
                                                  "di scrittura nella cartella di installazione del programma."));
        return;
    }
    if (QFileInfo::exists(target)) {
        // Declining leaves the new name in the slot and copies nothing.
        if (!Messages::question(this, QString::fromUtf8("Attenzione: nella cartella dei documenti allegati è "
                                                        "presente un file con lo stesso nome.\r\n\r\nSi vuole "
                                                        "sovrascrivere il file esistente?")))
            return; // the name now designates the copy already there
    }
    // A failed copy puts the previous name back and warns; on success the new name stays.
    if (!Attachments::copyInto(chosen, target)) {
        s.file->setText(before);
        Messages::warning(this, QString::fromUtf8("Attenzione: non è stato possibile copiare il file nella "
                                                  "cartella dei documenti allegati.\n\r\n\rAccertarsi di "
                                                  "possedere i privilegi di scrittura nella cartella di "
                                                  "installazione del programma."));
    }
}

void TfrmAllegaCartella::openFile(int slot)
{
    // Trimmed, like the rule that enables "Apri", so a name of only spaces does nothing.
    const QString name = ShortText::trimmed(m_slots[slot - 1].file->text());
    if (name.isEmpty())
        return;
    // Only a name that Attachments accepts as a plain file name is resolved inside the attachments
    // folder; any other name is refused with a warning.
    if (!Attachments::isPlainFileName(name)) {
        Messages::warning(this, QString::fromUtf8("Attenzione: il nome del file allegato non è valido."
                                                  "\n\r\n\rIl file può essere aperto soltanto dalla cartella dei "
                                                  "documenti allegati."));
        return;
    }
    const QString path = Attachments::pathOf(name);
    // isFile is false both for a missing path and for a directory, and either gives the warning.
    if (!QFileInfo(path).isFile()) {
        Messages::warning(this, QString::fromUtf8("Attenzione: il file allegato \"%1\" non è presente nella "
                                                  "cartella dei documenti allegati.").arg(name));
        return;
    }
    // The path is wrapped in double quotes before it is handed to TMisc::Open.
    TMisc::Open(QLatin1Char('"') + path + QLatin1Char('"'));
}

void TfrmAllegaCartella::clearSlot(int slot)
{
    // Only the name is emptied; textChanged then disables "Apri", and the description and the
    // copied file stay.
    m_slots[slot - 1].file->clear();
}

bool TfrmAllegaCartella::apply()
{
    // Without a handback it returns false and the window stays open; the apply button's lambda
    // ignores the result.
    if (!m_handBack)
        return false;
    QStringList values;
    // The order is the three names in slot order, then the three descriptions.
    for (const Slot& slot : m_slots)
        values.append(ShortText::trimmed(slot.file->text()));
    for (const Slot& slot : m_slots)
        values.append(ShortText::trimmed(slot.description->text()));
    m_handBack(values);
    // The handback runs before accept, while the dialog is still open.
    accept();
    return true;
}
