// DllRegisterServer on a registry that holds 2,000 other classes, against one rewrite of
// the same registry file (a single value written), the floor of any registration.
#include "control/Registration.h"
#include "platform/Prefix.h"
#include "platform/Registry.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

using namespace kovaconf::platform::registry;

// Each class adds two keys, the class and its InprocServer32, so the file holds 4,000 keys.
constexpr int kOtherClasses = 2000;

QByteArray registryWithOtherClasses() {
    QByteArray text = "REGEDIT4\r\n\r\n";
    for (int i = 0; i < kOtherClasses; ++i) {
        // The index in hex, padded to eight digits, makes every name distinct: i = 255 gives
        // {000000ff-0000-0000-0000-000000000000}.
        const QByteArray key = "[HKEY_LOCAL_MACHINE\\Software\\Classes\\CLSID\\{" +
                               QByteArray::number(i, 16).rightJustified(8, '0') +
                               "-0000-0000-0000-000000000000}";
        // In the REGEDIT4 format a backslash inside a quoted value is written twice, so the value
        // reads C:\WINDOWS\system32\lib.dll.
        text += key + "]\r\n@=\"Class " + QByteArray::number(i) + "\"\r\n\r\n";
        text += key + "\\InprocServer32]\r\n@=\"C:\\\\WINDOWS\\\\system32\\\\lib.dll\"\r\n\r\n";
    }
    return text;
}

// A prefix with that registry, made the process's prefix for one benchmark.
class RegistryPrefix {
public:
    RegistryPrefix() {
        kovaconf::platform::Prefix::setRoot(m_directory.path());
        QFile file(kovaconf::platform::Prefix::filePath(QStringLiteral("system.reg")));
        // If the open fails, the benchmarks run on a registry with no file.
        if (file.open(QIODevice::WriteOnly))
            file.write(registryWithOtherClasses());
    }
    ~RegistryPrefix() { kovaconf::platform::Prefix::setRoot(QString()); }
    RegistryPrefix(const RegistryPrefix&) = delete;
    RegistryPrefix& operator=(const RegistryPrefix&) = delete;

private:
    QTemporaryDir m_directory;
};

const QString kLibrary = QStringLiteral("/usr/lib/x86_64-linux-gnu/libKovaConf.so.4.20");

void BM_DllRegisterServer(benchmark::State& state) {
    const RegistryPrefix prefix;
    for (auto _ : state) {
        // Only the registration is timed; the unregistration, paused, takes the class out again so
        // every iteration registers into the same starting registry.
        kovaconf::control::registerServer(kLibrary);
        state.PauseTiming();
        kovaconf::control::unregisterServer();
        state.ResumeTiming();
    }
}

void BM_OneRegistryRewrite(benchmark::State& state) {
    const RegistryPrefix prefix;
    HKEY key = 0;
    // The key is created once, outside the loop, so each iteration times a single value write.
    regCreateKey(HKEY_LOCAL_MACHINE, QStringLiteral("Software\\KovaConf\\Bench"), &key);
    std::uint32_t count = 0;
    for (auto _ : state) {
        // The count grows by one each time, so every write stores a value different from the one
        // already there.
        if (regSetValueEx(key, QStringLiteral("Count"), dwordValue(++count)) != ERROR_SUCCESS)
            state.SkipWithError("the registry file could not be rewritten");
    }
    regCloseKey(key);
}

} // namespace

BENCHMARK(BM_DllRegisterServer)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OneRegistryRewrite)->Unit(benchmark::kMillisecond);
