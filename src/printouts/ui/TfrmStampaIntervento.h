#pragma once
// The delivery print window: explains the operation and prints the delivery
// card as it stands on screen (saved or not) on one A4 sheet.
#include "archive/RecordTexts.h"
#include "printouts/ui/PrintDialogFrame.h"
#include "report/ReportModel.h"

#include <memory>

class TfrmStampaIntervento : public PrintDialogFrame {
    Q_OBJECT
public:
    // delivery: the card's texts as they stand.
    TfrmStampaIntervento(QWidget* deliveryCard, const RecordTexts& delivery);
    ~TfrmStampaIntervento() override;

    TReport& repDocumento() { return *m_report; }

public slots:
    void btnAnnullaClick();
    // Fills the template from the card, prepares it and prints it through the
    // print dialog; the window closes whether the dialog was confirmed or
    // cancelled. When the engine fails the window stays open.
    void btnStampaClick();

private:
    RecordTexts m_delivery;
    std::unique_ptr<TReport> m_report;
};
