// `kovaconf version` and `kovaconf which`, run as the program on a temporary prefix.
#include "ProgramRun.h"
#include "TempPrefix.h"

#include <QFile>
#include <QProcess>
#include <gmock/gmock.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Keeps both outputs as raw bytes; the refusal test uses the shared kovaconf::testing::ProgramRun
// of the same name instead.
struct ProgramRun {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// Runs the built program on this prefix, waits up to a minute and returns its exit code with both
// streams.
ProgramRun runProgram(const kovaconf::testing::TempPrefix& prefix, const QStringList& arguments) {
    QProcess process;
    process.start(QStringLiteral(KOVACONF_PROGRAM),
                  QStringList{QStringLiteral("--prefix"), prefix.root()} + arguments);
    process.waitForFinished(60000);
    return {process.exitCode(), process.readAllStandardOutput(), process.readAllStandardError()};
}

class ProgramCommands : public ::testing::Test {
protected:
    // Copies the two PE fixtures into a folder whose name has a space and mixed case, which the
    // version cases then reach by other spellings.
    void SetUp() override {
        for (const char* name : {"parts64.dll", "noversion32.dll"}) {
            QFile library(QStringLiteral(KOVACONF_FIXTURES_DIR "/pe/") + QLatin1String(name));
            ASSERT_TRUE(library.open(QIODevice::ReadOnly));
            prefix.writeFile(QStringLiteral("drive_c/Programmi/Parti 1/") + QLatin1String(name),
                             library.readAll());
        }
    }

    kovaconf::testing::TempPrefix prefix;
};

// The Windows path is padded with spaces and written in another case, yet it still finds
// parts64.dll; a native path works too; a library without a version prints an empty line and still
// exits 0.
TEST_F(ProgramCommands, VersionPrintsTheFileVersionOrAnEmptyLine) {
    const struct {
        QString file;
        QByteArray out;
    } cases[] = {
        {QStringLiteral(" C:\\programmi\\parti 1\\PARTS64.DLL "), "1.40000.3.65535\n"},
        {prefix.path(QStringLiteral("drive_c/Programmi/Parti 1/parts64.dll")), "1.40000.3.65535\n"},
        {QStringLiteral("C:\\Programmi\\Parti 1\\noversion32.dll"), "\n"},
    };
    for (const auto& c : cases) {
        const ProgramRun run = runProgram(prefix, {QStringLiteral("version"), c.file});
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        EXPECT_EQ(run.out, c.out) << c.file.toStdString();
    }
    // With no file argument, version is a usage error.
    EXPECT_EQ(runProgram(prefix, {QStringLiteral("version")}).exitCode, 2);
}

// Every case exits 1 with nothing on stdout and one exact line on stderr, which gives the system's
// text in Italian with the English in parentheses.
TEST_F(ProgramCommands, VersionRefusesWhatIsNoReadableProgramFile) {
    prefix.writeFile(QStringLiteral("drive_c/empty.dll"), QByteArray());
    prefix.writeFile(QStringLiteral("drive_c/readme.txt"), "MZ, ma non davvero\r\n");
    prefix.writeFile(QStringLiteral("drive_c/secret.dll"), "MZ");
    ::chmod(QFile::encodeName(prefix.path(QStringLiteral("drive_c/secret.dll"))).constData(), 0);
    ::mkfifo(QFile::encodeName(prefix.path(QStringLiteral("drive_c/pipe.dll"))).constData(), 0644);
    // A sparse file of 2 GB that starts as an image: only its headers may be read.
    prefix.writeFile(QStringLiteral("drive_c/huge.dll"), "MZ");
    // 2 << 30 is 2147483648 bytes; truncate fills everything after MZ with zeros that take no disk
    // space, so the headers are not an image's and the expected refusal matches readme.txt's.
    ASSERT_EQ(
        ::truncate(QFile::encodeName(prefix.path(QStringLiteral("drive_c/huge.dll"))).constData(),
                   qint64{2} << 30),
        0);
    ::chmod(QFile::encodeName(prefix.root()).constData(), 0755);
    ::chmod(QFile::encodeName(prefix.path(QStringLiteral("drive_c"))).constData(), 0755);

    // unprivileged is set only for secret.dll, since its denial rests on mode 0, which a
    // privileged user would read past; the 0755 on the prefix and drive_c keeps the folders above
    // it from being what is denied.
    const struct {
        QString file;
        QByteArray err;
        bool unprivileged = false;
    } cases[] = {
        {QStringLiteral("C:\\missing.dll"),
         "Impossibile leggere il file 'C:\\missing.dll': File o cartella inesistente (No such file "
         "or directory).\n"},
        {QStringLiteral("C:\\secret.dll"),
         "Impossibile leggere il file 'C:\\secret.dll': Permesso negato (Permission denied).\n",
         true},
        {QStringLiteral("C:\\Programmi"),
         "Il percorso 'C:\\Programmi' non è un file ma una cartella.\n"},
        {QStringLiteral("C:\\pipe.dll"),
         "Il percorso 'C:\\pipe.dll' non è un file ma una pipe (FIFO).\n"},
        {QStringLiteral("/dev/zero"), "Il percorso '/dev/zero' non è un file ma un dispositivo.\n"},
        {QStringLiteral("C:\\empty.dll"), "Il file 'C:\\empty.dll' è vuoto.\n"},
        {QStringLiteral("C:\\readme.txt"),
         "Il file 'C:\\readme.txt' non è un programma né una libreria Windows.\n"},
        {QStringLiteral("C:\\huge.dll"),
         "Il file 'C:\\huge.dll' non è un programma né una libreria Windows.\n"},
    };
    // These runs use the shared runProgram, which takes the unprivileged flag as its third
    // argument.
    for (const auto& c : cases) {
        const kovaconf::testing::ProgramRun run = kovaconf::testing::runProgram(
            QStringLiteral(KOVACONF_PROGRAM),
            {QStringLiteral("--prefix"), prefix.root(), QStringLiteral("version"), c.file},
            {c.unprivileged});
        EXPECT_EQ(run.exitCode, 1) << c.file.toStdString();
        EXPECT_EQ(run.out, QByteArray()) << c.file.toStdString();
        EXPECT_EQ(run.err, c.err) << c.file.toStdString();
    }
}

// The App Paths entry of KOVA.EXE holds the path followed by /s, and which prints only the path; a
// name with no entry falls back to C:\WINDOWS\SYSTEM32.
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
    // With no program name, which is a usage error.
    EXPECT_EQ(runProgram(prefix, {QStringLiteral("which")}).exitCode, 2);
}

// --help succeeds, writes nothing on stderr and lists commands such as show, demo DIR and register
// on stdout.
TEST_F(ProgramCommands, HelpListsTheCommandsAfterTheGlobalOptions) {
    const ProgramRun run = runProgram(prefix, {QStringLiteral("--help")});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString();
    for (const char* usage : {"kovaconf show", "kovaconf demo DIR", "kovaconf register"})
        EXPECT_THAT(run.out.toStdString(), ::testing::HasSubstr(usage));
}

TEST_F(ProgramCommands, WhichFailsOnARegistryItCannotReadWhole) {
    const QByteArray registry = "REGEDIT4\r\n\r\n[HKEY_LOCAL_MACHINE\\SOFTWARE]\r\n"
                                "\"v\"=\"unterminated\r\n";
    prefix.writeFile(QStringLiteral("system.reg"), registry);
    const ProgramRun run =
        runProgram(prefix, {QStringLiteral("which"), QStringLiteral("KOVA.EXE")});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_THAT(run.err.toStdString(), ::testing::HasSubstr("alla riga 4"));
    EXPECT_EQ(run.out, QByteArray());
    EXPECT_EQ(prefix.readFile(QStringLiteral("system.reg")), registry);
}

// Without a display nobody could answer the dialog: show refuses at once instead of waiting.
TEST(ShowWithoutDisplay, TheProgramRefusesInsteadOfWaitingForEver) {
    // The prefix that exists reaches the display check; the one that does not is refused with its
    // path in the message.
    const kovaconf::testing::TempPrefix existing;
    const struct {
        QString prefix;
        QByteArray message;
    } cases[] = {
        {existing.root(), "Nessuno schermo disponibile"},
        {existing.root() + QStringLiteral("/nessuna"), "nessuna"},
    };
    // All three variables that could point Qt at a display are removed for both runs.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(name));
    for (const auto& c : cases) {
        QProcess process;
        process.setProcessEnvironment(environment);
        process.start(QStringLiteral(KOVACONF_PROGRAM),
                      {QStringLiteral("--prefix"), c.prefix, QStringLiteral("show")});
        // After a minute the process is killed, so a hanging show fails this test instead of
        // staying behind.
        const bool finished = process.waitForFinished(60000);
        if (!finished)
            process.kill();
        ASSERT_TRUE(finished) << c.prefix.toStdString();
        EXPECT_EQ(process.exitCode(), 1);
        EXPECT_THAT(process.readAllStandardError().toStdString(),
                    ::testing::HasSubstr(c.message.toStdString()));
    }
}

} // namespace
