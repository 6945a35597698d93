// What the terminal-server synchronisation remembers between accesses, once per thread:
// the shared installation folder found in the registry and the files of the last merge,
// each valid while the stamps of the files it came from are unchanged.
#pragma once

#include "config/FileStamps.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace kovaconf::config {

class SyncMemory {
public:
    static SyncMemory& ofThisThread();

    // The folder found by the last search of this registry file, while the file is unchanged.
    std::optional<QString> setupFolder(const QString& registryFile) const;
    void rememberSetupFolder(const FileStamps& registryBeforeSearch, const QString& folder);

    // True when the files of a merge are exactly as the last merge of the same files left them.
    bool mergeIsCurrent(const QStringList& nativeFiles) const;
    void rememberMerge(const QStringList& nativeFiles);

private:
    FileStamps m_registry;
    QString m_setupFolder;
    FileStamps m_merge;
};

} // namespace kovaconf::config
