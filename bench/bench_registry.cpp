// The registry stand-in on a machine with many classes: reading the file and walking every
// class key and its subkeys, as the search for a registered control does.
#include "platform/Prefix.h"
#include "platform/Registry.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <utime.h>

namespace {

using namespace kovaconf::platform::registry;

// 20,000 classes of 4 subkeys make 80,000 subkeys and 100,000 keys in all.
constexpr int kClassKeys = 20000;
constexpr int kSubkeysPerClass = 4;

QByteArray classesFile() {
    QByteArray text = "REGEDIT4\r\n\r\n";
    for (int i = 0; i < kClassKeys; ++i) {
        // 7919 and 100,000 share no factor, so i * 7919 % 100000 is distinct for every i below
        // 20,000 while the keys do not follow in ascending order: i = 1 gives 7919, written
        // {00001eef-0000-0000-0000-000000000000}.
        const QByteArray guid = "{" +
                                QByteArray::number(i * 7919 % 100000, 16).rightJustified(8, '0') +
                                "-0000-0000-0000-000000000000}";
        const QByteArray key = "[HKEY_LOCAL_MACHINE\\Software\\Classes\\CLSID\\" + guid;
        text += key + "]\r\n@=\"Class " + QByteArray::number(i) + "\"\r\n\r\n";
        // All four subkeys carry the same default value, so every subkey counts in the walk.
        for (const char* sub : {"InprocServer32", "ProgID", "TypeLib", "Version"})
            text += key + "\\" + sub + "]\r\n@=\"C:\\\\WINDOWS\\\\system32\\\\lib.dll\"\r\n\r\n";
    }
    return text;
}

// Visits every class key and the default value of each of its subkeys; returns the count.
int walkClasses() {
    // If the CLSID key cannot be opened the walk returns 0.
    HKEY classes = 0;
    if (regOpenKey(HKEY_LOCAL_MACHINE, QStringLiteral("Software\\Classes\\CLSID"), &classes) !=
        ERROR_SUCCESS)
        return 0;
    int visited = 0;
    QString className;
    // Enumeration goes by index until the registry reports anything but success, which ends the
    // loop after the last class.
    for (std::uint32_t i = 0; regEnumKey(classes, i, &className) == ERROR_SUCCESS; ++i) {
        HKEY classKey = 0;
        // A class key that will not open is skipped and adds nothing to the count.
        if (regOpenKey(classes, className, &classKey) != ERROR_SUCCESS)
            continue;
        QString subName;
        for (std::uint32_t j = 0; regEnumKey(classKey, j, &subName) == ERROR_SUCCESS; ++j) {
            HKEY subKey = 0;
            if (regOpenKey(classKey, subName, &subKey) != ERROR_SUCCESS)
                continue;
            RegistryValue value;
            // Only subkeys whose default value is read successfully are counted, so the file above
            // gives 80,000.
            if (regQueryValueEx(subKey, QString(), &value, 255) == ERROR_SUCCESS)
                ++visited;
            regCloseKey(subKey);
        }
        // Each handle is closed before the next class is opened, so at most three are open at
        // once.
        regCloseKey(classKey);
    }
    regCloseKey(classes);
    return visited;
}

class ClassesRegistry : public benchmark::Fixture {
public:
    // Runs before each benchmark of the fixture, so every one starts from a freshly written file
    // under its own root.
    void SetUp(const benchmark::State&) override {
        kovaconf::platform::Prefix::setRoot(m_directory.path());
        QFile file(kovaconf::platform::Prefix::filePath(QStringLiteral("system.reg")));
        if (file.open(QIODevice::WriteOnly))
            file.write(classesFile());
    }

    void TearDown(const benchmark::State&) override {
        kovaconf::platform::Prefix::setRoot(QString());
    }

    // Gives the file a new modification time so that the next call reads it again.
    void touch(long seconds) {
        // utimbuf holds the access time and then the modification time; both are set to `seconds`.
        const struct utimbuf times { seconds, seconds };
        ::utime(
            QFile::encodeName(kovaconf::platform::Prefix::filePath(QStringLiteral("system.reg")))
                .constData(),
            &times);
    }

private:
    QTemporaryDir m_directory;
};

BENCHMARK_DEFINE_F(ClassesRegistry, LoadAndWalk)(benchmark::State& state) {
    // The stamp grows by one each iteration, so no two loads see the same modification time; the
    // touch is inside the timed loop and counted.
    long stamp = 1'000'000'000;
    for (auto _ : state) {
        touch(++stamp);
        benchmark::DoNotOptimize(walkClasses());
    }
}
BENCHMARK_REGISTER_F(ClassesRegistry, LoadAndWalk)->Unit(benchmark::kMillisecond);

BENCHMARK_DEFINE_F(ClassesRegistry, WalkLoaded)(benchmark::State& state) {
    // One untimed walk loads the file, so the timed walks measure only the walk over the loaded
    // registry.
    walkClasses();
    for (auto _ : state)
        benchmark::DoNotOptimize(walkClasses());
    // The counter is the constant 80,000, not the walk's result.
    state.counters["subkeys"] = kClassKeys * kSubkeysPerClass;
}
BENCHMARK_REGISTER_F(ClassesRegistry, WalkLoaded)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
