#pragma once
#include "validators/ui/ValidatorWindow.h"

// Tells whether a partita IVA is well formed and, if so, which office issued it.
class TfrmPartitaIva : public ValidatorWindow {
    Q_OBJECT
public:
    explicit TfrmPartitaIva(QWidget* owner = nullptr);

protected:
    CheckResult check(const QString& fieldText) const override;
};
