// LeggeVersioneFile: paths of the prefix and native paths, trimmed, to the fixture libraries.
#include "TempPrefix.h"
#include "services/Modinfo.h"

#include <QFile>
#include <gmock/gmock.h>
#include <sys/stat.h>

namespace kovaconf::services {
namespace {

class LeggeVersioneFileTest : public ::testing::Test {
protected:
    // Copies the four fixture libraries into drive_c/Programmi/Kova, failing the setup if one
    // cannot be read, and adds a text file that merely starts with MZ.
    void SetUp() override {
        for (const char* name :
             {"version32.dll", "version64.dll", "parts64.dll", "noversion32.dll"}) {
            QFile file(QStringLiteral(KOVACONF_FIXTURES_DIR "/pe/") + QLatin1String(name));
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            prefix.writeFile(QStringLiteral("drive_c/Programmi/Kova/") + QLatin1String(name),
                             file.readAll());
        }
        prefix.writeFile(QStringLiteral("drive_c/Programmi/Kova/readme.txt"), "MZ, not really");
    }

    kovaconf::testing::TempPrefix prefix;
};

// Surrounding spaces, other case, forward slashes and an already native path all reach the
// library; a library without a version, text, a missing file, a folder, a blank or a null path
// give an empty string.
TEST_F(LeggeVersioneFileTest, GivesTheDottedFileVersion) {
    const struct {
        QString path;
        QString version;
    } cases[] = {
        {QStringLiteral("C:\\Programmi\\Kova\\version32.dll"), QStringLiteral("4.20.0.0")},
        {QStringLiteral("C:\\Programmi\\Kova\\version64.dll"), QStringLiteral("4.20.0.0")},
        {QStringLiteral("   c:\\PROGRAMMI\\kova\\VERSION64.DLL  "), QStringLiteral("4.20.0.0")},
        {QStringLiteral("C:/Programmi/Kova/parts64.dll"), QStringLiteral("1.40000.3.65535")},
        {prefix.path(QStringLiteral("drive_c/Programmi/Kova/version32.dll")),
         QStringLiteral("4.20.0.0")},
        {QStringLiteral("C:\\Programmi\\Kova\\noversion32.dll"), QString()},
        {QStringLiteral("C:\\Programmi\\Kova\\readme.txt"), QString()},
        {QStringLiteral("C:\\Programmi\\Kova\\missing.dll"), QString()},
        {QStringLiteral("C:\\Programmi\\Kova"), QString()},
        {QStringLiteral("   "), QString()},
        {QString(), QString()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LeggeVersioneFile(c.path), c.version) << c.path.toStdString();
}

TEST_F(LeggeVersioneFileTest, APipeOrADeviceHasNoVersionAndDoesNotBlock) {
    const QString pipe = prefix.path(QStringLiteral("drive_c/pipe.dll"));
    // Creates a named pipe with no writer; reading it could wait forever, so getting an empty
    // result shows it is not read.
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0644), 0);
    EXPECT_EQ(LeggeVersioneFile(QStringLiteral("C:\\pipe.dll")), QString());
    // /dev/zero never ends, so it must be refused rather than read in full.
    EXPECT_EQ(LeggeVersioneFile(QStringLiteral("/dev/zero")), QString());
}

TEST_F(LeggeVersioneFileTest, AnEmptyFileHasNoVersion) {
    prefix.writeFile(QStringLiteral("drive_c/empty.dll"), QByteArray());
    EXPECT_EQ(LeggeVersioneFile(QStringLiteral("C:\\empty.dll")), QString());
}

} // namespace
} // namespace kovaconf::services
