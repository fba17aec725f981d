#pragma once
#include "validators/ui/ValidatorWindow.h"

// Tells whether a codice fiscale is well formed by recomputing its check letter.
class TfrmCodFisc : public ValidatorWindow {
    Q_OBJECT
public:
    explicit TfrmCodFisc(QWidget* owner = nullptr);

protected:
    CheckResult check(const QString& fieldText) const override;
};
