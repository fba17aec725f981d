#pragma once
#include <QDialog>

// The product picture with the maker's web address, opened from the launcher.
class TfrmSplash : public QDialog {
    Q_OBJECT
public:
    explicit TfrmSplash(QWidget* owner = nullptr);

public Q_SLOTS:
    void lnkWebClick();

protected:
    void showEvent(QShowEvent* event) override;
};
