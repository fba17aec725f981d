#pragma once
#include <QDate>
#include <QDialog>
#include <functional>

class QCalendarWidget;

// The date-import calendar. "Importa" hands the chosen day to the opener's
// receiver (the delivery card's date field); "Annulla" changes nothing.
class TfrmCalendario : public QDialog {
    Q_OBJECT
public:
    explicit TfrmCalendario(QWidget* owner = nullptr);

    QCalendarWidget* calendar() const { return m_calendar; }
    // Where "Importa" hands the chosen day.
    void importInto(std::function<void(const QDate& day)> receiver) { m_receiver = std::move(receiver); }

public Q_SLOTS:
    // False (window left open) when nobody takes the day.
    bool btnImportaDataClick();

private:
    QCalendarWidget* m_calendar;
    std::function<void(const QDate&)> m_receiver;
};
