/*
 * Builds demo installations in temporary prefixes and checks what they contain: the bytes and
 * sections of QUARO.INI; the reference databases of both directory layouts; the installed programs
 * with their file versions and App Paths keys; the effect of DemoOptions; and the refusal of a
 * target that is already in use. The listing helper takes a sorted snapshot of a directory tree,
 * so the refusal test can show that nothing was created or removed.
 */
#include "TempPrefix.h"
#include "database/DataControl.h"
#include "database/ReferenceConnections.h"
#include "database/ReferenceLists.h"
#include "demo/DemoPrefix.h"
#include "platform/KovaError.h"
#include "platform/Registry.h"
#include "services/Modinfo.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QSettings>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using kovaconf::KovaError;
namespace demo = kovaconf::demo;
namespace database = kovaconf::database;

namespace {

// The listing is recursive and includes hidden entries but not "." and "..". It records names
// only, which is why the refusal test also reads the file's bytes back.
QStringList listing(const QString& directory) {
    QStringList entries;
    QDirIterator it(directory, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        entries.append(it.next());
    entries.sort();
    return entries;
}

} // namespace

TEST(Demo, QuaroIniIsWindows1252WithCrLfAndEverySection) {
    kovaconf::testing::TempPrefix prefix;
    demo::buildDemoPrefix(prefix.root());
    const QByteArray bytes = prefix.readFile(QStringLiteral("drive_c/WINDOWS/QUARO.INI"));
    ASSERT_FALSE(bytes.isEmpty());
    // Every '\n' is counted as part of a "\r\n", so every line ends in CR LF.
    EXPECT_EQ(bytes.count("\r\n"), bytes.count('\n'));
    // The single byte 0xE8 is how Windows-1252 stores è; a UTF-8 file would hold two bytes there.
    EXPECT_TRUE(bytes.contains("Ferr\xE8"));
    QStringDecoder decoder(QStringDecoder::Latin1);
    const QString text = decoder(bytes);
    for (const char* section : {"[Pathnames]", "[STAMPA]", "[TUTTOMODELLI]", "[Licenza]",
                                "[cameracommercio]", "[Pagamento]", "[Wizard]", "[QUARO]",
                                "[Componenti]", "[Applicativi]", "[Firma]", "[Export]"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(section))) << section;
    // The trailing "\r\n" in two of these checks proves that each directory value ends in a
    // backslash and ends its line.
    for (const char* line : {"Componente1.Name=QUARO", "Componente2.Name=PCL2PDF",
                             "DatabaseAnagrafico=C:\\QUARO\\DATI\\\r\n",
                             "DatabaseComuni=C:\\QUARO\\TUTTOMODELLI\\TABELLE\\\r\n"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(line))) << line;
}

TEST(Demo, DatabasesOfBothModesOpenWithTheReferenceRows) {
    kovaconf::testing::TempPrefix prefix;
    demo::buildDemoPrefix(prefix.root());
    // Both directory layouts must give the same counts: the blank item plus 107 provinces, the
    // blank plus 3 stamp-duty modes, the blank plus 4 import sources, 5 authorisation choices, and
    // 7904 municipalities.
    for (const database::DatabaseDirectories& directories :
         {demo::normalDatabaseDirectories(), demo::tuttoModelliDatabaseDirectories()}) {
        database::ReferenceConnections connections;
        ASSERT_NO_THROW(connections.open(directories)) << directories.comuni.toStdString();
        EXPECT_EQ(database::readProvinceItems(connections.cnCom()).size(), 108);
        EXPECT_EQ(database::readStampDutyItems(connections.cnCom()).size(), 4);
        EXPECT_EQ(database::readImportSourceItems(connections.cnPra()).size(), 5);
        EXPECT_EQ(database::readAuthorisationChoices(connections.cnPra()).size(), 5);
        database::DataControl comuni;
        comuni.setConnectionString(connections.cnAna().connectionString());
        comuni.setRecordSource(QStringLiteral("SELECT * FROM TAB_COMUNI ORDER BY DESCRIZIONE"));
        comuni.refresh();
        EXPECT_EQ(comuni.recordCount(), 7904);
    }
}

TEST(Demo, ProgramsAreInstalledWithTheirVersionsAndRegistered) {
    kovaconf::testing::TempPrefix prefix;
    demo::buildDemoPrefix(prefix.root());
    namespace reg = kovaconf::platform::registry;
    struct Case {
        const char* location;
        const char* version;
        const char* appPath; // nullptr: not registered
    };
    const Case cases[] = {
        {"C:\\QUARO\\PROGRAMMI\\QUARO.EXE", "4.20.0.0", "QUARO.EXE"},
        {"C:\\QUARO\\PROGRAMMI\\PCL2PDF.EXE", "2.1.0.0", "PCL2PDF.EXE"},
        {"C:\\QUARO\\PROGRAMMI\\QUAROXBRL.EXE", "1.8.2.0", "QUAROXBRL.EXE"},
        {"C:\\DIKE\\DIKE.EXE", "4.2.0.0", "DIKE.EXE"},
        {"C:\\Programmi\\Pardisoli\\bin\\reg\\client\\ZororeduVivavavAzezuva.ocx", "2.3.1.0",
         nullptr},
    };
    for (const Case& c : cases) {
        const QString location = QString::fromUtf8(c.location);
        EXPECT_EQ(kovaconf::services::LeggeVersioneFile(location), QString::fromUtf8(c.version))
            << c.location;
        // Entries with no appPath have only their file version checked.
        if (c.appPath == nullptr)
            continue;
        reg::HKEY key = 0;
        ASSERT_EQ(reg::regOpenKeyEx(reg::HKEY_LOCAL_MACHINE,
                                    QStringLiteral("Software\\Microsoft\\Windows\\CurrentVersion\\"
                                                   "App Paths\\") +
                                        QString::fromUtf8(c.appPath),
                                    reg::KEY_QUERY_VALUE, &key),
                  reg::ERROR_SUCCESS);
        // The key's default value must hold the program's full location, and the key must have no
        // "Path" value.
        reg::RegistryValue value;
        EXPECT_EQ(reg::regQueryValueEx(key, QString(), &value), reg::ERROR_SUCCESS);
        EXPECT_EQ(reg::valueText(value), location);
        EXPECT_EQ(reg::regQueryValueEx(key, QStringLiteral("Path"), &value),
                  reg::ERROR_FILE_NOT_FOUND);
        reg::regCloseKey(key);
    }
}

// The printer name containing a comma must read back from kovaconf.ini as one entry. With
// tuttoModelliDatabases off, PRABIL.MDB is not written under TUTTOMODELLI. With emptyTables on,
// the province list holds only the blank item.
TEST(Demo, PrinterListAndVariants) {
    kovaconf::testing::TempPrefix prefix;
    demo::DemoOptions options;
    options.tuttoModelliDatabases = false;
    options.emptyTables = true;
    options.printers = {QStringLiteral("Stampante, con virgola"), QStringLiteral("PCL")};
    demo::buildDemoPrefix(prefix.root(), options);
    const QSettings settings(prefix.path(QStringLiteral("kovaconf.ini")), QSettings::IniFormat);
    EXPECT_EQ(settings.value(QStringLiteral("printers/names")).toStringList(), options.printers);
    EXPECT_FALSE(
        QFile::exists(prefix.path(QStringLiteral("drive_c/QUARO/TUTTOMODELLI/DATI/PRABIL.MDB"))));
    database::ReferenceConnections connections;
    connections.open(demo::normalDatabaseDirectories());
    EXPECT_EQ(database::readProvinceItems(connections.cnCom()).size(), 1);
}

TEST(Demo, RefusesADirectoryThatIsNotEmptyAndTouchesNothing) {
    QTemporaryDir root;
    const QString occupied = root.filePath(QStringLiteral("occupied"));
    QDir().mkpath(occupied + QStringLiteral("/drive_c"));
    QFile keep(occupied + QStringLiteral("/kovaconf.ini"));
    ASSERT_TRUE(keep.open(QIODevice::WriteOnly));
    keep.write("[database]\npassword=x\n");
    keep.close();
    const QString plainFile = root.filePath(QStringLiteral("file"));
    QFile file(plainFile);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    const QStringList before = listing(root.path());

    // Two targets are tried: a directory that already has content, and a plain file. Each must
    // throw a KovaError whose text names the target, and neither may change what is on disk.
    for (const QString& target : {occupied, plainFile}) {
        try {
            demo::buildDemoPrefix(target);
            ADD_FAILURE() << target.toStdString();
        } catch (const KovaError& error) {
            EXPECT_TRUE(error.text().contains(target)) << error.text().toStdString();
        }
    }
    EXPECT_EQ(listing(root.path()), before);
    QFile reread(occupied + QStringLiteral("/kovaconf.ini"));
    ASSERT_TRUE(reread.open(QIODevice::ReadOnly));
    EXPECT_EQ(reread.readAll(), QByteArray("[database]\npassword=x\n"));
}
