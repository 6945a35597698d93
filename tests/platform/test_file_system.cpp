/*
 * Tests the Windows-path helpers fileAttributes and createDirectory against files laid out under
 * drive_c of a TempPrefix. Two further tests run replaceFileAtomically on plain native paths.
 */
#include "TempPrefix.h"
#include "platform/AtomicFile.h"
#include "platform/FileSystem.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace kovaconf::platform;
using kovaconf::testing::TempPrefix;

TEST(FileSystem, AttributesTellFilesFromDirectories) {
    const TempPrefix prefix;
    prefix.writeFile(QStringLiteral("drive_c/DATI/A.TXT"), "a");
    // The letter case differs from the names on disk (DATI/A.TXT), so the lookup must match names
    // regardless of case.
    EXPECT_EQ(fileAttributes(QStringLiteral("C:\\dati\\a.txt")).value_or(0) &
                  FILE_ATTRIBUTE_DIRECTORY,
              0u);
    EXPECT_NE(fileAttributes(QStringLiteral("C:\\DATI")).value_or(0) & FILE_ATTRIBUTE_DIRECTORY,
              0u);
    // A bare drive letter counts as the drive's root folder.
    EXPECT_NE(fileAttributes(QStringLiteral("C:")).value_or(0) & FILE_ATTRIBUTE_DIRECTORY, 0u);
    // No value for an empty path, a missing name, a drive letter with no drive_q folder, a
    // wildcard, or a name followed by a colon suffix.
    for (const QString& missing :
         {QString(), QStringLiteral("C:\\NONCE"), QStringLiteral("Q:"),
          QStringLiteral("C:\\DATI\\A?.TXT"), QStringLiteral("C:\\DATI\\A.TXT:flusso")})
        EXPECT_FALSE(fileAttributes(missing).has_value()) << missing.toStdString();
}

TEST(FileSystem, CreateDirectoryMakesOneLevel) {
    const TempPrefix prefix;
    prefix.makeDirectory(QStringLiteral("drive_c"));
    EXPECT_TRUE(createDirectory(QStringLiteral("C:\\UNO")));
    EXPECT_TRUE(QFileInfo(prefix.path(QStringLiteral("drive_c/UNO"))).isDir());
    // A folder that already exists is reported as a failure.
    EXPECT_FALSE(createDirectory(QStringLiteral("C:\\UNO"))) << "exists already";
    // Only the last level is made; a missing parent fails.
    EXPECT_FALSE(createDirectory(QStringLiteral("C:\\DUE\\TRE"))) << "parent missing";
    // Drive roots with or without a backslash, a UNC share root and an empty path can never be
    // created.
    for (const QString& root : {QStringLiteral("D:"), QStringLiteral("D:\\"),
                                QStringLiteral("\\\\SERVER\\SHARE"), QString()})
        EXPECT_FALSE(createDirectory(root)) << root.toStdString();
}

TEST(AtomicFile, ReplacesKeepingPermissionsAndLeavesNoTemporary) {
    const TempPrefix prefix;
    prefix.writeFile(QStringLiteral("dati/x.ini"), "vecchio");
    const QString path = prefix.path(QStringLiteral("dati/x.ini"));
    // Owner read and write only (0600); the check below requires that the save adds no group,
    // other or execute bits.
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QString error;
    ASSERT_TRUE(replaceFileAtomically(path, "nuovo", &error)) << error.toStdString();
    EXPECT_EQ(prefix.readFile(QStringLiteral("dati/x.ini")), "nuovo");
    const QFileDevice::Permissions permissions = QFile::permissions(path);
    EXPECT_TRUE(permissions.testFlags(QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    EXPECT_FALSE(permissions.testAnyFlags(QFileDevice::ReadGroup | QFileDevice::ReadOther |
                                          QFileDevice::ExeOwner));
    // Hidden entries are listed too, so a dot-prefixed temporary left behind would show up.
    EXPECT_EQ(QDir(prefix.path(QStringLiteral("dati"))).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("x.ini")});
}

TEST(AtomicFile, WritesThroughASymbolicLink) {
    const TempPrefix prefix;
    prefix.writeFile(QStringLiteral("dati/vero.ini"), "vecchio");
    // Unlike the relative link in the parameterised cases, this link holds an absolute target.
    ASSERT_TRUE(QFile::link(prefix.path(QStringLiteral("dati/vero.ini")),
                            prefix.path(QStringLiteral("dati/link.ini"))));
    ASSERT_TRUE(
        replaceFileAtomically(prefix.path(QStringLiteral("dati/link.ini")), "nuovo", nullptr));
    EXPECT_TRUE(QFileInfo(prefix.path(QStringLiteral("dati/link.ini"))).isSymLink());
    EXPECT_EQ(prefix.readFile(QStringLiteral("dati/vero.ini")), "nuovo");
}
