// A full scan of the delivery archive decoding every field of every record,
// the work under every search, summary and export. Run through bench/scan.sh,
// which makes the archive and compares with cat.
#include "archive/Records.h"
#include "archive/ShortText.h"
#include "archive/TArchivio.h"

#include <benchmark/benchmark.h>
#include <QString>
#include <cstdlib>

namespace {
// The archive named by VELORAMA_BENCH_ARCHIVE, or, when it is unset, a file of that fixed name in
// the working directory.
QString archivePath()
{
    const char* path = std::getenv("VELORAMA_BENCH_ARCHIVE");
    return QString::fromLocal8Bit(path ? path : "Archivio_Vadodivo.pro");
}

void BM_ScanDecodeEveryField(benchmark::State& state)
{
    const RecordLayout& layout = TSchedaConsegna::Layout();
    qint64 records = 0;
    qint64 characters = 0;
    for (auto _ : state) {
        // The scanner is made anew inside the loop, so each timed pass reads the archive from its
        // first record.
        RecordScanner scanner(archivePath(), layout.size(), RecordScanner::Missing::Empty);
        if (scanner.recordCount() == 0) {
            state.SkipWithError("empty archive: run bench/scan.sh");
            return;
        }
        while (const char* record = scanner.next()) {
            // Each field is cut at its layout offset and capacity, so every byte of the record is
            // decoded.
            for (int f = 0; f < layout.fieldCount(); ++f) {
                const QString value = ShortText::load(record + layout.offset(f), layout.capacity(f));
                characters += value.size();
                benchmark::DoNotOptimize(value.constData());
            }
            ++records;
        }
    }
    // records adds up over all iterations, and kIsRate divides it by the run's seconds, so it
    // reads as records decoded per second.
    state.counters["records"] = benchmark::Counter(double(records), benchmark::Counter::kIsRate);
    state.counters["chars/record"] = double(characters) / double(records);
}

// The same pass with no decoding: the gap to BM_ScanDecodeEveryField is the decoding's own cost.
void BM_ScanOnly(benchmark::State& state)
{
    const RecordLayout& layout = TSchedaConsegna::Layout();
    for (auto _ : state) {
        RecordScanner scanner(archivePath(), layout.size(), RecordScanner::Missing::Empty);
        qint64 sum = 0;
        // Summing one byte per record keeps each record read, so the loop is not optimized away.
        while (const char* record = scanner.next())
            sum += uchar(record[0]);
        benchmark::DoNotOptimize(sum);
    }
}
} // namespace

BENCHMARK(BM_ScanDecodeEveryField)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_ScanOnly)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK_MAIN();
