/*
 * Locates installed programs and reads file versions. CercaProgramma tries the configured
 * signature program first, then the registered location, then the system directory. The version
 * functions trim the path, convert it to native form and hand both forms to
 * readProgramFileVersion.
 */
#include "Modinfo.h"

#include "ProgramFile.h"
#include "ProgramLocation.h"
#include "config/SharedIni.h"
#include "platform/WindowsPath.h"
#include "platform/WindowsSystem.h"

namespace kovaconf::services {

namespace {

// Trim of the component's language: spaces only, from both ends.
QString trimSpaces(const QString& text) {
    qsizetype start = 0;
    qsizetype end = text.size();
    // Only U+0020 is trimmed; tabs and other whitespace stay.
    while (start < end && text.at(start) == u' ')
        ++start;
    while (end > start && text.at(end - 1) == u' ')
        --end;
    return text.sliced(start, end - start);
}

} // namespace

QString CercaProgramma(const QString& exeName) {
    // The comparison is made on toUpper, so "dike.exe" also matches.
    if (exeName.toUpper() == u"DIKE.EXE") {
        const QString configured = config::sharedIni().ProgFirma();
        if (!configured.isEmpty())
            return configured;
    }
    const QString location = registeredProgramLocation(exeName);
    // A location made only of spaces counts as none; otherwise the location is returned untrimmed.
    if (trimSpaces(location).isEmpty())
        return platform::systemDirectory() + u'\\' + exeName;
    return location;
}

QString LeggeVersioneFile(const QString& filePath) {
    const QString path = trimSpaces(filePath);
    if (path.isEmpty())
        return {};
    const ProgramFileVersion read = readVersionOfFile(path);
    // Any status other than Version gives the empty text, whatever its reason.
    if (read.status != ProgramFileVersion::Status::Version)
        return {};
    return dottedVersion(read.version);
}

ProgramFileVersion readVersionOfFile(const QString& filePath) {
    const QString path = trimSpaces(filePath);
    // The native path is the one read; the trimmed path as given is passed alongside.
    return readProgramFileVersion(platform::toNativePath(path), path);
}

QString dottedVersion(const FileVersion& version) {
    return QStringLiteral("%1.%2.%3.%4")
        .arg(version[0])
        .arg(version[1])
        .arg(version[2])
        .arg(version[3]);
}

} // namespace kovaconf::services
