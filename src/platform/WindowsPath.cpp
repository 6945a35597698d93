#include "WindowsPath.h"

#include "FileStamp.h"
#include "Prefix.h"
#include "ResolvedPaths.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

namespace kovaconf::platform {

namespace {

bool isSeparator(QChar c) {
    return c == QLatin1Char('\\') || c == QLatin1Char('/');
}

bool isDriveSpec(const QString& path) {
    return path.size() >= 2 && path.at(1) == QLatin1Char(':') && path.at(0).isLetter() &&
           path.at(0).unicode() < 128;
}

// Splits on both separators, drops empty and "." components and applies "..".
QStringList normalisedComponents(QStringView rest) {
    QStringList components;
    for (const QStringView part : rest.split(u'\\')) {
        for (const QStringView piece : part.split(u'/')) {
            if (piece.isEmpty() || piece == u".")
                continue;
            if (piece == u"..") {
                if (!components.isEmpty())
                    components.removeLast();
                continue;
            }
            components.append(piece.toString());
        }
    }
    return components;
}

// The entry of `directory` named `name` without regard to case. An exact match wins;
// an intermediate component prefers a directory, as only a directory can be walked through.
// When the exact spelling does not win, the folder's stamp (taken before its listing) joins
// `searched`: the choice holds only while the folder is unchanged.
QString matchComponent(const QString& directory, const QString& name, bool mustBeDirectory,
                       ResolvedPaths::Resolution& searched) {
    const QFileInfo exact(directory + QLatin1Char('/') + name);
    if (exact.exists() && (!mustBeDirectory || exact.isDir()))
        return name;

    searched.searchedFolders.emplace_back(directory, FileStamp::of(directory));
    QDir dir(directory);
    dir.setFilter(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    dir.setSorting(QDir::Name);
    QString fallback;
    for (const QFileInfo& entry : dir.entryInfoList()) {
        if (entry.fileName().compare(name, Qt::CaseInsensitive) != 0)
            continue;
        if (!mustBeDirectory || entry.isDir())
            return entry.fileName();
        if (fallback.isEmpty())
            fallback = entry.fileName();
    }
    if (exact.exists())
        return name;
    return fallback.isEmpty() ? name : fallback;
}

ResolvedPaths::Resolution resolveUnder(const QString& base, const QStringList& components) {
    ResolvedPaths::Resolution resolution;
    QString current = base;
    bool existing = QFileInfo(base).isDir();
    for (qsizetype i = 0; i < components.size(); ++i) {
        const bool last = i == components.size() - 1;
        QString name = components.at(i);
        if (existing) {
            name = matchComponent(current, name, !last, resolution);
            existing = QFileInfo(current + QLatin1Char('/') + name).isDir();
        }
        current += QLatin1Char('/') + name;
    }
    resolution.nativePath = current;
    return resolution;
}

// The native form of a path under the prefix, reused while it stays valid; `resolve` walks the
// folders when it is not.
template <typename Resolve>
QString resolveInPrefix(const QString& windowsPath, Resolve resolve, bool existenceChecked) {
    const QString key = Prefix::root() + QLatin1Char('\n') + windowsPath;
    ResolvedPaths& resolved = ResolvedPaths::instance();
    if (const std::optional<QString> known =
            existenceChecked ? resolved.findUnchecked(key) : resolved.find(key))
        return *known;
    ResolvedPaths::Resolution resolution = resolve();
    const QString nativePath = resolution.nativePath;
    if (FileStamp::of(nativePath).exists)
        resolved.remember(key, std::move(resolution));
    return nativePath;
}

// \\server\share\rest under <prefix>/unc; the server and the share form a root that ".."
// cannot leave.
ResolvedPaths::Resolution resolveShare(const QString& windowsPath) {
    QString rest = windowsPath.mid(2);
    rest.replace(QLatin1Char('/'), QLatin1Char('\\'));
    const QStringList rawParts = rest.split(QLatin1Char('\\'), Qt::SkipEmptyParts);
    const QStringList components =
        rawParts.mid(0, 2) + normalisedComponents(rawParts.mid(2).join(QLatin1Char('\\')));
    return resolveUnder(Prefix::filePath(QStringLiteral("unc")), components);
}

// A POSIX absolute path is used as it is; a backslash in it still separates, so that a
// file name is never made with a backslash in it.
QString posixPath(const QString& path) {
    QString native = path;
    native.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return native;
}

} // namespace

QString driveRoot(QChar driveLetter) {
    return Prefix::filePath(QStringLiteral("drive_") + driveLetter.toLower());
}

namespace {

QString nativePath(const QString& windowsPath, bool existenceChecked) {
    if (windowsPath.isEmpty())
        return {};

    if (windowsPath.startsWith(QLatin1Char('/')) && !windowsPath.startsWith(QLatin1String("//")))
        return posixPath(windowsPath);

    if (windowsPath.size() >= 2 && isSeparator(windowsPath.at(0)) && isSeparator(windowsPath.at(1)))
        return resolveInPrefix(
            windowsPath, [&] { return resolveShare(windowsPath); }, existenceChecked);

    if (isDriveSpec(windowsPath))
        return resolveInPrefix(
            windowsPath,
            [&] {
                return resolveUnder(driveRoot(windowsPath.at(0)),
                                    normalisedComponents(QStringView(windowsPath).mid(2)));
            },
            existenceChecked);

    if (isSeparator(windowsPath.at(0)))
        return resolveInPrefix(
            windowsPath,
            [&] {
                return resolveUnder(driveRoot(QLatin1Char('c')), normalisedComponents(windowsPath));
            },
            existenceChecked);

    const QStringList components = normalisedComponents(windowsPath);
    if (components.isEmpty())
        return QStringLiteral(".");
    return resolveUnder(QDir::currentPath(), components)
        .nativePath.mid(QDir::currentPath().size() + 1);
}

} // namespace

QString toNativePath(const QString& windowsPath) {
    return nativePath(windowsPath, false);
}

QString toNativePathOfFileLookedAt(const QString& windowsPath) {
    return nativePath(windowsPath, true);
}

} // namespace kovaconf::platform
