#pragma once
// Stand-in cards for the printouts: plain widgets holding controls named like
// the real cards' controls, which is all a printout reads.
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

inline QWidget* standInCard(const QStringList& edits)
{
    auto* card = new QWidget;
    card->resize(1000, 700);
    for (const QString& name : edits) {
        auto* edit = new QLineEdit(card);
        edit->setObjectName(name);
    }
    return card;
}

inline void setControl(QWidget* card, const QString& name, const QString& text)
{
    if (auto* edit = card->findChild<QLineEdit*>(name))
        edit->setText(text);
    else if (auto* combo = card->findChild<QComboBox*>(name))
        combo->setEditText(text);
    else
        QFAIL(qPrintable(QStringLiteral("the stand-in card has no control ") + name));
}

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
