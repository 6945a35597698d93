/*
 * Tests runAndWait, which takes a NativeCommand (a program and its arguments) and returns false
 * when the program cannot be started. Most tests build a command with shell, which runs a script
 * through /bin/sh -c. They then check what the child left in files inside a QTemporaryDir, read
 * back with contentOf, to show three things: the call blocks until the child ends, the child
 * inherits environment and directory, and the caller's events keep running during the wait.
 */
#include "platform/ProcessLaunch.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

using kovaconf::platform::NativeCommand;
using kovaconf::platform::runAndWait;

namespace {

NativeCommand shell(const QString& script) {
    return {QStringLiteral("/bin/sh"), {QStringLiteral("-c"), script}};
}

// Gives an empty array when the file cannot be opened, so a missing output file shows up as a
// failed comparison.
QByteArray contentOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

TEST(RunAndWait, ProgramThatCannotStartReturnsFalse) {
    const QTemporaryDir directory;
    // Three failures to start: no such file in an existing directory, a bare name not found on the
    // search path, and an empty program name.
    EXPECT_FALSE(runAndWait({directory.filePath(QStringLiteral("nessuno")), {}}));
    EXPECT_FALSE(runAndWait({QStringLiteral("kovaconf-no-such-program"), {}}));
    EXPECT_FALSE(runAndWait({QString(), {}}));
}

TEST(RunAndWait, ReturnsOnlyAfterTheProgramEnded) {
    const QTemporaryDir directory;
    const QString done = directory.filePath(QStringLiteral("done"));
    // The child sleeps before writing, so the file holds the text right after the call only if
    // runAndWait waited for the shell to exit.
    ASSERT_TRUE(runAndWait(shell(QStringLiteral("sleep 0.2; echo fine > '%1'").arg(done))));
    EXPECT_EQ(contentOf(done), "fine\n");
}

TEST(RunAndWait, ChildGetsTheCallersEnvironmentAndDirectory) {
    const QTemporaryDir directory;
    const QString previous = QDir::currentPath();
    // Directory and variable are changed for the whole process and restored before any assertion,
    // so a failure cannot leave them set for later tests.
    ASSERT_TRUE(QDir::setCurrent(directory.path()));
    qputenv("KOVACONF_LAUNCH_PROBE", "valore di prova");
    const bool started =
        runAndWait(shell(QStringLiteral("pwd > out; echo \"$KOVACONF_LAUNCH_PROBE\" >> out")));
    qunsetenv("KOVACONF_LAUNCH_PROBE");
    QDir::setCurrent(previous);
    ASSERT_TRUE(started);
    // pwd prints the resolved path, so the expected text uses canonicalPath.
    EXPECT_EQ(contentOf(directory.filePath(QStringLiteral("out"))),
              QDir(directory.path()).canonicalPath().toUtf8() + "\nvalore di prova\n");
}

// The child waits for a file that only a timer of the caller creates: it can end only if
// the caller's events are handled while it waits.
TEST(RunAndWait, CallersEventsAreHandledDuringTheWait) {
    const QTemporaryDir directory;
    const QString signal = directory.filePath(QStringLiteral("signal"));
    bool timerRan = false;
    QTimer::singleShot(50, [&] {
        timerRan = true;
        QFile(signal).open(QIODevice::WriteOnly);
    });
    ASSERT_TRUE(runAndWait(
        shell(QStringLiteral("i=0; while [ ! -e '%1' ] && [ $i -lt 500 ]; do sleep 0.01; "
                             "i=$((i+1)); done; [ -e '%1' ]")
                  .arg(signal))));
    EXPECT_TRUE(timerRan);
}
