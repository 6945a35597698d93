/*
 * Runs config dump on temporary prefixes through QProcess and checks the JSON it prints: a loaded
 * flag, an object of plain properties and an object of indexed ones. expectEveryProperty checks
 * the exact set of keys and the type of each value, so an empty prefix and a full settings file
 * give the same shape and differ only in their values and the flag. A last test checks that wrong
 * arguments exit 2 and name the config usage.
 */
#include "QuaroIni.h"
#include "TempPrefix.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <gtest/gtest.h>

using kovaconf::testing::QuaroIni;
using kovaconf::testing::TempPrefix;

namespace {

// The two streams are kept apart as raw bytes so stdout can be parsed as JSON on its own.
struct ProgramRun {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

ProgramRun runProgram(const TempPrefix& prefix, const QStringList& arguments) {
    QProcess process;
    process.start(QStringLiteral(KOVACONF_PROGRAM),
                  QStringList{QStringLiteral("--prefix"), prefix.root()} + arguments);
    // Waits up to 60000 ms; the result is read whether or not the process has finished by then.
    process.waitForFinished(60000);
    return {process.exitCode(), process.readAllStandardOutput(), process.readAllStandardError()};
}

QJsonObject dump(const TempPrefix& prefix) {
    const ProgramRun run = runProgram(prefix, {QStringLiteral("config"), QStringLiteral("dump")});
    // EXPECT, not ASSERT, since gtest's ASSERT cannot be used in a function returning a value; a
    // failed run still yields an object and the later checks report what is wrong.
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(run.out, &error);
    // On a parse error the document is null and object() gives an empty object, so the later
    // checks fail instead of reading garbage.
    EXPECT_EQ(error.error, QJsonParseError::NoError) << run.out.toStdString();
    return document.object();
}

// The exact keys of properties: expectEveryProperty also compares the count, so a key added to or
// removed from the dump fails the test until this list follows.
const char* const plainNames[] = {"FlagParcellazione",
                                  "PrgDir",
                                  "ProgFirma",
                                  "DatabaseDirPrt",
                                  "TMDatabaseDirPrt",
                                  "DatabaseDirFDR",
                                  "TMDatabaseDirFDR",
                                  "DatabaseDirTab",
                                  "DatabaseDirAna",
                                  "TMDatabaseDirAna",
                                  "TelDir",
                                  "DocDir",
                                  "Homedir",
                                  "ArchDir",
                                  "TipoInst",
                                  "KovaVer",
                                  "KovaUpdate",
                                  "LicDenom",
                                  "UserId",
                                  "LicEmail",
                                  "SitoInvio",
                                  "Sitopdfa",
                                  "GestorePosta",
                                  "TelDrive",
                                  "Visualizza_first",
                                  "Visualizza_Dimport",
                                  "ErrDataReport",
                                  "GestionePagamento",
                                  "StampanteV"};
// The keys of indexed, each an array of strings.
const char* const indexedNames[] = {
    "GestioneCCSede", "GestioneCCBollo", "GestioneCCEstremi", "CompName", "CompLoc", "CompVer",
    "AppName",        "AppLoc",          "AppPath",           "AppMethod"};

void expectEveryProperty(const QJsonObject& object) {
    const QJsonObject properties = object.value(QStringLiteral("properties")).toObject();
    // Count and names together mean the object holds exactly these keys and no others.
    EXPECT_EQ(properties.size(), static_cast<qsizetype>(std::size(plainNames)));
    for (const char* name : plainNames)
        EXPECT_TRUE(properties.value(QLatin1String(name)).isString()) << name;
    const QJsonObject indexed = object.value(QStringLiteral("indexed")).toObject();
    EXPECT_EQ(indexed.size(), static_cast<qsizetype>(std::size(indexedNames)));
    for (const char* name : indexedNames) {
        const QJsonArray texts = indexed.value(QLatin1String(name)).toArray();
        // Each indexed array must have 101 entries, whether or not a file was loaded.
        EXPECT_EQ(texts.size(), 101) << name;
        for (const QJsonValue& text : texts)
            EXPECT_TRUE(text.isString()) << name;
    }
}

} // namespace

TEST(ConfigDump, EmptyPrefixIsNotLoadedButDumpedWhole) {
    const TempPrefix prefix;
    const QJsonObject object = dump(prefix);
    // An empty prefix gives loaded false, yet every key is still present with a string value;
    // Homedir is the empty string.
    EXPECT_EQ(object.value(QStringLiteral("loaded")), QJsonValue(false));
    expectEveryProperty(object);
    EXPECT_EQ(
        object.value(QStringLiteral("properties")).toObject().value(QStringLiteral("Homedir")),
        QJsonValue(QStringLiteral("")));
}

TEST(ConfigDump, LoadedFileShowsItsValues) {
    const TempPrefix prefix;
    prefix.writeFile(QStringLiteral("drive_c/WINDOWS/QUARO.INI"),
                     QuaroIni::full(QStringLiteral("demo"))
                         .set(QStringLiteral("Licenza"), QStringLiteral("Denominazione"),
                              QStringLiteral("Società \"Più\" Srl"))
                         .bytes());
    const QJsonObject object = dump(prefix);
    EXPECT_EQ(object.value(QStringLiteral("loaded")), QJsonValue(true));
    expectEveryProperty(object);
    const QJsonObject properties = object.value(QStringLiteral("properties")).toObject();
    EXPECT_EQ(properties.value(QStringLiteral("LicDenom")).toString(),
              QStringLiteral("Società \"Più\" Srl"));
    // StampanteV and ErrDataReport come from the full settings built with "demo", so their values
    // follow from that tag.
    EXPECT_EQ(properties.value(QStringLiteral("StampanteV")).toString(),
              QStringLiteral("demo printer"));
    EXPECT_EQ(properties.value(QStringLiteral("ErrDataReport")).toString(),
              QStringLiteral("C:\\DEMO\\ERRDATA.TXT"));
    const QJsonArray components = object.value(QStringLiteral("indexed"))
                                      .toObject()
                                      .value(QStringLiteral("CompName"))
                                      .toArray();
    // Entry 0 comes out empty while entry 2 holds the file's value.
    EXPECT_EQ(components.at(0).toString(), QStringLiteral(""));
    EXPECT_EQ(components.at(2).toString(), QStringLiteral("demo-comp2-name"));
}

TEST(ConfigDump, UnknownArgumentsAreRefused) {
    const TempPrefix prefix;
    for (const QStringList& arguments :
         {QStringList{QStringLiteral("config")},
          QStringList{QStringLiteral("config"), QStringLiteral("show")},
          QStringList{QStringLiteral("config"), QStringLiteral("dump"), QStringLiteral("extra")}}) {
        const ProgramRun run = runProgram(prefix, arguments);
        // A missing action, an unknown one and an extra argument all exit 2 with nothing on stdout
        // and the config usage on stderr.
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_TRUE(run.out.isEmpty());
        EXPECT_TRUE(run.err.contains("kovaconf config dump"));
    }
}
