// CercaCartellaSetup: the folder of the shared installation, found from the registration of
// the companion control, first under its own class identifier, then among all class keys.
#include "CompanionControl.h"
#include "clsElabFileIni.h"
#include "platform/Windows1252.h"

#include <QStringMatcher>

namespace kovaconf::config {

namespace reg = platform::registry;

namespace {

const QString classesKey = QStringLiteral("Software\\Classes\\ClsID");

// The installation folder in a registered path, or a null text when the marker is absent.
// The path is registry text (Windows-1252), where only ASCII letters lower-case to ASCII, so
// a search without regard to case finds the marker where the lower-cased path has it, without
// lower-casing every path of a scan.
QString folderBeforeMarker(const QString& registeredPath) {
    static const QStringMatcher matcher(QString(companionControl::setupMarker),
                                        Qt::CaseInsensitive);
    const qsizetype marker = matcher.indexIn(registeredPath);
    return marker < 0 ? QString() : registeredPath.left(marker);
}

// The same on the registry's own bytes of a registered path: Windows-1252 holds a character
// in each byte and lower-cases no other byte to an ASCII letter, so the marker is where a
// search of the bytes without regard to ASCII case finds it, and only a path that names the
// companion is decoded (a marker at the start names the empty folder: still a find).
QString folderBeforeMarker(QByteArrayView registeredPath) {
    const QByteArrayView marker(companionControl::setupMarker.data(),
                                companionControl::setupMarker.size());
    for (qsizetype at = registeredPath.indexOf(marker.front());
         at >= 0 && at + marker.size() <= registeredPath.size();
         at = registeredPath.indexOf(marker.front(), at + 1)) {
        if (registeredPath.sliced(at, marker.size()).compare(marker, Qt::CaseInsensitive) == 0)
            return at == 0 ? QStringLiteral("")
                           : platform::fromWindows1252(registeredPath.first(at));
    }
    return QString();
}

// The folder in the default value of an open key when it is a string naming the companion;
// `value` is the buffer the value is read into.
QString folderInDefaultValue(reg::HKEY key, reg::RegistryValue& value) {
    if (reg::regQueryValueEx(key, QString(), &value) != reg::ERROR_SUCCESS ||
        value.type != reg::REG_SZ)
        return QString();
    const QByteArrayView text(value.data);
    const qsizetype zero = text.indexOf('\0');
    return folderBeforeMarker(zero < 0 ? text : text.first(zero));
}

// The folder named by one of the subkeys of a class key.
QString folderInClassKey(reg::HKEY classKey, reg::RegistryValue& value) {
    QString name;
    for (std::uint32_t index = 0; reg::regEnumKey(classKey, index, &name) == reg::ERROR_SUCCESS;
         ++index) {
        reg::HKEY subKey = 0;
        if (reg::regOpenKey(classKey, clsElabFileIni::TerminateString(name), &subKey) !=
            reg::ERROR_SUCCESS)
            continue;
        const QString folder = folderInDefaultValue(subKey, value);
        reg::regCloseKey(subKey);
        if (!folder.isNull())
            return folder;
    }
    return QString();
}

} // namespace

QString clsElabFileIni::CercaCartellaSetup() const {
    QVariant registered;
    if (QueryValue(reg::HKEY_LOCAL_MACHINE,
                   classesKey + QLatin1Char('\\') + companionControl::classId +
                       QStringLiteral("\\InprocServer32"),
                   QString(), registered)) {
        const QString folder = folderBeforeMarker(registered.toString());
        if (!folder.isNull())
            return folder;
    }
    return scanClassKeys();
}

QString clsElabFileIni::scanClassKeys() {
    reg::HKEY classes = 0;
    if (reg::regOpenKey(reg::HKEY_LOCAL_MACHINE, classesKey, &classes) != reg::ERROR_SUCCESS)
        return QStringLiteral("");
    QString found = QStringLiteral("");
    QString name;
    reg::RegistryValue value;
    for (std::uint32_t index = 0; reg::regEnumKey(classes, index, &name) == reg::ERROR_SUCCESS;
         ++index) {
        reg::HKEY classKey = 0;
        if (reg::regOpenKey(classes, TerminateString(name), &classKey) != reg::ERROR_SUCCESS)
            continue;
        const QString folder = folderInClassKey(classKey, value);
        reg::regCloseKey(classKey);
        if (!folder.isNull()) {
            found = folder;
            break;
        }
    }
    reg::regCloseKey(classes);
    return found;
}

} // namespace kovaconf::config
