/*
 * Tests the Windows system facts: the Windows, system-Windows and system directories and the user
 * name, which take standard-installation defaults and are overridden by PrefixSettings keys under
 * windows/. Stored values are given back with backslashes even when written with slashes. The
 * tests also check that edits to the prefix's kovaconf.ini made outside PrefixSettings are picked
 * up, that environmentVariable reads the process environment, and that copyFile maps both of its
 * Windows paths into the prefix and honours its fail-if-exists flag.
 */
#include "TempPrefix.h"
#include "platform/PrefixSettings.h"
#include "platform/WindowsSystem.h"

#include <QFileInfo>
#include <QThread>
#include <gtest/gtest.h>

using namespace kovaconf::platform;
using kovaconf::testing::TempPrefix;

TEST(WindowsSystem, DefaultsAreThoseOfAStandardInstallation) {
    const TempPrefix prefix;
    EXPECT_EQ(systemWindowsDirectory(), QStringLiteral("C:\\WINDOWS"));
    EXPECT_EQ(windowsDirectory(), QStringLiteral("C:\\WINDOWS"));
    EXPECT_EQ(systemDirectory(), QStringLiteral("C:\\WINDOWS\\SYSTEM32"));
    EXPECT_FALSE(userName().isEmpty());
}

// windowsDirectory follows userWindowsDirectory, while systemWindowsDirectory follows the
// windowsDirectory key, with D:/WINNT given back as D:\WINNT.
TEST(WindowsSystem, FactsOfThePrefixWin) {
    const TempPrefix prefix;
    PrefixSettings::setValue(QStringLiteral("windows/windowsDirectory"),
                             QStringLiteral("D:/WINNT"));
    PrefixSettings::setValue(QStringLiteral("windows/systemDirectory"),
                             QStringLiteral("D:\\WINNT\\SYSTEM32"));
    PrefixSettings::setValue(QStringLiteral("windows/userWindowsDirectory"),
                             QStringLiteral("C:\\Documents and Settings\\rossi\\WINDOWS"));
    PrefixSettings::setValue(QStringLiteral("windows/userName"), QStringLiteral("rossi"));
    EXPECT_EQ(systemWindowsDirectory(), QStringLiteral("D:\\WINNT"));
    EXPECT_EQ(windowsDirectory(), QStringLiteral("C:\\Documents and Settings\\rossi\\WINDOWS"));
    EXPECT_EQ(systemDirectory(), QStringLiteral("D:\\WINNT\\SYSTEM32"));
    EXPECT_EQ(userName(), QStringLiteral("rossi"));

    // Turning this flag off makes systemWindowsDirectory give no value at all, whatever directory
    // is stored.
    PrefixSettings::setValue(QStringLiteral("windows/hasSystemWindowsDirectory"), false);
    EXPECT_EQ(systemWindowsDirectory(), std::nullopt);
}

// The directory facts are kept with the settings; another process's edit of the settings
// file, once the kept facts have settled, is seen by the next query.
TEST(WindowsSystem, FactsChangedByAnotherProcessAreSeenByTheNextQuery) {
    const TempPrefix prefix;
    // The settings file is written directly rather than through PrefixSettings, as another process
    // would write it; the pause and the two reads come before the second edit.
    prefix.writeFile(QStringLiteral("kovaconf.ini"),
                     "[windows]\nuserWindowsDirectory=C:/Users/rossi/WINDOWS\n");
    QThread::msleep(150);
    ASSERT_EQ(windowsDirectory(), QStringLiteral("C:\\Users\\rossi\\WINDOWS"));
    ASSERT_EQ(windowsDirectory(), QStringLiteral("C:\\Users\\rossi\\WINDOWS"));

    prefix.writeFile(QStringLiteral("kovaconf.ini"),
                     "[windows]\nuserWindowsDirectory=C:/Users/bianchi/WINDOWS\n");
    EXPECT_EQ(windowsDirectory(), QStringLiteral("C:\\Users\\bianchi\\WINDOWS"));
}

TEST(WindowsSystem, EnvironmentComesFromTheProcess) {
    qputenv("USERDOMAIN", "STUDIO");
    EXPECT_EQ(environmentVariable("USERDOMAIN"), QStringLiteral("STUDIO"));
    // Once the variable is unset, a null QString comes back.
    qunsetenv("USERDOMAIN");
    EXPECT_EQ(environmentVariable("USERDOMAIN"), QString());
}

TEST(WindowsSystem, CopyFileCopiesAndHonoursFailIfExists) {
    const TempPrefix prefix;
    prefix.writeFile(QStringLiteral("drive_c/QUARO/quaro.ini"), "[s]\r\nk=1\r\n");
    prefix.makeDirectory(QStringLiteral("drive_c/WINDOWS"));
    // The source is spelled in a different case from the file on disk and must still be found.
    const QString from = QStringLiteral("C:\\quaro\\QUARO.INI");
    const QString to = QStringLiteral("C:\\WINDOWS\\quaro.ini");

    EXPECT_TRUE(copyFile(from, to, true));
    EXPECT_EQ(prefix.readFile(QStringLiteral("drive_c/WINDOWS/quaro.ini")), "[s]\r\nk=1\r\n");

    prefix.writeFile(QStringLiteral("drive_c/QUARO/quaro.ini"), "[s]\r\nk=2\r\n");
    // With fail-if-exists set and the target present, the copy is refused and the old contents
    // stay.
    EXPECT_FALSE(copyFile(from, to, true));
    EXPECT_EQ(prefix.readFile(QStringLiteral("drive_c/WINDOWS/quaro.ini")), "[s]\r\nk=1\r\n");
    EXPECT_TRUE(copyFile(from, to, false));
    EXPECT_EQ(prefix.readFile(QStringLiteral("drive_c/WINDOWS/quaro.ini")), "[s]\r\nk=2\r\n");

    // A missing source or a missing destination folder makes the copy fail, and the folder is not
    // created.
    EXPECT_FALSE(copyFile(QStringLiteral("C:\\NONCE.INI"), to, false));
    EXPECT_FALSE(copyFile(from, QStringLiteral("C:\\NONCE\\X.INI"), false));
    EXPECT_FALSE(QFileInfo::exists(prefix.path(QStringLiteral("drive_c/NONCE"))));
}
