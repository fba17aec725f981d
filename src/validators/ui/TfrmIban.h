#pragma once
#include "validators/ui/ValidatorWindow.h"

// Tells whether a 27-character IBAN passes the modulo-97 test.
class TfrmIban : public ValidatorWindow {
    Q_OBJECT
public:
    explicit TfrmIban(QWidget* owner = nullptr);

protected:
    CheckResult check(const QString& fieldText) const override;
};
