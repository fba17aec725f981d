/*
 * Shows every message through one replaceable Messages object, by default a QMessageBox built per
 * call. The static helpers pass a Kind to show(), which picks icon, title, buttons and default
 * button; helpers that ask something return the answer, the others discard it.
 */
#include "platform/ui/Messages.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>

namespace {
class BoxMessages final : public Messages {
public:
    bool show(QWidget* parent, Kind kind, const QString& text) override
    {
        QMessageBox box(parent);
        box.setText(text);
        // Plain text, so a "<" in a file name is shown as typed rather than read as markup.
        box.setTextFormat(Qt::PlainText);
        // OK is the default for every kind except the two questions, which set Yes or No.
        QMessageBox::StandardButton defaultButton = QMessageBox::Ok;
        switch (kind) {
        case Kind::Warning:
            box.setIcon(QMessageBox::Warning);
            box.setWindowTitle(QStringLiteral("Attenzione"));
            box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
            break;
        case Kind::Information:
            box.setIcon(QMessageBox::Information);
            box.setWindowTitle(QStringLiteral("Informazione"));
            box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
            break;
        case Kind::Error:
            box.setIcon(QMessageBox::Critical);
            box.setWindowTitle(QStringLiteral("Errore"));
            box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
            break;
        case Kind::Question:
            box.setIcon(QMessageBox::Question);
            box.setWindowTitle(QStringLiteral("Conferma"));
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
            defaultButton = QMessageBox::Yes;
            break;
        case Kind::Caution:
            box.setIcon(QMessageBox::Warning);
            box.setWindowTitle(QStringLiteral("Conferma"));
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
            defaultButton = QMessageBox::No;
            break;
        case Kind::Plain:
            box.setWindowTitle(QStringLiteral("Velorama"));
            box.setStandardButtons(QMessageBox::Ok);
            break;
        }
        box.setDefaultButton(defaultButton);
        // button() returns null for a button this kind does not offer, so only the buttons present
        // are relabelled in Italian.
        if (QAbstractButton* yes = box.button(QMessageBox::Yes))
            yes->setText(QStringLiteral("Sì"));
        if (QAbstractButton* no = box.button(QMessageBox::No))
            no->setText(QStringLiteral("No"));
        if (QAbstractButton* cancel = box.button(QMessageBox::Cancel))
            cancel->setText(QStringLiteral("Annulla"));
        const int answer = box.exec();
        // exec() returns the pressed standard button; Cancel and No give false.
        return answer == QMessageBox::Yes || answer == QMessageBox::Ok;
    }
};

BoxMessages boxMessages;
// Points at the real boxes until a test installs its own; install(nullptr) restores them.
Messages* installed = &boxMessages;
} // namespace

Messages& Messages::instance()
{
    return *installed;
}

void Messages::install(Messages* messages)
{
    installed = messages ? messages : &boxMessages;
}

void Messages::warning(QWidget* parent, const QString& text)
{
    // The answer of show() is dropped, so OK and Cancel act alike here.
    instance().show(parent, Kind::Warning, text);
}

void Messages::information(QWidget* parent, const QString& text)
{
    instance().show(parent, Kind::Information, text);
}

void Messages::error(QWidget* parent, const QString& text)
{
    instance().show(parent, Kind::Error, text);
}

bool Messages::question(QWidget* parent, const QString& text)
{
    return instance().show(parent, Kind::Question, text);
}

bool Messages::caution(QWidget* parent, const QString& text)
{
    return instance().show(parent, Kind::Caution, text);
}

void Messages::plain(QWidget* parent, const QString& text)
{
    instance().show(parent, Kind::Plain, text);
}
