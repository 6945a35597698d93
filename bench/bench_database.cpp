// The reference databases of the demo installation: opening the three connections and
// reading the three lists, as the dialog's load does, and the search of a municipality.
#include "database/DataControl.h"
#include "database/ReferenceConnections.h"
#include "database/ReferenceLists.h"
#include "demo/DemoPrefix.h"
#include "platform/Prefix.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

using namespace kovaconf::database;
namespace demo = kovaconf::demo;

// One demo prefix for the whole run.
const QTemporaryDir& demoPrefix() {
    // The lambda runs once, on the first call, building the demo installation under "prefix" and
    // making it the process's root; the directory lives until the program ends, so that prefix
    // stays valid for every benchmark.
    static const QTemporaryDir directory = [] {
        QTemporaryDir temporary;
        demo::buildDemoPrefix(temporary.path() + QStringLiteral("/prefix"));
        kovaconf::platform::Prefix::setRoot(temporary.path() + QStringLiteral("/prefix"));
        return temporary;
    }();
    return directory;
}

void BM_OpenConnections(benchmark::State& state) {
    // Called for its effect only, before the timed loop, so building the demo prefix is never
    // counted in a measurement.
    demoPrefix();
    for (auto _ : state) {
        // Each iteration opens and closes all three connections, so the figure is a whole
        // open-close cycle.
        ReferenceConnections connections;
        connections.open(demo::normalDatabaseDirectories());
        connections.close();
    }
}
BENCHMARK(BM_OpenConnections)->Unit(benchmark::kMicrosecond);

void BM_ReadLists(benchmark::State& state) {
    demoPrefix();
    // The connections open once, outside the loop, so only the three reads are timed; the province
    // and stamp-duty lists come from cnCom and the import sources from cnPra.
    ReferenceConnections connections;
    connections.open(demo::normalDatabaseDirectories());
    for (auto _ : state) {
        benchmark::DoNotOptimize(readProvinceItems(connections.cnCom()));
        benchmark::DoNotOptimize(readStampDutyItems(connections.cnCom()));
        benchmark::DoNotOptimize(readImportSourceItems(connections.cnPra()));
    }
}
BENCHMARK(BM_ReadLists)->Unit(benchmark::kMicrosecond);

// Both costs together, in the order the dialog's load pays them.
void BM_OpenAndReadLists(benchmark::State& state) {
    demoPrefix();
    for (auto _ : state) {
        ReferenceConnections connections;
        connections.open(demo::normalDatabaseDirectories());
        benchmark::DoNotOptimize(readProvinceItems(connections.cnCom()));
        benchmark::DoNotOptimize(readStampDutyItems(connections.cnCom()));
        benchmark::DoNotOptimize(readImportSourceItems(connections.cnPra()));
        connections.close();
    }
}
BENCHMARK(BM_OpenAndReadLists)->Unit(benchmark::kMicrosecond);

// The municipalities grid's data control, bound and refreshed as the dialog's load does.
DataControl& comuni() {
    // Built once on the first call and shared by the refresh and the search benchmarks; only the
    // connection string of cnAna is passed on to the control.
    static DataControl* control = [] {
        demoPrefix();
        ReferenceConnections connections;
        connections.open(demo::normalDatabaseDirectories());
        auto* bound = new DataControl;
        bound->setConnectionString(connections.cnAna().connectionString());
        bound->setRecordSource(QStringLiteral("SELECT * FROM TAB_COMUNI ORDER BY DESCRIZIONE"));
        // The refresh inside the initializer loads the rows before any timed loop, so the first
        // search already has data.
        bound->refresh();
        return bound;
    }();
    return *control;
}

void BM_RefreshComuni(benchmark::State& state) {
    DataControl& control = comuni();
    for (auto _ : state)
        control.refresh();
    // Reports the record count left by the last refresh, so the figure can be read per row.
    state.counters["rows"] = control.recordCount();
}
BENCHMARK(BM_RefreshComuni)->Unit(benchmark::kMicrosecond);

// A search from the first row: an early match, a late match and no match at all.
void BM_FindComune(benchmark::State& state) {
    // The doubled apostrophe is the SQL escape for one quote inside the literal; each pattern
    // matches names that start with the given text.
    static const QString criteria[] = {QStringLiteral("[descrizione] like 'L''AQUILA%'"),
                                       QStringLiteral("[descrizione] like 'ZUNGRI%'"),
                                       QStringLiteral("[descrizione] like 'NESSUNO%'")};
    // DenseRange(0, 2) runs this benchmark three times, with arguments 0, 1 and 2, one per
    // criterion.
    const QString& criterion = criteria[state.range(0)];
    DataControl& control = comuni();
    for (auto _ : state) {
        // Putting the cursor back on row 0 each time keeps every iteration's search the same
        // length.
        control.setCurrentRow(0);
        control.find(criterion);
    }
    // Reports the row where the last search left the cursor, which tells which row matched.
    state.counters["row"] = control.currentRow();
}
BENCHMARK(BM_FindComune)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    // The Qt SQL drivers behind the connections need an application object to exist before they
    // are used.
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    // Unknown options stop the program with status 1 before any benchmark runs.
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
