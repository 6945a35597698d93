#include "DemoPrefix.h"

#include "DemoData.h"
#include "DemoDatabases.h"
#include "platform/KovaError.h"
#include "platform/Prefix.h"
#include "platform/Registry.h"
#include "platform/WindowsPath.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

namespace kovaconf::demo {

namespace {

const QString windowsDirectory = QStringLiteral("C:\\WINDOWS");

const QStringList demoFolders = {
    QStringLiteral("C:\\WINDOWS\\SYSTEM32"),
    QStringLiteral("C:\\QUARO\\DATI"),
    QStringLiteral("C:\\QUARO\\TABELLE"),
    QStringLiteral("C:\\QUARO\\DOCUMENTI"),
    QStringLiteral("C:\\QUARO\\PROGRAMMI"),
    QStringLiteral("C:\\QUARO\\ARCHIVIO"),
    QStringLiteral("C:\\QUARO\\PRTELE\\DATI"),
    QStringLiteral("C:\\QUARO\\TUTTOMODELLI\\DATI"),
    QStringLiteral("C:\\QUARO\\TUTTOMODELLI\\TABELLE"),
    QStringLiteral("C:\\DIKE"),
    QStringLiteral("C:\\Programmi\\Pardisoli\\bin\\reg\\client"),
    QStringLiteral("A:\\"),
};

// The installed programs (each carries a version resource) and their folders; the
// executables are registered under App Paths.
struct DemoProgram {
    const char16_t* file;
    const char16_t* folder;
    bool appPath;
};

constexpr DemoProgram demoPrograms[] = {
    {u"QUARO.EXE", u"C:\\QUARO\\PROGRAMMI", true},
    {u"PCL2PDF.EXE", u"C:\\QUARO\\PROGRAMMI", true},
    {u"QUAROXBRL.EXE", u"C:\\QUARO\\PROGRAMMI", true},
    {u"DIKE.EXE", u"C:\\DIKE", true},
    {u"ZororeduVivavavAzezuva.ocx", u"C:\\Programmi\\Pardisoli\\bin\\reg\\client", false},
};

// Points the process's prefix at the demo directory while the demo is built.
class ScopedPrefix {
public:
    explicit ScopedPrefix(const QString& root)
        : m_previous(platform::Prefix::root()) {
        platform::Prefix::setRoot(root);
    }
    ~ScopedPrefix() { platform::Prefix::setRoot(m_previous); }
    ScopedPrefix(const ScopedPrefix&) = delete;
    ScopedPrefix& operator=(const ScopedPrefix&) = delete;

private:
    QString m_previous;
};

KovaError refused(const QString& directory, const QString& reason) {
    return KovaError(errors::PathFileAccessError,
                     QStringLiteral("Impossibile creare l'installazione dimostrativa in '") +
                         directory + QStringLiteral("': ") + reason);
}

void checkTarget(const QString& directory) {
    const QFileInfo info(directory);
    if (!info.exists())
        return;
    if (!info.isDir())
        throw refused(directory, QStringLiteral("non è una directory."));
    if (!QDir(directory).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden |
                                 QDir::System))
        throw refused(directory, QStringLiteral("la directory non è vuota."));
}

void makeFolder(const QString& windowsPath) {
    const QString native = platform::toNativePath(windowsPath);
    if (!QDir().mkpath(native))
        throw refused(platform::Prefix::root(),
                      QStringLiteral("impossibile creare la cartella ") + windowsPath);
}

void writeFile(const QString& windowsPath, const QByteArray& bytes) {
    QFile file(platform::toNativePath(windowsPath));
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly) || file.write(bytes) != bytes.size())
        throw refused(platform::Prefix::root(),
                      QStringLiteral("impossibile scrivere ") + windowsPath);
}

// App Paths\<file> with the program's full path as its default value (and no "Path",
// which would take its place when the program is looked up).
void registerAppPath(const QString& file, const QString& location) {
    namespace reg = platform::registry;
    reg::HKEY key = 0;
    const QString subKey =
        QStringLiteral("SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\") + file;
    long result = reg::regCreateKey(reg::HKEY_LOCAL_MACHINE, subKey, &key);
    if (result == reg::ERROR_SUCCESS) {
        result = reg::regSetValueEx(key, QString(), reg::stringValue(location));
        reg::regCloseKey(key);
    }
    if (result != reg::ERROR_SUCCESS)
        throw refused(platform::Prefix::root(),
                      QStringLiteral("impossibile scrivere nel registro la chiave ") + subKey);
}

void installPrograms() {
    for (const DemoProgram& program : demoPrograms) {
        const QString file = QString::fromUtf16(program.file);
        const QString location = QString::fromUtf16(program.folder) + u'\\' + file;
        writeFile(location, demoResource(QStringLiteral("programs/") + file));
        if (program.appPath)
            registerAppPath(file, location);
    }
}

void createDatabases(const database::DatabaseDirectories& directories, DemoRows rows) {
    const auto create = [rows](DemoDatabase which, const QString& directory) {
        createDemoDatabase(
            which, platform::toNativePath(directory + u'\\' + demoDatabaseFileName(which)), rows);
    };
    create(DemoDatabase::Comuni, directories.comuni);
    create(DemoDatabase::Pratiche, directories.pratiche);
    create(DemoDatabase::Anagrafico, directories.anagrafico);
}

void writePrinters(const QStringList& printers) {
    QSettings settings(platform::Prefix::filePath(QStringLiteral("kovaconf.ini")),
                       QSettings::IniFormat);
    settings.setValue(QStringLiteral("printers/names"), printers);
    settings.sync();
    if (settings.status() != QSettings::NoError)
        throw refused(platform::Prefix::root(),
                      QStringLiteral("impossibile scrivere kovaconf.ini"));
}

// Takes away a failed build: the directory was empty (or missing) before it.
void removeBuilt(const QString& directory, bool existed) {
    QDir dir(directory);
    if (!existed) {
        dir.removeRecursively();
        return;
    }
    for (const QFileInfo& entry :
         dir.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System)) {
        if (entry.isDir() && !entry.isSymLink())
            QDir(entry.absoluteFilePath()).removeRecursively();
        else
            QFile::remove(entry.absoluteFilePath());
    }
}

void populate(const DemoOptions& options) {
    for (const QString& folder : demoFolders)
        makeFolder(folder);
    writeFile(windowsDirectory + QStringLiteral("\\QUARO.INI"),
              demoResource(QStringLiteral("QUARO.INI")));
    const DemoRows rows = options.emptyTables ? DemoRows::None : DemoRows::Reference;
    createDatabases(normalDatabaseDirectories(), rows);
    if (options.tuttoModelliDatabases)
        createDatabases(tuttoModelliDatabaseDirectories(), rows);
    installPrograms();
    writePrinters(options.printers);
}

} // namespace

database::DatabaseDirectories normalDatabaseDirectories() {
    return {QStringLiteral("C:\\QUARO\\TABELLE"), QStringLiteral("C:\\QUARO\\DATI"),
            QStringLiteral("C:\\QUARO\\DATI\\")};
}

database::DatabaseDirectories tuttoModelliDatabaseDirectories() {
    return {QStringLiteral("C:\\QUARO\\TUTTOMODELLI\\TABELLE\\"),
            QStringLiteral("C:\\QUARO\\TUTTOMODELLI\\DATI"),
            QStringLiteral("C:\\QUARO\\TUTTOMODELLI\\DATI")};
}

void buildDemoPrefix(const QString& directory, const DemoOptions& options) {
    checkTarget(directory);
    const bool existed = QFileInfo::exists(directory);
    if (!QDir().mkpath(directory))
        throw refused(directory, QStringLiteral("impossibile creare la directory."));
    try {
        const ScopedPrefix prefix(QDir(directory).absolutePath());
        populate(options);
    } catch (...) {
        removeBuilt(directory, existed);
        throw;
    }
}

} // namespace kovaconf::demo
