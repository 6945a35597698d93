// The registry places of program discovery: App Paths, the open commands of signed files,
// "Path" before the default value, the 255-byte buffer and the cut after the last ".EXE".
#include "TempPrefix.h"
#include "platform/Registry.h"
#include "services/ProgramLocation.h"

#include <gmock/gmock.h>

namespace kovaconf::services {
namespace {

namespace reg = platform::registry;

// The App Paths root that each case extends with a program name. The second case registers
// "kova.exe" and still expects a hit for "KOVA.EXE", so the lookup is expected to match the key
// name regardless of case.
const QString kAppPaths =
    QStringLiteral("Software\\Microsoft\\Windows\\CurrentVersion\\App Paths\\");
// The open command of P7M files. The cases expect it to be read first, and only when the program
// is DIKE.EXE (in any case).
const QString kP7m = QStringLiteral("Software\\Classes\\P7MFile\\shell\\open\\command");
// The open command of M7M files, which the cases expect to be used only when no P7M key exists.
const QString kM7m = QStringLiteral("Software\\Classes\\M7MFile\\shell\\open\\command");

// One registry value to create before a lookup, under HKEY_LOCAL_MACHINE; an empty name is the
// key's default value.
struct Entry {
    QString key;
    QString name;
    reg::RegistryValue value;
};

// `what` tags a failure so the looping test shows which case broke; an empty `expected` means the
// lookup finds nothing.
struct LocationCase {
    const char* what;
    std::vector<Entry> entries;
    QString exeName;
    QString expected;
};

reg::RegistryValue text(const QString& value) {
    return reg::stringValue(value);
}

// A quoted program path followed by a quoted "%1". The expected result keeps the opening quote
// because the cut ends right after "DIKE.EXE", before the closing quote.
const QString kDikeCommand = QStringLiteral("\"C:\\Programmi\\Dike\\DIKE.EXE\" \"%1\"");

// The cases pin the boundaries. A Path of 254 characters comes back, while one of 255 falls back
// to the default value. A 300-character default with no Path gives an empty result. In the
// Windows-1252 case, "à", "€" and "è" are one byte each, so the cut works on byte offsets.
std::vector<LocationCase> locationCases() {
    return {
        {"App Paths Path is a directory and comes back unchanged",
         {{kAppPaths + QStringLiteral("KOVA.EXE"), QStringLiteral("Path"),
           text(QStringLiteral("C:\\Programmi\\Kova"))},
          {kAppPaths + QStringLiteral("KOVA.EXE"), QString(),
           text(QStringLiteral("C:\\Programmi\\Kova\\Kova.exe"))}},
         QStringLiteral("KOVA.EXE"),
         QStringLiteral("C:\\Programmi\\Kova")},
        {"the default value when there is no Path",
         {{kAppPaths + QStringLiteral("kova.exe"), QString(),
           text(QStringLiteral("C:\\Programmi\\Kova\\Kova.exe"))}},
         QStringLiteral("KOVA.EXE"),
         QStringLiteral("C:\\Programmi\\Kova\\Kova.exe")},
        {"a Path of 254 characters fits the buffer",
         {{kAppPaths + QStringLiteral("KOVA.EXE"), QStringLiteral("Path"),
           text(QString(254, u'p'))},
          {kAppPaths + QStringLiteral("KOVA.EXE"), QString(), text(QStringLiteral("default"))}},
         QStringLiteral("KOVA.EXE"),
         QString(254, u'p')},
        {"a Path of 255 characters counts as missing",
         {{kAppPaths + QStringLiteral("KOVA.EXE"), QStringLiteral("Path"),
           text(QString(255, u'p'))},
          {kAppPaths + QStringLiteral("KOVA.EXE"), QString(), text(QStringLiteral("default"))}},
         QStringLiteral("KOVA.EXE"),
         QStringLiteral("default")},
        {"a default value of 300 characters counts as missing",
         {{kAppPaths + QStringLiteral("KOVA.EXE"), QString(), text(QString(300, u'd'))}},
         QStringLiteral("KOVA.EXE"),
         QString()},
        {"an App Paths key without values gives nothing",
         {{kAppPaths + QStringLiteral("KOVA.EXE"), QStringLiteral("Other"), reg::dwordValue(1)}},
         QStringLiteral("KOVA.EXE"),
         QString()},
        {"the cut keeps everything up to the last .EXE, in any case",
         {{kAppPaths + QStringLiteral("KOVA.EXE"), QString(),
           text(QStringLiteral("C:\\a.exe\\Kova.ExE /quiet"))}},
         QStringLiteral("KOVA.EXE"),
         QStringLiteral("C:\\a.exe\\Kova.ExE")},
        {"Windows-1252 text is cut in its bytes",
         {{kAppPaths + QStringLiteral("KOVA.EXE"), QString(),
           text(QStringLiteral("C:\\Societ\u00e0 \u20ac\\kov\u00e8.exe -x"))}},
         QStringLiteral("KOVA.EXE"),
         QStringLiteral("C:\\Societ\u00e0 \u20ac\\kov\u00e8.exe")},
        {"an inner zero ends the text; the byte count still includes what follows",
         {{kAppPaths + QStringLiteral("KOVA.EXE"),
           QString(),
           {reg::REG_SZ, QByteArray("C:\\k.exe x\0tail\0", 16)}}},
         QStringLiteral("KOVA.EXE"),
         QStringLiteral("C:\\k.exe x")},
        {"the P7M open command keeps its opening quote and loses the argument",
         {{kP7m, QString(), text(kDikeCommand)}, {kM7m, QString(), text(QStringLiteral("m7m"))}},
         QStringLiteral("dike.exe"),
         QStringLiteral("\"C:\\Programmi\\Dike\\DIKE.EXE")},
        {"the M7M open command when there is no P7M key",
         {{kM7m, QString(), text(kDikeCommand)}},
         QStringLiteral("DIKE.EXE"),
         QStringLiteral("\"C:\\Programmi\\Dike\\DIKE.EXE")},
        {"DIKE.EXE's App Paths key wins over the open commands",
         {{kAppPaths + QStringLiteral("DIKE.EXE"), QStringLiteral("Path"),
           text(QStringLiteral("C:\\Dike"))},
          {kP7m, QString(), text(kDikeCommand)}},
         QStringLiteral("DIKE.EXE"),
         QStringLiteral("C:\\Dike")},
        {"an App Paths key that opens ends the search even without values",
         {{kAppPaths + QStringLiteral("DIKE.EXE"), QStringLiteral("Other"), reg::dwordValue(1)},
          {kP7m, QString(), text(kDikeCommand)}},
         QStringLiteral("DIKE.EXE"),
         QString()},
        {"other programs never look at the open commands",
         {{kP7m, QString(), text(kDikeCommand)}},
         QStringLiteral("KOVA.EXE"),
         QString()},
    };
}

// Each case gets its own TempPrefix, created and dropped inside the loop iteration, so the entries
// of one case start from a new prefix.
TEST(ProgramLocation, ReadsTheFirstRegistryPlaceThatOpens) {
    for (const LocationCase& c : locationCases()) {
        const kovaconf::testing::TempPrefix prefix;
        for (const Entry& entry : c.entries) {
            reg::HKEY key = 0;
            // A failed ASSERT here ends the whole test, including the cases after this one.
            ASSERT_EQ(reg::regCreateKey(reg::HKEY_LOCAL_MACHINE, entry.key, &key),
                      reg::ERROR_SUCCESS);
            ASSERT_EQ(reg::regSetValueEx(key, entry.name, entry.value), reg::ERROR_SUCCESS);
            // The key is closed once its value is set; the lookup reopens it on its own.
            reg::regCloseKey(key);
        }
        EXPECT_EQ(registeredProgramLocation(c.exeName), c.expected) << c.what;
    }
}

TEST(ProgramLocation, TheCutUsesTheRegistryByteCount) {
    EXPECT_EQ(cutAfterLastExe("C:\\k.exe \"%1\"", 14), "C:\\k.exe");
    EXPECT_EQ(cutAfterLastExe("C:\\k.exe", 9), "C:\\k.exe");
    EXPECT_EQ(cutAfterLastExe("C:\\k.exe", 8), "C:\\k.ex");
    // No ".exe" in the first 6 bytes, so the text comes back whole.
    EXPECT_EQ(cutAfterLastExe("C:\\Dir", 7), "C:\\Dir");
    // A count of 1 leaves no bytes, so the result is empty even though ".exe" follows.
    EXPECT_EQ(cutAfterLastExe(".exe", 1), "");
    EXPECT_EQ(cutAfterLastExe("", 1), "");
}

} // namespace
} // namespace kovaconf::services
