// The lookup of a caller by telephone number over the whole customer archive
// (mobile, home and office telephones of every record), against cat of the
// same file to /dev/null, in one run: the two benchmarks alternate round by
// round so that both meet the same machine load. Run through bench/lookup.sh,
// or by hand:
//   VELORAMA_BENCH_FOLDER=/work/bigdata/k100 build/bench/bench_lookup
// The folder is only read.
#include "archive/Records.h"
#include "archive/TArchivio.h"
#include "platform/ProgramFolder.h"
#include "search/PhoneLookup.h"

#include <benchmark/benchmark.h>
#include <QCoreApplication>
#include <QFile>
#include <QString>
#include <cstdlib>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {
QString folder()
{
    const char* given = std::getenv("VELORAMA_BENCH_FOLDER");
    return QString::fromLocal8Bit(given ? given : ".");
}

QByteArray archivePath()
{
    return QFile::encodeName(folder() + QLatin1Char('/') + TSchedaCliente::Layout().fileName());
}

// A number that is in the archive: the mobile of the customer half-way down,
// written the international way, so the key is worked out as well.
QString numberInArchive()
{
    TArchivio archive(TSchedaCliente::Layout());
    archive.OpenReadOnly();
    const qint64 count = archive.RecordCount();
    if (count == 0)
        return {};
    TSchedaCliente customer;
    archive.Seek(count / 2);
    archive.ReadRecord(customer);
    archive.Close();
    return QStringLiteral("+39 ") + customer.text(TSchedaCliente::TelCel);
}

bool runCat(const QByteArray& path)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    char* argv[] = {const_cast<char*>("cat"), const_cast<char*>(path.constData()), nullptr};
    pid_t pid = 0;
    const int failed = posix_spawnp(&pid, "cat", &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    return failed == 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void BM_Cat(benchmark::State& state)
{
    const QByteArray path = archivePath();
    for (auto _ : state)
        if (!runCat(path)) {
            state.SkipWithError("cat failed: set VELORAMA_BENCH_FOLDER to a program folder with customers");
            return;
        }
}

void BM_Lookup(benchmark::State& state)
{
    const QString number = numberInArchive();
    if (number.isEmpty()) {
        state.SkipWithError("no customers: set VELORAMA_BENCH_FOLDER to a program folder with customers");
        return;
    }
    qsizetype found = 0;
    for (auto _ : state)
        found = PhoneLookup::customers(number).size();
    state.counters["found"] = double(found);
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    ProgramFolder::set(folder());
    ArchiveOpening::setReadOnlyScans(true); // the folder is only read
    benchmark::Initialize(&argc, argv);
    // Alternating rounds: cat, lookup, cat, lookup, ...
    for (int round = 0; round < 3; ++round) {
        benchmark::RegisterBenchmark("BM_Cat", BM_Cat)->Unit(benchmark::kMillisecond)->Iterations(10);
        benchmark::RegisterBenchmark("BM_Lookup", BM_Lookup)->Unit(benchmark::kMillisecond)->Iterations(10);
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
