// Reads the JSON results of one run of the benchmarks and prints, for each speed target of
// the component, the measured ratios against its floor (real time and processor time) and
// whether the target holds. On a shared machine the real times swell with the load, each
// benchmark by its own amount, so a target holds only when both ratios are within it.
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>
#include <cstdio>

namespace {

// A target compares the benchmark named by `measured` with the one named by `floor`; it holds when
// both the real and the processor ratio are at most `limit`.
struct Target {
    const char* measurement;
    const char* measured; // "<benchmark program>/<benchmark name>"
    const char* floor;
    double limit;
};

// The name with "/iterations:3" matches the suffix Google Benchmark appends when a benchmark sets
// a fixed number of iterations.
constexpr Target kTargets[] = {
    {"1,200 LeggeEntryIni in a row, file unchanged / one parse",
     "bench_ini/BM_LeggeEntryIni_All1200", "bench_ini/BM_ParseOnce", 2.0},
    {"workstation LeggeFileIni / one parse", "bench_config_load/BM_LoadWorkstation",
     "bench_config_load/BM_ParseOnce", 3.0},
    {"terminal-server load, registry unchanged / workstation load",
     "bench_config_load/BM_LoadTerminalServer", "bench_config_load/BM_LoadWorkstation", 2.0},
    {"terminal-server load after a registry change / workstation load",
     "bench_config_load/BM_LoadTerminalServerAfterRegistryChange/iterations:3",
     "bench_config_load/BM_LoadWorkstation", 10.0},
    {"DllRegisterServer / one rewrite of system.reg", "bench_registration/BM_DllRegisterServer",
     "bench_registration/BM_OneRegistryRewrite", 2.0},
    {"dialog opening to the first paint / empty dialog with the same databases",
     "bench_dialog_open/BM_OpenConfigurationDialog", "bench_dialog_open/BM_OpenEmptyDialog", 2.0},
};

struct Times {
    double real = 0;
    double cpu = 0;
};

// Units the table lacks, or an empty one, count as nanoseconds: 12.5 in "ms" gives 12,500,000.
double nanoseconds(double time, const QString& unit) {
    static const QHash<QString, double> factors = {{QStringLiteral("ns"), 1.0},
                                                   {QStringLiteral("us"), 1e3},
                                                   {QStringLiteral("ms"), 1e6},
                                                   {QStringLiteral("s"), 1e9}};
    return time * factors.value(unit, 1.0);
}

// Adds the real and processor times per iteration of every benchmark of one result file.
void readResults(const QString& path, QHash<QString, Times>* times) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(path));
        return;
    }
    // A file that is not valid JSON gives an empty object, and then no benchmark is read from it.
    const QJsonObject root = QJsonDocument::fromJson(file.readAll()).object();
    // The key prefix is the file name of the executable, so "/build/bench/bench_ini" with
    // BM_ParseOnce gives "bench_ini/BM_ParseOnce", the form the targets use.
    const QString program = QFileInfo(root.value(QStringLiteral("context"))
                                          .toObject()
                                          .value(QStringLiteral("executable"))
                                          .toString())
                                .fileName();
    for (const QJsonValue& value : root.value(QStringLiteral("benchmarks")).toArray()) {
        const QJsonObject benchmark = value.toObject();
        const QString unit = benchmark.value(QStringLiteral("time_unit")).toString();
        // insert replaces an earlier entry of the same key, so when two files hold the same
        // benchmark the later argument wins.
        times->insert(program + u'/' + benchmark.value(QStringLiteral("name")).toString(),
                      {nanoseconds(benchmark.value(QStringLiteral("real_time")).toDouble(), unit),
                       nanoseconds(benchmark.value(QStringLiteral("cpu_time")).toDouble(), unit)});
    }
}

void printTarget(const Target& target, const QHash<QString, Times>& times) {
    // A name missing from the results gives a Times of zeros, which the check below reports as not
    // measured.
    const Times measured = times.value(QString::fromLatin1(target.measured));
    const Times floor = times.value(QString::fromLatin1(target.floor));
    // A zero measured real time or a zero floor time cannot give a ratio, and the zero floor would
    // divide by zero, so the line reads n/a.
    if (measured.real <= 0 || floor.real <= 0 || floor.cpu <= 0) {
        std::printf("%-76s       n/a        n/a  (target <= %4.1fx)  not measured\n",
                    target.measurement, target.limit);
        return;
    }
    // With a measured 30 ms against a floor of 12 ms the real ratio is 2.5; under a limit of 3.0
    // the target holds only if the processor ratio is also at most 3.0.
    const double realRatio = measured.real / floor.real;
    const double cpuRatio = measured.cpu / floor.cpu;
    const bool holds = realRatio <= target.limit && cpuRatio <= target.limit;
    std::printf("%-76s %8.2fx %8.2fx  (target <= %4.1fx)  %s\n", target.measurement, realRatio,
                cpuRatio, target.limit, holds ? "holds" : "MISSED");
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    QHash<QString, Times> times;
    // Every argument after the program name is a result file; one that cannot be read is reported
    // and skipped.
    for (const QString& path : application.arguments().mid(1))
        readResults(path, &times);
    std::printf("\nSpeed targets, ratios measured in this run:\n%-76s %9s %9s\n", "", "real",
                "processor");
    for (const Target& target : kTargets)
        printTarget(target, times);
    // The exit status is 0 whether the targets hold or not; the verdict is only in the printed
    // lines.
    return 0;
}
