/*
 * Runs `kovaconf ini` in this process through runIni on a temporary prefix and checks get, set and
 * delete on drive_c/WINDOWS/QUARO.INI, with exit codes 0, 1 and 2. The ini helper captures stdout
 * and stderr around one call and returns the exit code with both texts. The args helper turns
 * UTF-16 literals into a QStringList so that accented arguments arrive intact. The fixture creates
 * drive_c/WINDOWS before each test. The last test has no fixture and expects set to fail.
 */
#include "TempPrefix.h"
#include "app/IniCommand.h"

#include <gtest/gtest.h>

using kovaconf::app::runIni;
using kovaconf::testing::TempPrefix;

namespace {

const QString quaroIni = QStringLiteral("drive_c/WINDOWS/QUARO.INI");

struct CommandRun {
    int exitCode;
    std::string out;
    std::string err;
};

// Starts gtest's capture of both streams, runs the command and reads both back, so each call sees
// only its own output.
CommandRun ini(const QStringList& arguments) {
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    const int exitCode = runIni(arguments);
    std::string out = ::testing::internal::GetCapturedStdout();
    std::string err = ::testing::internal::GetCapturedStderr();
    return {exitCode, out, err};
}

QStringList args(std::initializer_list<const char16_t*> texts) {
    QStringList list;
    for (const char16_t* text : texts)
        list.append(QString::fromUtf16(text));
    return list;
}

class IniCommand : public ::testing::Test {
protected:
    void SetUp() override { m_prefix.makeDirectory(QStringLiteral("drive_c/WINDOWS")); }
    TempPrefix m_prefix;
};

TEST_F(IniCommand, SetThenGetInUtf8) {
    const CommandRun set = ini(args({u"set", u"Città", u"Nome", u"Forlì €"}));
    EXPECT_EQ(set.exitCode, 0) << set.err;
    // The file has CRLF line ends and one byte per character in a Windows code page: à as E0, ì as
    // EC and € as 80.
    EXPECT_EQ(m_prefix.readFile(quaroIni), "[Citt\xE0]\r\nNome=Forl\xEC \x80\r\n");

    // Section and key match without regard to case, even for À; the value comes back in UTF-8
    // followed by a newline.
    const CommandRun get = ini(args({u"get", u"CITTÀ", u"nome"}));
    EXPECT_EQ(get.exitCode, 0);
    EXPECT_EQ(get.out, "Forlì €\n");
}

// An empty value and an absent key are treated alike: an empty line on stdout and exit 1.
TEST_F(IniCommand, GetOfMissingOrEmptyExitsOne) {
    m_prefix.writeFile(quaroIni, "[s]\r\nvuota=\r\n");
    for (const char16_t* key : {u"vuota", u"assente"}) {
        const CommandRun get = ini(args({u"get", u"s", key}));
        EXPECT_EQ(get.exitCode, 1);
        EXPECT_EQ(get.out, "\n");
    }
}

TEST_F(IniCommand, DeleteKeyAndSection) {
    m_prefix.writeFile(quaroIni, "[a]\r\nk=1\r\nj=2\r\n[b]\r\nx=1\r\n");
    EXPECT_EQ(ini(args({u"delete", u"A", u"K"})).exitCode, 0);
    EXPECT_EQ(m_prefix.readFile(quaroIni), "[a]\r\nj=2\r\n[b]\r\nx=1\r\n");
    EXPECT_EQ(ini(args({u"delete", u"b"})).exitCode, 0);
    EXPECT_EQ(m_prefix.readFile(quaroIni), "[a]\r\nj=2\r\n");
}

TEST_F(IniCommand, RefusedWriteExitsOneWithTheReason) {
    m_prefix.writeFile(quaroIni, "[s]\r\nk=1\r\n");
    // ā has no byte in that code page, so the write is refused: exit 1, a message quoting the
    // character, and the file left byte for byte.
    const CommandRun set = ini(args({u"set", u"s", u"k", u"\u0101"}));
    EXPECT_EQ(set.exitCode, 1);
    EXPECT_NE(set.err.find("non è stato modificato"), std::string::npos) << set.err;
    EXPECT_NE(set.err.find("\u0101"), std::string::npos) << set.err;
    EXPECT_EQ(m_prefix.readFile(quaroIni), "[s]\r\nk=1\r\n");
}

TEST_F(IniCommand, WrongArgumentsGiveTheUsage) {
    for (const QStringList& wrong :
         {QStringList(), args({u"get", u"s"}), args({u"set", u"s", u"k"}), args({u"delete"}),
          args({u"boh", u"s", u"k"}), args({u"delete", u"s", u"k", u"v"})}) {
        const CommandRun run = ini(wrong);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_NE(run.err.find("uso: kovaconf ini"), std::string::npos);
    }
}

TEST(IniCommandWithoutWindowsDirectory, SetFailsWithTheReason) {
    const TempPrefix prefix;
    const CommandRun set = ini(args({u"set", u"s", u"k", u"v"}));
    EXPECT_EQ(set.exitCode, 1);
    EXPECT_NE(set.err.find("non esiste"), std::string::npos) << set.err;
}

} // namespace
