/*
 * Checks clsElabFileIni::LeggeFileIni, which reads drive_c/WINDOWS/QUARO.INI under a temporary
 * prefix into the model's properties. Files are built with QuaroIni, whose full(tag) fills entries
 * with values derived from the tag, e.g. "new" gives C:\NEW and new-drive, and are written by the
 * LoadTest fixture. The loadOrder table lists plain properties in load order, marking which are
 * required and which the dialog shows. Tests use it to prove that a missing or empty required
 * entry fails the load and is named in missingEntries, in file order, while the rest is still
 * read. Other tests cover the transmission folder default and repair, indexed tables with gaps and
 * the 100 limit, filing service address normalisation, and reloads into the same object.
 */
#include "QuaroIni.h"
#include "TempPrefix.h"
#include "config/clsElabFileIni.h"
#include "platform/KovaError.h"
#include "platform/PrefixSettings.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <optional>

using kovaconf::KovaError;
using kovaconf::config::clsElabFileIni;
using kovaconf::testing::iniEntry;
using kovaconf::testing::QuaroIni;
using kovaconf::testing::TempPrefix;

namespace {

// LeggeFileIni takes no path; these tests rely on it reading this file under the current prefix.
const QString quaroPath = QStringLiteral("drive_c/WINDOWS/QUARO.INI");

class LoadTest : public ::testing::Test {
protected:
    // Replaces the whole file with the builder's bytes, so each write is a complete new file.
    void write(const QuaroIni& ini) { prefix.writeFile(quaroPath, ini.bytes()); }
    QString fileEntry(const QString& section, const QString& key) const {
        return iniEntry(prefix.path(quaroPath), section, key);
    }

    // Built with the fixture, so each test starts from its own empty prefix.
    TempPrefix prefix;
};

// The plain properties in the order the loader reads them: required entries marked, and
// those that the dialog shows and saves (which start empty when their entry is missing).
struct LoadedProperty {
    const char* section;
    const char* key;
    // Pointer to the model's getter, so one table row can compare a property across the fresh, old
    // and reloaded models.
    QString (clsElabFileIni::*get)() const;
    // A required entry that is missing or empty fails the load and is named in missingEntries.
    bool required;
    // For a shown property, a failed required entry or a missing optional entry leaves it empty
    // instead of keeping the earlier value.
    bool shown;
};

// The last row is not a file entry: ErrDataReport is derived from the home folder, e.g. C:\NEW
// gives C:\NEW\ERRDATA.TXT.
const LoadedProperty loadOrder[] = {
    {"Pathnames", "Homedir", &clsElabFileIni::Homedir, true, false},
    {"Pathnames", "DatabaseAnagrafico", &clsElabFileIni::DatabaseDirAna, true, true},
    {"Pathnames", "DatabaseComuni", &clsElabFileIni::DatabaseDirFDR, true, true},
    {"Pathnames", "DatabasePratiche", &clsElabFileIni::DatabaseDirPrt, true, true},
    {"Pathnames", "Tabelle", &clsElabFileIni::DatabaseDirTab, true, false},
    {"Pathnames", "Documenti", &clsElabFileIni::DocDir, true, true},
    {"Pathnames", "Programmi", &clsElabFileIni::PrgDir, true, true},
    {"Pathnames", "ArchiviazionePratiche", &clsElabFileIni::ArchDir, true, true},
    {"Pathnames", "TrasmissioneTelematica", &clsElabFileIni::TelDir, false, true},
    {"Pathnames", "DriveTrasmissioneTelematica", &clsElabFileIni::TelDrive, true, true},
    {"STAMPA", "StampantePCL", &clsElabFileIni::StampanteV, false, true},
    {"TUTTOMODELLI", "DatabaseAnagrafico", &clsElabFileIni::TMDatabaseDirAna, false, true},
    {"TUTTOMODELLI", "DatabaseComuni", &clsElabFileIni::TMDatabaseDirFDR, false, true},
    {"TUTTOMODELLI", "DatabasePratiche", &clsElabFileIni::TMDatabaseDirPrt, false, true},
    {"Licenza", "Denominazione", &clsElabFileIni::LicDenom, false, true},
    {"Licenza", "Email", &clsElabFileIni::LicEmail, false, true},
    {"Licenza", "sitoInvio", &clsElabFileIni::SitoInvio, false, true},
    {"Licenza", "sitoPdfa", &clsElabFileIni::Sitopdfa, false, true},
    {"Licenza", "gestoreposta", &clsElabFileIni::GestorePosta, false, true},
    {"Licenza", "UserIdInfoCamere", &clsElabFileIni::UserId, false, true},
    {"Pagamento", "CodPagamento", &clsElabFileIni::GestionePagamento, false, false},
    {"Wizard", "DialogoPresentazione", &clsElabFileIni::Visualizza_first, false, false},
    {"Wizard", "DialogoImportazione", &clsElabFileIni::Visualizza_Dimport, false, false},
    {"QUARO", "Versione", &clsElabFileIni::KovaVer, true, false},
    {"QUARO", "Tipoinstallazione", &clsElabFileIni::TipoInst, false, false},
    {"QUARO", "Aggiornamento", &clsElabFileIni::KovaUpdate, true, false},
    {"Firma", "ProgrammaFirma", &clsElabFileIni::ProgFirma, false, true},
    {"Export", "FlagParcellazione", &clsElabFileIni::FlagParcellazione, false, false},
    {"(derived)", "ErrDataReport", &clsElabFileIni::ErrDataReport, false, false},
};

} // namespace

TEST_F(LoadTest, FullFileLoadsEveryProperty) {
    write(QuaroIni::full(QStringLiteral("new")));
    clsElabFileIni model;
    ASSERT_TRUE(model.LeggeFileIni());
    EXPECT_EQ(model.Homedir(), QStringLiteral("C:\\NEW"));
    EXPECT_EQ(model.TelDir(), QStringLiteral("C:\\NEW\\TEL"));
    // Loading also makes the transmission folder on disk.
    EXPECT_TRUE(QFileInfo(prefix.path(QStringLiteral("drive_c/NEW/TEL"))).isDir());
    EXPECT_EQ(model.TelDrive(), QStringLiteral("new-drive"));
    EXPECT_EQ(model.StampanteV(), QStringLiteral("new printer"));
    EXPECT_EQ(model.TMDatabaseDirPrt(), QStringLiteral("C:\\NEW\\TM\\PRT"));
    EXPECT_EQ(model.SitoInvio(), QStringLiteral("https://new.example.it"));
    EXPECT_EQ(model.Sitopdfa(), QStringLiteral("https://new.example.it/pdfa"));
    EXPECT_EQ(model.GestioneCCSede(2), QStringLiteral("new-sede2"));
    EXPECT_EQ(model.GestioneCCBollo(1), QStringLiteral("new-bollo1"));
    EXPECT_EQ(model.GestioneCCEstremi(2), QStringLiteral("new-estremi2"));
    // Indexed tables start at 1. Index 0 and index 3, past the last sede in the file, read as
    // empty text.
    EXPECT_EQ(model.GestioneCCSede(0), QStringLiteral(""));
    EXPECT_EQ(model.GestioneCCSede(3), QStringLiteral(""));
    EXPECT_EQ(model.CompVer(2), QStringLiteral("new-comp2-ver"));
    EXPECT_EQ(model.AppMethod(2), QStringLiteral("new-appl2-method"));
    EXPECT_EQ(model.AppPath(1), QStringLiteral("new-appl1-path"));
    EXPECT_EQ(model.KovaUpdate(), QStringLiteral("new-agg"));
    EXPECT_EQ(model.ProgFirma(), QStringLiteral("C:\\NEW\\DIKE.EXE"));
    EXPECT_EQ(model.FlagParcellazione(), QStringLiteral("new-flag"));
    EXPECT_EQ(model.ErrDataReport(), QStringLiteral("C:\\NEW\\ERRDATA.TXT"));
}

// A field the user cleared must not come back from an earlier load of the same object.
TEST_F(LoadTest, MissingOrEmptyOptionalEntriesEmptyWhatTheDialogSavesAndKeepTheRest) {
    // Runs once with the optional entries removed and once with them set to empty text; both must
    // behave alike.
    for (const bool removed : {true, false}) {
        SCOPED_TRACE(removed ? "missing" : "empty");
        // A first load from an "old" file gives every property a value that could wrongly survive
        // the second load.
        write(QuaroIni::full(QStringLiteral("old")));
        clsElabFileIni model;
        ASSERT_TRUE(model.LeggeFileIni());
        QuaroIni bare = QuaroIni::full(QStringLiteral("new"));
        // Only optional entries are stripped, so the second load still succeeds.
        for (const LoadedProperty& property : loadOrder) {
            if (property.required)
                continue;
            const QString section = QString::fromUtf8(property.section);
            const QString key = QString::fromUtf8(property.key);
            if (removed)
                bare.remove(section, key);
            else
                bare.set(section, key, QStringLiteral(""));
        }
        write(bare);
        ASSERT_TRUE(model.LeggeFileIni());
        // Each optional property the dialog shows must become empty text.
        for (const auto get :
             {&clsElabFileIni::LicDenom, &clsElabFileIni::LicEmail, &clsElabFileIni::SitoInvio,
              &clsElabFileIni::GestorePosta, &clsElabFileIni::UserId, &clsElabFileIni::ProgFirma,
              &clsElabFileIni::TMDatabaseDirAna, &clsElabFileIni::StampanteV})
            EXPECT_EQ((model.*get)(), QStringLiteral(""));
        // TelDir and Sitopdfa are shown too, but fall back to a default instead of becoming empty:
        // the folder under the new home and a built-in address.
        EXPECT_EQ(model.TelDir(), QStringLiteral("C:\\NEW\\PRTELE\\DATI"));
        EXPECT_EQ(model.Sitopdfa(), QStringLiteral("https://webtelemaco.infocamere.it/aqua/"
                                                   "aquasrvlt?nwxurl=/ptel/strumenti.naw"));
        // Never written by the dialog: kept as the earlier load left them.
        EXPECT_EQ(model.TipoInst(), QStringLiteral("old-tipo"));
        EXPECT_EQ(model.GestionePagamento(), QStringLiteral("old-pag"));
        EXPECT_EQ(model.FlagParcellazione(), QStringLiteral("old-flag"));
        // KovaVer is required, so it stays in the file and takes the new value; ErrDataReport
        // follows the new home.
        EXPECT_EQ(model.KovaVer(), QStringLiteral("new-ver"));
        EXPECT_EQ(model.ErrDataReport(), QStringLiteral("C:\\NEW\\ERRDATA.TXT"));
    }
}

// The parameter is an index into loadOrder, always that of a required row.
class RequiredEntryTest
    : public LoadTest
    , public ::testing::WithParamInterface<std::size_t> {};

TEST_P(RequiredEntryTest, MissingRequiredEntryFailsTheLoadAndNamesItWhileTheRestIsRead) {
    const std::size_t missing = GetParam();
    const LoadedProperty& entry = loadOrder[missing];
    SCOPED_TRACE(entry.key);

    // A fresh model loaded from a complete "new" file gives the reference values, and shows that a
    // complete file names no missing entries.
    write(QuaroIni::full(QStringLiteral("new")));
    clsElabFileIni fresh;
    ASSERT_TRUE(fresh.LeggeFileIni());
    EXPECT_TRUE(fresh.missingEntries().isEmpty());
    write(QuaroIni::full(QStringLiteral("old")));
    clsElabFileIni model;
    ASSERT_TRUE(model.LeggeFileIni());
    // A copy of the model after the "old" load, restored before each attempt so the removed and
    // the empty case start alike.
    const clsElabFileIni old = model;

    // A null text means remove the entry; empty text keeps the key with an empty value.
    for (const QString& value : {QString(), QStringLiteral("")}) {
        QuaroIni ini = QuaroIni::full(QStringLiteral("new"));
        if (value.isNull())
            ini.remove(QString::fromUtf8(entry.section), QString::fromUtf8(entry.key));
        else
            ini.set(QString::fromUtf8(entry.section), QString::fromUtf8(entry.key), value);
        write(ini);
        model = old;
        EXPECT_FALSE(model.LeggeFileIni());
        // Exactly one entry must be named, the one that was spoiled.
        ASSERT_EQ(model.missingEntries().size(), 1);
        EXPECT_EQ(model.missingEntries().first().section, QString::fromUtf8(entry.section));
        EXPECT_EQ(model.missingEntries().first().key, QString::fromUtf8(entry.key));
        for (std::size_t i = 0; i < std::size(loadOrder); ++i) {
            // Bound to a reference first: GCC 12's bounds check misreads a member-function
            // pointer called straight out of the array.
            const auto& property = loadOrder[i];
            SCOPED_TRACE(property.key);
            const QString got = (model.*property.get)();
            // Three outcomes: the spoiled entry becomes empty if shown, and otherwise keeps its
            // old value. ErrDataReport also keeps its old value, since a failed load does not
            // derive it. Every other property equals the fresh model's, proving the rest of the
            // file was read.
            if (i == missing && property.shown)
                EXPECT_EQ(got, QStringLiteral(""));
            else if (i == missing || property.get == &clsElabFileIni::ErrDataReport)
                EXPECT_EQ(got, (old.*property.get)());
            else
                EXPECT_EQ(got, (fresh.*property.get)());
        }
        // The indexed tables are loaded despite the failure.
        EXPECT_EQ(model.GestioneCCSede(1), QStringLiteral("new-sede1"));
        EXPECT_EQ(model.CompName(1), QStringLiteral("new-comp1-name"));
        EXPECT_EQ(model.AppName(2), QStringLiteral("new-appl2-name"));
    }
}

// Two required entries are spoiled. They are named in load order: Pathnames/Documenti before
// QUARO/Aggiornamento, whatever order the changes were made in.
TEST_F(LoadTest, EveryMissingRequiredEntryIsNamedInFileOrder) {
    QuaroIni ini = QuaroIni::full(QStringLiteral("new"));
    // remove returns the builder, so the set call chains on it.
    ini.remove(QStringLiteral("QUARO"), QStringLiteral("Aggiornamento"))
        .set(QStringLiteral("Pathnames"), QStringLiteral("Documenti"), QStringLiteral(""));
    write(ini);
    clsElabFileIni model;
    EXPECT_FALSE(model.LeggeFileIni());
    ASSERT_EQ(model.missingEntries().size(), 2);
    EXPECT_EQ(model.missingEntries().at(0).key, QStringLiteral("Documenti"));
    EXPECT_EQ(model.missingEntries().at(1).section, QStringLiteral("QUARO"));
    EXPECT_EQ(model.missingEntries().at(1).key, QStringLiteral("Aggiornamento"));
    // Reloading a complete file into the same object must clear the earlier list and succeed.
    write(QuaroIni::full(QStringLiteral("new")));
    EXPECT_TRUE(model.LeggeFileIni());
    EXPECT_TRUE(model.missingEntries().isEmpty());
}

// One instance per required row, built from loadOrder, so a newly marked required row gets its own
// test.
INSTANTIATE_TEST_SUITE_P(EachRequiredEntry, RequiredEntryTest, ::testing::ValuesIn([] {
                             std::vector<std::size_t> required;
                             for (std::size_t i = 0; i < std::size(loadOrder); ++i) {
                                 if (loadOrder[i].required)
                                     required.push_back(i);
                             }
                             return required;
                         }()));

// Cases for TrasmissioneTelematica. Missing: the default C:\NEW\PRTELE\DATI is used and made, and
// the key stays absent. Blank: the default is used and the line remains with an empty value.
// Trailing backslash: the backslash is dropped from TelDir but kept in the file. Missing network
// share: replaced by the default, which is also written to the file. Existing share: kept without
// its trailing backslash.
TEST_F(LoadTest, TransmissionFolderIsDefaultedAndRepaired) {
    struct Case {
        const char* name;
        // nullopt removes the key from the file.
        std::optional<QString> inFile;
        QString expectedTelDir;
        // Folder, relative to the prefix, that must exist after the load; a network share lives
        // under unc/ there.
        QString createdFolder;
        QString inFileAfter; // null: the key is still absent
        // Made before the load; only the existing share case sets it.
        QString existingFolder = {};
    };
    // The profile layer reads values without their surrounding blanks, so the blank value
    // reads back as the empty text while its line stays in the file.
    const QString defaultFolder = QStringLiteral("C:\\NEW\\PRTELE\\DATI");
    const Case cases[] = {
        {"missing", std::nullopt, defaultFolder, QStringLiteral("drive_c/NEW/PRTELE/DATI"),
         QString()},
        {"blank", QStringLiteral("   "), defaultFolder, QStringLiteral("drive_c/NEW/PRTELE/DATI"),
         QStringLiteral("")},
        {"trailing backslash", QStringLiteral("C:\\TX\\OUT\\"), QStringLiteral("C:\\TX\\OUT"),
         QStringLiteral("drive_c/TX/OUT"), QStringLiteral("C:\\TX\\OUT\\")},
        {"network share", QStringLiteral("\\\\SERVER\\SHARE\\TEL"), defaultFolder,
         QStringLiteral("drive_c/NEW/PRTELE/DATI"), defaultFolder},
        {"existing network share", QStringLiteral("\\\\SRV\\SHARE\\TEL\\"),
         QStringLiteral("\\\\SRV\\SHARE\\TEL"), QStringLiteral("unc/SRV/SHARE/TEL"),
         QStringLiteral("\\\\SRV\\SHARE\\TEL\\"), QStringLiteral("unc/SRV/SHARE/TEL")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh prefix per case, so folders made by one case cannot satisfy the next.
        TempPrefix own;
        QuaroIni ini = QuaroIni::full(QStringLiteral("new"));
        const QString section = QStringLiteral("Pathnames");
        const QString key = QStringLiteral("TrasmissioneTelematica");
        if (c.inFile)
            ini.set(section, key, *c.inFile);
        else
            ini.remove(section, key);
        own.writeFile(quaroPath, ini.bytes());
        if (!c.existingFolder.isEmpty()) {
            ASSERT_TRUE(QDir().mkpath(own.path(c.existingFolder)));
        }

        clsElabFileIni model;
        EXPECT_TRUE(model.LeggeFileIni());
        EXPECT_EQ(model.TelDir(), c.expectedTelDir);
        EXPECT_TRUE(QFileInfo(own.path(c.createdFolder)).isDir());
        const QString after = iniEntry(own.path(quaroPath), section, key);
        // iniEntry gives empty text for a missing key, so a missing key and an empty value look
        // alike here.
        EXPECT_EQ(after, c.inFileAfter.isNull() ? QStringLiteral("") : c.inFileAfter);
        // The raw bytes tell them apart: the key line is present exactly when inFileAfter is not
        // null.
        EXPECT_EQ(own.readFile(quaroPath).contains("\nTrasmissioneTelematica="),
                  !c.inFileAfter.isNull());
    }
}

// Home is a POSIX path under the prefix, while TelDir is built with backslashes (home +
// "\PRTELE\DATI"). On disk it must become the nested folders PRTELE/DATI, not one name containing
// backslashes.
TEST_F(LoadTest, APosixHomeGetsItsTransmissionFolderWithoutBackslashesInNames) {
    const QString home = prefix.path(QStringLiteral("home"));
    ASSERT_TRUE(QDir().mkpath(home));
    QuaroIni ini = QuaroIni::full(QStringLiteral("new"));
    ini.set(QStringLiteral("Pathnames"), QStringLiteral("Homedir"), home)
        .remove(QStringLiteral("Pathnames"), QStringLiteral("TrasmissioneTelematica"));
    write(ini);
    clsElabFileIni model;
    ASSERT_TRUE(model.LeggeFileIni());
    EXPECT_EQ(model.TelDir(), home + QStringLiteral("\\PRTELE\\DATI"));
    EXPECT_TRUE(QFileInfo(home + QStringLiteral("/PRTELE/DATI")).isDir());
    // Home may contain only PRTELE afterwards.
    EXPECT_EQ(QDir(home).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("PRTELE")});
    // No entry in the prefix root may have a backslash in its name.
    EXPECT_EQ(QDir(prefix.root()).entryList({QStringLiteral("*\\*")}, QDir::AllEntries),
              QStringList());
}

// 120 sedi are written but only 100 are read. Removing Modbollo2 empties only that field, since
// Estremi2 still loads. A removed Componente1.Name drops component 1 entirely, version included,
// and a removed Appl2.Name leaves Appl3 unread: a gap ends those lists.
TEST_F(LoadTest, EnumerationsStopAtAGapAndAtOneHundred) {
    QuaroIni ini = QuaroIni::full(QStringLiteral("new"));
    for (int i = 1; i <= 120; ++i)
        ini.set(QStringLiteral("cameracommercio"),
                QStringLiteral("SedecameraCommercio") + QString::number(i),
                QStringLiteral("TO") + QString::number(i));
    ini.remove(QStringLiteral("cameracommercio"), QStringLiteral("Modbollo2"));
    ini.remove(QStringLiteral("Componenti"), QStringLiteral("Componente1.Name"));
    ini.remove(QStringLiteral("Applicativi"), QStringLiteral("Appl2.Name"));
    ini.set(QStringLiteral("Applicativi"), QStringLiteral("Appl3.Name"),
            QStringLiteral("after the gap"));
    write(ini);

    clsElabFileIni model;
    ASSERT_TRUE(model.LeggeFileIni());
    EXPECT_EQ(model.GestioneCCSede(100), QStringLiteral("TO100"));
    EXPECT_EQ(model.GestioneCCBollo(1), QStringLiteral("new-bollo1"));
    EXPECT_EQ(model.GestioneCCBollo(2), QStringLiteral(""));
    EXPECT_EQ(model.GestioneCCEstremi(2), QStringLiteral("new-estremi2"));
    EXPECT_EQ(model.CompName(2), QStringLiteral(""));
    EXPECT_EQ(model.CompVer(1), QStringLiteral(""));
    EXPECT_EQ(model.AppName(1), QStringLiteral("new-appl1-name"));
    EXPECT_EQ(model.AppName(3), QStringLiteral(""));
    EXPECT_EQ(model.CompName(0), QStringLiteral(""));
    // Index 0 reads as empty text, but 101 lies past the table and must raise KovaError number 9.
    try {
        model.CompName(101);
        ADD_FAILURE() << "index 101 was accepted";
    } catch (const KovaError& error) {
        EXPECT_EQ(error.number(), 9);
    }
}

// A reload must clear the indexed tables. The value set by hand at index 0 goes, and Componente2,
// now removed, reads empty instead of keeping its old value.
TEST_F(LoadTest, LoadClearsTheIndexedTablesOfAnEarlierLoad) {
    write(QuaroIni::full(QStringLiteral("old")));
    clsElabFileIni model;
    ASSERT_TRUE(model.LeggeFileIni());
    model.setCompName(0, QStringLiteral("set by hand"));
    QuaroIni ini = QuaroIni::full(QStringLiteral("new"));
    ini.remove(QStringLiteral("Componenti"), QStringLiteral("Componente2.Name"));
    write(ini);
    ASSERT_TRUE(model.LeggeFileIni());
    EXPECT_EQ(model.CompName(0), QStringLiteral(""));
    EXPECT_EQ(model.CompName(1), QStringLiteral("new-comp1-name"));
    EXPECT_EQ(model.CompName(2), QStringLiteral(""));
}

// A sitoInvio equal to the old address form, ignoring blanks and case, becomes the https constant;
// any other address is kept. A missing sitoInvio gives empty text, and a missing sitoPdfa gives
// the built-in default.
TEST_F(LoadTest, FilingServiceAddressesAreNormalisedAndDefaulted) {
    struct Case {
        const char* name;
        // When set, this prefix setting gives the old form to match; otherwise a built-in old form
        // applies.
        QString legacySetting; // null: the built-in old form
        std::optional<QString> sitoInvio;
        std::optional<QString> sitoPdfa;
        QString expectedInvio;
        QString expectedPdfa;
    };
    const QString https = QStringLiteral("https://webtelemaco.infocamere.it");
    const QString pdfaDefault = QStringLiteral(
        "https://webtelemaco.infocamere.it/aqua/aquasrvlt?nwxurl=/ptel/strumenti.naw");
    // Set on the model before loading to show the load overwrites both, even when the result is
    // empty.
    const QString before = QStringLiteral("set before the load");
    const Case cases[] = {
        {"old form", QString(), QStringLiteral("webtelemaco.infocamere.it"), std::nullopt, https,
         pdfaDefault},
        {"old form, blanks and capitals", QString(), QStringLiteral("  WebTelemaco.InfoCamere.IT "),
         QStringLiteral("https://pdfa.example.it"), https,
         QStringLiteral("https://pdfa.example.it")},
        {"another address", QString(), QStringLiteral("http://webtelemaco.infocamere.it"),
         std::nullopt, QStringLiteral("http://webtelemaco.infocamere.it"), pdfaDefault},
        {"missing", QString(), std::nullopt, std::nullopt, QStringLiteral(""), pdfaDefault},
        {"old form from the prefix", QStringLiteral("Telemaco.Example.IT"),
         QStringLiteral("telemaco.example.it"), std::nullopt, https, pdfaDefault},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempPrefix own;
        // Only the last case stores a setting, and in a prefix of its own, so no other case sees
        // it.
        if (!c.legacySetting.isNull())
            kovaconf::platform::PrefixSettings::setValue(
                QStringLiteral("filingService/legacyAddress"), c.legacySetting);
        QuaroIni ini = QuaroIni::full(QStringLiteral("new"));
        const QString licenza = QStringLiteral("Licenza");
        ini.remove(licenza, QStringLiteral("sitoInvio"))
            .remove(licenza, QStringLiteral("sitoPdfa"));
        if (c.sitoInvio)
            ini.set(licenza, QStringLiteral("sitoInvio"), *c.sitoInvio);
        if (c.sitoPdfa)
            ini.set(licenza, QStringLiteral("sitoPdfa"), *c.sitoPdfa);
        own.writeFile(quaroPath, ini.bytes());

        clsElabFileIni model;
        model.setSitoInvio(before);
        model.setSitopdfa(before);
        ASSERT_TRUE(model.LeggeFileIni());
        EXPECT_EQ(model.SitoInvio(), c.expectedInvio);
        EXPECT_EQ(model.Sitopdfa(), c.expectedPdfa);
    }
}

// Unlike TelDir, other path entries keep a trailing backslash exactly as written.
TEST_F(LoadTest, PathsKeepTheirTrailingBackslashAsInTheFile) {
    QuaroIni ini = QuaroIni::full(QStringLiteral("new"));
    ini.set(QStringLiteral("Pathnames"), QStringLiteral("Documenti"),
            QStringLiteral("C:\\NEW\\DOC\\"));
    write(ini);
    clsElabFileIni model;
    ASSERT_TRUE(model.LeggeFileIni());
    EXPECT_EQ(model.DocDir(), QStringLiteral("C:\\NEW\\DOC\\"));
    EXPECT_EQ(model.PrgDir(), QStringLiteral("C:\\NEW\\PRG"));
}

TEST_F(LoadTest, FileWithoutHomedirFailsAndStillLoadsWhatItHolds) {
    // Not built from full(): the file holds no Homedir.
    write(QuaroIni().set(QStringLiteral("Licenza"), QStringLiteral("Denominazione"),
                         QStringLiteral("x")));
    // Bytes taken before the load to prove the load writes nothing back.
    const QByteArray before = prefix.readFile(quaroPath);
    clsElabFileIni model;
    EXPECT_FALSE(model.LeggeFileIni());
    // No transmission folder is made or written back from a home folder the file lacks.
    EXPECT_EQ(prefix.readFile(quaroPath), before);
    EXPECT_FALSE(QFileInfo::exists(prefix.path(QStringLiteral("drive_c/PRTELE"))));
    EXPECT_EQ(model.Homedir(), QStringLiteral(""));
    EXPECT_EQ(model.LicDenom(), QStringLiteral("x"));
    // ErrDataReport is derived from the home folder, so it stays empty without one.
    EXPECT_EQ(model.ErrDataReport(), QStringLiteral(""));
    // Homedir is first in load order, so it is named first.
    EXPECT_EQ(model.missingEntries().first().key, QStringLiteral("Homedir"));
}
