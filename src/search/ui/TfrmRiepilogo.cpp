/*
 * Summary windows that fill their list from a fixed SummarySetup each time the program shows them,
 * with no filter page, and hand the chosen record's position to the opener. The two subclasses
 * differ only in the setup they pass.
 */
#include "search/ui/TfrmRiepilogo.h"

#include "search/Search.h"
#include "search/ui/RecordHandOff.h"

#include <QLineEdit>
#include <QShowEvent>

TfrmRiepilogo::TfrmRiepilogo(const SummarySetup& setup, QWidget* opener)
    : ListDialog(opener, QString::fromUtf8(setup.caption), QString::fromUtf8(setup.heading),
                 QStringLiteral("Fare doppio clic su una voce in elenco per richiamare la scheda"),
                 QString::fromUtf8(setup.printTitle), false)
    , m_setup(setup)
{
}

void TfrmRiepilogo::buildList()
{
    emptyQuickFind();
    ResultList lines;
    try {
        Search::summary(m_setup, lines);
    } catch (...) {
        // Building stops quietly; the lines read so far stay listed.
    }
    setResults(std::move(lines));
    m_txtTrova->setFocus();
}

void TfrmRiepilogo::showEvent(QShowEvent* event)
{
    ListDialog::showEvent(event);
    // Only show events the program triggers are non-spontaneous, so the list is rebuilt on each
    // show() call but not when the window system re-shows the window, such as after a minimize.
    if (!event->spontaneous())
        buildList();
}

void TfrmRiepilogo::useRecord(qint64 position)
{
    RecordHandOff::handOver(receiver(), m_setup.archive, position);
}

TfrmPendenti::TfrmPendenti(QWidget* opener)
    : TfrmRiepilogo(SummarySetup::pending(), opener)
{
}

TfrmRicontatta::TfrmRicontatta(QWidget* opener)
    : TfrmRiepilogo(SummarySetup::recontact(), opener)
{
}
