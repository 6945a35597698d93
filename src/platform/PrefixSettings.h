// The prefix's own settings file, <prefix>/kovaconf.ini: the values the component
// leaves to its installation (addresses, passwords) and the stand-in facts of the
// machine (Windows directories, version record). Every key has a default in code.
#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

namespace kovaconf::platform {

class PrefixSettings {
public:
    // The native path of the settings file of the current prefix.
    static QString filePath();

    // The value of "group/key", or defaultValue when the file or the key is missing.
    static QString value(const QString& key, const QString& defaultValue);
    static int intValue(const QString& key, int defaultValue);
    // A comma-separated list ("a, b"); empty items dropped. Empty when the key is missing.
    static QStringList stringListValue(const QString& key);
    static bool contains(const QString& key);

    // Changes whenever the settings are read anew from their file (another process or
    // setValue() changed it, or the prefix changed): what is derived from the settings is
    // kept while it stays the same.
    static quint64 revision();

    // Writes one value; used by the demo set-up and by tests. False when the file
    // cannot be written.
    static bool setValue(const QString& key, const QVariant& value);
};

} // namespace kovaconf::platform
