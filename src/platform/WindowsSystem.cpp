/*
 * Answers the program's Windows questions (its directories, logon name, environment and file copy)
 * from the [windows] section of the prefix settings, with the defaults of a standard installation
 * and then the operating system behind them. The four directory facts are read together into one
 * DirectoryFacts record. That record is cached under a mutex and keyed by the settings revision,
 * so a change of the settings is seen at the next call without a reread on every access. copyFile
 * turns both Windows-shaped paths into native ones before it touches any file.
 */
#include "WindowsSystem.h"

#include "AtomicFile.h"
#include "PrefixSettings.h"
#include "WindowsPath.h"

#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>
#include <pwd.h>
#include <unistd.h>
#include <vector>

namespace kovaconf::platform {

namespace {

// A directory fact of [windows], always Windows-shaped: "/" becomes "\".
QString directoryFact(const QString& key, const QString& defaultValue) {
    QString directory = PrefixSettings::value(QStringLiteral("windows/") + key, defaultValue);
    // A key that is present but blank counts as absent. For userWindowsDirectory, whose default is
    // empty, the result then stays empty.
    if (directory.isEmpty())
        directory = defaultValue;
    // Slashes become backslashes: "C:/DATI/X" gives "C:\DATI\X".
    directory.replace(QLatin1Char('/'), QLatin1Char('\\'));
    return directory;
}

bool booleanFact(const QString& key, bool defaultValue) {
    // Case and surrounding spaces are ignored, so " Yes " counts as true. Any other text, or an
    // absent key, gives defaultValue.
    const QString text =
        PrefixSettings::value(QStringLiteral("windows/") + key, QString()).trimmed().toLower();
    if (text == u"true" || text == u"1" || text == u"yes")
        return true;
    if (text == u"false" || text == u"0" || text == u"no")
        return false;
    return defaultValue;
}

QString operatingSystemUser() {
    // sysconf returns -1 when the limit is indeterminate; 16384 bytes are used then.
    const long suggested = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(suggested > 0 ? static_cast<size_t>(suggested) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    // getpwuid_r can return 0 with found null when the effective user has no entry. That case and
    // an error both fall back to USER of the environment.
    if (getpwuid_r(geteuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found)
        return QString::fromLocal8Bit(found->pw_name);
    return qEnvironmentVariable("USER");
}

} // namespace

namespace {

// The directory facts of one revision of the settings, kept with them: they are asked for at
// every access of an INI file named without its folder.
struct DirectoryFacts {
    // The settings revision these facts were read from; directoryFacts compares it with the
    // current one to decide whether to reread.
    quint64 revision = 0;
    // nullopt when hasSystemWindowsDirectory is false.
    std::optional<QString> systemWindows;
    QString userWindows;
    QString windows;
    QString system;
};

DirectoryFacts readDirectoryFacts(quint64 revision) {
    DirectoryFacts facts;
    facts.revision = revision;
    const QString machineWindows =
        directoryFact(QStringLiteral("windowsDirectory"), QStringLiteral("C:\\WINDOWS"));
    if (booleanFact(QStringLiteral("hasSystemWindowsDirectory"), true))
        facts.systemWindows = machineWindows;
    facts.userWindows = directoryFact(QStringLiteral("userWindowsDirectory"), QString());
    // A fixed per-user directory replaces the machine one only here. With
    // userWindowsDirectory=H:\WINDOWS, windows is H:\WINDOWS while systemWindows stays C:\WINDOWS.
    facts.windows = facts.userWindows.isEmpty() ? machineWindows : facts.userWindows;
    facts.system =
        directoryFact(QStringLiteral("systemDirectory"), QStringLiteral("C:\\WINDOWS\\SYSTEM32"));
    return facts;
}

DirectoryFacts directoryFacts() {
    static QMutex mutex;
    static DirectoryFacts kept;
    const quint64 revision = PrefixSettings::revision();
    // The record is rebuilt only when the revision differs, and it is returned by value, so a
    // caller keeps no reference into the shared record.
    QMutexLocker lock(&mutex);
    if (kept.revision != revision)
        kept = readDirectoryFacts(revision);
    return kept;
}

} // namespace

std::optional<QString> systemWindowsDirectory() {
    return directoryFacts().systemWindows;
}

QString userWindowsDirectoryFact() {
    return directoryFacts().userWindows;
}

QString windowsDirectory() {
    return directoryFacts().windows;
}

QString systemDirectory() {
    return directoryFacts().system;
}

QString userName() {
    const QString fact = PrefixSettings::value(QStringLiteral("windows/userName"), QString());
    // An empty userName fact counts as absent.
    return fact.isEmpty() ? operatingSystemUser() : fact;
}

QString environmentVariable(const char* name) {
    return qEnvironmentVariable(name);
}

bool copyFile(const QString& from, const QString& to, bool failIfExists) {
    const QString source = toNativePath(from);
    const QString target = toNativePath(to);
    // Fails when either path converts to empty, or when the source is missing or is not a regular
    // file.
    if (source.isEmpty() || target.isEmpty() || !QFileInfo(source).isFile())
        return false;
    const QFileInfo targetInfo(target);
    // A directory target always fails; an existing file is replaced only when failIfExists is
    // false.
    if (targetInfo.isDir() || (failIfExists && targetInfo.exists()))
        return false;

    QFile input(source);
    if (!input.open(QIODevice::ReadOnly))
        return false;
    // The whole source is read into memory, and a read error fails the copy before the target is
    // touched.
    const QByteArray bytes = input.readAll();
    if (input.error() != QFileDevice::NoError)
        return false;
    return replaceFileAtomically(target, bytes, nullptr);
}

} // namespace kovaconf::platform
