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

    // True when the last merge ran in this environment and none of the files its paths and
    // contents came from has changed since.
    bool mergeIsCurrent(const QString& environment) const;
    void rememberMerge(const QString& environment, const QStringList& nativeInputs);

private:
    FileStamps m_registry;
    QString m_setupFolder;
    QString m_mergeEnvironment;
    FileStamps m_merge;
};

} // namespace kovaconf::config
