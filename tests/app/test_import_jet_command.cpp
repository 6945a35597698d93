// `kovaconf import-jet`, run as the program on a demo installation whose databases are
// partly real Access (Jet) files: the folders of both modes from QUARO.INI by default, the
// folders given otherwise; what it prints, what it leaves on disk, and that the load's
// connection then opens what it converted.
#include "TempPrefix.h"
#include "database/Connection.h"
#include "demo/DemoPrefix.h"
#include "platform/KovaError.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gmock/gmock.h>

namespace {

using ::testing::HasSubstr;
using ::testing::Not;

struct ProgramRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

ProgramRun runImport(const QString& prefixRoot, const QStringList& folders) {
    QProcess process;
    process.start(
        QStringLiteral(KOVACONF_PROGRAM),
        QStringList{QStringLiteral("--prefix"), prefixRoot, QStringLiteral("import-jet")} +
            folders);
    process.waitForFinished(120000);
    return {process.exitCode(), process.readAllStandardOutput().toStdString(),
            process.readAllStandardError().toStdString()};
}

ProgramRun runImport(const kovaconf::testing::TempPrefix& prefix, const QStringList& folders) {
    return runImport(prefix.root(), folders);
}

QByteArray fixture(const QString& name) {
    QFile file(QStringLiteral(KOVACONF_JET_FIXTURES "/") + name);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

// The load's connection to a database file of the prefix; the Italian text of its failure.
std::string openMessage(const QString& windowsPath) {
    kovaconf::database::Connection connection;
    connection.setConnectionString(QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=") +
                                   windowsPath);
    try {
        connection.open();
    } catch (const kovaconf::KovaError& error) {
        return error.text().toStdString();
    }
    return {};
}

class ImportJetCommand : public ::testing::Test {
protected:
    void SetUp() override {
        kovaconf::demo::buildDemoPrefix(prefix.root());
        // A real Access 2000 file as the normal PRABIL.MDB, an Access 97 one as the
        // TUTTOMODELLI FEDRALKP.MDB; the other four stay the demo's SQLite files.
        prefix.writeFile(normalPratiche, fixture(QStringLiteral("test2V2000.mdb")));
        prefix.writeFile(tmComuni, fixture(QStringLiteral("testV1997.mdb")));
    }

    const QString normalPratiche = QStringLiteral("drive_c/QUARO/DATI/PRABIL.MDB");
    const QString tmComuni = QStringLiteral("drive_c/QUARO/TUTTOMODELLI/TABELLE/FEDRALKP.MDB");
    kovaconf::testing::TempPrefix prefix;
};

TEST_F(ImportJetCommand, ConvertsTheDatabasesOfBothModesThatQuaroIniNames) {
    EXPECT_THAT(openMessage(QStringLiteral("C:\\QUARO\\DATI\\PRABIL.MDB")),
                HasSubstr("\"kovaconf import-jet\""));

    const ProgramRun first = runImport(prefix, {});
    EXPECT_EQ(first.exitCode, 0) << first.err;
    EXPECT_EQ(first.err, "");
    EXPECT_THAT(first.out, HasSubstr("C:\\QUARO\\DATI\\PRABIL.MDB: convertito in "
                                     "SQLite (1 tabelle, 1 righe); l'originale è "
                                     "in PRABIL.MDB.jet."));
    EXPECT_THAT(first.out, HasSubstr("C:\\QUARO\\TUTTOMODELLI\\TABELLE\\FEDRALKP.MDB: "
                                     "convertito in SQLite (4 tabelle, 2 righe)"));
    EXPECT_THAT(first.out, HasSubstr("C:\\QUARO\\TABELLE\\FEDRALKP.MDB: è già un database "
                                     "SQLite."));
    EXPECT_THAT(first.out, HasSubstr("File convertiti: 2 (5 tabelle, 3 righe) in "));
    EXPECT_THAT(first.out, HasSubstr("già in SQLite: 4; non convertiti: 0."));
    // Not a terminal: no progress lines.
    EXPECT_THAT(first.out, Not(HasSubstr(" righe\x1b[K")));
    // The password of the databases is never printed.
    EXPECT_THAT(first.out + first.err, Not(HasSubstr("tramoli")));

    EXPECT_EQ(prefix.readFile(normalPratiche + QStringLiteral(".jet")),
              fixture(QStringLiteral("test2V2000.mdb")));
    EXPECT_EQ(prefix.readFile(tmComuni + QStringLiteral(".jet")),
              fixture(QStringLiteral("testV1997.mdb")));
    EXPECT_EQ(openMessage(QStringLiteral("C:\\QUARO\\DATI\\PRABIL.MDB")), "");
    EXPECT_EQ(openMessage(QStringLiteral("C:\\QUARO\\TUTTOMODELLI\\TABELLE\\FEDRALKP.MDB")), "");

    const ProgramRun second = runImport(prefix, {});
    EXPECT_EQ(second.exitCode, 0);
    EXPECT_THAT(second.out, HasSubstr("C:\\QUARO\\DATI\\PRABIL.MDB: già convertito "
                                      "(l'originale è in PRABIL.MDB.jet)."));
    EXPECT_THAT(second.out, HasSubstr("File convertiti: 0 (0 tabelle, 0 righe)"));
}

TEST_F(ImportJetCommand, AFailedFileIsReportedAndLeftAsItWasWhileTheOthersConvert) {
    QByteArray damaged = fixture(QStringLiteral("test2V2000.mdb"));
    damaged.truncate(damaged.size() / 2);
    prefix.writeFile(QStringLiteral("drive_c/COPIA/PRABIL.MDB"), damaged);
    prefix.writeFile(QStringLiteral("drive_c/COPIA/anatelbil.mdb"),
                     fixture(QStringLiteral("delTestV2000.mdb")));

    // A native folder, as well as a Windows-shaped one.
    const QString folder = prefix.path(QStringLiteral("drive_c/COPIA"));
    const ProgramRun run = runImport(prefix, {folder});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_THAT(run.err, HasSubstr("Il file originale non è stato modificato."));
    EXPECT_THAT(run.err, HasSubstr("PRABIL.MDB"));
    EXPECT_THAT(run.out, HasSubstr(folder.toStdString() + "/ANATELBIL.MDB: convertito in SQLite "
                                                          "(1 tabelle, 2 righe); l'originale è in "
                                                          "anatelbil.mdb.jet."));
    EXPECT_THAT(run.out, HasSubstr("non convertiti: 1."));
    EXPECT_EQ(prefix.readFile(QStringLiteral("drive_c/COPIA/PRABIL.MDB")), damaged);
    EXPECT_EQ(QDir(prefix.path(QStringLiteral("drive_c/COPIA")))
                  .entryList(QDir::Files | QDir::Hidden, QDir::Name),
              (QStringList{QStringLiteral("PRABIL.MDB"), QStringLiteral("anatelbil.mdb"),
                           QStringLiteral("anatelbil.mdb.jet")}));
}

TEST_F(ImportJetCommand, RefusesAMissingFolderAndAnUnknownOption) {
    const ProgramRun missing = runImport(prefix, {QStringLiteral("C:\\NESSUNA")});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_EQ(missing.err, "La cartella 'C:\\NESSUNA' non esiste.\n");
    EXPECT_EQ(runImport(prefix, {QStringLiteral("--tutto")}).exitCode, 2);
    // Without folders and without a QUARO.INI there is nothing to go by.
    const QTemporaryDir empty;
    const ProgramRun noConfiguration = runImport(empty.path(), {});
    EXPECT_EQ(noConfiguration.exitCode, 1);
    EXPECT_THAT(noConfiguration.err, HasSubstr("Impossibile leggere QUARO.INI: indicare le "
                                               "cartelle dei database"));
    // Nothing was converted by either.
    EXPECT_THAT(openMessage(QStringLiteral("C:\\QUARO\\DATI\\PRABIL.MDB")), HasSubstr("(Jet)"));
}

} // namespace
