// The find lists: one filtered pass over 100,000 deliveries, and 100,000
// result lines appearing in the window's list (model, view, first paint),
// sorting included for the sorted lists, and scrolling. Run through
// bench/find.sh, which makes the archive with velorama-cli generate; without
// it the benchmark writes its own archive with the record classes.
#include "archive/Records.h"
#include "archive/TArchivio.h"
#include "platform/Formats.h"
#include "platform/ProgramFolder.h"
#include "search/ResultListModel.h"
#include "search/Search.h"
#include "search/ui/TfrmTrova.h"

#include <benchmark/benchmark.h>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QListView>
#include <QScrollBar>
#include <QTemporaryDir>
#include <cstdlib>
#include <memory>

namespace {
// The records each archive holds: VELORAMA_BENCH_RECORDS (1000000 for the
// archives of a busy shop's years), 100,000 by default.
int records()
{
    static const int n = qEnvironmentVariableIsSet("VELORAMA_BENCH_RECORDS")
        ? qEnvironmentVariableIntValue("VELORAMA_BENCH_RECORDS")
        : 100000;
    return n;
}

// The program folder holding the archives: VELORAMA_BENCH_FOLDER, or a
// temporary one filled here.
QString folder()
{
    static std::unique_ptr<QTemporaryDir> own;
    if (const char* given = std::getenv("VELORAMA_BENCH_FOLDER"))
        return QString::fromLocal8Bit(given);
    if (!own) {
        own = std::make_unique<QTemporaryDir>();
        const char* surnames[] = {"Rossi", "Russo", "Ferrari", "Esposito", "Bianchi", "Romano", "Colombo", "Ricci"};
        const char* names[] = {"Marco", "Giulia", "Luca", "Chiara", "Andrea", "Sara", "Matteo", "Elena", "Nicolò"};
        for (ArchiveKind kind : {ArchiveKind::Deliveries, ArchiveKind::Customers}) {
            Record r(Archives::layout(kind));
            QFile file(own->filePath(Archives::layout(kind).fileName()));
            file.open(QIODevice::WriteOnly);
            for (int i = 0; i < records(); ++i) {
                const QString person = QString::fromUtf8(surnames[i % 8]) + u' ' + QString::fromUtf8(names[(i / 8) % 9])
                    + u' ' + QString::number(i);
                r.clear();
                if (kind == ArchiveKind::Deliveries) {
                    r.setText(TSchedaConsegna::Data, QStringLiteral("%1/03/2024").arg(1 + i % 28, 2, 10, QLatin1Char('0')));
                    r.setText(TSchedaConsegna::Utente, person);
                    r.setText(TSchedaConsegna::CelUte, QStringLiteral("33%1").arg(i, 8, 10, QLatin1Char('0')));
                    r.setText(TSchedaConsegna::Luogo, QStringLiteral("Via Roma %1  Napoli").arg(i % 200));
                    r.setText(TSchedaConsegna::Tecnico, QStringLiteral("Corriere %1").arg(i % 12));
                    r.setText(TSchedaConsegna::Note, QString(200, u'n'));
                } else {
                    r.setText(TSchedaCliente::Cliente, person);
                    r.setText(TSchedaCliente::Recapito, QStringLiteral("081 %1").arg(i));
                    r.setText(TSchedaCliente::Occupazione, QStringLiteral("Impiegato"));
                    r.setText(TSchedaCliente::Prodotti, QStringLiteral("Pizze, bibite"));
                    r.setText(TSchedaCliente::Note, QStringLiteral("Cliente dal 2019"));
                }
                file.write(r.bytes());
            }
        }
    }
    return own->path();
}

ResultList allLines(ArchiveKind kind)
{
    ProgramFolder::set(folder());
    ResultList lines;
    RecordScanner scanner(Archives::layout(kind), RecordScanner::Missing::Empty);
    const LineKind lineKind = ResultLines::forArchive(kind);
    while (const char* record = scanner.next())
        lines.append(lineKind, record, scanner.position());
    return lines;
}

void BM_FindDeliveriesByCustomer(benchmark::State& state)
{
    ProgramFolder::set(folder());
    const FindSetup& setup = FindSetup::of(ArchiveKind::Deliveries);
    Search::FilterTexts texts;
    texts[2] = QStringLiteral("rossi"); // txtUtente
    const RecordFilter filter = Search::filterFor(setup, texts);
    qsizetype found = 0;
    for (auto _ : state)
        found = Search::find(setup, filter).size();
    state.counters["lines"] = double(found);
}

// 100,000 lines handed to the window's model and drawn in the list (801 x 273,
// uniform rows) until the first frame is painted.
void showInList(benchmark::State& state, ArchiveKind kind, bool sort)
{
    const ResultList lines = allLines(kind);
    if (lines.size() != records()) {
        state.SkipWithError("the archive does not hold VELORAMA_BENCH_RECORDS records");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        ResultList copy = lines;
        QListView view;
        view.setUniformItemSizes(true);
        view.resize(801, 273);
        ResultListModel model;
        view.setModel(&model);
        view.show();
        QApplication::processEvents();
        state.ResumeTiming();

        if (sort)
            copy.sortByText();
        model.setResults(std::move(copy));
        view.viewport()->repaint();
        QApplication::processEvents();
        benchmark::DoNotOptimize(view.verticalScrollBar()->maximum());
    }
    state.counters["lines"] = double(lines.size());
}

void BM_ShowDeliveryLines(benchmark::State& state) { showInList(state, ArchiveKind::Deliveries, false); }
void BM_SortAndShowCustomerLines(benchmark::State& state) { showInList(state, ArchiveKind::Customers, true); }

// One frame of scrolling: a jump to another place of the list and its repaint.
void BM_ScrollFrame(benchmark::State& state)
{
    QListView view;
    view.setUniformItemSizes(true);
    view.resize(801, 273);
    ResultListModel model;
    view.setModel(&model);
    model.setResults(allLines(ArchiveKind::Deliveries));
    view.show();
    QApplication::processEvents();
    QScrollBar* bar = view.verticalScrollBar();
    int step = 0;
    for (auto _ : state) {
        bar->setValue(int((qint64(step++) * 7919) % (bar->maximum() + 1)));
        view.viewport()->repaint();
    }
}
// The two summaries' pass and sort: pending deliveries, customers to recontact.
void summary(benchmark::State& state, const SummarySetup& setup)
{
    ProgramFolder::set(folder());
    qsizetype lines = 0;
    for (auto _ : state) {
        ResultList out;
        Search::summary(setup, out);
        lines = out.size();
    }
    state.counters["lines"] = double(lines);
}
void BM_PendingSummary(benchmark::State& state) { summary(state, SummarySetup::pending()); }
void BM_RecontactSummary(benchmark::State& state) { summary(state, SummarySetup::recontact()); }

// What the operator waits for: "Cerca" with no filter on 100,000 deliveries in
// the find window, until the result page with its 100,000 lines is painted.
void BM_WindowListsAllDeliveries(benchmark::State& state)
{
    ProgramFolder::set(folder());
    for (auto _ : state) {
        state.PauseTiming();
        TfrmTrovaInterventi window;
        window.show();
        QApplication::processEvents();
        state.ResumeTiming();
        window.btnCercaClick();
        window.repaint();
        QApplication::processEvents();
        state.PauseTiming();
        if (window.model()->rowCount() != records())
            state.SkipWithError("the archive does not hold VELORAMA_BENCH_RECORDS deliveries");
        window.close();
        state.ResumeTiming();
    }
}
} // namespace

BENCHMARK(BM_WindowListsAllDeliveries)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_FindDeliveriesByCustomer)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_ShowDeliveryLines)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_SortAndShowCustomerLines)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_PendingSummary)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_RecontactSummary)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ScrollFrame)->Unit(benchmark::kMillisecond)->MinTime(1.0);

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
