#pragma once
#include "app/HelpText.h"

#include <QDialog>

// The help window. Openers call showTopic(), which creates a fresh window
// owned by the opener, sets the title and text, and shows it modally.
class TfrmGuida : public QDialog {
    Q_OBJECT
public:
    explicit TfrmGuida(QWidget* owner = nullptr);
    static void showTopic(QWidget* opener, HelpTopic topic);
};
