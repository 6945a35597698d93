// The conversion of each real Jet file of tests/fixtures/jet to SQLite, as `kovaconf
// import-jet` does it (child process, check, sync, swap), in rows and megabytes per second of
// wall time: most of the work happens in the child and in the disk's syncs.
#include "database/jet/JetConverter.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

using namespace kovaconf::database::jet;

class NoProgress : public ImportObserver {
public:
    void tableStarted(const QString&, qint64) override {}
    void rowsCopied(qint64) override {}
};

void BM_ConvertFixture(benchmark::State& state, const char* fixture) {
    const QString source = QStringLiteral(KOVACONF_JET_FIXTURES "/") + QLatin1String(fixture);
    NoProgress progress;
    qint64 rows = 0;
    qint64 bytes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir folder;
        const QString target = folder.filePath(QStringLiteral("PRABIL.MDB"));
        QFile::copy(source, target);
        state.ResumeTiming();
        const ConversionResult result = convertJetFile(target, progress);
        rows += result.rows;
        bytes += result.bytes;
    }
    state.counters["rows/s"] = benchmark::Counter(double(rows), benchmark::Counter::kIsRate);
    state.counters["MB/s"] = benchmark::Counter(double(bytes) / 1e6, benchmark::Counter::kIsRate);
}
BENCHMARK_CAPTURE(BM_ConvertFixture, Jet3_testV1997, "testV1997.mdb")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_ConvertFixture, Jet4_test2V2000, "test2V2000.mdb")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_ConvertFixture, Jet4_delTestV2000, "delTestV2000.mdb")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_ConvertFixture, Jet4_queryTestV2003, "queryTestV2003.mdb")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace
