/*
 * Implements the INI access of clsElabFileIni over the profile functions, on QUARO.INI in the
 * Windows directory or, on a terminal server, in a per-user directory. Each read and write opens a
 * FactsScope and calls SincronizzaIni() before touching the file. The synchronisation therefore
 * runs first, and the reads of that operation share one cached version of the file.
 */
#include "clsElabFileIni.h"

#include "DirectoryChain.h"
#include "IniProfile.h"
#include "platform/FactsScope.h"
#include "platform/Prefix.h"
#include "platform/WindowsSystem.h"

namespace kovaconf::config {

namespace {

const QString iniFileName = QStringLiteral("QUARO.INI");
constexpr int entryBufferSize = 255;

} // namespace

// On Windows the bare name reaches the user's own copy, the one the synchronisation updates.
// Unless the prefix fixes the per-user Windows directory, a terminal server's is derived as the
// synchronisation derives the user copy, so that both work on one file.
QString clsElabFileIni::iniFile() const {
    // The bare name is resolved by the profile layer against the Windows directory.
    if (TerminalServer == 0 || !platform::userWindowsDirectoryFact().isEmpty())
        return iniFileName;
    const QString userWindows = GetUserWinDir();
    const QString profileWindows = profileWindowsDirectory(userWindows);
    // The profile Windows directory is used only if it already holds quaro.ini; otherwise the user
    // Windows directory is used.
    const QString directory =
        EsisteFile(profileWindows + QStringLiteral("\\quaro.ini")) ? profileWindows : userWindows;
    return directory + QLatin1Char('\\') + iniFileName;
}

int clsElabFileIni::LeggeEntryIni(const QString& sSezione, const QString& sChiave,
                                  QString& sValore) {
    const platform::FactsScope operation;
    SincronizzaIni();
    QString buffer;
    // The count is narrowed to 16 bits. With a 255-character buffer it is at most 254, so it fits.
    const auto count = static_cast<std::int16_t>(getPrivateProfileString(
        sSezione, sChiave, QStringLiteral(""), buffer, entryBufferSize, iniFile()));
    sValore = count != 0 ? buffer.left(count) : QStringLiteral("");
    return count;
}

int clsElabFileIni::ScriveEntryIni(const QString& sSezione, const QString& sChiave,
                                   const QString& sValore) {
    const platform::FactsScope operation;
    SincronizzaIni();
    m_lastWriteError.clear();
    // The reason for a failure is kept in m_lastWriteError, and the result is 1 for success or 0
    // for failure.
    return writePrivateProfileString(sSezione, sChiave, sValore, iniFile(), &m_lastWriteError) ? 1
                                                                                               : 0;
}

QString clsElabFileIni::unreadableReason() const {
    if (const QString missing = platform::Prefix::missingReason(); !missing.isEmpty())
        return missing;
    return profileReadFailure(iniFile());
}

QString clsElabFileIni::TerminateString(const QString& strString) {
    const qsizetype nul = strString.indexOf(QChar(u'\0'));
    return nul < 0 ? strString : strString.left(nul);
}

QString clsElabFileIni::GetWinDir() const {
    const std::optional<QString> windows = platform::systemWindowsDirectory();
    const QString directory =
        TerminateString(windows ? *windows : platform::systemDirectory()).toLower();
    // For example, "C:\Windows\System32" lowercases to "c:\windows\system32", where "system" is at
    // index 11, so left(10) gives "c:\windows".
    const qsizetype system = directory.indexOf(QLatin1String("system"));
    if (system < 0)
        return directory;
    // The character before "system" (the separator) goes too; at the very start there
    // is none, and the cut fails as a whole.
    return system == 0 ? QString() : directory.left(system - 1);
}

QString clsElabFileIni::GetUserWinDir() const {
    if (TerminalServer == 0)
        return GetWinDir();
    QString directory;
    const QString homeShare = platform::environmentVariable("HOMESHARE");
    // HOMESHARE\windows is used only if that directory exists. Otherwise USERPROFILE\windows is
    // returned without checking that it exists.
    if (!homeShare.isEmpty()) {
        directory = homeShare + QStringLiteral("\\windows");
        if (!EsisteDir(directory))
            directory.clear();
    }
    if (directory.isEmpty())
        directory = platform::environmentVariable("USERPROFILE") + QStringLiteral("\\windows");
    return directory;
}

QString clsElabFileIni::GetUser() const {
    return TerminateString(platform::userName());
}

bool clsElabFileIni::EsisteFile(const QString& path) const {
    return isExistingFile(path);
}

bool clsElabFileIni::EsisteDir(const QString& path) const {
    return isExistingDirectory(path);
}

bool clsElabFileIni::CreaCartelle(QString& path) const {
    removeTrailingBackslash(path);
    // The result is true when createDirectoryChain returns no value. The trailing backslash is
    // removed from the caller's path as well.
    return !createDirectoryChain(path).has_value();
}

} // namespace kovaconf::config
