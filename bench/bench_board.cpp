// The board of deliveries under way: one refresh (a pass over the deliveries
// archive, grouping and ordering) against `cat` of the same archive, for each
// program folder in VELORAMA_BENCH_FOLDERS (separated by ':'), one after the
// other in the same run, and the window from a refresh to the board painted.
// Run through bench/board.sh.
#include "archive/Records.h"
#include "archive/TArchivio.h"
#include "deliveries/Board.h"
#include "platform/ProgramFolder.h"
#include "search/Search.h"

#include <QAbstractItemModel> // before the window's header, which uses it
#include "deliveries/ui/TfrmConsegneInCorso.h"

#include <benchmark/benchmark.h>
#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QTreeView>
#include <QFileInfo>
#include <QProcess>
#include <QStringList>
#include <cstdlib>
#include <sys/resource.h>
#include <time.h>

namespace {

// CPU time (user + system) of this process's threads, or of its ended children.
double cpuMilliseconds(int who)
{
    rusage usage{};
    getrusage(who, &usage);
    return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3
        + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
}

QString archiveIn(const QString& folder)
{
    return QDir(folder).filePath(TSchedaConsegna::Layout().fileName());
}

void BM_Cat(benchmark::State& state, const QString& folder)
{
    const QString archive = archiveIn(folder);
    const double cpu = cpuMilliseconds(RUSAGE_CHILDREN);
    for (auto _ : state) {
        QProcess cat;
        cat.setStandardOutputFile(QProcess::nullDevice());
        cat.start(QStringLiteral("cat"), {archive});
        if (!cat.waitForFinished(-1) || cat.exitCode() != 0) {
            state.SkipWithError("cat failed");
            return;
        }
    }
    state.counters["MB"] = double(QFileInfo(archive).size()) / 1e6;
    state.counters["cpu_ms"] = (cpuMilliseconds(RUSAGE_CHILDREN) - cpu) / double(state.iterations());
}

// The pass alone: every record looked at, the deliveries under way counted.
void BM_PendingPass(benchmark::State& state, const QString& folder)
{
    ProgramFolder::set(folder);
    ArchiveOpening::setReadOnlyScans(true);
    const double cpu = cpuMilliseconds(RUSAGE_SELF);
    for (auto _ : state) {
        std::vector<qint64> counts;
        Search::scanInParts(
            TSchedaConsegna::Layout(), [&counts](int parts) { counts.assign(size_t(parts), 0); },
            [&counts](int part, const char* record, qint64) { counts[size_t(part)] += Search::isPending(record); });
        benchmark::DoNotOptimize(counts.data());
    }
    state.counters["cpu_ms"] = (cpuMilliseconds(RUSAGE_SELF) - cpu) / double(state.iterations());
}

void BM_BoardRefresh(benchmark::State& state, const QString& folder)
{
    ProgramFolder::set(folder);
    ArchiveOpening::setReadOnlyScans(true); // the benchmark folders are never written
    qsizetype lines = 0, couriers = 0;
    const double cpu = cpuMilliseconds(RUSAGE_SELF);
    for (auto _ : state) {
        const Board::Snapshot board = Board::Snapshot::read();
        lines = board.lineCount();
        couriers = qsizetype(board.couriers().size());
        benchmark::DoNotOptimize(lines);
    }
    state.counters["lines"] = double(lines);
    state.counters["couriers"] = double(couriers);
    state.counters["cpu_ms"] = (cpuMilliseconds(RUSAGE_SELF) - cpu) / double(state.iterations());
}

// CPU time of the calling thread alone.
double threadCpuMilliseconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// The window: from a refresh asked for to the model filled and the board
// painted. The reading runs in the background; what the window's own thread
// spends (handing over, filling the model, laying out, painting) is main_ms.
void BM_BoardWindow(benchmark::State& state, const QString& folder)
{
    ProgramFolder::set(folder);
    ArchiveOpening::setReadOnlyScans(true);
    TfrmConsegneInCorso window(nullptr, {});
    window.show();
    QEventLoop first;
    QObject::connect(&window, &TfrmConsegneInCorso::refreshed, &first, &QEventLoop::quit);
    if (window.refreshCount() == 0)
        first.exec(); // the reading that showing the window starts
    double main = 0;
    for (auto _ : state) {
        const double before = threadCpuMilliseconds();
        QEventLoop loop;
        QObject::connect(&window, &TfrmConsegneInCorso::refreshed, &loop, &QEventLoop::quit);
        window.refresh();
        loop.exec();
        window.view()->viewport()->repaint();
        main += threadCpuMilliseconds() - before;
    }
    state.counters["rows"] = double(window.model()->rowCount());
    state.counters["main_ms"] = main / double(state.iterations());
}

} // namespace

int main(int argc, char** argv)
{
    const char* given = std::getenv("VELORAMA_BENCH_FOLDERS");
    if (!given) {
        std::fprintf(stderr, "VELORAMA_BENCH_FOLDERS=DIR[:DIR...] names the program folders to read\n");
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    for (const QString& folder : QString::fromLocal8Bit(given).split(u':', Qt::SkipEmptyParts)) {
        const std::string name = QDir(folder).dirName().toStdString();
        benchmark::RegisterBenchmark(("Cat/" + name).c_str(), BM_Cat, folder)->Unit(benchmark::kMillisecond)
            ->UseRealTime()->MinTime(1.0);
        benchmark::RegisterBenchmark(("PendingPass/" + name).c_str(), BM_PendingPass, folder)
            ->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);
        benchmark::RegisterBenchmark(("BoardRefresh/" + name).c_str(), BM_BoardRefresh, folder)
            ->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);
        benchmark::RegisterBenchmark(("BoardWindow/" + name).c_str(), BM_BoardWindow, folder)
            ->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
