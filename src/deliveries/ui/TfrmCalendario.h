#pragma once
#include <QDialog>

class QCalendarWidget;
class QLabel;

// The date-import calendar. With "data" in lblMemory, "Importa" writes the
// chosen day into the delivery card's date field; "Annulla" changes nothing.
class TfrmCalendario : public QDialog {
    Q_OBJECT
public:
    explicit TfrmCalendario(QWidget* owner = nullptr);

    QCalendarWidget* calendar() const { return m_calendar; }

public Q_SLOTS:
    // False (window left open) when the mode word is not "data".
    bool btnImportaDataClick();

private:
    QCalendarWidget* m_calendar;
    QLabel* m_memory;
};
