// The save of the dialog with 100 Chambers of Commerce: ScriveIni of the section's removal and
// its 300 entries on a full QUARO.INI, against one rewrite of the same file.
#include "QuaroIni.h"
#include "config/clsElabFileIni.h"
#include "platform/AtomicFile.h"
#include "platform/Prefix.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

using kovaconf::config::clsElabFileIni;
using kovaconf::platform::Prefix;
using kovaconf::testing::QuaroIni;

// Each chamber adds three triplets, so the 100 chambers give the 300 entries after the leading
// one, 903 strings in all.
constexpr int chambers = 100;

QStringList chamberTriplets() {
    const QString section = QStringLiteral("Cameracommercio");
    // The list is built in groups of three strings, section, key and value; this leading group has
    // an empty key and value and stands for the section's removal that comes before the entries.
    QStringList triplets{section, QString(), QString()};
    for (int i = 1; i <= chambers; ++i) {
        const QString n = QString::number(i);
        // For i = 7 the loop adds sedecameracommercio7=TO, modbollo7=B and
        // estremiautorizzazione7=Aut. n. 7 del 01/01/2008; the keys are lower-case and every stamp
        // model is plain "B".
        triplets << section << QStringLiteral("sedecameracommercio") + n << QStringLiteral("TO");
        triplets << section << QStringLiteral("modbollo") + n << QStringLiteral("B");
        triplets << section << QStringLiteral("estremiautorizzazione") + n
                 << QStringLiteral("Aut. n. ") + n + QStringLiteral(" del 01/01/2008");
    }
    return triplets;
}

class BenchPrefix {
public:
    BenchPrefix() {
        Prefix::setRoot(m_directory.path());
        // QFile does not create directories, so the path to QUARO.INI must exist before the write;
        // if the open fails the save runs with no file to start from.
        QDir().mkpath(m_directory.filePath(QStringLiteral("drive_c/WINDOWS")));
        QFile file(iniPath());
        if (file.open(QIODevice::WriteOnly))
            file.write(QuaroIni::full(QStringLiteral("bench")).bytes());
    }
    // Clearing the root keeps later benchmarks of the run from using a directory that is being
    // deleted.
    ~BenchPrefix() { Prefix::setRoot(QString()); }
    BenchPrefix(const BenchPrefix&) = delete;
    BenchPrefix& operator=(const BenchPrefix&) = delete;
    QString iniPath() const {
        return m_directory.filePath(QStringLiteral("drive_c/WINDOWS/QUARO.INI"));
    }

private:
    QTemporaryDir m_directory;
};

void BM_SaveHundredChambers(benchmark::State& state) {
    const BenchPrefix prefix;
    const QStringList triplets = chamberTriplets();
    // One model serves every iteration, and each save lands on the file the previous one wrote, so
    // from the second iteration on the file already holds these 100 chambers.
    clsElabFileIni model;
    for (auto _ : state) {
        if (model.ScriveIni(triplets) == 0)
            state.SkipWithError("ScriveIni failed");
    }
}

void BM_OneRewriteOfTheSavedFile(benchmark::State& state) {
    const BenchPrefix prefix;
    // One untimed save first, so the bytes rewritten below are exactly those a save produces and
    // the floor writes a file of the same size.
    clsElabFileIni().ScriveIni(chamberTriplets());
    QFile file(prefix.iniPath());
    file.open(QIODevice::ReadOnly);
    const QByteArray bytes = file.readAll();
    for (auto _ : state) {
        // Only the atomic replacement is timed; the bytes were read once, outside the loop.
        if (!kovaconf::platform::replaceFileAtomically(prefix.iniPath(), bytes, nullptr))
            state.SkipWithError("rewrite failed");
    }
}

} // namespace

BENCHMARK(BM_SaveHundredChambers)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OneRewriteOfTheSavedFile)->Unit(benchmark::kMillisecond);
