// CercaProgramma: the configured signature program, the registry places and the fallback
// to the system directory.
#include "TempPrefix.h"
#include "config/SharedIni.h"
#include "platform/Registry.h"
#include "platform/WindowsSystem.h"
#include "services/Modinfo.h"

#include <gmock/gmock.h>

namespace kovaconf::services {
namespace {

namespace reg = platform::registry;

// Ends in a backslash so a program name can be appended to form its key.
const QString kAppPaths =
    QStringLiteral("Software\\Microsoft\\Windows\\CurrentVersion\\App Paths\\");
// The default value of this key, written with an empty name, holds the open command.
const QString kP7m = QStringLiteral("Software\\Classes\\P7MFile\\shell\\open\\command");

class CercaProgrammaTest : public ::testing::Test {
protected:
    // The shared ini is reset on both sides, so a signature program set in one test does not leak
    // into the next.
    void SetUp() override { config::resetSharedIni(); }
    void TearDown() override { config::resetSharedIni(); }

    // Creates the key under HKEY_LOCAL_MACHINE and stores the value as a string.
    void setValue(const QString& path, const QString& name, const QString& value) {
        reg::HKEY key = 0;
        ASSERT_EQ(reg::regCreateKey(reg::HKEY_LOCAL_MACHINE, path, &key), reg::ERROR_SUCCESS);
        ASSERT_EQ(reg::regSetValueEx(key, name, reg::stringValue(value)), reg::ERROR_SUCCESS);
        reg::regCloseKey(key);
    }

    kovaconf::testing::TempPrefix prefix;
};

// The configured text is returned exactly, spaces included, for DIKE.EXE in any case, even though
// an App Paths entry for it exists.
TEST_F(CercaProgrammaTest, TheConfiguredSignatureProgramWinsForDikeInAnyCase) {
    setValue(kAppPaths + QStringLiteral("DIKE.EXE"), QStringLiteral("Path"),
             QStringLiteral("C:\\Dike"));
    config::sharedIni().setProgFirma(QStringLiteral("  any text, not even a path "));
    for (const QString& name :
         {QStringLiteral("dike.exe"), QStringLiteral("DIKE.EXE"), QStringLiteral("Dike.Exe")})
        EXPECT_EQ(CercaProgramma(name), QStringLiteral("  any text, not even a path "))
            << name.toStdString();
    // Only DIKE.EXE has a configured program.
    EXPECT_EQ(CercaProgramma(QStringLiteral("KOVA.EXE")),
              platform::systemDirectory() + QStringLiteral("\\KOVA.EXE"));
}

TEST_F(CercaProgrammaTest, WithoutAConfiguredProgramDikeComesFromTheP7mOpenCommand) {
    setValue(kP7m, QString(), QStringLiteral("\"C:\\Programmi\\Dike\\dike.exe\" \"%1\""));
    // The command is cut before the quote that closes the program path, so the opening quote
    // stays: "C:\Programmi\Dike\dike.exe.
    EXPECT_EQ(CercaProgramma(QStringLiteral("dike.exe")),
              QStringLiteral("\"C:\\Programmi\\Dike\\dike.exe"));
}

TEST_F(CercaProgrammaTest, AnAppPathsDirectoryComesBackUnchanged) {
    setValue(kAppPaths + QStringLiteral("KOVA.EXE"), QStringLiteral("Path"),
             QStringLiteral("C:\\Programmi\\Kova\\"));
    // The Path value comes back as stored, trailing backslash included, with no file name
    // appended.
    EXPECT_EQ(CercaProgramma(QStringLiteral("KOVA.EXE")), QStringLiteral("C:\\Programmi\\Kova\\"));
}

TEST_F(CercaProgrammaTest, WithoutAnEntryTheSystemDirectoryIsAssumed) {
    setValue(kAppPaths + QStringLiteral("BLANK.EXE"), QStringLiteral("Path"),
             QStringLiteral("   "));
    setValue(kAppPaths + QStringLiteral("LONG.EXE"), QStringLiteral("Path"), QString(255, u'x'));
    // A blank Path, a 255-character Path, no entry at all, and DIKE.EXE with neither a configured
    // program nor the open command all give the system directory, a backslash and the name as it
    // was passed.
    for (const QString& name : {QStringLiteral("none.exe"), QStringLiteral("BLANK.EXE"),
                                QStringLiteral("LONG.EXE"), QStringLiteral("DIKE.EXE")})
        EXPECT_EQ(CercaProgramma(name), platform::systemDirectory() + u'\\' + name)
            << name.toStdString();
}

} // namespace
} // namespace kovaconf::services
