/*
 * Answers attribute queries and creates directories for Windows-shaped paths. Each path is first
 * screened for characters Windows forbids, then converted with toNativePath and handed to
 * QFileInfo or QDir. Attributes are built rather than read: directory or archive, plus read-only
 * derived from the native permissions.
 */
#include "FileSystem.h"

#include "WindowsPath.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace kovaconf::platform {

namespace {

bool isMalformed(const QString& windowsPath) {
    static const QRegularExpression forbidden(QStringLiteral("[*?\"<>|\\x00]"));
    if (windowsPath.contains(forbidden))
        return true;
    // A colon is allowed only after the drive letter.
    const qsizetype colon = windowsPath.indexOf(QLatin1Char(':'), 2);
    // A colon at index 2 or later marks the path malformed, so "C:\a:b" is refused while "C:\dir"
    // passes; a path starting with '/' is exempt.
    return colon >= 0 && !windowsPath.startsWith(QLatin1Char('/'));
}

bool isRoot(const QString& windowsPath) {
    // Roots are a drive letter with only separators after it, such as "C:" or "C:\", and a server
    // or server-and-share name with optional trailing separators, such as "\\srv\share\".
    // "\\srv\share\dir" is not a root.
    static const QRegularExpression driveRoot(QStringLiteral("^[A-Za-z]:[\\\\/]*$"));
    static const QRegularExpression shareRoot(
        QStringLiteral("^[\\\\/]{2}[^\\\\/]*([\\\\/]+[^\\\\/]*)?[\\\\/]*$"));
    return driveRoot.match(windowsPath).hasMatch() || shareRoot.match(windowsPath).hasMatch();
}

} // namespace

std::optional<std::uint32_t> fileAttributes(const QString& windowsPath) {
    if (windowsPath.isEmpty() || isMalformed(windowsPath))
        return std::nullopt;
    const QFileInfo info(toNativePath(windowsPath));
    if (!info.exists())
        return std::nullopt;
    // A read-only plain file gives 0x21, a writable directory 0x10.
    std::uint32_t attributes = info.isDir() ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_ARCHIVE;
    if (isReadOnlyFile(info.filePath()))
        attributes |= FILE_ATTRIBUTE_READONLY;
    return attributes;
}

bool isReadOnlyFile(const QString& nativePath) {
    const QFileInfo info(nativePath);
    // A missing path is never read-only.
    if (!info.exists())
        return false;
    const auto anyWrite = QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther;
    return !(info.permissions() & anyWrite) || !info.isWritable();
}

bool createDirectory(const QString& windowsPath) {
    if (windowsPath.isEmpty() || isMalformed(windowsPath) || isRoot(windowsPath))
        return false;
    const QString native = toNativePath(windowsPath);
    const QFileInfo info(native);
    // The parent must already be a directory because mkdir creates a single level; an existing
    // path of any kind is refused.
    if (info.exists() || !QFileInfo(info.absolutePath()).isDir())
        return false;
    return QDir().mkdir(native);
}

} // namespace kovaconf::platform
