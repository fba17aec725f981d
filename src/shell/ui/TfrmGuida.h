#pragma once
#include "shell/HelpText.h"

#include <QDialog>

class QLabel;
class QPlainTextEdit;

// The help window. Openers call showTopic(), which creates a fresh window
// owned by the opener, sets the title and text, and shows it modally.
class TfrmGuida : public QDialog {
    Q_OBJECT
public:
    explicit TfrmGuida(QWidget* owner = nullptr);
    static void showTopic(QWidget* opener, HelpTopic topic);

    // What the opener sets before showing the window.
    void setTopic(const QString& title, const QString& text);

public Q_SLOTS:
    void lnkWebClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QLabel* lblTitolo;
    QPlainTextEdit* txtGuida;
};
