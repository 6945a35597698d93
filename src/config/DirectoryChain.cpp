/*
 * Creates a backslash-separated directory path one level at a time, testing each prefix through
 * the platform's file attributes and creating only the levels that are not already directories.
 * The same attribute test tells an existing file from an existing directory.
 */
#include "DirectoryChain.h"

#include "platform/FileSystem.h"

namespace kovaconf::config {

namespace {

bool ensureDirectory(const QString& path) {
    // Short-circuit: createDirectory is called only for a path that is not already a directory.
    return isExistingDirectory(path) || platform::createDirectory(path);
}

} // namespace

void removeTrailingBackslash(QString& path) {
    if (path.endsWith(QLatin1Char('\\')))
        path.chop(1);
}

bool isExistingDirectory(const QString& path) {
    const auto attributes = platform::fileAttributes(path);
    return attributes && (*attributes & platform::FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool isExistingFile(const QString& path) {
    const auto attributes = platform::fileAttributes(path);
    return attributes && (*attributes & platform::FILE_ATTRIBUTE_DIRECTORY) == 0;
}

std::optional<QString> createDirectoryChain(const QString& path) {
    // For C:\a\b the parts tried are C:, then C:\a, then the whole path after the loop.
    for (qsizetype separator = path.indexOf(QLatin1Char('\\')); separator >= 0;
         separator = path.indexOf(QLatin1Char('\\'), separator + 1)) {
        const QString part = path.left(separator);
        if (!ensureDirectory(part))
            return part;
    }
    if (!ensureDirectory(path))
        return path;
    return std::nullopt;
}

} // namespace kovaconf::config
