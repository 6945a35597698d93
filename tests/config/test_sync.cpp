/*
 * Tests the terminal-server synchronisation that clsElabFileIni runs before it reads an entry. The
 * shared quaro.ini, found through the registered companion control, is merged into the user's
 * copy. The system copy under drive_c/WINDOWS is then created or updated from that result.
 * TerminalServerTest builds a prefix, environment and registry that describe a terminal server,
 * and SavedEnvironment restores the environment variables afterwards. Each test writes copies,
 * reads once through the model and then inspects the files directly. The cases cover the merge
 * rules, copying, following later changes to the shared copy or the registry, locating the
 * companion, domain profile folders, and a workstation where the user's file is only read.
 */
#include "ClassKeysRegistry.h"
#include "QuaroIni.h"
#include "TempPrefix.h"
#include "config/clsElabFileIni.h"
#include "platform/PrefixSettings.h"

#include <QDir>
#include <QFileInfo>
#include <QThread>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <vector>

using kovaconf::config::clsElabFileIni;
using kovaconf::platform::PrefixSettings;
using kovaconf::testing::ClassKeysRegistry;
using kovaconf::testing::iniEntry;
using kovaconf::testing::QuaroIni;
using kovaconf::testing::TempPrefix;

namespace {

const QString sharedCopy = QStringLiteral("unc/SRV/PRG/quaro.ini");
// The copy under the profile folder's WINDOWS directory, which matches what useProfile sets in the
// fixture.
const QString userCopy = QStringLiteral("drive_c/Documents and Settings/rossi/WINDOWS/quaro.ini");
const QString systemCopy = QStringLiteral("drive_c/WINDOWS/quaro.ini");
const QString companion = QStringLiteral("\\\\SRV\\PRG\\SETUP\\DunbelGestionePratiche.ocx");

// The environment variables the synchronisation reads, restored after each test.
class SavedEnvironment {
public:
    // Records each variable as a value or as nullopt, so the destructor can tell an unset variable
    // from one set to empty.
    SavedEnvironment() {
        for (const char* name : names)
            m_values.push_back(qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name))
                                                               : std::nullopt);
    }
    // Puts back the recorded values and unsets the variables that were absent, so SetUp's changes
    // do not reach later tests.
    ~SavedEnvironment() {
        for (std::size_t i = 0; i < std::size(names); ++i) {
            if (m_values[i])
                qputenv(names[i], *m_values[i]);
            else
                qunsetenv(names[i]);
        }
    }
    SavedEnvironment(const SavedEnvironment&) = delete;
    SavedEnvironment& operator=(const SavedEnvironment&) = delete;

private:
    // m_values is filled in this same order, so index i of both refers to the same variable.
    static constexpr const char* names[] = {"HOMESHARE", "USERPROFILE", "USERDOMAIN"};
    std::vector<std::optional<QByteArray>> m_values;
};

// A terminal server (Windows Server 2003, full terminal services) with user rossi of domain
// STUDIO, the shared installation in \\SRV\PRG and the companion control registered from it.
class TerminalServerTest : public ::testing::Test {
protected:
    // Writes version values to the prefix settings and a registry with 3 class keys that names the
    // companion directly. A failed registry write stops the test here.
    void SetUp() override {
        PrefixSettings::setValue(QStringLiteral("version/major"), 5);
        PrefixSettings::setValue(QStringLiteral("version/minor"), 2);
        PrefixSettings::setValue(QStringLiteral("version/productType"), 3);
        PrefixSettings::setValue(QStringLiteral("version/suiteMask"), 0x10);
        useProfile(QStringLiteral("rossi"));
        // Without HOMESHARE the profile's WINDOWS folder is the user's Windows directory. One test
        // sets HOMESHARE itself.
        qunsetenv("HOMESHARE");
        qputenv("USERDOMAIN", "STUDIO");
        prefix.makeDirectory(QStringLiteral("drive_c/WINDOWS"));
        ClassKeysRegistry registry;
        registry.classKeys = 3;
        registry.directCompanionPath = companion;
        ASSERT_TRUE(registry.write());
    }

    // The user's Windows directory is <profile folder>\WINDOWS.
    void useProfile(const QString& folder) {
        // Example: folder "x" sets USERPROFILE to C:\Documents and Settings\x and the user's
        // Windows directory to that path plus \WINDOWS. The user name stays fixed even for a
        // domain-suffixed folder, which the profile-folder test relies on.
        const QString profile = QStringLiteral("C:\\Documents and Settings\\") + folder;
        qputenv("USERPROFILE", profile.toUtf8());
        PrefixSettings::setValue(QStringLiteral("windows/userName"), QStringLiteral("rossi"));
        PrefixSettings::setValue(QStringLiteral("windows/userWindowsDirectory"),
                                 QString(profile + QStringLiteral("\\WINDOWS")));
    }

    void write(const QString& copy, const QuaroIni& ini) const {
        prefix.writeFile(copy, ini.bytes());
    }
    // Reads the file directly, bypassing the model, so the synchronisation does not run.
    QString entry(const QString& copy, const QString& section, const QString& key) const {
        return iniEntry(prefix.path(copy), section, key);
    }
    bool exists(const QString& copy) const { return QFileInfo::exists(prefix.path(copy)); }

    // One read of the user's file, which synchronises first.
    QString readThroughModel(const QString& section, const QString& key) {
        // The return code of LeggeEntryIni is ignored. value stays empty if the read fails.
        QString value;
        model.LeggeEntryIni(section, key, value);
        return value;
    }

    // Members are destroyed in reverse order: first the model, then the prefix, then the
    // environment, whose restore comes last.
    SavedEnvironment environment;
    TempPrefix prefix;
    clsElabFileIni model;
};

// Every copy built here carries Homedir C:\QUARO and update level 07. Only the version differs.
QuaroIni installation(const QString& versione) {
    return QuaroIni::installation(QStringLiteral("C:\\QUARO"), versione, QStringLiteral("07"));
}

// Example: count 2 with tag "new" writes Componente1.Name=new-name1, .Location=new-loc1,
// .Version=new-ver1, and the same for index 2. The ini is returned for chaining.
QuaroIni& withComponents(QuaroIni& ini, int count, const QString& tag) {
    const QString section = QStringLiteral("Componenti");
    for (int i = 1; i <= count; ++i) {
        const QString key = QStringLiteral("Componente") + QString::number(i);
        ini.set(section, key + QStringLiteral(".Name"),
                tag + QStringLiteral("-name") + QString::number(i))
            .set(section, key + QStringLiteral(".Location"),
                 tag + QStringLiteral("-loc") + QString::number(i))
            .set(section, key + QStringLiteral(".Version"),
                 tag + QStringLiteral("-ver") + QString::number(i));
    }
    return ini;
}

} // namespace

// Every case starts from three identical 4.10 copies, and prepare then changes only the shared
// copy and the user copy.
TEST_F(TerminalServerTest, SharedCopyIsMergedIntoTheUserCopy) {
    struct Expected {
        const char* section;
        const char* key;
        const char* value;
    };
    struct Case {
        const char* name;
        std::function<void(QuaroIni& shared, QuaroIni& user)> prepare;
        std::vector<Expected> userAfter;
        // Lines of the user copy as they must stand, blanks included (reads trim values).
        std::vector<QByteArray> rawUserLines = {};
    };
    // Components 1 to 3 from the shared copy replace the user's values, while 4 and 5, which only
    // the user has, stay. A blank-only source field leaves the destination unchanged. A version
    // differing only by blanks keeps its raw line, while the update level " 08 " is stored
    // trimmed. An existing printer in a differently cased section is kept. A missing printer is
    // copied. A missing Homedir or update level stops the whole merge, so 4.10 remains.
    const Case cases[] = {
        {"components 1-3 over 1-5",
         [](QuaroIni& shared, QuaroIni& user) {
             withComponents(shared, 3, QStringLiteral("new"));
             withComponents(user, 5, QStringLiteral("old"));
         },
         {{"Componenti", "Componente1.Name", "new-name1"},
          {"Componenti", "Componente3.Version", "new-ver3"},
          {"Componenti", "Componente4.Name", "old-name4"},
          {"Componenti", "Componente5.Location", "old-loc5"}}},
        {"an empty source field never clears the destination",
         [](QuaroIni& shared, QuaroIni& user) {
             withComponents(shared, 1, QStringLiteral("new"));
             shared.set(QStringLiteral("Componenti"), QStringLiteral("Componente1.Location"),
                        QStringLiteral("  "));
             withComponents(user, 1, QStringLiteral("old"));
         },
         {{"Componenti", "Componente1.Name", "new-name1"},
          {"Componenti", "Componente1.Location", "old-loc1"},
          {"Componenti", "Componente1.Version", "new-ver1"}}},
        {"versions differing only by blanks are left alone",
         [](QuaroIni& shared, QuaroIni& user) {
             shared.set(QStringLiteral("QUARO"), QStringLiteral("Versione"),
                        QStringLiteral("4.20"));
             user.set(QStringLiteral("QUARO"), QStringLiteral("Versione"),
                      QStringLiteral("  4.20 "));
             shared.set(QStringLiteral("QUARO"), QStringLiteral("Aggiornamento"),
                        QStringLiteral(" 08 "));
         },
         {{"QUARO", "Versione", "4.20"}, {"QUARO", "Aggiornamento", "08"}},
         {"Versione=  4.20 \r\n", "Aggiornamento=08\r\n"}},
        {"an existing printer is never replaced",
         [](QuaroIni& shared, QuaroIni& user) {
             shared.set(QStringLiteral("STAMPA"), QStringLiteral("StampantePcl"),
                        QStringLiteral("Shared PCL"));
             user.set(QStringLiteral("stampa"), QStringLiteral("STAMPANTEPCL"),
                      QStringLiteral("Mine"));
         },
         {{"STAMPA", "StampantePCL", "Mine"}}},
        {"a missing printer is taken",
         [](QuaroIni& shared, QuaroIni&) {
             shared.set(QStringLiteral("STAMPA"), QStringLiteral("StampantePcl"),
                        QStringLiteral("Shared PCL"));
         },
         {{"STAMPA", "StampantePCL", "Shared PCL"}}},
        {"abandoned when the user copy has no Homedir",
         [](QuaroIni& shared, QuaroIni& user) {
             shared.set(QStringLiteral("QUARO"), QStringLiteral("Versione"),
                        QStringLiteral("5.00"));
             withComponents(shared, 1, QStringLiteral("new"));
             user.remove(QStringLiteral("Pathnames"), QStringLiteral("Homedir"));
         },
         {{"QUARO", "Versione", "4.10"}, {"Componenti", "Componente1.Name", ""}}},
        {"abandoned when the shared copy has no update level",
         [](QuaroIni& shared, QuaroIni&) {
             shared.set(QStringLiteral("QUARO"), QStringLiteral("Versione"),
                        QStringLiteral("5.00"));
             shared.remove(QStringLiteral("QUARO"), QStringLiteral("Aggiornamento"));
         },
         {{"QUARO", "Versione", "4.10"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QuaroIni shared = installation(QStringLiteral("4.10"));
        QuaroIni user = installation(QStringLiteral("4.10"));
        c.prepare(shared, user);
        write(sharedCopy, shared);
        write(userCopy, user);
        write(systemCopy, installation(QStringLiteral("4.10")));

        // A read only succeeds with Homedir present, so the expected value depends on whether
        // prepare removed it from the user copy.
        EXPECT_EQ(readThroughModel(QStringLiteral("Pathnames"), QStringLiteral("Homedir")),
                  user.bytes().contains("Homedir") ? QStringLiteral("C:\\QUARO")
                                                   : QStringLiteral(""));
        for (const Expected& e : c.userAfter) {
            SCOPED_TRACE(e.key);
            EXPECT_EQ(entry(userCopy, QString::fromUtf8(e.section), QString::fromUtf8(e.key)),
                      QString::fromUtf8(e.value));
        }
        // Checked on the raw bytes because entry() trims values and could not see the blanks kept
        // in the line.
        for (const QByteArray& line : c.rawUserLines)
            EXPECT_TRUE(prefix.readFile(userCopy).contains(line)) << line.toStdString();
    }
}

// With no system copy, the merged user copy is copied over byte for byte, so it carries 5.00 and
// the user's own entries.
TEST_F(TerminalServerTest, MissingSystemCopyIsCopiedFromTheUserCopy) {
    write(sharedCopy, installation(QStringLiteral("5.00")));
    write(userCopy, installation(QStringLiteral("4.10"))
                        .set(QStringLiteral("Licenza"), QStringLiteral("Denominazione"),
                             QStringLiteral("Studio Rossi")));
    readThroughModel(QStringLiteral("Licenza"), QStringLiteral("Denominazione"));
    ASSERT_TRUE(exists(systemCopy));
    EXPECT_EQ(prefix.readFile(systemCopy), prefix.readFile(userCopy));
    EXPECT_EQ(entry(systemCopy, QStringLiteral("QUARO"), QStringLiteral("Versione")),
              QStringLiteral("5.00"));
}

// With no user copy, no user copy is created. The system copy becomes a byte-for-byte copy of the
// shared one.
TEST_F(TerminalServerTest, WithoutAUserCopyTheSharedCopyBecomesTheSystemCopy) {
    write(sharedCopy, installation(QStringLiteral("5.00")));
    readThroughModel(QStringLiteral("QUARO"), QStringLiteral("Versione"));
    EXPECT_FALSE(exists(userCopy));
    ASSERT_TRUE(exists(systemCopy));
    EXPECT_EQ(prefix.readFile(systemCopy), prefix.readFile(sharedCopy));
}

// The existing system copy receives the merged version but keeps its own Email, so it is updated
// rather than replaced.
TEST_F(TerminalServerTest, ExistingSystemCopyFollowsTheUserCopy) {
    write(sharedCopy, installation(QStringLiteral("5.00")));
    write(userCopy, installation(QStringLiteral("4.10")));
    write(systemCopy, installation(QStringLiteral("4.00"))
                          .set(QStringLiteral("Licenza"), QStringLiteral("Email"),
                               QStringLiteral("system@example.it")));
    EXPECT_EQ(readThroughModel(QStringLiteral("QUARO"), QStringLiteral("Versione")),
              QStringLiteral("5.00"));
    EXPECT_EQ(entry(systemCopy, QStringLiteral("QUARO"), QStringLiteral("Versione")),
              QStringLiteral("5.00"));
    EXPECT_EQ(entry(systemCopy, QStringLiteral("Licenza"), QStringLiteral("Email")),
              QStringLiteral("system@example.it"));
}

// The second read shows that repeated reads keep returning the merged value.
TEST_F(TerminalServerTest, ChangesOfTheSharedCopyAreFollowedBetweenReads) {
    write(sharedCopy, installation(QStringLiteral("5.00")));
    write(userCopy, installation(QStringLiteral("4.10")));
    write(systemCopy, installation(QStringLiteral("4.10")));
    EXPECT_EQ(readThroughModel(QStringLiteral("QUARO"), QStringLiteral("Versione")),
              QStringLiteral("5.00"));
    EXPECT_EQ(readThroughModel(QStringLiteral("QUARO"), QStringLiteral("Versione")),
              QStringLiteral("5.00"));

    // Another process updates the shared copy in place: same size, same second.
    write(sharedCopy, installation(QStringLiteral("5.01")));
    // "5.01" has the same length as "5.00", so detecting this change cannot rely on size and
    // modification time alone.
    EXPECT_EQ(readThroughModel(QStringLiteral("QUARO"), QStringLiteral("Versione")),
              QStringLiteral("5.01"));
    EXPECT_EQ(entry(systemCopy, QStringLiteral("QUARO"), QStringLiteral("Versione")),
              QStringLiteral("5.01"));

    // And a user's edit of a merged entry is undone by the next access.
    write(userCopy, installation(QStringLiteral("9.99")));
    EXPECT_EQ(readThroughModel(QStringLiteral("QUARO"), QStringLiteral("Versione")),
              QStringLiteral("5.01"));
}

// The registry is written without the companion path. No merge takes place, the user's 4.10 is
// read, and no system copy appears.
TEST_F(TerminalServerTest, ChangesOfTheRegistryAreFollowedBetweenReads) {
    ASSERT_TRUE((ClassKeysRegistry{3, 1, {}, {}}.write()));
    write(sharedCopy, installation(QStringLiteral("5.00")));
    write(userCopy, installation(QStringLiteral("4.10")));
    EXPECT_EQ(readThroughModel(QStringLiteral("QUARO"), QStringLiteral("Versione")),
              QStringLiteral("4.10"));
    EXPECT_FALSE(exists(systemCopy));

    // The same registry with the companion path added. The next read now merges the shared copy
    // and creates the system copy.
    ASSERT_TRUE((ClassKeysRegistry{3, 1, companion, {}}.write()));
    EXPECT_EQ(readThroughModel(QStringLiteral("QUARO"), QStringLiteral("Versione")),
              QStringLiteral("5.00"));
    EXPECT_TRUE(exists(systemCopy));
}

// The whole load checks the registry once; a change between two loads, made after what the
// first one kept has settled, is seen by the second.
TEST_F(TerminalServerTest, RegistryChangedBetweenTwoLoadsIsSeenByTheSecond) {
    // The pause lets the timestamps of the new files settle before the first load. KovaVer then
    // reflects the version each load took from the user's copy.
    ASSERT_TRUE((ClassKeysRegistry{3, 1, {}, {}}.write()));
    QuaroIni shared = QuaroIni::full(QStringLiteral("shared"));
    shared.set(QStringLiteral("QUARO"), QStringLiteral("Versione"), QStringLiteral("5.00"));
    QuaroIni user = QuaroIni::full(QStringLiteral("user"));
    user.set(QStringLiteral("QUARO"), QStringLiteral("Versione"), QStringLiteral("4.10"));
    write(sharedCopy, shared);
    write(userCopy, user);
    QThread::msleep(150);
    ASSERT_TRUE(model.LeggeFileIni());
    EXPECT_EQ(model.KovaVer(), QStringLiteral("4.10"));

    ASSERT_TRUE((ClassKeysRegistry{3, 1, companion, {}}.write()));
    ASSERT_TRUE(model.LeggeFileIni());
    EXPECT_EQ(model.KovaVer(), QStringLiteral("5.00"));
    EXPECT_EQ(entry(systemCopy, QStringLiteral("QUARO"), QStringLiteral("Versione")),
              QStringLiteral("5.00"));
}

TEST_F(TerminalServerTest, CompanionIsFoundBeyondThirtyTwoThousandClassKeys) {
    // 40000 class keys with the companion found through companionPath rather than
    // directCompanionPath, so the scan must reach beyond 32767 keys.
    ClassKeysRegistry registry;
    registry.classKeys = 40000;
    registry.companionPath = companion;
    ASSERT_TRUE(registry.write());
    write(sharedCopy, installation(QStringLiteral("5.00")));
    write(userCopy, installation(QStringLiteral("4.10")));
    EXPECT_EQ(readThroughModel(QStringLiteral("QUARO"), QStringLiteral("Versione")),
              QStringLiteral("5.00"));
}

// The scan reads the registered paths as the registry holds them: the folder keeps its
// accented letters, and the marker is found whatever its case.
TEST_F(TerminalServerTest, CompanionFoundByTheScanKeepsTheLettersOfItsFolder) {
    ClassKeysRegistry registry;
    registry.classKeys = 3;
    // The SETUP folder and the file name are in mixed or upper case, while the copy is expected in
    // the parent folder, with its accented letters exactly as registered.
    registry.companionPath =
        QStringLiteral("\\\\SRV\\Pratiche \u20ac\u00e8\\sEtUp\\DUNBELGESTIONEPRATICHE.OCX");
    ASSERT_TRUE(registry.write());
    const QString accentedCopy = QStringLiteral("unc/SRV/Pratiche \u20ac\u00e8/quaro.ini");
    write(accentedCopy, installation(QStringLiteral("5.00")));
    write(userCopy, installation(QStringLiteral("4.10")));
    EXPECT_EQ(readThroughModel(QStringLiteral("QUARO"), QStringLiteral("Versione")),
              QStringLiteral("5.00"));
}

// The profile folder is the domain-suffixed one. When only that folder exists, its copy is merged.
// When a folder with the bare user name also exists, that one is merged and the domain copy keeps
// 4.10.
TEST_F(TerminalServerTest, ProfileFolderOfADomainAccount) {
    struct Case {
        const char* name;
        QString profile;
        bool plainFolderExists;
        QString mergedCopy;
        QString untouchedCopy;
    };
    const QString plain = QStringLiteral("drive_c/Documents and Settings/rossi/windows/quaro.ini");
    const QString domain =
        QStringLiteral("drive_c/Documents and Settings/rossi.STUDIO/windows/quaro.ini");
    const Case cases[] = {
        {"only rossi.STUDIO", QStringLiteral("rossi.STUDIO"), false, domain, plain},
        {"rossi beside rossi.STUDIO", QStringLiteral("rossi.STUDIO"), true, plain, domain},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the profile tree so the plain copy written by one case cannot affect the next.
        QDir(prefix.path(QStringLiteral("drive_c/Documents and Settings"))).removeRecursively();
        useProfile(c.profile);
        write(sharedCopy, installation(QStringLiteral("5.00")));
        write(domain, installation(QStringLiteral("4.10")));
        if (c.plainFolderExists)
            write(plain, installation(QStringLiteral("4.10")));
        readThroughModel(QStringLiteral("QUARO"), QStringLiteral("Versione"));
        EXPECT_EQ(entry(c.mergedCopy, QStringLiteral("QUARO"), QStringLiteral("Versione")),
                  QStringLiteral("5.00"));
        if (c.plainFolderExists) {
            EXPECT_EQ(entry(c.untouchedCopy, QStringLiteral("QUARO"), QStringLiteral("Versione")),
                      QStringLiteral("4.10"));
        }
    }
}

// Without a per-user Windows directory fixed by the prefix, the bare name reaches the copy the
// synchronisation updates (under HOMESHARE here), as GetWindowsDirectory does on Windows.
TEST_F(TerminalServerTest, EntriesAreReadAndWrittenInTheCopyTheSynchronisationUpdates) {
    // The empty user Windows directory and HOMESHARE point the model to the home share. The merge,
    // the read and the new Email all happen in that copy, and the system copy does not receive the
    // Email.
    PrefixSettings::setValue(QStringLiteral("windows/userWindowsDirectory"), QString());
    prefix.makeDirectory(QStringLiteral("unc/SRV/HOME/rossi/windows"));
    qputenv("HOMESHARE", "\\\\SRV\\HOME\\rossi");
    const QString homeCopy = QStringLiteral("unc/SRV/HOME/rossi/windows/quaro.ini");
    write(sharedCopy, installation(QStringLiteral("5.00")));
    write(homeCopy, installation(QStringLiteral("4.10"))
                        .set(QStringLiteral("Licenza"), QStringLiteral("Email"),
                             QStringLiteral("rossi@studio.it")));
    write(systemCopy, installation(QStringLiteral("4.10")));

    EXPECT_EQ(readThroughModel(QStringLiteral("QUARO"), QStringLiteral("Versione")),
              QStringLiteral("5.00"));
    EXPECT_EQ(readThroughModel(QStringLiteral("Licenza"), QStringLiteral("Email")),
              QStringLiteral("rossi@studio.it"));
    EXPECT_NE(model.ScriveEntryIni(QStringLiteral("Licenza"), QStringLiteral("Email"),
                                   QStringLiteral("nuovo@studio.it")),
              0);
    EXPECT_EQ(entry(homeCopy, QStringLiteral("Licenza"), QStringLiteral("Email")),
              QStringLiteral("nuovo@studio.it"));
    EXPECT_EQ(entry(systemCopy, QStringLiteral("Licenza"), QStringLiteral("Email")), QString());
}

// A plain TEST without the terminal-server fixture. The read returns the 4.10 of drive_c/WINDOWS,
// leaves that file byte-identical, and the user's Windows directory equals the system one.
TEST(Workstation, OnlyTheUsersFileIsTouched) {
    const TempPrefix prefix;
    ClassKeysRegistry registry;
    registry.directCompanionPath = companion;
    ASSERT_TRUE(registry.write());
    prefix.writeFile(sharedCopy, installation(QStringLiteral("5.00")).bytes());
    prefix.writeFile(QStringLiteral("drive_c/WINDOWS/QUARO.INI"),
                     installation(QStringLiteral("4.10")).bytes());
    const QByteArray before = prefix.readFile(QStringLiteral("drive_c/WINDOWS/QUARO.INI"));
    clsElabFileIni model;
    QString value;
    EXPECT_EQ(model.LeggeEntryIni(QStringLiteral("QUARO"), QStringLiteral("Versione"), value), 4);
    EXPECT_EQ(value, QStringLiteral("4.10"));
    EXPECT_EQ(prefix.readFile(QStringLiteral("drive_c/WINDOWS/QUARO.INI")), before);
    EXPECT_EQ(model.GetUserWinDir(), model.GetWinDir());
}
