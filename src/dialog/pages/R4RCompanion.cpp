/*
 * Finds and drives the R4R companion library. Its path is the system directory plus WQR4RQ32.DLL.
 * seedCompanionSettings writes the default Pathnames entries only when WVLR4RVL.INI is absent.
 * openCompanionOptions loads the library, finds its options entry point and calls it on
 * QUAROR4R.INI. Loading and lookup errors are rethrown with the same number and a text naming the
 * library.
 */
#include "R4RCompanion.h"

#include "config/IniProfile.h"
#include "dialog/DialogTexts.h"
#include "platform/KovaError.h"
#include "platform/SystemLibrary.h"
#include "platform/Windows1252.h"
#include "platform/WindowsPath.h"
#include "platform/WindowsSystem.h"
#include "services/ModConf.h"

#include <QFileInfo>
#include <array>
#include <utility>

namespace kovaconf::dialog::r4r {

namespace {

// The options dialog of the companion: the owner window and the settings file it edits.
using OptionsFunction = std::int32_t (*)(std::uint32_t owner, const char* settingsFile);

constexpr const char* optionsEntryPoint = "WR4R2KOptionsEx";

const QString pathnames = QStringLiteral("Pathnames");

// The companion's directories on a standard installation, in the order they are written.
const std::array<std::pair<QString, QString>, 5> seed{{
    {QStringLiteral("WTulmCom"), QStringLiteral("C:\\wtulmcom")},
    {QStringLiteral("GerbatDir"), QStringLiteral("C:\\Gerbat")},
    {QStringLiteral("WorkDir"), QStringLiteral("C:\\wtulmcom\\TEMP")},
    {QStringLiteral("GZipDir"), QStringLiteral("C:\\wtulmcom\\MsDosCmd")},
    {QStringLiteral("CommplusDir"), QStringLiteral("C:\\wtulmcom\\COMMPLUS")},
}};

void* loadCompanion(const QString& library) {
    try {
        return platform::loadLibrary(library);
    } catch (const KovaError& error) {
        // The original error number is kept. The new text names the library and includes the
        // original text.
        throw KovaError(error.number(), texts::companionNotLoaded(library, error.text()));
    }
}

OptionsFunction findOptions(void* loaded, const QString& library) {
    try {
        // The address found is called through OptionsFunction, so the export must take an owner
        // window and a settings-file path.
        return reinterpret_cast<OptionsFunction>(platform::entryPoint(loaded, optionsEntryPoint));
    } catch (const KovaError& error) {
        throw KovaError(error.number(), texts::companionWithoutOptions(library, error.text()));
    }
}

} // namespace

QString companionPath() {
    return platform::systemDirectory() + QStringLiteral("\\WQR4RQ32.DLL");
}

bool companionInstalled() {
    return QFileInfo(platform::toNativePath(companionPath())).isFile();
}

void seedCompanionSettings() {
    const QString settings = platform::windowsDirectory() + QStringLiteral("\\WVLR4RVL.INI");
    // An existing file is left untouched, so directories already set there survive.
    if (services::EsisteFile(settings))
        return;
    // The keys are written under Pathnames in the order of seed.
    for (const auto& [key, value] : seed)
        config::writePrivateProfileString(pathnames, key, value, settings);
}

void openCompanionOptions(std::uint32_t owner) {
    const QString library = companionPath();
    const OptionsFunction options = findOptions(loadCompanion(library), library);
    const QString settingsFile = platform::windowsDirectory() + QStringLiteral("\\QUAROR4R.INI");
    // The path is converted to Windows-1252; characters outside it are lost. The byte array lives
    // until the function returns, which outlasts the call that reads its constData().
    const QByteArray settings = platform::toWindows1252Lossy(settingsFile);
    options(owner, settings.constData());
}

} // namespace kovaconf::dialog::r4r
