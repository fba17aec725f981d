// The export window over a large customer archive: how long the grid takes to
// appear filled, how much memory the process needs at its peak, and how long
// the window's export of that grid takes. Run through bench/export.sh, which
// makes the archive with velorama-cli generate and compares with cp.
#include "archive/Records.h"
#include "platform/ProgramFolder.h"
#include "search/ExportWriter.h"
#include "search/ui/TfrmExport.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <sys/resource.h>

namespace {

double peakRssMB()
{
    struct rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0; // kilobytes on Linux
}

double archiveMB()
{
    return double(QFileInfo(ProgramFolder::file(TSchedaCliente::Layout().fileName())).size()) / (1024.0 * 1024.0);
}

bool haveArchive(benchmark::State& state)
{
    if (archiveMB() > 0)
        return true;
    state.SkipWithError("no Contatti.pro in VELORAMA_BENCH_FOLDER: run bench/export.sh");
    return false;
}

// From creating the window to a painted, filled grid.
void BM_ShowCustomerGrid(benchmark::State& state)
{
    if (!haveArchive(state))
        return;
    qint64 rows = 0;
    qint64 gridBytes = 0;
    for (auto _ : state) {
        TfrmExpClienti window;
        window.show();
        while (!window.isFilled())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        window.repaint();
        state.PauseTiming();
        rows = window.model().rowCount();
        gridBytes = window.model().bytesUsed();
        window.close();
        state.ResumeTiming();
    }
    state.counters["rows"] = double(rows);
    state.counters["grid_MB"] = double(gridBytes) / (1024.0 * 1024.0);
    state.counters["archive_MB"] = archiveMB();
    state.counters["peak_rss_MB"] = peakRssMB();
}

// The window's export of its filled grid, into a file beside the archive.
void BM_ExportCustomerGrid(benchmark::State& state)
{
    if (!haveArchive(state))
        return;
    TfrmExpClienti window;
    window.show();
    while (!window.isFilled())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    const QString path = ProgramFolder::file(QStringLiteral("bench_grid.xls"));
    for (auto _ : state) {
        const Export::Result result = Export::writeFile(
            path, window.model().sheet(), window.model().rowCount(),
            [&](qint64 row, Export::Writer& writer) { window.model().writeRow(row, writer); });
        if (result != Export::Result::Written) {
            state.SkipWithError("the export could not be written");
            return;
        }
    }
    state.counters["file_MB"] = double(QFileInfo(path).size()) / (1024.0 * 1024.0);
    state.counters["peak_rss_MB"] = peakRssMB();
    QFile::remove(path);
}

} // namespace

BENCHMARK(BM_ShowCustomerGrid)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ExportCustomerGrid)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString folder = qEnvironmentVariable("VELORAMA_BENCH_FOLDER");
    if (!folder.isEmpty())
        ProgramFolder::set(folder);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
