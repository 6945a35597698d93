/*
 * Tests ModConf helpers. EsisteFile and EsisteDir tell files from folders on Windows paths matched
 * without regard to case, and reject empty, missing, wildcard and unmapped-drive paths.
 * CreaPercorso creates each missing folder of a path and reuses existing ones whatever their case.
 * It strips the trailing backslash from the caller's variable even when it raises KovaError, whose
 * number and text name the failing part. RaddoppiaApici doubles single quotes and leaves its input
 * unchanged.
 */
#include "TempPrefix.h"
#include "platform/KovaError.h"
#include "services/ModConf.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace kovaconf::services;
using kovaconf::KovaError;
using kovaconf::testing::TempPrefix;

namespace {

TEST(ModConf, ExistenceTests) {
    const TempPrefix prefix;
    prefix.writeFile(QStringLiteral("drive_c/QUARO/QUARO.EXE"), "x");
    EXPECT_TRUE(EsisteFile(QStringLiteral("c:\\quaro\\quaro.exe")));
    EXPECT_FALSE(EsisteDir(QStringLiteral("C:\\QUARO\\QUARO.EXE")));
    EXPECT_TRUE(EsisteDir(QStringLiteral("C:\\QUARO")));
    EXPECT_FALSE(EsisteFile(QStringLiteral("C:\\QUARO")));
    EXPECT_TRUE(EsisteDir(QStringLiteral("C:")));
    EXPECT_TRUE(EsisteDir(QStringLiteral("c:\\")));
    // Wildcards are not expanded, and Q: fails because the prefix has no folder for that drive.
    for (const QString& bad : {QString(), QStringLiteral(""), QStringLiteral("C:\\NONCE"),
                               QStringLiteral("C:\\QUARO\\*.EXE"), QStringLiteral("Q:")}) {
        EXPECT_FALSE(EsisteFile(bad)) << bad.toStdString();
        EXPECT_FALSE(EsisteDir(bad)) << bad.toStdString();
    }
}

TEST(ModConf, CreaPercorsoCreatesEachLevelAndTrimsTheVariable) {
    const TempPrefix prefix;
    // The drive folder must exist first; a missing drive is a PathNotFound error, as the Q: case
    // below shows.
    prefix.makeDirectory(QStringLiteral("drive_c"));
    QString path = QStringLiteral("C:\\A\\B\\");
    CreaPercorso(path);
    EXPECT_EQ(path, QStringLiteral("C:\\A\\B"));
    EXPECT_TRUE(QFileInfo(prefix.path(QStringLiteral("drive_c/A/B"))).isDir());
}

// The existing quaro/Dati is reused, so no QUARO or DATI folder appears next to it.
TEST(ModConf, CreaPercorsoOnAnExistingPathCreatesNothing) {
    const TempPrefix prefix;
    prefix.makeDirectory(QStringLiteral("drive_c/quaro/Dati"));
    QString path = QStringLiteral("C:\\QUARO\\DATI");
    EXPECT_NO_THROW(CreaPercorso(path));
    EXPECT_EQ(
        QDir(prefix.path(QStringLiteral("drive_c"))).entryList(QDir::Dirs | QDir::NoDotAndDotDot),
        QStringList{QStringLiteral("quaro")});
    EXPECT_EQ(QDir(prefix.path(QStringLiteral("drive_c/quaro")))
                  .entryList(QDir::Dirs | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("Dati")});
}

// A path that must fail, the error number expected, and text that the error message must contain.
struct FailingPath {
    const char16_t* path;
    int number;
    const char16_t* failedPart;
};

TEST(ModConf, CreaPercorsoRaisesAfterTrimmingTheVariable) {
    const TempPrefix prefix;
    prefix.writeFile(QStringLiteral("drive_c/FILE"), "x");
    // A file named FILE stands in the way: below it the access error quotes C:\FILE, and asking
    // for FILE itself as a folder also names it.
    const FailingPath cases[] = {
        {u"C:\\FILE\\SOTTO\\", kovaconf::errors::PathFileAccessError, u"\"C:\\FILE\""},
        {u"C:\\FILE\\", kovaconf::errors::PathFileAccessError, u"C:\\FILE"},
        {u"\\\\SERVER\\SHARE\\", kovaconf::errors::PathNotFound, u"\"\""},
        {u"Q:\\DATI", kovaconf::errors::PathNotFound, u"Q:"},
    };
    for (const FailingPath& failing : cases) {
        QString path = QString::fromUtf16(failing.path);
        try {
            CreaPercorso(path);
            ADD_FAILURE() << "no error for " << path.toStdString();
        } catch (const KovaError& error) {
            EXPECT_EQ(error.number(), failing.number) << path.toStdString();
            EXPECT_TRUE(error.text().contains(QString::fromUtf16(failing.failedPart)))
                << error.text().toStdString();
        }
        // The trim happens even when CreaPercorso raises.
        EXPECT_FALSE(path.endsWith(QLatin1Char('\\')));
    }
}

TEST(ModConf, RaddoppiaApici) {
    const struct {
        const char16_t* in;
        const char16_t* out;
    } cases[] = {{u"L'Aquila", u"L''Aquila"},
                 {u"''", u"''''"},
                 {u"", u""},
                 {u"nessuno", u"nessuno"},
                 {u"'a'b'", u"''a''b''"}};
    // Each single quote becomes two, so '' gives four quotes, and the argument itself is left
    // unchanged.
    for (const auto& c : cases) {
        const QString input = QString::fromUtf16(c.in);
        EXPECT_EQ(RaddoppiaApici(input), QString::fromUtf16(c.out));
        EXPECT_EQ(input, QString::fromUtf16(c.in));
    }
}

} // namespace
