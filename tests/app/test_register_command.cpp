// `kovaconf register` and `unregister` through the built libKovaConf.so on a fresh prefix.
#include "TempPrefix.h"
#include "app/RegisterCommand.h"

#include <QFile>
#include <gtest/gtest.h>
#include <string>

namespace kovaconf::app {
namespace {

// Each test runs the command in this process on a fresh TempPrefix, whose system.reg is read back
// by registry().
class RegisterCommand : public ::testing::Test {
protected:
    // The library reads the prefix from the environment, as it does under `kovaconf --prefix`.
    void SetUp() override { qputenv("KOVACONF_PREFIX", prefix.root().toUtf8()); }
    // Both variables are cleared so that later tests in the same process inherit neither this
    // prefix nor a library path.
    void TearDown() override {
        qunsetenv("KOVACONF_PREFIX");
        qunsetenv("KOVACONF_LIBRARY");
    }

    QByteArray registry() const { return prefix.readFile(QStringLiteral("system.reg")); }

    testing::TempPrefix prefix;
};

// register writes the path from serverLibraryPath() as a default value next to ThreadingModel
// Apartment and prints a line containing registrato; unregister then removes both the
// KovaConf.Configura name and that path.
TEST_F(RegisterCommand, RegistersTheLibraryItLoadedAndUnregistersIt) {
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(runRegister({}), 0);
    EXPECT_NE(::testing::internal::GetCapturedStdout().find("registrato"), std::string::npos);
    const QByteArray registered = registry();
    const QByteArray library = QFile::encodeName(serverLibraryPath());
    EXPECT_TRUE(registered.contains(QByteArray("@=\"" + library + "\"")));
    EXPECT_TRUE(registered.contains("\"ThreadingModel\"=\"Apartment\""));

    ::testing::internal::CaptureStdout();
    EXPECT_EQ(runUnregister({}), 0);
    ::testing::internal::GetCapturedStdout();
    EXPECT_FALSE(registry().contains("KovaConf.Configura"));
    EXPECT_FALSE(registry().contains(library));
}

TEST_F(RegisterCommand, AFailureIsPrintedWithItsTextAndFailsTheCommand) {
    // A folder where the registry file should be: it can be neither read nor replaced.
    prefix.makeDirectory(QStringLiteral("system.reg"));
    ::testing::internal::CaptureStderr();
    // The command turns that failure into exit 1, with a message on stderr naming the control
    // Configura.
    EXPECT_EQ(runRegister({}), 1);
    const std::string output = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(output.find("Impossibile registrare il controllo Configura"), std::string::npos);
}

TEST_F(RegisterCommand, ARegistryItCannotReadIsNamedAndLeftAsItIs) {
    const QByteArray garbled = "REGEDIT4\r\n\r\n[HKEY_LOCAL_MACHINE\\SOFTWARE]\r\n"
                               "\"v\"=hex:01,02,\\\r\n";
    prefix.writeFile(QStringLiteral("system.reg"), garbled);
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(runRegister({}), 1);
    const std::string error = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(::testing::internal::GetCapturedStdout().find("registrato"), std::string::npos);
    EXPECT_NE(error.find("alla riga 4"), std::string::npos) << error;
    EXPECT_EQ(registry(), garbled);
}

// Any argument to unregister gives exit 2 with the argument named on stderr, and system.reg stays
// empty.
TEST_F(RegisterCommand, ArgumentsAreAUsageError) {
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(runUnregister({QStringLiteral("--tutto")}), 2);
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("--tutto"), std::string::npos);
    EXPECT_TRUE(registry().isEmpty());
}

} // namespace
} // namespace kovaconf::app
