// `kovaconf version` and `kovaconf which`, run as the program on a temporary prefix.
#include "TempPrefix.h"

#include <QFile>
#include <QProcess>
#include <gmock/gmock.h>

namespace {

struct ProgramRun {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

ProgramRun runProgram(const kovaconf::testing::TempPrefix& prefix, const QStringList& arguments) {
    QProcess process;
    process.start(QStringLiteral(KOVACONF_PROGRAM),
                  QStringList{QStringLiteral("--prefix"), prefix.root()} + arguments);
    process.waitForFinished(60000);
    return {process.exitCode(), process.readAllStandardOutput(), process.readAllStandardError()};
}

class ProgramCommands : public ::testing::Test {
protected:
    void SetUp() override {
        QFile library(QStringLiteral(KOVACONF_FIXTURES_DIR "/pe/parts64.dll"));
        ASSERT_TRUE(library.open(QIODevice::ReadOnly));
        prefix.writeFile(QStringLiteral("drive_c/Programmi/Parti 1/parts64.dll"),
                         library.readAll());
    }

    kovaconf::testing::TempPrefix prefix;
};

TEST_F(ProgramCommands, VersionPrintsTheFileVersionOrAnEmptyLine) {
    const struct {
        QString file;
        QByteArray out;
    } cases[] = {
        {QStringLiteral(" C:\\programmi\\parti 1\\PARTS64.DLL "), "1.40000.3.65535\n"},
        {prefix.path(QStringLiteral("drive_c/Programmi/Parti 1/parts64.dll")), "1.40000.3.65535\n"},
        {QStringLiteral("C:\\Programmi\\missing.dll"), "\n"},
    };
    for (const auto& c : cases) {
        const ProgramRun run = runProgram(prefix, {QStringLiteral("version"), c.file});
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        EXPECT_EQ(run.out, c.out) << c.file.toStdString();
    }
    EXPECT_EQ(runProgram(prefix, {QStringLiteral("version")}).exitCode, 2);
}

TEST_F(ProgramCommands, WhichPrintsWhereTheProgramLives) {
    prefix.writeFile(QStringLiteral("system.reg"),
                     "REGEDIT4\r\n\r\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\"
                     "CurrentVersion\\App Paths\\KOVA.EXE]\r\n"
                     "@=\"C:\\\\Programmi\\\\Kova\\\\Kova.exe /s\"\r\n");
    const struct {
        QString exe;
        QByteArray out;
    } cases[] = {
        {QStringLiteral("KOVA.EXE"), "C:\\Programmi\\Kova\\Kova.exe\n"},
        {QStringLiteral("none.exe"), "C:\\WINDOWS\\SYSTEM32\\none.exe\n"},
    };
    for (const auto& c : cases) {
        const ProgramRun run = runProgram(prefix, {QStringLiteral("which"), c.exe});
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        EXPECT_EQ(run.out, c.out) << c.exe.toStdString();
    }
    EXPECT_EQ(runProgram(prefix, {QStringLiteral("which")}).exitCode, 2);
}

TEST_F(ProgramCommands, HelpListsTheCommandsAfterTheGlobalOptions) {
    const ProgramRun run = runProgram(prefix, {QStringLiteral("--help")});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString();
    for (const char* usage : {"kovaconf show", "kovaconf demo DIR", "kovaconf register"})
        EXPECT_THAT(run.out.toStdString(), ::testing::HasSubstr(usage));
}

} // namespace
