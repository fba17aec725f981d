#pragma once
#include "search/FindSetup.h"
#include "search/ui/ListDialog.h"

// A summary list: built when the window is shown, without filters; a
// double-click loads the record into the opener's card.
class TfrmRiepilogo : public SearchUi::ListDialog {
    Q_OBJECT
public:
    const SummarySetup& setup() const { return m_setup; }
    // Builds the list (done when the window is shown).
    void buildList();

protected:
    TfrmRiepilogo(const SummarySetup& setup, QWidget* opener);
    void useRecord(qint64 position) override;
    void showEvent(QShowEvent* event) override;

private:
    const SummarySetup& m_setup;
};

// The deliveries in progress.
class TfrmPendenti : public TfrmRiepilogo {
    Q_OBJECT
public:
    explicit TfrmPendenti(QWidget* opener = nullptr);
};

// The customers to call back.
class TfrmRicontatta : public TfrmRiepilogo {
    Q_OBJECT
public:
    explicit TfrmRicontatta(QWidget* opener = nullptr);
};
