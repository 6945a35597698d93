/*
 * Finds the prefix directory by trying, in turn, a process-wide override, then the KOVACONF_PREFIX
 * environment variable, then the XDG data directory. The override sits in function-local statics
 * behind a mutex, so root() and setRoot() may be called from any thread. filePath() and
 * missingReason() both build on root().
 */
#include "Prefix.h"

#include <QDir>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>
#include <QStandardPaths>

namespace kovaconf::platform {

namespace {

QMutex& overrideMutex() {
    static QMutex mutex;
    return mutex;
}

QString& overrideRoot() {
    static QString root;
    return root;
}

} // namespace

QString Prefix::root() {
    {
        // The lock covers only the override; the environment is read after it is released.
        QMutexLocker lock(&overrideMutex());
        if (!overrideRoot().isEmpty())
            return overrideRoot();
    }
    const QString fromEnvironment = qEnvironmentVariable("KOVACONF_PREFIX");
    if (!fromEnvironment.isEmpty())
        return QDir(fromEnvironment).absolutePath();
    return defaultRoot();
}

void Prefix::setRoot(const QString& directory) {
    QMutexLocker lock(&overrideMutex());
    // A relative directory is made absolute against the current directory at the time of the call,
    // so a later change of directory does not move the prefix.
    overrideRoot() = directory.isEmpty() ? QString() : QDir(directory).absolutePath();
}

QString Prefix::defaultRoot() {
    QString dataHome = qEnvironmentVariable("XDG_DATA_HOME");
    if (dataHome.isEmpty())
        dataHome = QDir::homePath() + QStringLiteral("/.local/share");
    return QDir(dataHome).absoluteFilePath(QStringLiteral("kovaconf"));
}

QString Prefix::missingReason() {
    const QString directory = root();
    if (QFileInfo(directory).isDir())
        return {};
    return QStringLiteral("Il prefisso %1 non esiste: non c'è alcuna installazione di QUARO da "
                          "configurare.")
        .arg(directory);
}

QString Prefix::filePath(const QString& relativePath) {
    // The parts are joined as given, without normalising: a root of /p and "kovaconf.ini" give
    // /p/kovaconf.ini.
    return root() + QLatin1Char('/') + relativePath;
}

} // namespace kovaconf::platform
