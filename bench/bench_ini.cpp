// LeggeEntryIni on a QUARO.INI of 1,200 entries: one read, all 1,200 reads in a row, a
// read that finds the file changed, against the time to parse the file once.
#include "config/IniDocument.h"
#include "config/IniFileCache.h"
#include "config/clsElabFileIni.h"
#include "platform/Prefix.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

using kovaconf::config::clsElabFileIni;
using kovaconf::config::IniDocument;
using kovaconf::config::IniFileCache;

// 12 sections of 100 keys give the 1,200 entries.
constexpr int sections = 12;
constexpr int keysPerSection = 100;

struct Entry {
    QString section;
    QString key;
};

// Fills `entries` in file order while it builds the text; for s = 3 and k = 42 it writes
// Componente42.Location=C:\QUARO\COMPONENTI\Modulo42.ocx under [Sezione3] and records {"SEZIONE3",
// "Componente42.Location"}, so the reads name the section in a case different from the file's.
QByteArray quaroIni(std::vector<Entry>& entries) {
    // Lines end in CRLF, and the file opens with a comment line before the first section.
    QByteArray text = "; QUARO - configurazione\r\n";
    for (int s = 0; s < sections; ++s) {
        const QByteArray section = "Sezione" + QByteArray::number(s);
        text += "\r\n[" + section + "]\r\n";
        for (int k = 0; k < keysPerSection; ++k) {
            const QByteArray key = "Componente" + QByteArray::number(k) + ".Location";
            text += key + "=C:\\QUARO\\COMPONENTI\\Modulo" + QByteArray::number(k) + ".ocx\r\n";
            entries.push_back({QString::fromLatin1(section).toUpper(), QString::fromLatin1(key)});
        }
    }
    return text;
}

// A prefix holding the file, shared by every benchmark of the run.
struct Fixture {
    QTemporaryDir directory;
    std::vector<Entry> entries;
    QByteArray bytes;

    Fixture() {
        // The root is set before anything is written, so the loader finds QUARO.INI under this
        // directory's drive_c/WINDOWS.
        kovaconf::platform::Prefix::setRoot(directory.path());
        QDir().mkpath(directory.path() + QStringLiteral("/drive_c/WINDOWS"));
        bytes = quaroIni(entries);
        QFile file(directory.path() + QStringLiteral("/drive_c/WINDOWS/QUARO.INI"));
        // An old file, as QUARO.INI is when the dialog reads it.
        if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size())
            file.setFileTime(QDateTime::currentDateTime().addDays(-1),
                             QFileDevice::FileModificationTime);
    }
};

// The fixture is built on the first call, which each benchmark makes before its timed loop, so
// writing the file is never measured.
Fixture& fixture() {
    static Fixture instance;
    return instance;
}

void BM_LeggeEntryIni_OneRead(benchmark::State& state) {
    const auto& entries = fixture().entries;
    clsElabFileIni model;
    QString value;
    // `next` walks the entries in a cycle, so successive iterations read different keys: iteration
    // 1,205 reads entry 5.
    size_t next = 0;
    for (auto _ : state) {
        const Entry& entry = entries[next++ % entries.size()];
        benchmark::DoNotOptimize(model.LeggeEntryIni(entry.section, entry.key, value));
    }
}
BENCHMARK(BM_LeggeEntryIni_OneRead);

void BM_LeggeEntryIni_All1200(benchmark::State& state) {
    const auto& entries = fixture().entries;
    // One model serves every read, and the file stays unchanged, so all 1,200 reads after the
    // first find it as the previous one left it.
    clsElabFileIni model;
    QString value;
    for (auto _ : state) {
        for (const Entry& entry : entries)
            benchmark::DoNotOptimize(model.LeggeEntryIni(entry.section, entry.key, value));
    }
    // Items processed are iterations times 1,200, so the report shows reads per second.
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(entries.size()));
}
BENCHMARK(BM_LeggeEntryIni_All1200)->Unit(benchmark::kMicrosecond);

void BM_LeggeEntryIni_AfterTheFileChanged(benchmark::State& state) {
    const auto& entries = fixture().entries;
    clsElabFileIni model;
    QString value;
    for (auto _ : state) {
        // Emptying the cache makes every read behave as after a change: the file is read and
        // parsed again; the key read is the last one of the file.
        IniFileCache::instance().clear();
        benchmark::DoNotOptimize(
            model.LeggeEntryIni(entries.back().section, entries.back().key, value));
    }
}
BENCHMARK(BM_LeggeEntryIni_AfterTheFileChanged)->Unit(benchmark::kMicrosecond);

void BM_ParseOnce(benchmark::State& state) {
    const QByteArray& bytes = fixture().bytes;
    for (auto _ : state)
        benchmark::DoNotOptimize(IniDocument::parse(bytes));
    // Bytes processed turn the time into parse throughput.
    state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(BM_ParseOnce)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
