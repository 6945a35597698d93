/*
 * Tests clsElabFileIni's INI reading and writing on the emulated C: drive of a temporary prefix,
 * how it derives the Windows and per-user Windows directories from prefix settings and environment
 * variables, and its file, folder and user-name helpers. clsElabFileIniTestPeer reaches private
 * members so a test can force the terminal-server branch and call EsisteFile, EsisteDir and
 * CreaCartelle directly. Each test builds its TempPrefix before creating a model, so the settings
 * and files the model reads are that prefix's. ScopedEnvironment puts back the environment
 * variables that the terminal-server tests change.
 */
#include "TempPrefix.h"
#include "config/clsElabFileIni.h"
#include "platform/PrefixSettings.h"

#include <QFileInfo>
#include <gtest/gtest.h>

namespace kovaconf::config {

// Reaches the private members the tests need to drive.
class clsElabFileIniTestPeer {
public:
    // TerminalServer holds -1 for on and 0 for off.
    static void setTerminalServer(clsElabFileIni& model, bool on) {
        model.TerminalServer = on ? -1 : 0;
    }
    static bool esisteFile(const clsElabFileIni& model, const QString& path) {
        return model.EsisteFile(path);
    }
    static bool esisteDir(const clsElabFileIni& model, const QString& path) {
        return model.EsisteDir(path);
    }
    // The path is taken by reference because CreaCartelle rewrites the caller's text, as the
    // trimming test checks.
    static bool creaCartelle(const clsElabFileIni& model, QString& path) {
        return model.CreaCartelle(path);
    }
};

} // namespace kovaconf::config

namespace {

using kovaconf::config::clsElabFileIni;
using kovaconf::config::clsElabFileIniTestPeer;
using kovaconf::platform::PrefixSettings;
using kovaconf::testing::TempPrefix;

// QUARO.INI relative to the prefix root, in the default C:\WINDOWS folder.
const QString quaroIni = QStringLiteral("drive_c/WINDOWS/QUARO.INI");

// Sets an environment variable for one test and puts the old value back.
class ScopedEnvironment {
public:
    // The old value and whether the variable was set at all are captured before it is overwritten,
    // so an unset variable can be told apart from one set to empty.
    ScopedEnvironment(const char* name, const QString& value)
        : m_name(name)
        , m_had(qEnvironmentVariableIsSet(name))
        , m_old(qgetenv(name)) {
        qputenv(name, value.toUtf8());
    }
    // An unset variable is unset again rather than left as an empty string, so later code still
    // sees it as absent.
    ~ScopedEnvironment() {
        if (m_had)
            qputenv(m_name, m_old);
        else
            qunsetenv(m_name);
    }
    // A copy would restore the variable a second time.
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    const char* m_name;
    bool m_had;
    QByteArray m_old;
};

// A 300-character value comes back cut to 254 characters, and the call returns that same count.
TEST(LeggeEntryIni, ValueOf300CharactersYields254) {
    const TempPrefix prefix;
    prefix.writeFile(quaroIni, "[Pathnames]\r\nHomedir=" + QByteArray(300, 'h') + "\r\n");
    clsElabFileIni model;
    QString value;
    EXPECT_EQ(model.LeggeEntryIni(QStringLiteral("Pathnames"), QStringLiteral("Homedir"), value),
              254);
    EXPECT_EQ(value, QString(254, QLatin1Char('h')));
}

// Section and key are matched without regard to case; 30 is the length of the value read.
TEST(LeggeEntryIni, KeyWrittenInOtherCaseIsFound) {
    const TempPrefix prefix;
    prefix.writeFile(quaroIni, "[STAMPA]\r\nStampantePCL=HP LaserJet 4000 Series PCL 5e\r\n");
    clsElabFileIni model;
    QString value;
    EXPECT_EQ(model.LeggeEntryIni(QStringLiteral("stampa"), QStringLiteral("STAMPANTEPCL"), value),
              30);
    EXPECT_EQ(value, QStringLiteral("HP LaserJet 4000 Series PCL 5e"));
}

// An empty value and a missing key both return 0 and overwrite the earlier text with an empty,
// non-null one.
TEST(LeggeEntryIni, MissingAndEmptyGiveZeroAndAnEmptyNonNullText) {
    const TempPrefix prefix;
    prefix.writeFile(quaroIni, "[QUARO]\r\nVuota=\r\n");
    clsElabFileIni model;
    for (const QString& key : {QStringLiteral("Vuota"), QStringLiteral("Assente")}) {
        QString value = QStringLiteral("precedente");
        EXPECT_EQ(model.LeggeEntryIni(QStringLiteral("QUARO"), key, value), 0);
        EXPECT_TRUE(value.isEmpty());
        EXPECT_FALSE(value.isNull()) << "a value read back must never mean 'absent'";
    }
}

// A non-zero result means success. The two writes create the file, and a null key on the
// lower-case section name removes all of COMPONENTI, so section names match without regard to
// case.
TEST(ScriveEntryIni, WritesRemovesAndReportsFailure) {
    const TempPrefix prefix;
    prefix.makeDirectory(QStringLiteral("drive_c/WINDOWS"));
    clsElabFileIni model;
    EXPECT_NE(model.ScriveEntryIni(QStringLiteral("QUARO"), QStringLiteral("Versione"),
                                   QStringLiteral("4.20")),
              0);
    EXPECT_NE(model.ScriveEntryIni(QStringLiteral("COMPONENTI"), QStringLiteral("Componente1.Name"),
                                   QStringLiteral("Privacy")),
              0);
    EXPECT_NE(model.ScriveEntryIni(QStringLiteral("componenti"), QString(), QString()), 0);
    EXPECT_EQ(prefix.readFile(quaroIni), "[QUARO]\r\nVersione=4.20\r\n");

    // A value holding U+0101 makes the write return 0 and set lastWriteError, and the file keeps
    // its earlier bytes.
    EXPECT_EQ(model.ScriveEntryIni(QStringLiteral("QUARO"), QStringLiteral("Versione"),
                                   QStringLiteral("\u0101")),
              0);
    EXPECT_FALSE(model.lastWriteError().isEmpty());
    EXPECT_EQ(prefix.readFile(quaroIni), "[QUARO]\r\nVersione=4.20\r\n");
}

// When the prefix names a per-user Windows directory, writes go to QUARO.INI in that folder under
// drive_c, and none is created in the default WINDOWS folder.
TEST(ScriveEntryIni, UsesThePerUserWindowsDirectory) {
    const TempPrefix prefix;
    ASSERT_TRUE(
        PrefixSettings::setValue(QStringLiteral("windows/userWindowsDirectory"),
                                 QStringLiteral("C:\\Documents and Settings\\rossi\\WINDOWS")));
    prefix.makeDirectory(QStringLiteral("drive_c/Documents and Settings/rossi/WINDOWS"));
    clsElabFileIni model;
    ASSERT_NE(model.ScriveEntryIni(QStringLiteral("s"), QStringLiteral("k"), QStringLiteral("v")),
              0);
    EXPECT_EQ(
        prefix.readFile(QStringLiteral("drive_c/Documents and Settings/rossi/WINDOWS/QUARO.INI")),
        "[s]\r\nk=v\r\n");
    EXPECT_FALSE(QFileInfo::exists(prefix.path(quaroIni)));
}

// Only the text before the first NUL is kept: a text without a NUL is unchanged, and a leading NUL
// gives an empty text.
TEST(TerminateString, CutsAtTheFirstNul) {
    EXPECT_EQ(
        clsElabFileIni::TerminateString(QStringLiteral("abc") + QChar(u'\0') + QStringLiteral("d")),
        QStringLiteral("abc"));
    EXPECT_EQ(clsElabFileIni::TerminateString(QStringLiteral("abc")), QStringLiteral("abc"));
    EXPECT_EQ(clsElabFileIni::TerminateString(QString(QChar(u'\0'))), QString());
}

// A null directory pointer leaves that setting at the prefix's default, and
// hasSystemWindowsDirectory picks which directory the result is taken from.
struct WinDirCase {
    const char* name;
    const char16_t* windowsDirectory; // nullptr: the default fact
    const char16_t* systemDirectory;  // nullptr: the default fact
    bool hasSystemWindowsDirectory;
    const char16_t* expected;
};

// Lets gtest print a failing case by its name instead of its bytes.
void PrintTo(const WinDirCase& winDirCase, std::ostream* out) {
    *out << winDirCase.name;
}

class GetWinDir : public ::testing::TestWithParam<WinDirCase> {};

// A fresh model has the terminal-server flag off, so GetUserWinDir must equal GetWinDir.
TEST_P(GetWinDir, FollowsTheSystemWindowsDirectory) {
    const TempPrefix prefix;
    const WinDirCase& winDirCase = GetParam();
    if (winDirCase.windowsDirectory)
        PrefixSettings::setValue(QStringLiteral("windows/windowsDirectory"),
                                 QString::fromUtf16(winDirCase.windowsDirectory));
    if (winDirCase.systemDirectory)
        PrefixSettings::setValue(QStringLiteral("windows/systemDirectory"),
                                 QString::fromUtf16(winDirCase.systemDirectory));
    PrefixSettings::setValue(QStringLiteral("windows/hasSystemWindowsDirectory"),
                             winDirCase.hasSystemWindowsDirectory);
    const clsElabFileIni model;
    EXPECT_EQ(model.GetWinDir(), QString::fromUtf16(winDirCase.expected));
    EXPECT_EQ(model.GetUserWinDir(), model.GetWinDir()) << "no terminal server before any access";
}

// The rows show the rule: the text is lower-cased and cut just before the character that precedes
// the first "system", in any case. For C:\WINNT\SYSTEM32, SYSTEM starts at index 9, so "C:\WINNT"
// is kept. For C:\MySystem\WINDOWS, System starts at 5, so "c:\m" is kept. A leading SYSTEM leaves
// nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, GetWinDir,
    ::testing::Values(WinDirCase{"DefaultIsLowerCase", nullptr, nullptr, true, u"c:\\windows"},
                      WinDirCase{"OtherDirectory", u"D:\\WinNT", nullptr, true, u"d:\\winnt"},
                      WinDirCase{"SystemIsCutFromTheWindowsDirectoryToo", u"C:\\MySystem\\WINDOWS",
                                 nullptr, true, u"c:\\m"},
                      WinDirCase{"MissingFunctionFallsBackToSystemDirectory", nullptr,
                                 u"C:\\WINNT\\SYSTEM32", false, u"c:\\winnt"},
                      WinDirCase{"FallbackWithDefaultSystemDirectory", nullptr, nullptr, false,
                                 u"c:\\windows"},
                      WinDirCase{"SystemAtTheStartGivesEmpty", u"SYSTEM", nullptr, true, u""}),
    [](const ::testing::TestParamInfo<WinDirCase>& caseInfo) {
        // Test names come from the cases' names, so these must be unique valid identifiers.
        return std::string(caseInfo.param.name);
    });

// With the flag forced on, an existing windows folder under the HOMESHARE share wins over
// USERPROFILE. The share's UNC path lies under unc/ in the prefix, so creating that directory is
// what makes it exist.
TEST(GetUserWinDir, TerminalServerPrefersAnExistingHomeShareWindowsFolder) {
    const TempPrefix prefix;
    prefix.makeDirectory(QStringLiteral("unc/SERVER/HOME/rossi/windows"));
    const ScopedEnvironment homeShare("HOMESHARE", QStringLiteral("\\\\SERVER\\HOME\\rossi"));
    const ScopedEnvironment profile("USERPROFILE",
                                    QStringLiteral("C:\\Documents and Settings\\rossi"));
    clsElabFileIni model;
    clsElabFileIniTestPeer::setTerminalServer(model, true);
    EXPECT_EQ(model.GetUserWinDir(), QStringLiteral("\\\\SERVER\\HOME\\rossi\\windows"));
}

// Without that folder, the result is USERPROFILE plus \windows whether HOMESHARE names a share or
// is empty.
TEST(GetUserWinDir, TerminalServerFallsBackToTheUserProfile) {
    const TempPrefix prefix;
    const ScopedEnvironment profile("USERPROFILE",
                                    QStringLiteral("C:\\Documents and Settings\\rossi"));
    clsElabFileIni model;
    clsElabFileIniTestPeer::setTerminalServer(model, true);
    for (const QString& share : {QStringLiteral("\\\\SERVER\\HOME\\rossi"), QString()}) {
        // Each iteration's ScopedEnvironment restores HOMESHARE before the next one sets it.
        const ScopedEnvironment homeShare("HOMESHARE", share);
        EXPECT_EQ(model.GetUserWinDir(),
                  QStringLiteral("C:\\Documents and Settings\\rossi\\windows"));
    }
}

// With no windows/userName setting the name comes from the system and is not empty. Once the
// setting exists it wins, even on the same model.
TEST(GetUser, ComesFromTheFactElseTheSystem) {
    const TempPrefix prefix;
    const clsElabFileIni model;
    EXPECT_FALSE(model.GetUser().isEmpty());
    PrefixSettings::setValue(QStringLiteral("windows/userName"), QStringLiteral("rossi"));
    EXPECT_EQ(model.GetUser(), QStringLiteral("rossi"));
}

// Paths match files without regard to case. Each helper is true only for its own kind, and an
// empty path, a missing one or a wildcard gives false for both.
TEST(EsisteFileDir, TellFilesFromDirectories) {
    const TempPrefix prefix;
    prefix.writeFile(QStringLiteral("drive_c/DATI/A.TXT"), "a");
    const clsElabFileIni model;
    EXPECT_TRUE(clsElabFileIniTestPeer::esisteFile(model, QStringLiteral("c:\\dati\\a.txt")));
    EXPECT_FALSE(clsElabFileIniTestPeer::esisteDir(model, QStringLiteral("C:\\DATI\\A.TXT")));
    EXPECT_TRUE(clsElabFileIniTestPeer::esisteDir(model, QStringLiteral("C:\\DATI")));
    EXPECT_FALSE(clsElabFileIniTestPeer::esisteFile(model, QStringLiteral("C:\\DATI")));
    for (const QString& bad :
         {QString(), QStringLiteral("C:\\NONCE"), QStringLiteral("C:\\DATI\\*")}) {
        EXPECT_FALSE(clsElabFileIniTestPeer::esisteFile(model, bad));
        EXPECT_FALSE(clsElabFileIniTestPeer::esisteDir(model, bad));
    }
}

// A trailing backslash is stripped from the caller's path and every missing level is created; a
// second call on the now existing tree still succeeds.
TEST(CreaCartelle, CreatesEveryLevelAndTrimsTheCallersPath) {
    const TempPrefix prefix;
    // Only drive_c exists beforehand, so the three levels below it must all be made.
    prefix.makeDirectory(QStringLiteral("drive_c"));
    const clsElabFileIni model;
    QString path = QStringLiteral("C:\\QUARO\\DATI\\TM\\");
    EXPECT_TRUE(clsElabFileIniTestPeer::creaCartelle(model, path));
    EXPECT_EQ(path, QStringLiteral("C:\\QUARO\\DATI\\TM"));
    EXPECT_TRUE(QFileInfo(prefix.path(QStringLiteral("drive_c/QUARO/DATI/TM"))).isDir());
    EXPECT_TRUE(clsElabFileIniTestPeer::creaCartelle(model, path)) << "existing path";
}

// A UNC path, a path below an existing file and a name containing '|' each return false without
// throwing.
TEST(CreaCartelle, FailsWithoutThrowing) {
    const TempPrefix prefix;
    prefix.writeFile(QStringLiteral("drive_c/FILE"), "x");
    const clsElabFileIni model;
    for (QString path : {QStringLiteral("\\\\SERVER\\SHARE\\X"), QStringLiteral("C:\\FILE\\SOTTO"),
                         QStringLiteral("C:\\A|B")})
        EXPECT_FALSE(clsElabFileIniTestPeer::creaCartelle(model, path)) << path.toStdString();
}

} // namespace
