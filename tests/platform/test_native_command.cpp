/*
 * Checks how nativeCommand splits a Windows command line into a program and its arguments, and how
 * printerSetupProgram finds the program that the add-printer wizard line runs. SearchPath replaces
 * PATH with an empty temporary folder while it lives. Its addProgram drops an executable shell
 * stub into that folder, so each test decides which programs can be found. The wizard line maps to
 * the command configured under printers/addPrinterCommand, or by default to system-config-printer
 * found on PATH.
 */
#include "TempPrefix.h"
#include "platform/NativeCommand.h"
#include "platform/PrefixSettings.h"
#include "platform/PrinterSetupProgram.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using kovaconf::platform::nativeCommand;
using kovaconf::platform::PrefixSettings;
using kovaconf::platform::printerSetupProgram;
using kovaconf::testing::TempPrefix;

namespace {

// The exact wizard line that must be recognised and replaced by a native program.
const QString addPrinter = QStringLiteral("rundll32 shell32.dll,SHHelpShortcuts_RunDLL AddPrinter");

// PATH holds only a folder of the test while the object lives.
class SearchPath {
public:
    SearchPath()
        : m_saved(qgetenv("PATH")) {
        // With PATH holding only the empty folder, no program installed on the system can be
        // found.
        qputenv("PATH", m_directory.path().toUtf8());
    }
    ~SearchPath() { qputenv("PATH", m_saved); }
    SearchPath(const SearchPath&) = delete;
    SearchPath& operator=(const SearchPath&) = delete;

    QString addProgram(const QString& name) const {
        const QString path = m_directory.filePath(name);
        QFile file(path);
        // EXPECT rather than ASSERT, because a fatal assertion cannot return from a function that
        // yields a value.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("#!/bin/sh\n");
        // The owner execute bit makes the stub runnable, so a PATH search can accept it.
        file.setPermissions(file.permissions() | QFile::ExeOwner);
        return path;
    }

private:
    QTemporaryDir m_directory;
    QByteArray m_saved;
};

} // namespace

TEST(NativeCommand, OtherLinesRunTheirOwnProgram) {
    const TempPrefix prefix;
    const struct {
        QString line;
        QString program;
        QStringList arguments;
    } cases[] = {
        {QStringLiteral("notepad C:\\QUARO\\leggimi.txt"),
         QStringLiteral("notepad"),
         {QStringLiteral("C:\\QUARO\\leggimi.txt")}},
        {QStringLiteral("C:\\QUARO\\setup.sh \"due parole\" x"),
         prefix.path(QStringLiteral("drive_c/QUARO/setup.sh")),
         {QStringLiteral("due parole"), QStringLiteral("x")}},
        {QStringLiteral("\\\\server\\share\\run.sh"),
         prefix.path(QStringLiteral("unc/server/share/run.sh")),
         {}},
        {QStringLiteral("/usr/bin/env a"), QStringLiteral("/usr/bin/env"), {QStringLiteral("a")}},
    };
    // A bare program name passes through unresolved, C: maps under drive_c and a UNC path under
    // unc of the prefix. Quotes join words into one argument, and a native absolute path passes as
    // it is.
    for (const auto& testCase : cases) {
        const auto command = nativeCommand(testCase.line);
        ASSERT_TRUE(command) << testCase.line.toStdString();
        EXPECT_EQ(command->program, testCase.program) << testCase.line.toStdString();
        EXPECT_EQ(command->arguments, testCase.arguments) << testCase.line.toStdString();
    }
    // An empty or blank line gives no command.
    EXPECT_FALSE(nativeCommand(QString()));
    EXPECT_FALSE(nativeCommand(QStringLiteral("   ")));
}

TEST(NativeCommand, AddPrinterWizardRunsTheConfiguredProgram) {
    const TempPrefix prefix;
    const SearchPath path;
    const QString program = path.addProgram(QStringLiteral("aggiungi-stampante"));
    // The configured line is split like any other: the quoted "Stampante PCL" becomes a single
    // argument.
    ASSERT_TRUE(
        PrefixSettings::setValue(QStringLiteral("printers/addPrinterCommand"),
                                 QStringLiteral("aggiungi-stampante --coda \"Stampante PCL\"")));
    // Doubled spaces, different letter case and a trailing space must still be recognised as the
    // wizard line.
    for (const QString& line :
         {addPrinter,
          QStringLiteral("RUNDLL32  shell32.dll,SHHelpShortcuts_RunDLL  addprinter ")}) {
        const auto command = nativeCommand(line);
        ASSERT_TRUE(command) << line.toStdString();
        // The configured bare name must be resolved through PATH to the stub's full path.
        EXPECT_EQ(command->program, program);
        EXPECT_EQ(command->arguments,
                  (QStringList{QStringLiteral("--coda"), QStringLiteral("Stampante PCL")}));
    }
}

TEST(PrinterSetupProgram, DebianProgramFromTheSearchPathByDefault) {
    const TempPrefix prefix;
    const SearchPath path;
    // Before the stub exists, nothing is configured and nothing is on PATH, so there is no
    // command.
    EXPECT_FALSE(printerSetupProgram().command);
    const QString program = path.addProgram(QStringLiteral("system-config-printer"));
    const auto found = printerSetupProgram();
    ASSERT_TRUE(found.command);
    EXPECT_EQ(found.command->program, program);
    EXPECT_TRUE(found.command->arguments.isEmpty());
}

TEST(PrinterSetupProgram, WithoutAProgramTheTextSaysWhatToInstall) {
    const TempPrefix prefix;
    const SearchPath path;
    const auto missing = printerSetupProgram();
    EXPECT_FALSE(missing.command);
    // Without a program, the wizard line itself yields no command either.
    EXPECT_FALSE(nativeCommand(addPrinter));
    EXPECT_TRUE(
        missing.missingText.contains(QStringLiteral("apt-get install system-config-printer")));
    // The text must name both the package to install and the settings file where a command can be
    // configured.
    EXPECT_TRUE(missing.missingText.contains(PrefixSettings::filePath()));

    // A configured program that does not exist gives no command; the text must quote the path and
    // name the key.
    ASSERT_TRUE(PrefixSettings::setValue(QStringLiteral("printers/addPrinterCommand"),
                                         QStringLiteral("/nessuna/cartella/programma")));
    const auto wrong = printerSetupProgram();
    EXPECT_FALSE(wrong.command);
    EXPECT_TRUE(wrong.missingText.contains(QStringLiteral("\"/nessuna/cartella/programma\"")));
    EXPECT_TRUE(wrong.missingText.contains(QStringLiteral("addPrinterCommand")));
}
