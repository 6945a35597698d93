// The prefix a command works on: only `demo` creates one; every other command refuses one that
// does not exist, and creates nothing.
#include "TempPrefix.h"

#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <gmock/gmock.h>

namespace {

struct ProgramRun {
    int exitCode = -1;
    QByteArray err;
};

// Each test gets a data home of its own and a TempPrefix in which the missing and pictures paths
// are named but never created.
class PrefixOption : public ::testing::Test {
protected:
    // Runs the program with a data home of its own, so that the default prefix is known.
    ProgramRun run(const QStringList& arguments) const {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // A KOVACONF_PREFIX inherited from the caller would choose the prefix instead of the data
        // home; the offscreen platform lets show start without a display.
        environment.remove(QStringLiteral("KOVACONF_PREFIX"));
        environment.insert(QStringLiteral("XDG_DATA_HOME"), home.path());
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        process.setProcessEnvironment(environment);
        process.start(QStringLiteral(KOVACONF_PROGRAM), arguments);
        process.waitForFinished(60000);
        return {process.exitCode(), process.readAllStandardError()};
    }

    bool defaultPrefixExists() const {
        return QDir(home.filePath(QStringLiteral("kovaconf"))).exists();
    }

    QTemporaryDir home;
    kovaconf::testing::TempPrefix prefix;
};

// Each command except demo, given a --prefix that does not exist, must exit 1 with a message
// naming that path, and must create neither that path nor the screenshot folder.
TEST_F(PrefixOption, OnlyDemoCreatesAPrefix) {
    const QString missing = prefix.path(QStringLiteral("mistyped"));
    const QString pictures = prefix.path(QStringLiteral("pictures"));
    const QStringList commands[] = {
        {QStringLiteral("register")},
        {QStringLiteral("unregister")},
        {QStringLiteral("status")},
        {QStringLiteral("which"), QStringLiteral("DIKE.EXE")},
        {QStringLiteral("version"), QStringLiteral("C:\\WINDOWS\\SYSTEM32\\x.dll")},
        {QStringLiteral("ini"), QStringLiteral("set"), QStringLiteral("Licenza"),
         QStringLiteral("Email"), QStringLiteral("x")},
        {QStringLiteral("config"), QStringLiteral("dump")},
        {QStringLiteral("import-jet")},
        {QStringLiteral("show"), QStringLiteral("--screenshot"), pictures},
    };
    // SCOPED_TRACE puts the command line into every failure, because all commands share one set of
    // expectations.
    for (const QStringList& command : commands) {
        SCOPED_TRACE(command.join(u' ').toStdString());
        const ProgramRun result = run(QStringList{QStringLiteral("--prefix"), missing} + command);
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_THAT(result.err.toStdString(), ::testing::HasSubstr("non esiste"));
        EXPECT_THAT(result.err.toStdString(), ::testing::HasSubstr(missing.toStdString()));
        EXPECT_FALSE(QDir(missing).exists());
        EXPECT_FALSE(QDir(pictures).exists());
    }
    // demo takes the directory as its own argument, not through --prefix; once it has built the
    // prefix, status on it succeeds.
    const ProgramRun demo = run({QStringLiteral("demo"), missing});
    EXPECT_EQ(demo.exitCode, 0) << demo.err.toStdString();
    EXPECT_TRUE(QDir(missing).exists());
    const ProgramRun status = run({QStringLiteral("--prefix"), missing, QStringLiteral("status")});
    EXPECT_EQ(status.exitCode, 0) << status.err.toStdString();
}

} // namespace
