/*
 * Tests that EsegueEAttende runs a command line and returns only after the program ends. Lines it
 * cannot start return without creating anything. A Windows-style path under C: is expected to
 * reach a script inside the prefix despite different letter case, with its quoted argument kept
 * whole. The add-printer wizard line runs whatever command is stored under
 * printers/addPrinterCommand. The script's pause makes a caller that does not wait miss the trace
 * file.
 */
#include "TempPrefix.h"
#include "platform/PrefixSettings.h"
#include "services/shwait.h"

#include <QFile>
#include <gtest/gtest.h>

using kovaconf::platform::PrefixSettings;
using kovaconf::services::EsegueEAttende;
using kovaconf::testing::TempPrefix;

namespace {

// A shell script inside the prefix that leaves a trace of its run, after a short pause
// (so that a caller that does not wait would miss the trace).
void writeScript(const TempPrefix& prefix, const QString& relativePath) {
    // "$@" written by echo joins the arguments with single spaces, so the quoted "Stampante PCL"
    // and LPT1 come out as "Stampante PCL LPT1".
    prefix.writeFile(relativePath,
                     "#!/bin/sh\nsleep 0.2\necho \"$@\" > \"$(dirname \"$0\")/trace\"\n");
    // Replaces all permissions with owner read, write and execute, which the script needs in order
    // to be run.
    QFile(prefix.path(relativePath))
        .setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

} // namespace

TEST(EsegueEAttende, UnstartableLineReturnsAndDoesNothing) {
    const TempPrefix prefix;
    EsegueEAttende(QStringLiteral("C:\\QUARO\\NONCE.EXE /s"));
    EsegueEAttende(QStringLiteral("kovaconf-no-such-program"));
    EsegueEAttende(QString());
    // Only the first line names a path under drive C, and nothing may appear for it.
    EXPECT_FALSE(QFile::exists(prefix.path(QStringLiteral("drive_c/QUARO"))));
}

TEST(EsegueEAttende, RunsAProgramOfThePrefixAndWaitsForItsEnd) {
    const TempPrefix prefix;
    writeScript(prefix, QStringLiteral("drive_c/QUARO/Strumenti/avvia.sh"));
    EsegueEAttende(QStringLiteral("c:\\quaro\\strumenti\\avvia.sh \"Stampante PCL\" LPT1"));
    EXPECT_EQ(prefix.readFile(QStringLiteral("drive_c/QUARO/Strumenti/trace")),
              "Stampante PCL LPT1\n");
}

TEST(EsegueEAttende, AddPrinterWizardRunsThePrinterSetupProgram) {
    const TempPrefix prefix;
    writeScript(prefix, QStringLiteral("tools/add-printer.sh"));
    // An absolute native path followed by the argument "nuova", which the script echoes into
    // tools/trace.
    const QString command = prefix.path(QStringLiteral("tools/add-printer.sh")) + u" nuova";
    ASSERT_TRUE(PrefixSettings::setValue(QStringLiteral("printers/addPrinterCommand"), command));
    EsegueEAttende(QStringLiteral("rundll32 shell32.dll,SHHelpShortcuts_RunDLL AddPrinter"));
    EXPECT_EQ(prefix.readFile(QStringLiteral("tools/trace")), "nuova\n");
}
