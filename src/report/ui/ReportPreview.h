#pragma once
// The preview window of prepared reports: the pages as they will be printed,
// with print, zoom, full screen and close as the report's preview options
// allow. Nothing on the pages can be edited.
#include "report/ReportModel.h"

#include <QDialog>
#include <memory>

class QAction;
class QComboBox;
class QLabel;
class QPrintPreviewWidget;
class QPrinter;
class QToolBar;

class ReportPreview : public QDialog {
    Q_OBJECT
public:
    ReportPreview(const TReport& report, QWidget* parent = nullptr);
    ~ReportPreview() override;

    QPrintPreviewWidget* pages() const { return m_view; }
    const TReport& report() const { return m_report; }
    int zoomPercent() const;

public slots:
    void printReport();
    void zoomIn();
    void zoomOut();
    void setZoomPercent(int percent); // 0: the whole page
    void toggleFullScreen();
    void goToPage(int page); // 1-based

protected:
    void showEvent(QShowEvent* event) override;

private:
    void fitOnScreen();
    void paintPages(QPrinter* printer);
    void zoomChosen(int index);
    void showPageNumber();

    const TReport& m_report;
    std::unique_ptr<QPrinter> m_printer; // owns the rendered preview pages
    QPrintPreviewWidget* m_view;
    QToolBar* m_tools;
    QComboBox* m_zoom;
    QLabel* m_pageLabel;
    QAction* m_fullScreen = nullptr;
};
