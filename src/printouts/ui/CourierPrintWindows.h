#pragma once
// The courier card's preview and print windows. Both hold their own copy of
// the courier template, take the card's 25 fields and its photo as they stand,
// and close after their one action.
#include "archive/RecordTexts.h"
#include "printouts/ReportTemplates.h"
#include "printouts/ui/PrintDialogFrame.h"
#include "report/ReportModel.h"

#include <QImage>
#include <memory>

class QLabel;

class CourierPrintWindow : public PrintDialogFrame {
    Q_OBJECT
public:
    ~CourierPrintWindow() override;

    TReport& repDocumento() { return *m_report; }
    // The photo the printout will carry: the card's, or the fallback logo.
    QImage logo() const { return m_logo; }

public slots:
    void btnAnnullaClick();
    void btnStampaClick();

protected:
    CourierPrintWindow(QWidget* courierCard, const RecordTexts& courier, const QImage& photo, const Look& look,
                       ReportTemplates::CourierCopy copy, QString failureMessage);
    void showEvent(QShowEvent* event) override;
    // Step 5: the preview or the printer.
    virtual void output() = 0;

private:
    void FormShow();

    RecordTexts m_courier;
    QImage m_photo; // the card's picture as it stands
    std::unique_ptr<TReport> m_report;
    QString m_failure;
    QLabel* imgLogo;  // hidden: receives the card's photo
    QLabel* imgTemp;  // hidden: the fixed fallback picture
    QImage m_logo;
    QImage m_fallback;
};

class TfrmAnteprimaDipendenti : public CourierPrintWindow {
    Q_OBJECT
public:
    TfrmAnteprimaDipendenti(QWidget* courierCard, const RecordTexts& courier, const QImage& photo);

protected:
    void output() override;
};

class TfrmStampaDipendenti : public CourierPrintWindow {
    Q_OBJECT
public:
    TfrmStampaDipendenti(QWidget* courierCard, const RecordTexts& courier, const QImage& photo);

protected:
    void output() override;
};
