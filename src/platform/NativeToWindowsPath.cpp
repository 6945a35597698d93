/*
 * Maps native paths under the prefix root back to Windows form. drive_<letter> folders become
 * drive letters, and the unc folder becomes a \\server\share path. A path outside the root, the
 * root itself, or one under any other top folder is returned unchanged.
 */
#include "NativeToWindowsPath.h"

#include "Prefix.h"

#include <QDir>

namespace kovaconf::platform {

namespace {

// The part of `path` below `root`, or a null text when it is not inside it.
QString relativeInside(const QString& path, const QString& root) {
    // An empty but non-null text marks the root itself, so the caller can tell it from "not
    // inside" with isNull.
    if (path == root)
        return QStringLiteral("");
    // The added slash keeps a sibling such as /pfx2 from counting as inside /pfx.
    if (!path.startsWith(root + QLatin1Char('/')))
        return {};
    return path.mid(root.size() + 1);
}

QString backslashed(const QString& relative) {
    QString text = relative;
    return text.replace(QLatin1Char('/'), QLatin1Char('\\'));
}

} // namespace

QString fromNativePath(const QString& nativePath) {
    if (nativePath.isEmpty())
        return nativePath;
    const QString path = QDir::cleanPath(nativePath);
    const QString root = QDir::cleanPath(Prefix::root());
    const QString inside = relativeInside(path, root);
    if (inside.isNull())
        return nativePath;

    const QString top = inside.section(QLatin1Char('/'), 0, 0);
    const QString rest = inside.section(QLatin1Char('/'), 1);
    // drive_c/Windows/win.ini becomes C:\Windows\win.ini, and drive_c alone becomes C:\.
    if (top.size() == 7 && top.startsWith(QLatin1String("drive_")) && top.at(6).isLetter())
        return top.at(6).toUpper() + QStringLiteral(":\\") + backslashed(rest);
    // At least one slash in the rest demands both a server and a share: unc/srv/share/x becomes
    // \\srv\share\x, while unc/srv alone stays native.
    if (top == QLatin1String("unc") && rest.count(QLatin1Char('/')) >= 1)
        return QStringLiteral("\\\\") + backslashed(rest);
    return nativePath;
}

} // namespace kovaconf::platform
