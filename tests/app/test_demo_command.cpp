// `kovaconf demo DIR`: builds a new demo prefix, refuses wrong arguments and any target
// that is not a missing or empty directory, touching nothing there.
#include "app/DemoCommand.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// Zero or two arguments are a usage error (2); a single path whose parents are missing is created
// whole and gives 0, and a second run on the same, now filled, directory fails with 1.
TEST(DemoCommand, BuildsANewDirectoryAndChecksItsArguments) {
    QTemporaryDir root;
    const QString target = root.filePath(QStringLiteral("nuovo/prefisso"));
    EXPECT_EQ(kovaconf::app::runDemo({}), 2);
    EXPECT_EQ(kovaconf::app::runDemo({target, target}), 2);
    EXPECT_EQ(kovaconf::app::runDemo({target}), 0);
    // The demo holds QUARO.INI under drive_c/WINDOWS, a database under drive_c/QUARO/TABELLE and
    // kovaconf.ini at its top.
    EXPECT_TRUE(QFile::exists(target + QStringLiteral("/drive_c/WINDOWS/QUARO.INI")));
    EXPECT_TRUE(QFile::exists(target + QStringLiteral("/drive_c/QUARO/TABELLE/FEDRALKP.MDB")));
    EXPECT_TRUE(QFile::exists(target + QStringLiteral("/kovaconf.ini")));
    EXPECT_EQ(kovaconf::app::runDemo({target}), 1);
}

// Both refusals exit 1: the occupied directory must still list only its kovaconf.ini with the same
// bytes, and the plain file must still be a file.
TEST(DemoCommand, FailsOnAnOccupiedDirectoryOrAFileAndLeavesThemAlone) {
    QTemporaryDir root;
    const QString occupied = root.filePath(QStringLiteral("occupied"));
    QDir().mkpath(occupied);
    QFile keep(occupied + QStringLiteral("/kovaconf.ini"));
    ASSERT_TRUE(keep.open(QIODevice::WriteOnly));
    keep.write("[database]\npassword=x\n");
    keep.close();
    const QString plainFile = root.filePath(QStringLiteral("file"));
    QFile file(plainFile);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();

    EXPECT_EQ(kovaconf::app::runDemo({occupied}), 1);
    EXPECT_EQ(kovaconf::app::runDemo({plainFile}), 1);
    EXPECT_EQ(QDir(occupied).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("kovaconf.ini")});
    ASSERT_TRUE(keep.open(QIODevice::ReadOnly));
    EXPECT_EQ(keep.readAll(), QByteArray("[database]\npassword=x\n"));
    EXPECT_TRUE(QFileInfo(plainFile).isFile());
}
