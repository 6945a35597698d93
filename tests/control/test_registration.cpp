// Registration of the control in the prefix registry: the standard entries of an in-process
// ActiveX control, and their removal leaving everything else as it was.
#include "TempPrefix.h"
#include "control/ControlError.h"
#include "control/Registration.h"
#include "platform/Prefix.h"
#include "platform/Registry.h"

#include <QFile>
#include <gtest/gtest.h>

namespace kovaconf::control {
namespace {

using namespace platform::registry;

const QString libraryPath = QStringLiteral("/opt/kovaconf/lib/libKovaConf.so");
const QString classKey =
    QStringLiteral("Software\\Classes\\CLSID\\{E347CFD7-4EA1-41D2-B502-E5F517FA2B3E}");
const QString typeLibKey =
    QStringLiteral("Software\\Classes\\TypeLib\\{189EFC33-0C3B-4D04-845A-50FA7E5B85C0}");
const QString progIdKey = QStringLiteral("Software\\Classes\\KovaConf.Configura");

bool keyExists(const QString& path) {
    HKEY key = 0;
    if (regOpenKey(HKEY_LOCAL_MACHINE, path, &key) != ERROR_SUCCESS)
        return false;
    regCloseKey(key);
    return true;
}

// The text of a value, or a marker when the key or the value is missing.
QString valueAt(const QString& path, const QString& name) {
    HKEY key = 0;
    if (regOpenKey(HKEY_LOCAL_MACHINE, path, &key) != ERROR_SUCCESS)
        return QStringLiteral("<no key>");
    RegistryValue value;
    const long result = regQueryValueEx(key, name, &value);
    regCloseKey(key);
    if (result != ERROR_SUCCESS)
        return QStringLiteral("<no value>");
    EXPECT_EQ(value.type, REG_SZ) << path.toStdString();
    return valueText(value);
}

void setValue(const QString& path, const QString& name, const QString& text) {
    HKEY key = 0;
    ASSERT_EQ(regCreateKey(HKEY_LOCAL_MACHINE, path, &key), ERROR_SUCCESS);
    ASSERT_EQ(regSetValueEx(key, name, stringValue(text)), ERROR_SUCCESS);
    regCloseKey(key);
}

class Registration : public ::testing::Test {
protected:
    testing::TempPrefix prefix;
};

TEST_F(Registration, WritesTheStandardEntriesOfAnInProcessControl) {
    registerServer(libraryPath);

    struct Expected {
        QString key;
        QString name;
        QString value;
    };
    const Expected entries[] = {
        {progIdKey, {}, QStringLiteral("KovaConf.Configura")},
        {progIdKey + QStringLiteral("\\CLSID"),
         {},
         QStringLiteral("{E347CFD7-4EA1-41D2-B502-E5F517FA2B3E}")},
        {classKey, {}, QStringLiteral("KovaConf.Configura")},
        {classKey + QStringLiteral("\\InprocServer32"), {}, libraryPath},
        {classKey + QStringLiteral("\\InprocServer32"), QStringLiteral("ThreadingModel"),
         QStringLiteral("Apartment")},
        {classKey + QStringLiteral("\\ProgID"), {}, QStringLiteral("KovaConf.Configura")},
        {classKey + QStringLiteral("\\MiscStatus"), {}, QStringLiteral("0")},
        {classKey + QStringLiteral("\\MiscStatus\\1"), {}, QStringLiteral("132497")},
        {classKey + QStringLiteral("\\ToolboxBitmap32"), {}, libraryPath + QStringLiteral(", 1")},
        {classKey + QStringLiteral("\\TypeLib"),
         {},
         QStringLiteral("{189EFC33-0C3B-4D04-845A-50FA7E5B85C0}")},
        {classKey + QStringLiteral("\\Version"), {}, QStringLiteral("1.2")},
        {typeLibKey + QStringLiteral("\\1.2"), {}, QStringLiteral("KovaConf")},
        {typeLibKey + QStringLiteral("\\1.2\\0\\win32"), {}, libraryPath},
        {typeLibKey + QStringLiteral("\\1.2\\FLAGS"), {}, QStringLiteral("2")},
        {typeLibKey + QStringLiteral("\\1.2\\HELPDIR"), {}, QStringLiteral("/opt/kovaconf/lib")},
    };
    for (const Expected& entry : entries)
        EXPECT_EQ(valueAt(entry.key, entry.name), entry.value) << entry.key.toStdString();
    EXPECT_TRUE(keyExists(classKey + QStringLiteral("\\Control")));
}

TEST_F(Registration, RegisterThenUnregisterLeavesTheRegistryFileAsItWas) {
    setValue(QStringLiteral("Software\\Classes\\CLSID\\{00000000-1111-2222-3333-444444444444}"
                            "\\InprocServer32"),
             {}, QStringLiteral("C:\\WINDOWS\\SYSTEM32\\altro.ocx"));
    setValue(typeLibKey + QStringLiteral("\\1.1"), {}, QStringLiteral("KovaConf"));
    setValue(QStringLiteral("Software\\Microsoft\\Windows\\CurrentVersion\\App Paths\\DIKE.EXE"),
             {}, QStringLiteral("C:\\Programmi\\Dike\\Dike.exe"));
    const QByteArray before = prefix.readFile(QStringLiteral("system.reg"));
    ASSERT_FALSE(before.isEmpty());

    registerServer(libraryPath);
    ASSERT_NE(prefix.readFile(QStringLiteral("system.reg")), before);
    unregisterServer();

    EXPECT_EQ(prefix.readFile(QStringLiteral("system.reg")), before);
}

TEST_F(Registration, UnregisterRemovesEveryKeyOfTheControlFromAFreshPrefix) {
    registerServer(libraryPath);
    unregisterServer();
    EXPECT_FALSE(keyExists(progIdKey));
    EXPECT_FALSE(keyExists(classKey));
    EXPECT_FALSE(keyExists(typeLibKey));
}

TEST_F(Registration, RegisteringAgainMovesTheControlToTheNewLibrary) {
    registerServer(QStringLiteral("/old/libKovaConf.so"));
    registerServer(libraryPath);
    EXPECT_EQ(valueAt(classKey + QStringLiteral("\\InprocServer32"), {}), libraryPath);
    EXPECT_EQ(valueAt(typeLibKey + QStringLiteral("\\1.2\\0\\win32"), {}), libraryPath);
}

TEST_F(Registration, UnregisteringWhatIsNotRegisteredChangesNothing) {
    setValue(QStringLiteral("Software\\Classes\\CLSID"), QStringLiteral("segno"),
             QStringLiteral("1"));
    const QByteArray before = prefix.readFile(QStringLiteral("system.reg"));
    EXPECT_NO_THROW(unregisterServer());
    EXPECT_EQ(prefix.readFile(QStringLiteral("system.reg")), before);
}

TEST_F(Registration, ARegistryThatCannotBeWrittenFailsWithATextAndNoEntries) {
    // The prefix is below a regular file, so the registry file cannot be created.
    prefix.writeFile(QStringLiteral("file"), "x");
    platform::Prefix::setRoot(prefix.path(QStringLiteral("file/prefix")));
    try {
        registerServer(libraryPath);
        FAIL() << "registration succeeded";
    } catch (const ControlError& error) {
        EXPECT_EQ(error.result(), SELFREG_E_CLASS);
        EXPECT_TRUE(error.text().contains(QStringLiteral("system.reg")));
    }
    EXPECT_FALSE(keyExists(classKey));
    EXPECT_FALSE(QFile::exists(prefix.path(QStringLiteral("file/prefix/system.reg"))));
}

} // namespace
} // namespace kovaconf::control
