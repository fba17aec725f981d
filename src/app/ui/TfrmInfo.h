#pragma once
#include <QDialog>

class TextLink;

// About Velorama: the notice and the maker's e-mail address.
class TfrmInfo : public QDialog {
    Q_OBJECT
public:
    explicit TfrmInfo(QWidget* owner = nullptr);

    // "mailto:" + address + a ready subject and body, encoded so that they arrive whole.
    static QString mailCommand();

public Q_SLOTS:
    void lnkWebClick();

protected:
    void showEvent(QShowEvent* event) override;
};
