#include "PrefixSettings.h"

#include "Prefix.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace kovaconf::platform {

QString PrefixSettings::filePath()
{
    return Prefix::filePath(QStringLiteral("kovaconf.ini"));
}

QString PrefixSettings::value(const QString& key, const QString& defaultValue)
{
    const QSettings settings(filePath(), QSettings::IniFormat);
    return settings.value(key, defaultValue).toString();
}

int PrefixSettings::intValue(const QString& key, int defaultValue)
{
    const QSettings settings(filePath(), QSettings::IniFormat);
    bool ok = false;
    const int result = settings.value(key).toInt(&ok);
    return ok ? result : defaultValue;
}

bool PrefixSettings::contains(const QString& key)
{
    const QSettings settings(filePath(), QSettings::IniFormat);
    return settings.contains(key);
}

bool PrefixSettings::setValue(const QString& key, const QVariant& value)
{
    QDir().mkpath(QFileInfo(filePath()).absolutePath());
    QSettings settings(filePath(), QSettings::IniFormat);
    settings.setValue(key, value);
    settings.sync();
    return settings.status() == QSettings::NoError;
}

} // namespace kovaconf::platform
