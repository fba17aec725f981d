#pragma once
#include "archive/Records.h"
#include "search/ExportGrid.h"
#include "search/ExportWriter.h"

#include <QAbstractButton>
#include <QDialog>
#include <QElapsedTimer>

#include <functional>

class QCheckBox;
class QLabel;
class QProgressBar;
class QTableView;
class QTimer;

// The export window shared by the delivery and the customer archive: a grid
// of the whole archive, filled once when shown, that the spreadsheet button
// writes into the export file in the program folder.
class TfrmExport : public QDialog {
    Q_OBJECT
public:
    TfrmExport(ArchiveKind kind, QWidget* owner);
    ~TfrmExport() override;

    Export::GridModel& model() { return m_model; }
    QString exportPath() const;
    // The workbook written beside the export file when "Esporta anche in .xlsx" is ticked.
    QString workbookPath() const;
    QCheckBox* workbookChoice() const { return m_chkXlsx; }
    QString helpTitle() const;
    QString helpText() const;
    bool isFilling() const { return m_model.filling(); }
    // True once the grid has been filled (or filling gave up).
    bool isFilled() const { return m_filled; }
    bool isExporting() const { return m_exporting; }

    // Texts shown by the window.
    static QString firstQuestion();
    static QString secondQuestion();
    static QString failureMessage();

public slots:
    void FormShow();
    void cmdEsportaClick();
    void cmdGuidaClick();
    void cmdEsciClick();

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void reject() override;

private:
    void buildWindow();
    void fillSlice();
    void finishFill();
    bool exportProgress(qint64 done, qint64 total);
    // Writes the workbook after the export file; false when it was cancelled or failed (and said so).
    bool exportWorkbook();
    Export::Result runLocked(const QString& busyText, const std::function<Export::Result()>& write);
    void startBusy(const QString& text);
    void stopBusy();
    void setHint(const QString& text);

    const ArchiveKind m_kind;
    Export::GridModel m_model;
    QWidget* m_panel = nullptr;
    QWidget* m_band = nullptr;
    QLabel* m_banner = nullptr;
    QLabel* m_hand = nullptr;
    QAbstractButton* m_cmdEsporta = nullptr;
    QAbstractButton* m_cmdGuida = nullptr;
    QAbstractButton* m_cmdEsci = nullptr;
    QTableView* m_grid = nullptr;
    QWidget* m_strip = nullptr;
    QLabel* m_panInfo = nullptr;
    QProgressBar* m_progress = nullptr;
    QCheckBox* m_chkXlsx = nullptr;
    QTimer* m_fillTimer = nullptr;
    QElapsedTimer m_busyClock;
    QElapsedTimer m_lastPump;
    QString m_busyText;
    bool m_shownOnce = false;
    bool m_filled = false;
    bool m_exporting = false;
    bool m_cancelExport = false;
};

class TfrmExpInterventi : public TfrmExport {
    Q_OBJECT
public:
    explicit TfrmExpInterventi(QWidget* owner = nullptr) : TfrmExport(ArchiveKind::Deliveries, owner) {}
};

class TfrmExpClienti : public TfrmExport {
    Q_OBJECT
public:
    explicit TfrmExpClienti(QWidget* owner = nullptr) : TfrmExport(ArchiveKind::Customers, owner) {}
};

// Creates the export window of that archive owned by the opener, shows it
// modally and destroys it when it closes.
void openExportWindow(QWidget* opener, ArchiveKind kind);
