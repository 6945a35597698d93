/*
 * Checks replaceFileAtomically against many kinds of target inside a folder named "dati". Each
 * ReplaceCase prepares the folder, names the path to save, and says whether the save must succeed
 * and which text its error must hold. It then checks what the folder holds afterwards.
 * KeepsWhatTheTargetIs runs every case on a fresh TempPrefix, in a child process when the case
 * asks for it. It then requires that no entry ending in ".tmp" remains. A separate test holds an
 * flock on a temporary to check that a locked temporary survives a save, while an unlocked one is
 * removed by the next save.
 */
#include "ChildProcess.h"
#include "TempPrefix.h"
#include "platform/AtomicFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace kovaconf::platform;
using kovaconf::testing::canDropPrivileges;
using kovaconf::testing::kUnprivilegedId;
using kovaconf::testing::runInChild;
using kovaconf::testing::TempPrefix;

namespace {

// Reads the path's own metadata with lstat, so a symbolic link reports itself rather than its
// target; the link cases rely on this through S_ISLNK.
struct stat statOf(const QString& path) {
    // Zero-filled because the lstat result is not checked, so a missing path yields zero fields
    // instead of garbage.
    struct stat result {};
    ::lstat(QFile::encodeName(path).constData(), &result);
    return result;
}

// Lists every entry, hidden dot-prefixed temporaries included, sorted by name so that cases can
// compare against a fixed QStringList.
QStringList entriesOf(const QString& directory) {
    return QDir(directory).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// One kind of target: how the folder "dati" is prepared, where the save is aimed, whether it
// must succeed (and as whom it runs) and what must hold afterwards.
struct ReplaceCase {
    const char* name;
    std::function<void(const TempPrefix&)> prepare;
    const char* savedPath;
    bool succeeds;
    // Text the error message must contain when the save fails; it is checked only when the case is
    // not run unprivileged.
    const char* errorPart;
    std::function<void(const TempPrefix&)> check;
    // Runs the save through runInChild, passing canDropPrivileges(); the error text cannot be
    // checked then.
    bool unprivileged = false;
    // The case is skipped unless canDropPrivileges() is true.
    bool needsRoot = false;
};

// Printed by its name, so that the tests keep their names from one build to the next.
void PrintTo(const ReplaceCase& replaceCase, std::ostream* out) {
    *out << replaceCase.name;
}

class AtomicReplace : public ::testing::TestWithParam<ReplaceCase> {};

// Common preparation: an existing x.ini holding "vecchio", which the failing cases expect to find
// unchanged afterwards.
void writeOld(const TempPrefix& prefix) {
    prefix.writeFile(QStringLiteral("dati/x.ini"), "vecchio");
}

// Absolute path of a named entry inside the prefix's "dati" folder.
QString dati(const TempPrefix& prefix, const char* name) {
    return prefix.path(QStringLiteral("dati/") + QLatin1String(name));
}

TEST_P(AtomicReplace, KeepsWhatTheTargetIs) {
    const ReplaceCase& replaceCase = GetParam();
    if (replaceCase.needsRoot && !canDropPrivileges())
        GTEST_SKIP() << "only an administrator can give a file to another user";
    const TempPrefix prefix;
    // Every case works inside "dati", so the folder is made before the case's own preparation
    // runs.
    prefix.makeDirectory(QStringLiteral("dati"));
    replaceCase.prepare(prefix);
    const QString saved = dati(prefix, replaceCase.savedPath);

    QString error;
    bool succeeded = false;
    if (replaceCase.unprivileged) {
        // The child cannot hand its error text back; the outcome is enough here.
        ::chmod(QFile::encodeName(prefix.root()).constData(), 0755);
        succeeded = runInChild([&] { return replaceFileAtomically(saved, "nuovo", nullptr); },
                               canDropPrivileges());
    } else {
        succeeded = replaceFileAtomically(saved, "nuovo", &error);
    }
    EXPECT_EQ(succeeded, replaceCase.succeeds) << error.toStdString();
    // Failing unprivileged cases compare only the outcome, because their message stayed in the
    // child.
    if (!replaceCase.succeeds && !replaceCase.unprivileged) {
        EXPECT_TRUE(error.contains(QString::fromUtf8(replaceCase.errorPart)))
            << error.toStdString();
    }
    // The case check runs before the temporary scan below, so a case that deliberately leaves a
    // foreign temporary can remove it inside its check.
    replaceCase.check(prefix);
    // Whatever the outcome, success or refusal, no temporary may be left in the folder.
    for (const QString& entry : entriesOf(prefix.path(QStringLiteral("dati"))))
        EXPECT_FALSE(entry.endsWith(QLatin1String(".tmp"))) << entry.toStdString();
}

void expectContent(const TempPrefix& prefix, const char* name, const QByteArray& content) {
    EXPECT_EQ(prefix.readFile(QStringLiteral("dati/") + QLatin1String(name)), content) << name;
}

INSTANTIATE_TEST_SUITE_P(
    Targets, AtomicReplace,
    ::testing::Values(
        ReplaceCase{"Regular", writeOld, "x.ini", true, "",
                    [](const TempPrefix& prefix) {
                        expectContent(prefix, "x.ini", "nuovo");
                        // Only x.ini may remain; no temporary or other file may sit beside it.
                        EXPECT_EQ(entriesOf(prefix.path(QStringLiteral("dati"))),
                                  QStringList{QStringLiteral("x.ini")});
                    }},
        ReplaceCase{"NewFile", [](const TempPrefix&) {}, "x.ini", true, "",
                    [](const TempPrefix& prefix) { expectContent(prefix, "x.ini", "nuovo"); }},
        ReplaceCase{"ModeKept",
                    [](const TempPrefix& prefix) {
                        writeOld(prefix);
                        ::chmod(QFile::encodeName(dati(prefix, "x.ini")).constData(), 0640);
                    },
                    "x.ini", true, "",
                    [](const TempPrefix& prefix) {
                        expectContent(prefix, "x.ini", "nuovo");
                        // Masking with 07777 compares only the permission bits, so the file-type
                        // bits of st_mode do not matter; the save must keep 0640.
                        EXPECT_EQ(statOf(dati(prefix, "x.ini")).st_mode & 07777, 0640u);
                    }},
        ReplaceCase{"SymbolicLinkFollowed",
                    [](const TempPrefix& prefix) {
                        writeOld(prefix);
                        // The link target is relative and resolves against "dati", so link.ini
                        // points at the x.ini beside it.
                        QFile::link(QStringLiteral("x.ini"), dati(prefix, "link.ini"));
                    },
                    "link.ini", true, "",
                    [](const TempPrefix& prefix) {
                        expectContent(prefix, "x.ini", "nuovo");
                        // The new text must reach x.ini through the link, and link.ini must itself
                        // still be a link rather than a regular file put in its place.
                        EXPECT_TRUE(S_ISLNK(statOf(dati(prefix, "link.ini")).st_mode));
                    }},
        ReplaceCase{"SymbolicLinkLoopRefused",
                    [](const TempPrefix& prefix) {
                        // Two links that point at each other can never resolve; the refusal must
                        // mention "ciclo".
                        QFile::link(QStringLiteral("b.ini"), dati(prefix, "a.ini"));
                        QFile::link(QStringLiteral("a.ini"), dati(prefix, "b.ini"));
                    },
                    "a.ini", false, "ciclo",
                    [](const TempPrefix& prefix) {
                        EXPECT_TRUE(S_ISLNK(statOf(dati(prefix, "a.ini")).st_mode));
                        EXPECT_TRUE(S_ISLNK(statOf(dati(prefix, "b.ini")).st_mode));
                        // Exactly the two links remain, so the refused save created nothing.
                        EXPECT_EQ(entriesOf(prefix.path(QStringLiteral("dati"))).size(), 2);
                    }},
        ReplaceCase{"DanglingLinkRefused",
                    [](const TempPrefix& prefix) {
                        // A link to a file that does not exist; the refusal must name the missing
                        // target manca.ini.
                        QFile::link(QStringLiteral("manca.ini"), dati(prefix, "link.ini"));
                    },
                    "link.ini", false, "manca.ini",
                    [](const TempPrefix& prefix) {
                        EXPECT_TRUE(S_ISLNK(statOf(dati(prefix, "link.ini")).st_mode));
                        EXPECT_EQ(entriesOf(prefix.path(QStringLiteral("dati"))),
                                  QStringList{QStringLiteral("link.ini")});
                    }},
        ReplaceCase{"OtherOwnerKept",
                    [](const TempPrefix& prefix) {
                        // Handing the file to kUnprivilegedId needs an administrator, hence
                        // needsRoot. The save must keep both owner and group.
                        writeOld(prefix);
                        ::chown(QFile::encodeName(dati(prefix, "x.ini")).constData(),
                                kUnprivilegedId, kUnprivilegedId);
                    },
                    "x.ini", true, "",
                    [](const TempPrefix& prefix) {
                        expectContent(prefix, "x.ini", "nuovo");
                        EXPECT_EQ(statOf(dati(prefix, "x.ini")).st_uid, kUnprivilegedId);
                        EXPECT_EQ(statOf(dati(prefix, "x.ini")).st_gid, kUnprivilegedId);
                    },
                    false, true},
        ReplaceCase{"HardLinksKept",
                    [](const TempPrefix& prefix) {
                        // altro.ini is a second hard link to the same inode. A save that renamed a
                        // new file over x.ini would give x.ini a new inode and leave altro.ini
                        // with "vecchio"; the check requires the shared inode to be written, with
                        // st_nlink still 2.
                        writeOld(prefix);
                        ::link(QFile::encodeName(dati(prefix, "x.ini")).constData(),
                               QFile::encodeName(dati(prefix, "altro.ini")).constData());
                    },
                    "x.ini", true, "",
                    [](const TempPrefix& prefix) {
                        expectContent(prefix, "altro.ini", "nuovo");
                        EXPECT_EQ(statOf(dati(prefix, "x.ini")).st_ino,
                                  statOf(dati(prefix, "altro.ini")).st_ino);
                        EXPECT_EQ(statOf(dati(prefix, "x.ini")).st_nlink, 2u);
                    }},
        ReplaceCase{"ReadOnlyRefused",
                    [](const TempPrefix& prefix) {
                        // Mode 0444: the save must be refused with "sola lettura" in the error,
                        // and the old content must be kept.
                        writeOld(prefix);
                        ::chmod(QFile::encodeName(dati(prefix, "x.ini")).constData(), 0444);
                    },
                    "x.ini", false, "sola lettura",
                    [](const TempPrefix& prefix) { expectContent(prefix, "x.ini", "vecchio"); }},
        ReplaceCase{"FolderRefusingNewFilesWrittenInPlace",
                    [](const TempPrefix& prefix) {
                        // The old content is longer than "nuovo", so writing in place must also
                        // truncate, or trailing bytes would fail the content check. The folder is
                        // made 0555 so no temporary can be created beside the file. The file is
                        // 0666 so the child may still write it. The case runs unprivileged because
                        // an administrator could create files in the 0555 folder anyway.
                        prefix.writeFile(QStringLiteral("dati/x.ini"), "un contenuto più lungo");
                        ::chmod(QFile::encodeName(dati(prefix, "x.ini")).constData(), 0666);
                        ::chmod(QFile::encodeName(prefix.path(QStringLiteral("dati"))).constData(),
                                0555);
                    },
                    "x.ini", true, "",
                    [](const TempPrefix& prefix) {
                        // Gives the folder its write permission back, so that its entries can be
                        // removed again afterwards.
                        expectContent(prefix, "x.ini", "nuovo");
                        ::chmod(QFile::encodeName(prefix.path(QStringLiteral("dati"))).constData(),
                                0755);
                    },
                    true},
        ReplaceCase{"FolderRefusingNewFilesAndFileReadOnly",
                    [](const TempPrefix& prefix) {
                        // The file stays 0644, so only its owner may write it, and the 0555 folder
                        // rules out a temporary. The save must fail and leave "vecchio".
                        writeOld(prefix);
                        ::chmod(QFile::encodeName(dati(prefix, "x.ini")).constData(), 0644);
                        ::chmod(QFile::encodeName(prefix.path(QStringLiteral("dati"))).constData(),
                                0555);
                    },
                    "x.ini", false, "",
                    [](const TempPrefix& prefix) {
                        expectContent(prefix, "x.ini", "vecchio");
                        ::chmod(QFile::encodeName(prefix.path(QStringLiteral("dati"))).constData(),
                                0755);
                    },
                    true},
        ReplaceCase{"StaleTemporaryRemoved",
                    [](const TempPrefix& prefix) {
                        // Two leftover temporaries: saving x.ini must clear the one named after
                        // x.ini and leave the one named after y.ini.
                        writeOld(prefix);
                        prefix.writeFile(QStringLiteral("dati/.x.ini.k3j9a.tmp"), "mezzo");
                        prefix.writeFile(QStringLiteral("dati/.y.ini.k3j9a.tmp"), "altrui");
                    },
                    "x.ini", true, "",
                    [](const TempPrefix& prefix) {
                        expectContent(prefix, "x.ini", "nuovo");
                        EXPECT_EQ(entriesOf(prefix.path(QStringLiteral("dati"))),
                                  (QStringList{QStringLiteral(".y.ini.k3j9a.tmp"),
                                               QStringLiteral("x.ini")}));
                        // Removed here so that the shared ".tmp" scan after the check does not
                        // trip over it.
                        QFile::remove(dati(prefix, ".y.ini.k3j9a.tmp"));
                    }}),
    [](const ::testing::TestParamInfo<ReplaceCase>& caseInfo) {
        // Test names come from the case's name field.
        return std::string(caseInfo.param.name);
    });

TEST(AtomicReplace, TemporaryOfALiveWriterIsKept) {
    const TempPrefix prefix;
    prefix.writeFile(QStringLiteral("dati/x.ini"), "vecchio");
    prefix.writeFile(QStringLiteral("dati/.x.ini.vivo1.tmp"), "in corso");
    const QString live = prefix.path(QStringLiteral("dati/.x.ini.vivo1.tmp"));
    QFile writer(live);
    // An exclusive flock on the temporary marks a writer still at work; the first save of x.ini
    // must leave that temporary in place.
    ASSERT_TRUE(writer.open(QIODevice::ReadWrite));
    ASSERT_EQ(::flock(writer.handle(), LOCK_EX), 0);

    ASSERT_TRUE(replaceFileAtomically(prefix.path(QStringLiteral("dati/x.ini")), "nuovo", nullptr));
    EXPECT_TRUE(QFileInfo::exists(live));
    // Closing the only descriptor releases the flock, so the next save finds the temporary
    // unlocked and removes it.
    writer.close();
    ASSERT_TRUE(
        replaceFileAtomically(prefix.path(QStringLiteral("dati/x.ini")), "ancora", nullptr));
    EXPECT_FALSE(QFileInfo::exists(live));
}

} // namespace
