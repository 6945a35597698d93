/*
 * Tests that toNativePath turns Windows paths into paths under each test's temporary prefix. Drive
 * letters become drive_<letter> folders, UNC paths go under unc, both kinds of separator are
 * accepted, and dot, dot-dot and doubled separators are folded without climbing above the drive or
 * share root. Existing components are matched without regard to case, preferring the exact
 * spelling, while POSIX absolute paths pass through with backslashes turned into slashes. The last
 * tests resolve a path twice once the folders have settled, then change the folders, and check
 * that the next resolution follows the change.
 */
#include "TempPrefix.h"
#include "platform/WindowsPath.h"

#include <QDir>
#include <QThread>
#include <gtest/gtest.h>
#include <ostream>

using kovaconf::platform::toNativePath;
using kovaconf::testing::TempPrefix;

namespace {

// One mapping case, with the expected path written relative to the prefix root so each test's own
// TempPrefix can build the full path.
struct PathCase {
    const char* windowsPath;
    const char* expectedUnderPrefix; // relative to the prefix root
};

// Lets googletest name each parameter by its Windows path in test output.
void PrintTo(const PathCase& c, std::ostream* out) {
    *out << c.windowsPath;
}

class WindowsPathMapping : public ::testing::TestWithParam<PathCase> {};

// The prefix exists before toNativePath runs, so the mapping and the expected path both refer to
// this test's root.
TEST_P(WindowsPathMapping, MapsIntoThePrefix) {
    const TempPrefix prefix;
    const PathCase& c = GetParam();
    EXPECT_EQ(toNativePath(QString::fromUtf8(c.windowsPath)),
              prefix.path(QString::fromUtf8(c.expectedUnderPrefix)));
}

// Worked cases: in C:\WINDOWS\system32\..\..\QUARO the two dot-dots remove system32 and WINDOWS,
// giving drive_c/QUARO; dot-dots past the drive root or past the share of a UNC path are dropped;
// a path with no drive lands on drive C.
INSTANTIATE_TEST_SUITE_P(
    Shapes, WindowsPathMapping,
    ::testing::Values(PathCase{"C:", "drive_c"}, PathCase{"C:\\", "drive_c"},
                      PathCase{"c:\\QUARO\\DATI", "drive_c/QUARO/DATI"},
                      PathCase{"D:/Mixed\\Separators/x.ini", "drive_d/Mixed/Separators/x.ini"},
                      PathCase{"C:\\QUARO\\\\DATI\\", "drive_c/QUARO/DATI"},
                      PathCase{"C:\\WINDOWS\\system32\\..\\..\\QUARO", "drive_c/QUARO"},
                      PathCase{"C:\\..\\..\\escape", "drive_c/escape"},
                      PathCase{"C:\\.\\QUARO\\.\\x", "drive_c/QUARO/x"},
                      PathCase{"\\QUARO", "drive_c/QUARO"},
                      PathCase{"\\\\SRV\\PRG\\SETUP", "unc/SRV/PRG/SETUP"},
                      PathCase{"//SRV/PRG/../../x", "unc/SRV/PRG/x"}));

TEST(WindowsPath, PosixAbsolutePathPassesThroughWithItsBackslashesSeparating) {
    const TempPrefix prefix;
    EXPECT_EQ(toNativePath(QStringLiteral("/usr/share/X")), QStringLiteral("/usr/share/X"));
    EXPECT_EQ(toNativePath(QStringLiteral("/tmp/x\\PRTELE\\DATI")),
              QStringLiteral("/tmp/x/PRTELE/DATI"));
    // A directory of QUARO.INI written as a POSIX path, joined with a file name.
    EXPECT_EQ(toNativePath(QStringLiteral("/srv/quaro/dati\\FEDRALKP.MDB")),
              QStringLiteral("/srv/quaro/dati/FEDRALKP.MDB"));
}

TEST(WindowsPath, EmptyPathIsEmpty) {
    const TempPrefix prefix;
    EXPECT_TRUE(toNativePath(QString()).isEmpty());
}

// QUARO, DATI and QUARO.INI find the existing Quaro, Dati and Quaro.Ini; in the second path, once
// NEW is missing, it and Sub keep their given spelling.
TEST(WindowsPath, FindsExistingComponentsWithoutRegardToCase) {
    const TempPrefix prefix;
    prefix.writeFile(QStringLiteral("drive_c/Quaro/Dati/Quaro.Ini"), "x");
    EXPECT_EQ(toNativePath(QStringLiteral("C:\\QUARO\\DATI\\QUARO.INI")),
              prefix.path(QStringLiteral("drive_c/Quaro/Dati/Quaro.Ini")));
    // A missing tail keeps the case it was given.
    EXPECT_EQ(toNativePath(QStringLiteral("C:\\quaro\\NEW\\Sub")),
              prefix.path(QStringLiteral("drive_c/Quaro/NEW/Sub")));
}

TEST(WindowsPath, ExactCaseWinsOverOtherSpellings) {
    const TempPrefix prefix;
    prefix.makeDirectory(QStringLiteral("drive_c/data"));
    prefix.makeDirectory(QStringLiteral("drive_c/DATA"));
    EXPECT_EQ(toNativePath(QStringLiteral("C:\\DATA")),
              prefix.path(QStringLiteral("drive_c/DATA")));
    EXPECT_EQ(toNativePath(QStringLiteral("C:\\data")),
              prefix.path(QStringLiteral("drive_c/data")));
}

// Sub matches both the file sub and the folder SUB; only a folder can be walked through, so SUB is
// taken and x.txt is found inside it.
TEST(WindowsPath, WalksThroughTheDirectoryWhenAFileHasTheSameName) {
    const TempPrefix prefix;
    prefix.writeFile(QStringLiteral("drive_c/sub"), "file");
    prefix.writeFile(QStringLiteral("drive_c/SUB/x.txt"), "inner");
    EXPECT_EQ(toNativePath(QStringLiteral("C:\\Sub\\X.TXT")),
              prefix.path(QStringLiteral("drive_c/SUB/x.txt")));
    // As the last component the exact spelling is taken, the file here.
    EXPECT_EQ(toNativePath(QStringLiteral("C:\\sub")), prefix.path(QStringLiteral("drive_c/sub")));
}

// A resolution is reused only while its folders are older than a clock tick.
void letStampsSettle() {
    QThread::msleep(150);
}

// Between two resolutions of the same path the folders change under it: the second sees them.
TEST(WindowsPath, FolderRenamedBetweenTwoResolutionsIsSeen) {
    const TempPrefix prefix;
    const QString path = QStringLiteral("C:\\QUARO\\DATI\\QUARO.INI");
    prefix.writeFile(QStringLiteral("drive_c/quaro/dati/quaro.ini"), "x");
    letStampsSettle();
    // Two identical resolutions after the pause, so that a second answer exists before the folders
    // change.
    ASSERT_EQ(toNativePath(path), prefix.path(QStringLiteral("drive_c/quaro/dati/quaro.ini")));
    ASSERT_EQ(toNativePath(path), prefix.path(QStringLiteral("drive_c/quaro/dati/quaro.ini")));

    // The lowercase tree is moved aside and a differently cased one is written, so only a fresh
    // lookup gives Quaro/Dati/Quaro.Ini.
    ASSERT_TRUE(QDir().rename(prefix.path(QStringLiteral("drive_c/quaro")),
                              prefix.path(QStringLiteral("drive_c/old"))));
    prefix.writeFile(QStringLiteral("drive_c/Quaro/Dati/Quaro.Ini"), "y");
    EXPECT_EQ(toNativePath(path), prefix.path(QStringLiteral("drive_c/Quaro/Dati/Quaro.Ini")));
}

// At first only quaro exists, so QUARO maps to it; once a QUARO folder appears, the exact spelling
// must replace the earlier answer.
TEST(WindowsPath, ExactSpellingCreatedBetweenTwoResolutionsWins) {
    const TempPrefix prefix;
    const QString path = QStringLiteral("C:\\QUARO\\QUARO.INI");
    prefix.writeFile(QStringLiteral("drive_c/quaro/QUARO.INI"), "x");
    letStampsSettle();
    ASSERT_EQ(toNativePath(path), prefix.path(QStringLiteral("drive_c/quaro/QUARO.INI")));
    ASSERT_EQ(toNativePath(path), prefix.path(QStringLiteral("drive_c/quaro/QUARO.INI")));

    prefix.writeFile(QStringLiteral("drive_c/QUARO/QUARO.INI"), "y");
    EXPECT_EQ(toNativePath(path), prefix.path(QStringLiteral("drive_c/QUARO/QUARO.INI")));
}

// Renaming QUARO to quaro removes the exact match; the next resolution must find the other
// spelling rather than the vanished path.
TEST(WindowsPath, ExactPathRemovedBetweenTwoResolutionsIsFoundInItsOtherSpelling) {
    const TempPrefix prefix;
    const QString path = QStringLiteral("C:\\QUARO\\QUARO.INI");
    prefix.writeFile(QStringLiteral("drive_c/QUARO/QUARO.INI"), "x");
    letStampsSettle();
    ASSERT_EQ(toNativePath(path), prefix.path(QStringLiteral("drive_c/QUARO/QUARO.INI")));
    ASSERT_EQ(toNativePath(path), prefix.path(QStringLiteral("drive_c/QUARO/QUARO.INI")));

    ASSERT_TRUE(QDir().rename(prefix.path(QStringLiteral("drive_c/QUARO")),
                              prefix.path(QStringLiteral("drive_c/quaro"))));
    EXPECT_EQ(toNativePath(path), prefix.path(QStringLiteral("drive_c/quaro/QUARO.INI")));
}

} // namespace
