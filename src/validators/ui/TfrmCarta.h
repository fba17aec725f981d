#pragma once
#include "validators/ui/ValidatorWindow.h"

// Tells whether a credit card number passes the Luhn test, and the kind of card.
class TfrmCarta : public ValidatorWindow {
    Q_OBJECT
public:
    explicit TfrmCarta(QWidget* owner = nullptr);

protected:
    CheckResult check(const QString& fieldText) const override;
};
