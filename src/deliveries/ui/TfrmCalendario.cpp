/*
 * Shows a fixed-size dialog with an Italian, Monday-first calendar for choosing a date to import.
 * The calendar opens on today, which is drawn bold orange, and Sundays are red. Importa and
 * activating a day both go through btnImportaDataClick, which hands the selected date to
 * m_receiver and accepts; Annulla rejects without handing anything over.
 */
#include "deliveries/ui/TfrmCalendario.h"

#include "platform/Clock.h"
#include "platform/Formats.h"
#include "widgets/Look.h"

#include <QCalendarWidget>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTextCharFormat>

namespace {
// Paints the dialog's background. It is created first, so the widgets added after it stack above
// it.
class Backdrop : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        paintBackdrop(this, QColor(0xC8, 0xD6, 0xE3));
    }
};
} // namespace

// The flags keep only a title bar with a close button, plus the fixed-size hint.
TfrmCalendario::TfrmCalendario(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint
                         | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmCalendario"));
    setWindowTitle(QStringLiteral(" Importazione data"));
    setFixedSize(253, 294);
    auto* backdrop = new Backdrop(this);
    backdrop->setGeometry(rect());

    auto* caption = new QLabel(QStringLiteral("Importare una data:"), this);
    caption->setObjectName(QStringLiteral("lblCampo001"));
    caption->setGeometry(10, 6, 233, 20);
    QFont captionFont(QStringLiteral("Verdana"));
    captionFont.setPixelSize(12);
    captionFont.setBold(true);
    caption->setFont(captionFont);
    caption->setStyleSheet(QStringLiteral("color: #1F3F60;"));

    m_calendar = new QCalendarWidget(this);
    m_calendar->setObjectName(QStringLiteral("calAppuntamenti"));
    m_calendar->setGeometry(8, 28, 237, 218);
    m_calendar->setLocale(QLocale(QLocale::Italian, QLocale::Italy));
    m_calendar->setFirstDayOfWeek(Qt::Monday);
    m_calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    m_calendar->setHorizontalHeaderFormat(QCalendarWidget::ShortDayNames);
    m_calendar->setGridVisible(false);
    QFont calendarFont(QStringLiteral("Tahoma"));
    calendarFont.setPixelSize(11);
    m_calendar->setFont(calendarFont);
    m_calendar->setStyleSheet(QStringLiteral(
        "QCalendarWidget QWidget#qt_calendar_navigationbar { background-color: #427AA8; }"
        "QCalendarWidget QToolButton { color: white; font-weight: bold; background: transparent;"
        " border: none; padding: 2px 4px; }"
        "QCalendarWidget QToolButton:hover { background: #5A8FBC; border-radius: 3px; }"
        "QCalendarWidget QSpinBox { background: white; color: #1F3F60; }"
        "QCalendarWidget QAbstractItemView { background: white; selection-background-color: #427AA8;"
        " selection-color: white; }"
        // White arrows that read on the blue bar.
        "QCalendarWidget QToolButton#qt_calendar_prevmonth { qproperty-icon: url(:/deliveries/mese_precedente.svg); }"
        "QCalendarWidget QToolButton#qt_calendar_nextmonth { qproperty-icon: url(:/deliveries/mese_successivo.svg); }"));
    // Only Sunday gets the red format; Saturday keeps the default look.
    QTextCharFormat weekend;
    weekend.setForeground(QColor(0xB3, 0x26, 0x1E));
    m_calendar->setWeekdayTextFormat(Qt::Sunday, weekend);
    QTextCharFormat header;
    header.setForeground(QColor(0x1F, 0x3F, 0x60));
    header.setFontWeight(QFont::Bold);
    header.setBackground(QColor(0xE3, 0xEC, 0xF4));
    m_calendar->setHeaderTextFormat(header);
    // The selection starts on today as Clock reports it, and today keeps its bold orange format
    // whichever day is selected later.
    const QDate today = Clock::now().date();
    m_calendar->setSelectedDate(today);
    QTextCharFormat todayFormat;
    todayFormat.setFontWeight(QFont::Bold);
    todayFormat.setForeground(QColor(0xE0, 0x7B, 0x00));
    m_calendar->setDateTextFormat(today, todayFormat);

    auto* cancel = new QPushButton(QStringLiteral("Annulla"), this);
    cancel->setObjectName(QStringLiteral("btnAnnulla"));
    cancel->setGeometry(8, 254, 108, 32);
    auto* import = new QPushButton(QStringLiteral("Importa"), this);
    import->setObjectName(QStringLiteral("btnImportaData"));
    import->setGeometry(137, 254, 108, 32);
    import->setDefault(true);

    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // The click's bool is dropped, and so is the return value of btnImportaDataClick.
    connect(import, &QPushButton::clicked, this, [this] { btnImportaDataClick(); });
    // A double-click on a day imports it, as "Importa" would.
    connect(m_calendar, &QCalendarWidget::activated, this, [this] { btnImportaDataClick(); });
    m_calendar->setFocus();
}

bool TfrmCalendario::btnImportaDataClick()
{
    // Without a receiver, nothing is imported and the dialog stays open, returning false; with
    // one, the date is handed over before accept() closes the dialog.
    if (!m_receiver)
        return false;
    m_receiver(m_calendar->selectedDate());
    accept();
    return true;
}
