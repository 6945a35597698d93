/*
 * Builds the demo installation in a hidden sibling of the target and then renames it into place.
 * buildDemoPrefix checks the target and creates the build folder. While ScopedPrefix points the
 * process prefix at that folder, populate creates the folders and then writes QUARO.INI, the
 * databases, the programs with their App Paths keys, the help file and the printer list, all
 * addressed by Windows paths. The prefix is restored before the rename, and any failure after the
 * build folder exists removes it and reports the target.
 */
#include "DemoPrefix.h"

#include "DemoData.h"
#include "DemoDatabases.h"
#include "platform/ErrorReasons.h"
#include "platform/KovaError.h"
#include "platform/Prefix.h"
#include "platform/Registry.h"
#include "platform/WindowsPath.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <cerrno>
#include <sys/stat.h>

namespace kovaconf::demo {

namespace {

const QString windowsDirectory = QStringLiteral("C:\\WINDOWS");

// The folders that later writes go into; mkpath creates parents too, so C:\WINDOWS itself comes
// from C:\WINDOWS\SYSTEM32.
const QStringList demoFolders = {
    QStringLiteral("C:\\WINDOWS\\SYSTEM32"),
    QStringLiteral("C:\\QUARO\\DATI"),
    QStringLiteral("C:\\QUARO\\TABELLE"),
    QStringLiteral("C:\\QUARO\\DOCUMENTI"),
    QStringLiteral("C:\\QUARO\\PROGRAMMI"),
    QStringLiteral("C:\\QUARO\\ARCHIVIO"),
    QStringLiteral("C:\\QUARO\\help"),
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
    // Names both the resource under programs/ and the file written to disk.
    const char16_t* file;
    // The Windows path of the folder the file is written into; demoFolders must list it.
    const char16_t* folder;
    bool appPath;
};

// Every entry but the last is registered under App Paths.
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
    // The previous root is saved first, so the destructor restores it even when populate throws.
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

// Used for refusals before the build starts and, in buildDemoPrefix, to put the target in front of
// a failed step's text.
KovaError refused(const QString& directory, const QString& reason) {
    return KovaError(errors::PathFileAccessError,
                     QStringLiteral("Impossibile creare l'installazione dimostrativa in '") +
                         directory + QStringLiteral("': ") + reason);
}

// A step of the build that failed; the build names the target in front of it.
KovaError stepFailed(const QString& reason) {
    return KovaError(errors::PathFileAccessError, reason);
}

void checkTarget(const QString& directory) {
    const QFileInfo info(directory);
    // A missing target is accepted; the rename in moveIntoPlace creates it.
    if (!info.exists())
        return;
    if (!info.isDir())
        throw refused(directory, QStringLiteral("non è una directory."));
    // Hidden and system entries count, so a directory holding only dotfiles is refused too.
    if (!QDir(directory).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden |
                                 QDir::System))
        throw refused(directory, QStringLiteral("la directory non è vuota."));
}

void makeFolder(const QString& windowsPath) {
    const QString native = platform::toNativePath(windowsPath);
    // mkpath also succeeds on folders that already exist, so entries sharing a parent such as
    // C:\QUARO need no particular order.
    if (!QDir().mkpath(native))
        throw stepFailed(QStringLiteral("impossibile creare la cartella ") + windowsPath);
}

void writeFile(const QString& windowsPath, const QByteArray& bytes) {
    QFile file(platform::toNativePath(windowsPath));
    // NewOnly makes writing onto an existing file an error, and a short write or a failed flush
    // throws as well.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly) ||
        file.write(bytes) != bytes.size() || !file.flush())
        throw stepFailed(QStringLiteral("impossibile scrivere ") + windowsPath +
                         QStringLiteral(": ") + platform::systemReasonFromText(file.errorString()) +
                         u'.');
}

// App Paths\<file> with the program's full path as its default value (and no "Path",
// which would take its place when the program is looked up).
void registerAppPath(const QString& file, const QString& location) {
    namespace reg = platform::registry;
    // The key is closed only when it was created, and a failure of either the creation or the
    // value write reaches the single check below.
    reg::HKEY key = 0;
    const QString subKey =
        QStringLiteral("SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\") + file;
    long result = reg::regCreateKey(reg::HKEY_LOCAL_MACHINE, subKey, &key);
    if (result == reg::ERROR_SUCCESS) {
        result = reg::regSetValueEx(key, QString(), reg::stringValue(location));
        reg::regCloseKey(key);
    }
    if (result != reg::ERROR_SUCCESS)
        throw stepFailed(QStringLiteral("impossibile scrivere nel registro la chiave ") + subKey);
}

void installPrograms() {
    for (const DemoProgram& program : demoPrograms) {
        const QString file = QString::fromUtf16(program.file);
        // For QUARO.EXE, the file is written to C:\QUARO\PROGRAMMI\QUARO.EXE from the resource
        // programs/QUARO.EXE, and that full path becomes its App Paths value.
        const QString location = QString::fromUtf16(program.folder) + u'\\' + file;
        writeFile(location, demoResource(QStringLiteral("programs/") + file));
        if (program.appPath)
            registerAppPath(file, location);
    }
}

void createDatabases(const database::DatabaseDirectories& directories, DemoRows rows) {
    // rows is captured by value. Each file is its directory, a backslash and the database's file
    // name: a directory C:\X with Comuni gives C:\X\FEDRALKP.MDB before the conversion to a native
    // path.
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
    // Calling sync() and then status() makes a write failure visible here instead of being lost
    // when settings is destroyed.
    settings.sync();
    if (settings.status() != QSettings::NoError)
        throw stepFailed(QStringLiteral("impossibile scrivere kovaconf.ini"));
}

// The demo is built in a hidden folder beside the target and renamed into place once
// whole, so a build cut short (a full disk, a killed process) never leaves a half-built
// prefix where the target should be.
QString makeBuildFolder(const QString& target) {
    const QFileInfo info(target);
    // The build folder sits beside the target, so the final rename stays within one directory and
    // one file system, where rename can work.
    if (!QDir().mkpath(info.absolutePath()))
        throw refused(target, QStringLiteral("impossibile creare la directory ") +
                                  info.absolutePath() + u'.');
    // For target /srv/demo and process 4242, the candidates are /srv/.demo.demo-4242-0 up to -99;
    // mkdir fails on one that exists, so the next number is tried.
    const QString stem = info.absolutePath() + QStringLiteral("/.") + info.fileName() +
                         QStringLiteral(".demo-") +
                         QString::number(QCoreApplication::applicationPid()) + u'-';
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString candidate = stem + QString::number(attempt);
        if (QDir().mkdir(candidate))
            return candidate;
    }
    throw refused(target, QStringLiteral("impossibile creare una directory temporanea in ") +
                              info.absolutePath() + u'.');
}

// Renames the built folder over the target (missing or an empty directory), keeping the
// mode of a target that was there.
void moveIntoPlace(const QString& building, const QString& target) {
    // checkTarget let through only an empty directory. Its permission bits (masked with 07777) are
    // copied to the build folder, because the rename replaces that directory with the build
    // folder.
    struct stat existing {};
    if (::stat(QFile::encodeName(target).constData(), &existing) == 0)
        ::chmod(QFile::encodeName(building).constData(), existing.st_mode & 07777);
    // rename replaces an empty directory, and on failure its errno becomes the step's reason.
    if (::rename(QFile::encodeName(building).constData(), QFile::encodeName(target).constData()) !=
        0)
        throw stepFailed(platform::systemReason(errno) + u'.');
}

void populate(const DemoOptions& options) {
    // Folders come first because writeFile only opens files and creates no parents.
    for (const QString& folder : demoFolders)
        makeFolder(folder);
    writeFile(windowsDirectory + QStringLiteral("\\QUARO.INI"),
              demoResource(QStringLiteral("QUARO.INI")));
    const DemoRows rows = options.emptyTables ? DemoRows::None : DemoRows::Reference;
    // The normal set is always built; the second set is built only when the option asks for it.
    createDatabases(normalDatabaseDirectories(), rows);
    if (options.tuttoModelliDatabases)
        createDatabases(tuttoModelliDatabaseDirectories(), rows);
    installPrograms();
    writeFile(QStringLiteral("C:\\QUARO\\help\\Zadudazi.chm"),
              demoResource(QStringLiteral("help/Zadudazi.chm")));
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
    // The check runs before anything is created, so a refused target leaves no build folder
    // behind.
    checkTarget(directory);
    // The path is made absolute so that makeBuildFolder and the rename work from the real parent
    // directory.
    const QString target = QDir(directory).absolutePath();
    const QString building = makeBuildFolder(target);
    try {
        {
            // The enclosing block ends the ScopedPrefix before the rename, restoring the previous
            // root.
            const ScopedPrefix prefix(building);
            populate(options);
        }
        moveIntoPlace(building, target);
    } catch (const KovaError& failure) {
        QDir(building).removeRecursively();
        throw refused(target, failure.text());
    } catch (...) {
        QDir(building).removeRecursively();
        throw;
    }
}

} // namespace kovaconf::demo
