// The customer's last orders on a large delivery archive, against cat of the
// same file in the same run: the pass alone (LastOrders::find) and the list
// appearing on the delivery card after F8 (the pass on its threads, the
// model filled, the list painted). Run through bench/lastorders.sh, which
// hands the program folder in VELORAMA_BENCH_FOLDER.
#include "archive/Records.h"
#include "archive/TArchivio.h"
#include "deliveries/LastOrders.h"
#include "deliveries/ui/LastOrdersPanel.h"
#include "deliveries/ui/TfrmInterventi.h"
#include "platform/ProgramFolder.h"
#include "platform/Formats.h"

#include <benchmark/benchmark.h>
#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QTableView>
#include <QTimer>

namespace {
using F = TSchedaConsegna;

QString folder()
{
    return qEnvironmentVariable("VELORAMA_BENCH_FOLDER");
}

QString archive()
{
    return QDir(folder()).filePath(F::Layout().fileName());
}

// The customer of the delivery in the middle of the archive, as the card
// would hold them after an import.
LastOrders::Customer customer()
{
    static const LastOrders::Customer who = [] {
        ProgramFolder::set(folder());
        F record;
        TArchivio file(F::Layout());
        file.OpenReadOnly();
        const qint64 count = file.RecordCount();
        if (count > 0) {
            file.Seek(count / 2);
            file.ReadRecord(record);
        }
        file.Close();
        return LastOrders::Customer{record.text(F::Utente), record.text(F::CelUte)};
    }();
    return who;
}

bool ready(benchmark::State& state)
{
    if (folder().isEmpty() || QFileInfo(archive()).size() < F::Layout().size()) {
        state.SkipWithError("no archive: run bench/lastorders.sh FOLDER");
        return false;
    }
    return true;
}

void BM_CatArchive(benchmark::State& state)
{
    if (!ready(state))
        return;
    for (auto _ : state) {
        QProcess cat;
        cat.setStandardOutputFile(QProcess::nullDevice());
        cat.start(QStringLiteral("cat"), {archive()});
        if (!cat.waitForFinished(-1) || cat.exitCode() != 0) {
            state.SkipWithError("cat failed");
            return;
        }
    }
    state.counters["MB"] = double(QFileInfo(archive()).size()) / 1e6;
}

void BM_LastOrdersPass(benchmark::State& state)
{
    if (!ready(state))
        return;
    const LastOrders::Customer who = customer();
    ProgramFolder::set(folder());
    qsizetype found = 0;
    for (auto _ : state)
        found = LastOrders::find(who).size();
    state.counters["orders"] = double(found);
}

// From F8 on the card holding the customer to the list painted.
void BM_LastOrdersOnCard(benchmark::State& state)
{
    if (!ready(state))
        return;
    const LastOrders::Customer who = customer();
    ProgramFolder::set(folder());
    TfrmInterventi card;
    card.resize(1016, 713);
    card.show();
    QApplication::processEvents();
    card.findChild<QLineEdit*>(QStringLiteral("txtUtente"))->setText(who.name);
    card.findChild<QLineEdit*>(QStringLiteral("txtCelUte"))->setText(who.mobile);
    LastOrdersPanel* panel = card.lastOrders();
    for (auto _ : state) {
        QEventLoop loop;
        QObject::connect(panel, &LastOrdersPanel::listed, &loop, &QEventLoop::quit);
        panel->open();
        loop.exec();
        panel->list()->viewport()->repaint();
        benchmark::DoNotOptimize(panel->model()->rowCount());
        state.PauseTiming();
        panel->close();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["orders"] = double(panel->model()->rowCount());
}
} // namespace

BENCHMARK(BM_CatArchive)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_LastOrdersPass)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_LastOrdersOnCard)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    installFontSubstitutions();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
