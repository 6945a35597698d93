// LeggeFileIni of a full QUARO.INI (every key, 100 chambers, 100 components, 100
// applications) on a workstation and on a terminal server whose registry holds 20,000 class
// keys of 4 subkeys each, the companion control registered only where a scan finds it;
// against the time to read and parse the file once; and the load of a file with a line of
// 100 MB, which must cost one parse of it.
#include "ClassKeysRegistry.h"
#include "QuaroIni.h"
#include "config/IniDocument.h"
#include "config/IniFileCache.h"
#include "config/clsElabFileIni.h"
#include "platform/Prefix.h"
#include "platform/PrefixSettings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

using kovaconf::config::clsElabFileIni;
using kovaconf::platform::Prefix;
using kovaconf::platform::PrefixSettings;
using kovaconf::testing::ClassKeysRegistry;
using kovaconf::testing::QuaroIni;

constexpr int enumerated = 100;

QByteArray fullFile() {
    QuaroIni ini = QuaroIni::full(QStringLiteral("bench"));
    for (int i = 1; i <= enumerated; ++i) {
        const QString n = QString::number(i);
        ini.set(QStringLiteral("cameracommercio"), QStringLiteral("SedecameraCommercio") + n,
                QStringLiteral("TO"))
            .set(QStringLiteral("cameracommercio"), QStringLiteral("Modbollo") + n,
                 QStringLiteral("B") + n)
            .set(QStringLiteral("cameracommercio"), QStringLiteral("EstremiAutorizzazione") + n,
                 QStringLiteral("Aut. n. ") + n + QStringLiteral(" del 01/01/2008"));
        const QString component = QStringLiteral("Componente") + n;
        ini.set(QStringLiteral("Componenti"), component + QStringLiteral(".Name"),
                QStringLiteral("comp") + n + QStringLiteral(".ocx"))
            .set(QStringLiteral("Componenti"), component + QStringLiteral(".Location"),
                 QStringLiteral("C:\\WINDOWS\\SYSTEM32"))
            .set(QStringLiteral("Componenti"), component + QStringLiteral(".Version"),
                 QStringLiteral("4.20.0.") + n);
        const QString appl = QStringLiteral("Appl") + n;
        ini.set(QStringLiteral("Applicativi"), appl + QStringLiteral(".Name"),
                QStringLiteral("Contabilita ") + n)
            .set(QStringLiteral("Applicativi"), appl + QStringLiteral(".Location"),
                 QStringLiteral("C:\\CONT") + n)
            .set(QStringLiteral("Applicativi"), appl + QStringLiteral(".Path"),
                 QStringLiteral("C:\\CONT\\EXPORT"))
            .set(QStringLiteral("Applicativi"), appl + QStringLiteral(".Method"),
                 QStringLiteral("1"));
    }
    return ini.bytes();
}

bool writeFile(const QString& nativePath, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(nativePath).absolutePath());
    QFile file(nativePath);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(bytes) == bytes.size();
}

// A prefix in a temporary directory, made the process's prefix for the benchmark's run.
class BenchPrefix {
public:
    BenchPrefix() { Prefix::setRoot(m_directory.path()); }
    ~BenchPrefix() { Prefix::setRoot(QString()); }
    BenchPrefix(const BenchPrefix&) = delete;
    BenchPrefix& operator=(const BenchPrefix&) = delete;
    QString path(const QString& relative) const { return m_directory.filePath(relative); }

private:
    QTemporaryDir m_directory;
};

void loadEachIteration(benchmark::State& state) {
    for (auto _ : state) {
        clsElabFileIni model;
        if (!model.LeggeFileIni())
            state.SkipWithError("LeggeFileIni returned False");
    }
}

void BM_ParseOnce(benchmark::State& state) {
    const BenchPrefix prefix;
    const QString file = prefix.path(QStringLiteral("QUARO.INI"));
    writeFile(file, fullFile());
    for (auto _ : state) {
        QFile input(file);
        input.open(QIODevice::ReadOnly);
        benchmark::DoNotOptimize(kovaconf::config::IniDocument::parse(input.readAll()));
    }
}

void BM_LoadWorkstation(benchmark::State& state) {
    const BenchPrefix prefix;
    writeFile(prefix.path(QStringLiteral("drive_c/WINDOWS/QUARO.INI")), fullFile());
    loadEachIteration(state);
}

// The terminal server; with `registryChangedEachTime` another process rewrites the registry
// file before every load, so every load searches the registry again.
void terminalServerLoad(benchmark::State& state, bool registryChangedEachTime) {
    const BenchPrefix prefix;
    PrefixSettings::setValue(QStringLiteral("version/major"), 5);
    PrefixSettings::setValue(QStringLiteral("version/minor"), 2);
    PrefixSettings::setValue(QStringLiteral("version/productType"), 3);
    PrefixSettings::setValue(QStringLiteral("version/suiteMask"), 0x10);
    PrefixSettings::setValue(QStringLiteral("windows/userName"), QStringLiteral("rossi"));
    PrefixSettings::setValue(QStringLiteral("windows/userWindowsDirectory"),
                             QStringLiteral("C:\\Documents and Settings\\rossi\\WINDOWS"));
    qputenv("USERPROFILE", "C:\\Documents and Settings\\rossi");
    qunsetenv("HOMESHARE");

    ClassKeysRegistry registry;
    registry.classKeys = 20000;
    registry.subkeysPerClass = 4;
    registry.companionPath = QStringLiteral("\\\\SRV\\PRG\\SETUP\\dunbelgestionepratiche.ocx");
    const QByteArray registryText = registry.text();
    const QString registryFile = Prefix::filePath(QStringLiteral("system.reg"));
    const QByteArray ini = fullFile();
    writeFile(registryFile, registryText);
    writeFile(prefix.path(QStringLiteral("unc/SRV/PRG/quaro.ini")), ini);
    writeFile(prefix.path(QStringLiteral("drive_c/Documents and Settings/rossi/WINDOWS/quaro.ini")),
              ini);
    writeFile(prefix.path(QStringLiteral("drive_c/WINDOWS/quaro.ini")), ini);

    // The first load of the thread searches the registry; the loads measured follow it, as
    // the loads of later showings of the dialog do.
    clsElabFileIni().LeggeFileIni();
    for (auto _ : state) {
        if (registryChangedEachTime) {
            state.PauseTiming();
            writeFile(registryFile, registryText);
            state.ResumeTiming();
        }
        clsElabFileIni model;
        if (!model.LeggeFileIni())
            state.SkipWithError("LeggeFileIni returned False");
    }
}

// A full file with one line of 100 MB in a section the loader does not read.
QByteArray fileWithAHugeLine() {
    return fullFile() + "\r\n[Note]\r\nTesto=" + QByteArray(100 * 1024 * 1024, 'x') + "\r\n";
}

void BM_ParseOnceHugeLine(benchmark::State& state) {
    const QByteArray bytes = fileWithAHugeLine();
    for (auto _ : state)
        benchmark::DoNotOptimize(kovaconf::config::IniDocument::parse(bytes));
}

// Every load starts without the parsed file, so each one reads and parses it: once.
void BM_LoadWorkstationHugeLine(benchmark::State& state) {
    const BenchPrefix prefix;
    writeFile(prefix.path(QStringLiteral("drive_c/WINDOWS/QUARO.INI")), fileWithAHugeLine());
    for (auto _ : state) {
        kovaconf::config::IniFileCache::instance().clear();
        clsElabFileIni model;
        if (!model.LeggeFileIni())
            state.SkipWithError("LeggeFileIni returned False");
    }
}

void BM_LoadTerminalServer(benchmark::State& state) {
    terminalServerLoad(state, false);
}

void BM_LoadTerminalServerAfterRegistryChange(benchmark::State& state) {
    terminalServerLoad(state, true);
}

} // namespace

BENCHMARK(BM_ParseOnce)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadWorkstation)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadTerminalServer)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadTerminalServerAfterRegistryChange)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ParseOnceHugeLine)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_LoadWorkstationHugeLine)->Unit(benchmark::kMillisecond)->Iterations(3);
