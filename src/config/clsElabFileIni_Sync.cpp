// The terminal-server synchronisation of clsElabFileIni: the shared, user and system copies
// of QUARO.INI, the merge between them and the remembered registry search and merge.
#include "Blanks.h"
#include "InstallationEntries.h"
#include "SyncMemory.h"
#include "clsElabFileIni.h"
#include "platform/Prefix.h"
#include "platform/PrefixSettings.h"
#include "platform/WindowsPath.h"
#include "platform/WindowsSystem.h"

namespace kovaconf::config {

namespace {

// This lower-case name is used to build the shared and user paths.
const QString iniName = QStringLiteral("quaro.ini");
// These are AllineaIni's results: 0 once the entries have been carried over, 1 when it gives up
// without writing.
constexpr int merged = 0;
constexpr int abandoned = 1;

// The stamps of this file decide whether the remembered terminal-server answer and the remembered
// setup folder still hold.
QString registryFile() {
    return platform::Prefix::filePath(QStringLiteral("system.reg"));
}

} // namespace

// TerminalServer is refreshed on every call, and it is 0 when none of the terminal-server tests
// holds. The merge is skipped when the thread's memory reports it current for the same environment
// text.
void clsElabFileIni::SincronizzaIni() {
    TerminalServer = terminalServerTests();
    if (TerminalServer == 0)
        return;
    SyncMemory& memory = SyncMemory::ofThisThread();
    const QString environment = syncEnvironment();
    if (memory.mergeIsCurrent(environment))
        return;
    mergeCopies(memory, environment);
}

void clsElabFileIni::mergeCopies(SyncMemory& memory, const QString& environment) {
    // When no setup folder is found, or it has no quaro.ini, the function returns before
    // rememberMerge. The next access therefore tries again.
    const QString setupFolder = rememberedSetupFolder();
    if (setupFolder.isEmpty() || !EsisteFile(setupFolder + QStringLiteral("\\quaro.ini")))
        return;
    const QString shared = setupFolder + QLatin1Char('\\') + iniName;
    const QString userWindows = GetUserWinDir();
    const QString profileCopy = profileWindowsDirectory(userWindows) + QLatin1Char('\\') + iniName;
    // The copy in the profile's windows folder is preferred when it exists; otherwise the copy in
    // the user's Windows directory is used.
    const QString user =
        EsisteFile(profileCopy) ? profileCopy : userWindows + QLatin1Char('\\') + iniName;
    const QString system = GetWinDir() + QStringLiteral("\\quaro.ini");

    // The order matters: the shared copy flows into the user copy, then the user copy into the
    // system copy. A missing system copy is created from the user copy or, failing that, from the
    // shared copy, with the overwrite flag set.
    AllineaIni(shared, user);
    if (EsisteFile(system))
        AllineaIni(user, system);
    else if (EsisteFile(user))
        platform::copyFile(user, system, true);
    else if (EsisteFile(shared))
        platform::copyFile(shared, system, true);

    // Everything the paths and the merge depended on: a change of any of them, by whoever,
    // makes the next access merge again.
    QStringList inputs{platform::PrefixSettings::filePath(), registryFile()};
    const QString homeShare = platform::environmentVariable("HOMESHARE");
    if (!homeShare.isEmpty())
        inputs.append(platform::toNativePath(homeShare + QStringLiteral("\\windows")));
    // The user-named profile folder is included because NomeCartellaProfilo chooses between two
    // folder names depending on whether this folder exists.
    for (const QString& path : {QString(userWindows + QStringLiteral("\\..\\..\\") + GetUser()),
                                profileCopy, shared, user, system})
        inputs.append(platform::toNativePath(path));
    memory.rememberMerge(environment, inputs);
}

// Each value is followed by a newline, so "AB" followed by "C" gives a different text from "A"
// followed by "BC". For example, the result could be "\\srv\home\nC:\Users\ann\nDOM\n".
QString clsElabFileIni::syncEnvironment() {
    QString environment;
    for (const char* name : {"HOMESHARE", "USERPROFILE", "USERDOMAIN"})
        environment += platform::environmentVariable(name) + QLatin1Char('\n');
    return environment;
}

// The registry takes part only on Windows NT 4.0, whose test reads its product suite: on any
// other version the answer rests on the settings alone, and the registry file is not looked at.
std::int16_t clsElabFileIni::terminalServerTests() {
    const quint64 revision = platform::PrefixSettings::revision();
    // The cached answer is reused while the settings revision is unchanged and the registry stamps
    // still match.
    if (revision == m_factsRevision && m_factsRegistry.stillCurrent())
        return m_factsTerminalServer;
    // On NT 4.0 the stamps are taken before the tests run, so they describe the registry file no
    // later than the tests read it.
    const FileStamps registry =
        IsWinNt40() ? FileStamps::take({registryFile()}) : FileStamps::take({});
    const bool nt40 = IsWinNT40TS();
    const bool win2000 = IsWin2000TS();
    const bool win2003 = IsWin2003TS();
    const bool win2008 = IsWin2008TS();
    m_factsRevision = revision;
    m_factsRegistry = registry;
    // True is stored as -1 and false as 0. Any one of the four tests is enough for true.
    m_factsTerminalServer = (nt40 || win2000 || win2003 || win2008) ? -1 : 0;
    return m_factsTerminalServer;
}

int clsElabFileIni::AllineaIni(const QString& daFile, const QString& aFile) const {
    const QString pathnames = QStringLiteral("Pathnames");
    const QString homedir = QStringLiteral("Homedir");
    // Both files must already have a Pathnames Homedir entry, and the source must have versione
    // and aggiornamento. Otherwise nothing is written and 1 is returned.
    if (InstallationEntries::readEntry(daFile, pathnames, homedir).isEmpty() ||
        InstallationEntries::readEntry(aFile, pathnames, homedir).isEmpty())
        return abandoned;
    const InstallationEntries source = InstallationEntries::read(daFile);
    if (source.versione.isEmpty() || source.aggiornamento.isEmpty())
        return abandoned;
    // The target's entries are read, then takeFrom copies the source's entries into them and
    // writes the result to aFile.
    InstallationEntries::read(aFile).takeFrom(source, aFile);
    return merged;
}

// The path climbs two levels from the user's Windows directory. For example, "H:\a\b" and "ann"
// give "H:\a\b\..\..\ann\windows".
QString clsElabFileIni::profileWindowsDirectory(const QString& userWindows) const {
    return userWindows + QStringLiteral("\\..\\..\\") + NomeCartellaProfilo() +
           QStringLiteral("\\windows");
}

QString clsElabFileIni::NomeCartellaProfilo() const {
    const QString user = GetUser();
    if (EsisteDir(GetUserWinDir() + QStringLiteral("\\..\\..\\") + user))
        return user;
    // When no folder named after the user exists, the name becomes the user name, a dot, and
    // USERDOMAIN after trimBlanks. For example, "ann" and " DOM " give "ann.DOM".
    return user + QLatin1Char('.') + trimBlanks(platform::environmentVariable("USERDOMAIN"));
}

QString clsElabFileIni::rememberedSetupFolder() const {
    SyncMemory& memory = SyncMemory::ofThisThread();
    const QString registry = registryFile();
    if (const std::optional<QString> folder = memory.setupFolder(registry))
        return *folder;
    // The stamps are taken before the registry search, so a change to the registry during the
    // search appears newer than what is remembered. The folder is remembered even when the search
    // finds nothing.
    const FileStamps beforeSearch = FileStamps::take({registry});
    const QString folder = CercaCartellaSetup();
    memory.rememberSetupFolder(beforeSearch, folder);
    return folder;
}

} // namespace kovaconf::config
