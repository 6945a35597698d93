/*
 * Checks the mapping between paths under a prefix and Windows paths. A drive_ folder followed by a
 * letter becomes that drive letter, and unc/server/share becomes a UNC path. toNativePath must
 * turn each Windows result back into the same native path.
 */
#include "TempPrefix.h"
#include "platform/NativeToWindowsPath.h"
#include "platform/WindowsPath.h"

#include <gtest/gtest.h>

using kovaconf::platform::fromNativePath;
using kovaconf::platform::toNativePath;
using kovaconf::testing::TempPrefix;

TEST(NativeToWindowsPath, PathsInsideThePrefixTakeTheirWindowsShape) {
    const TempPrefix prefix;
    const struct {
        const char* underPrefix;
        const char* windows;
    } cases[] = {
        {"drive_c", "C:\\"},
        {"drive_c/QUARO/DATI", "C:\\QUARO\\DATI"},
        {"drive_x/Programmi/DIKE.EXE", "X:\\Programmi\\DIKE.EXE"},
        {"unc/server/share/dir", "\\\\server\\share\\dir"},
    };
    // Both directions are checked for each case, so the mapping must round-trip; drive_c alone
    // maps to "C:\\" with its trailing backslash.
    for (const auto& c : cases) {
        const QString windows = fromNativePath(prefix.path(QString::fromUtf8(c.underPrefix)));
        EXPECT_EQ(windows, QString::fromUtf8(c.windows)) << c.underPrefix;
        EXPECT_EQ(toNativePath(windows), prefix.path(QString::fromUtf8(c.underPrefix)));
    }
}

TEST(NativeToWindowsPath, OtherPathsPassUnchanged) {
    const TempPrefix prefix;
    // These pass unchanged: a path outside the prefix, a prefix file outside any drive folder, a
    // drive folder with a two-letter name, a UNC folder without its share, a sibling folder whose
    // name merely starts with the root, and an empty path.
    const QString cases[] = {
        QStringLiteral("/usr/bin/dike"),
        prefix.path(QStringLiteral("system.reg")),
        prefix.path(QStringLiteral("drive_cc/x")),
        prefix.path(QStringLiteral("unc/server")),
        prefix.root() + QStringLiteral("-other/drive_c"),
        QString(),
    };
    for (const QString& path : cases)
        EXPECT_EQ(fromNativePath(path), path) << path.toStdString();
}
