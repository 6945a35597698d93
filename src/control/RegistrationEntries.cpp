/*
 * Lists the registry entries of the Configura control: the ProgID, the CLSID and the versioned
 * TypeLib keys, built from the GUIDs' text and the library path. registrationRoots names the three
 * trees those entries live under, so deleting the trees removes every entry.
 */
#include "control/RegistrationEntries.h"

#include "control/GuidText.h"
#include "control/Guids.h"

#include <QFileInfo>

namespace kovaconf::control {

namespace {

const QString progId = QStringLiteral("KovaConf.Configura");
// The TypeLib version key and the class's Version value both use this text, so the two always
// agree.
const QString typeLibraryVersion = QStringLiteral("1.2");
// 0x20591: set client site first, invisible at run time, activate when visible, inside-out,
// can't link inside, recompose on resize.
const QString miscStatus = QStringLiteral("132497");
// LIBFLAG_FCONTROL: the type library describes controls.
const QString typeLibraryFlags = QStringLiteral("2");

QString classKey() {
    return QStringLiteral("CLSID\\") + guidText(CLSID_Configura);
}

QString typeLibraryVersionKey() {
    return typeLibraryKey() + QLatin1Char('\\') + typeLibraryVersion;
}

} // namespace

QString typeLibraryKey() {
    return QStringLiteral("TypeLib\\") + guidText(LIBID_KovaConf);
}

std::vector<RegistrationEntry> registrationEntries(const QString& libraryPath) {
    const QString clsid = classKey();
    const QString typeLib = typeLibraryVersionKey();
    // HELPDIR gets the folder holding the library, e.g. "/usr/lib/x" for
    // "/usr/lib/x/libKovaConf.so".
    const QString folder = QFileInfo(libraryPath).absolutePath();
    // InprocServer32 appears twice: once for its default value, the path, and once for the
    // ThreadingModel value.
    return {
        {progId, {}, progId},
        {progId + QStringLiteral("\\CLSID"), {}, guidText(CLSID_Configura)},
        {clsid, {}, progId},
        {clsid + QStringLiteral("\\InprocServer32"), {}, libraryPath},
        {clsid + QStringLiteral("\\InprocServer32"), QStringLiteral("ThreadingModel"),
         QStringLiteral("Apartment")},
        {clsid + QStringLiteral("\\ProgID"), {}, progId},
        {clsid + QStringLiteral("\\Control"), {}, std::nullopt},
        {clsid + QStringLiteral("\\MiscStatus"), {}, QStringLiteral("0")},
        {clsid + QStringLiteral("\\MiscStatus\\1"), {}, miscStatus},
        {clsid + QStringLiteral("\\ToolboxBitmap32"), {}, libraryPath + QStringLiteral(", 1")},
        {clsid + QStringLiteral("\\TypeLib"), {}, guidText(LIBID_KovaConf)},
        {clsid + QStringLiteral("\\Version"), {}, typeLibraryVersion},
        {typeLib, {}, QStringLiteral("KovaConf")},
        {typeLib + QStringLiteral("\\0\\win32"), {}, libraryPath},
        {typeLib + QStringLiteral("\\FLAGS"), {}, typeLibraryFlags},
        {typeLib + QStringLiteral("\\HELPDIR"), {}, folder},
    };
}

QStringList registrationRoots() {
    // Built from the same key functions as registrationEntries, so removal covers exactly what
    // registration wrote.
    return {progId, classKey(), typeLibraryVersionKey()};
}

} // namespace kovaconf::control
