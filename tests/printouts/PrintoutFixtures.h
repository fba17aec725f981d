#pragma once
// Stand-in cards for the printouts: plain widgets holding controls named like
// the real cards' controls, which is all a printout reads.
#include "archive/RecordTexts.h"
#include "archive/Records.h"
#include "report/ui/ReportPreview.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QWidget>
#include <QtTest>
#include <functional>

// A stand-in card for the printouts: the window they open over and the texts
// of its fields as the card hands them, set by the card control's name
// ("txtUtente" is the record field Utente, "chkTerminato" Terminato).
class PrintCard {
public:
    explicit PrintCard(const RecordLayout& layout)
        : texts(layout)
    {
        m_window.resize(1000, 700);
    }
    QWidget* window() { return &m_window; }
    void show() { m_window.show(); }
    void set(const QString& control, const QString& text)
    {
        const int field = texts.layout().indexOf(QStringView(control).mid(3));
        if (field < 0)
            QFAIL(qPrintable(QStringLiteral("the card has no field for ") + control));
        texts.setText(field, text);
    }
    QString text(const QString& control) const { return texts.text(texts.layout().indexOf(QStringView(control).mid(3))); }

    RecordTexts texts;

private:
    QWidget m_window;
};

// Runs `act` on the first modal window of type T once it shows (polling, so a slow start does not hang).
template <class T> struct ModalPoll {
    std::function<void(T*)> act;
    void operator()() const
    {
        if (auto* window = qobject_cast<T*>(QApplication::activeModalWidget())) {
            act(window);
            return;
        }
        QTimer::singleShot(20, *this); // each timer holds its own copy: nothing owns itself
    }
};

template <class T> void whenModalShows(std::function<void(T*)> act)
{
    QTimer::singleShot(20, ModalPoll<T>{std::move(act)});
}

// Polls for the preview without owning itself: each timer holds its own copy,
// so nothing is left behind once the preview has been seen.
struct PreviewPoll {
    std::function<void(ReportPreview*)> inspect;
    int* seen;
    void operator()() const
    {
        if (auto* preview = qobject_cast<ReportPreview*>(QApplication::activeModalWidget())) {
            ++*seen;
            inspect(preview);
            preview->accept();
            return;
        }
        QTimer::singleShot(20, *this);
    }
};

// Runs `inspect` on the preview window as soon as it is shown modally, then closes it.
inline void whenPreviewShows(std::function<void(ReportPreview*)> inspect, int* seen)
{
    QTimer::singleShot(20, PreviewPoll{std::move(inspect), seen});
}

// The line of `text` (pdftotext -layout) holding `needle`; -1 when none.
inline int lineOf(const QStringList& lines, const QString& needle, int from = 0)
{
    for (int i = from; i < lines.size(); ++i)
        if (lines[i].contains(needle))
            return i;
    return -1;
}
