// The list printout at find-window sizes: the "Stampa" of 100,000 or
// 1,000,000 list lines until the print dialog could show (pagination), the
// same list laid out whole as the preview needs it, and the pages written to a
// PDF file as a printer receives them, one page at a time. The lines are made
// on the fly by a line source, as the find window hands them from its list,
// so the memory measured is the printout's own. Run through bench/report.sh,
// which also takes each case's peak memory.
//   bench_report --benchmark_filter=ToPrintDialog/100000
#include "platform/Formats.h"
#include "printouts/CardPrintouts.h"
#include "printouts/ReportTemplates.h"
#include "report/ReportModel.h"
#include "report/ReportRenderer.h"

#include <benchmark/benchmark.h>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// A delivery line as the find window writes it (about 130 characters).
QString deliveryLine(qsizetype i)
{
    return QStringLiteral("Data: %1/03/2024  Cliente: %2  Cel. 33%3  Luogo: Via Roma %4  Napoli             "
                          "  Corriere: Corriere %5")
        .arg(1 + i % 28, 2, 10, QLatin1Char('0'))
        .arg(QStringLiteral("Rossi Mario %1").arg(i), -26)
        .arg(i, 8, 10, QLatin1Char('0'))
        .arg(i % 200, 3)
        .arg(i % 12);
}

std::unique_ptr<TReport> listReport(qsizetype lines)
{
    auto report = ReportTemplates::list();
    CardPrintouts::fillList(*report, QStringLiteral("CONSEGNE TROVATE"), {});
    TReportText& box = report->text(QStringLiteral("txtRiepilogo"));
    box.setLineSource(lines, deliveryLine);
    box.setHeight(lines * CardPrintouts::listLineHeight);
    report->band(QStringLiteral("MasterData")).setHeight(lines * CardPrintouts::listLineHeight + 10);
    return report;
}

// From "Stampa" to the print dialog: the template filled and the pages counted.
void BM_ListToPrintDialog(benchmark::State& state)
{
    int pages = 0;
    for (auto _ : state) {
        auto report = listReport(state.range(0));
        report->PaginateReport();
        pages = report->pageCount();
        benchmark::DoNotOptimize(pages);
    }
    state.counters["lines"] = double(state.range(0));
    state.counters["pages"] = pages;
}

// Every page laid out and kept, as the preview window takes a report.
void BM_ListPreparedWhole(benchmark::State& state)
{
    for (auto _ : state) {
        auto report = listReport(state.range(0));
        report->PrepareReport();
        benchmark::DoNotOptimize(report->preparedPages().size());
    }
    state.counters["lines"] = double(state.range(0));
}

// The pages written to a PDF file at 1200 dpi, laid out one at a time.
void BM_ListToPdf(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("lista.pdf"));
    qint64 bytes = 0;
    int pages = 0;
    for (auto _ : state) {
        auto report = listReport(state.range(0));
        report->PaginateReport();
        pages = report->pageCount();
        if (!ReportRenderer::writePdf(*report, path))
            state.SkipWithError("the PDF was not written");
        bytes = QFile(path).size();
    }
    state.counters["lines"] = double(state.range(0));
    state.counters["pages"] = pages;
    state.counters["pdf_MB"] = double(bytes) / 1e6;
}

} // namespace

BENCHMARK(BM_ListToPrintDialog)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ListPreparedWhole)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ListToPdf)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Formats::apply();
    installFontSubstitutions();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
