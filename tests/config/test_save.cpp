/*
 * Tests ScriveIni, which writes a flat list of section, key and value triplets to the QUARO.INI of
 * a temporary prefix. It also covers Write_SecWizard and lastWriteError. The list is consumed
 * three elements at a time. One leftover element is ignored. Two leftovers raise KovaError 9, but
 * only after the whole triplets before them have been written. A null key removes its section and
 * a null value removes its key. Any refused write makes the result 0, even when later writes
 * succeed, and the reason given is the one from the refused write.
 */
#include "QuaroIni.h"
#include "TempPrefix.h"
#include "config/clsElabFileIni.h"
#include "platform/KovaError.h"

#include <gtest/gtest.h>
#include <optional>

using kovaconf::KovaError;
using kovaconf::config::clsElabFileIni;
using kovaconf::testing::iniEntry;
using kovaconf::testing::QuaroIni;
using kovaconf::testing::TempPrefix;

namespace {

// The path is relative to the TempPrefix root. Every test in this file writes and reads back
// through it.
const QString quaroPath = QStringLiteral("drive_c/WINDOWS/QUARO.INI");

// Returns the KovaError number, or nullopt when ScriveIni returned normally. result is assigned
// only in that second case, so it keeps the caller's -1 when an error is thrown.
std::optional<int> errorNumberOf(clsElabFileIni& model, const QStringList& triplets, int& result) {
    try {
        result = model.ScriveIni(triplets);
    } catch (const KovaError& error) {
        return error.number();
    }
    return std::nullopt;
}

} // namespace

TEST(ScriveIni, WritesWholeTripletsAndRaisesError9OnTwoSpareElements) {
    struct Case {
        const char* name;
        QStringList triplets;
        bool nonzero;
        std::optional<int> error;
        QStringList writtenKeys;
    };
    const QString s = QStringLiteral("Licenza");
    // Examples of how the list is split. Four elements make one triplet plus a spare, so email is
    // written and the result is nonzero. Five elements make one triplet plus two spares, so email
    // is still written and then error 9 is raised. Because the error comes after the write, userid
    // stays absent.
    const Case cases[] = {
        {"empty", {}, false, std::nullopt, {}},
        {"only the spare", {s}, false, std::nullopt, {}},
        {"two elements", {s, QStringLiteral("email")}, false, 9, {}},
        {"one triplet and the spare",
         {s, QStringLiteral("email"), QStringLiteral("a@b.it"), QString()},
         true,
         std::nullopt,
         {QStringLiteral("email")}},
        {"one triplet without spare",
         {s, QStringLiteral("email"), QStringLiteral("a@b.it")},
         true,
         std::nullopt,
         {QStringLiteral("email")}},
        {"one triplet and two spares",
         {s, QStringLiteral("email"), QStringLiteral("a@b.it"), s, QStringLiteral("userid")},
         false,
         9,
         {QStringLiteral("email")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TempPrefix prefix;
        prefix.makeDirectory(QStringLiteral("drive_c/WINDOWS"));
        clsElabFileIni model;
        int result = -1;
        const std::optional<int> error = errorNumberOf(model, c.triplets, result);
        EXPECT_EQ(error, c.error);
        // result is checked only when no error was expected, because a thrown error leaves it at
        // -1.
        if (!c.error) {
            EXPECT_EQ(result != 0, c.nonzero);
        }
        // Both keys are checked in every case, so writing a key that a case does not list also
        // fails the test.
        for (const QString& key : {QStringLiteral("email"), QStringLiteral("userid")})
            EXPECT_EQ(iniEntry(prefix.path(quaroPath), s, key).isEmpty(),
                      !c.writtenKeys.contains(key));
    }
}

// The first triplet (Applicativi, null, null) clears the section, so after Appl1.Name=X is
// written, the Location of Appl1 and the whole of Appl2 are gone. Email with a null value is
// deleted. gestoreposta with "" stays as an empty line. The final null element is the spare.
// appl1.name reads back as Appl1.Name, so keys match regardless of case. Denominazione is
// unchanged, so entries that are not named keep their values.
TEST(ScriveIni, AbsentKeyReplacesTheSectionAbsentValueRemovesTheKey) {
    const TempPrefix prefix;
    prefix.writeFile(quaroPath, QuaroIni::full(QStringLiteral("old")).bytes());
    clsElabFileIni model;
    const QString applicativi = QStringLiteral("Applicativi");
    const QStringList triplets{applicativi,
                               QString(),
                               QString(),
                               applicativi,
                               QStringLiteral("appl1.name"),
                               QStringLiteral("X"),
                               QStringLiteral("Licenza"),
                               QStringLiteral("Email"),
                               QString(),
                               QStringLiteral("Licenza"),
                               QStringLiteral("gestoreposta"),
                               QStringLiteral(""),
                               QString()};
    EXPECT_NE(model.ScriveIni(triplets), 0);

    const QString file = prefix.path(quaroPath);
    EXPECT_EQ(iniEntry(file, applicativi, QStringLiteral("Appl1.Name")), QStringLiteral("X"));
    EXPECT_EQ(iniEntry(file, applicativi, QStringLiteral("Appl1.Location")), QStringLiteral(""));
    EXPECT_EQ(iniEntry(file, applicativi, QStringLiteral("Appl2.Name")), QStringLiteral(""));
    EXPECT_FALSE(prefix.readFile(quaroPath).contains("Email="));
    EXPECT_TRUE(prefix.readFile(quaroPath).contains("gestoreposta=\r\n"));
    QString value = QStringLiteral("unchanged");
    // 0 is returned for the empty stored value, and the "unchanged" sentinel is overwritten with
    // "".
    EXPECT_EQ(model.LeggeEntryIni(QStringLiteral("Licenza"), QStringLiteral("gestoreposta"), value),
              0);
    EXPECT_EQ(value, QStringLiteral(""));
    EXPECT_EQ(iniEntry(file, QStringLiteral("Licenza"), QStringLiteral("Denominazione")),
              QStringLiteral("old denominazione"));
}

// In the second block a directory stands where the file should be. Write_SecWizard still returns
// true, while ScriveIni with the same entry returns 0.
TEST(ScriveIni, WriteSecWizardSwitchesThePresentationOffAndAlwaysReportsTrue) {
    {
        const TempPrefix prefix;
        prefix.writeFile(quaroPath, QuaroIni::full(QStringLiteral("old")).bytes());
        clsElabFileIni model;
        EXPECT_TRUE(model.Write_SecWizard());
        EXPECT_EQ(iniEntry(prefix.path(quaroPath), QStringLiteral("wizard"),
                           QStringLiteral("dialogopresentazione")),
                  QStringLiteral("False"));
    }
    {
        const TempPrefix prefix;
        prefix.makeDirectory(quaroPath); // a folder where the file should be: no write can succeed
        clsElabFileIni model;
        EXPECT_TRUE(model.Write_SecWizard());
        EXPECT_EQ(model.ScriveIni({QStringLiteral("Wizard"), QStringLiteral("DialogoPresentazione"),
                                   QStringLiteral("True"), QString()}),
                  0);
    }
}

// The refused entry comes first and the valid one last. The result must still be 0, and the valid
// entry must still reach the file.
TEST(ScriveIni, AFailureBeforeASuccessfulLastWriteIsStillAFailure) {
    const TempPrefix prefix;
    prefix.writeFile(quaroPath, QuaroIni::full(QStringLiteral("old")).bytes());
    clsElabFileIni model;
    // A key holding "=" cannot be stored; the entries after it are still written.
    const QStringList triplets{QStringLiteral("Licenza"),
                               QStringLiteral("bad=key"),
                               QStringLiteral("x"),
                               QStringLiteral("Licenza"),
                               QStringLiteral("email"),
                               QStringLiteral("nuovo@studio.it"),
                               QString()};
    EXPECT_EQ(model.ScriveIni(triplets), 0);
    EXPECT_EQ(iniEntry(prefix.path(quaroPath), QStringLiteral("Licenza"), QStringLiteral("Email")),
              QStringLiteral("nuovo@studio.it"));
    // The reason is the refused write's, not the empty one of the writes that followed.
    EXPECT_FALSE(model.lastWriteError().isEmpty());
    const QString reason = model.lastWriteError();
    // Repeating only the refused write gives the same reason again. This shows that the stored
    // reason came from the refused write and not from the later success.
    model.ScriveEntryIni(QStringLiteral("Licenza"), QStringLiteral("bad=key"), QStringLiteral("x"));
    EXPECT_EQ(reason, model.lastWriteError());
}
