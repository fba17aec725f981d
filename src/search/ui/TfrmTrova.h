#pragma once
#include "search/FindSetup.h"
#include "search/ui/ListDialog.h"

#include <QList>

class QFrame;

// The find window of one archive: the filter page with its ten fields, then
// the result page. The three windows differ only by their FindSetup.
class TfrmTrova : public SearchUi::ListDialog {
    Q_OBJECT
public:
    const FindSetup& setup() const { return m_setup; }
    QLineEdit* filterField(int index) const { return m_fields.value(index); }
    // Opens on the result page listing just the records at these 1-based
    // positions, in the list's order, as if "Cerca" had found them (the
    // lookup by telephone hands over the customers it found). Throws ArchiveError.
    void showPositions(const QList<qint64>& positions);

public Q_SLOTS:
    void btnCercaMouseDown();
    void btnCercaClick();
    void btnAnnullaClick() { close(); }

protected:
    TfrmTrova(const FindSetup& setup, QWidget* opener);
    void useRecord(qint64 position) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void done(int result) override;

private:
    void buildFilterPage();

    const FindSetup& m_setup;
    QWidget* m_filterPage;
    QList<QLineEdit*> m_fields;
    QList<QFrame*> m_highlights;
    QLabel* m_lblConta;
    QLabel* m_lblAttendere;
    QPushButton* m_btnAnnulla;
    QPushButton* m_btnCerca;
};

class TfrmTrovaInterventi : public TfrmTrova {
    Q_OBJECT
public:
    explicit TfrmTrovaInterventi(QWidget* opener = nullptr);
};

class TfrmTrovaDipendenti : public TfrmTrova {
    Q_OBJECT
public:
    explicit TfrmTrovaDipendenti(QWidget* opener = nullptr);
};

class TfrmTrovaClienti : public TfrmTrova {
    Q_OBJECT
public:
    explicit TfrmTrovaClienti(QWidget* opener = nullptr);
};
