/*
 * Implements ModConf's path and string helpers on the directory functions of config. A failed
 * creation becomes a KovaError whose number tells whether the parent of the failing folder exists.
 */
#include "ModConf.h"

#include "config/DirectoryChain.h"
#include "platform/KovaError.h"

namespace kovaconf::services {

namespace {

// 75 when the directory's parent exists (the creation itself was refused), else 76.
int creationErrorNumber(const QString& directory) {
    // The parent is the text before the last backslash, so "C:\A\B" has the parent "C:\A". A path
    // with no backslash, or with one only at index 0, has no parent and gives PathNotFound.
    const qsizetype separator = directory.lastIndexOf(QLatin1Char('\\'));
    const bool parentExists =
        separator > 0 && config::isExistingDirectory(directory.left(separator));
    return parentExists ? errors::PathFileAccessError : errors::PathNotFound;
}

} // namespace

bool EsisteFile(const QString& percorso) {
    return config::isExistingFile(percorso);
}

bool EsisteDir(const QString& percorso) {
    return config::isExistingDirectory(percorso);
}

void CreaPercorso(QString& percorso) {
    config::removeTrailingBackslash(percorso);
    const std::optional<QString> failed = config::createDirectoryChain(percorso);
    if (!failed)
        return;
    // failed names the folder that could not be created, which may lie above the innermost one of
    // percorso.
    const int number = creationErrorNumber(*failed);
    const QString reason = number == errors::PathNotFound
                               ? QStringLiteral("Impossibile trovare il percorso")
                               : QStringLiteral("Errore di accesso al percorso/file");
    throw KovaError(
        number, reason + QStringLiteral(": impossibile creare la cartella \"%1\".").arg(*failed));
}

QString RaddoppiaApici(const QString& testo) {
    QString result = testo;
    // Each ' becomes '': "l'anno" gives "l''anno".
    return result.replace(QLatin1Char('\''), QStringLiteral("''"));
}

} // namespace kovaconf::services
