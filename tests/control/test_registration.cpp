// Registration of the control in the prefix registry: the standard entries of an in-process
// ActiveX control, and their removal leaving everything else as it was.
#include "ChildProcess.h"
#include "TempPrefix.h"
#include "control/ControlError.h"
#include "control/Registration.h"
#include "platform/Prefix.h"
#include "platform/Registry.h"

#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <algorithm>
#include <chrono>
#include <gtest/gtest.h>

namespace kovaconf::control {
namespace {

using namespace platform::registry;

// The library path handed to registerServer. Its directory is what the expected HELPDIR entry
// holds.
const QString libraryPath = QStringLiteral("/opt/kovaconf/lib/libKovaConf.so");
// The class, type library and ProgID keys under HKEY_LOCAL_MACHINE that registration writes and
// unregistration must remove.
const QString classKey =
    QStringLiteral("Software\\Classes\\CLSID\\{E347CFD7-4EA1-41D2-B502-E5F517FA2B3E}");
const QString typeLibKey =
    QStringLiteral("Software\\Classes\\TypeLib\\{189EFC33-0C3B-4D04-845A-50FA7E5B85C0}");
const QString progIdKey = QStringLiteral("Software\\Classes\\KovaConf.Configura");

// Opens the key and closes it at once; only whether the open succeeds matters.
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
    // A value of another type still returns its text, but adds a failure naming the key.
    EXPECT_EQ(value.type, REG_SZ) << path.toStdString();
    return valueText(value);
}

// Creates the key if missing. An ASSERT failing inside this void helper ends only the helper, not
// the calling test.
void setValue(const QString& path, const QString& name, const QString& text) {
    HKEY key = 0;
    ASSERT_EQ(regCreateKey(HKEY_LOCAL_MACHINE, path, &key), ERROR_SUCCESS);
    ASSERT_EQ(regSetValueEx(key, name, stringValue(text)), ERROR_SUCCESS);
    regCloseKey(key);
}

// Each test gets its own TempPrefix. The registry functions act on its system.reg, as the tests
// read the file back from there.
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
    // An empty name means the default value of the key. Each failing entry is reported with its
    // key.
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
    // The Control key is checked only for existence; no value under it is expected.
    EXPECT_TRUE(keyExists(classKey + QStringLiteral("\\Control")));
}

// Seeds unrelated entries, including a 1.1 version under the control's own type library key.
// Unregistering must therefore remove only what registration added and leave these siblings. The
// byte-for-byte comparison also covers formatting and order.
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
    // Makes sure registration changed the file, so that the final equality proves unregistration
    // restored it.
    ASSERT_NE(prefix.readFile(QStringLiteral("system.reg")), before);
    unregisterServer();

    EXPECT_EQ(prefix.readFile(QStringLiteral("system.reg")), before);
}

// Starting from an empty prefix, the three top-level keys must be gone entirely, not just emptied.
TEST_F(Registration, UnregisterRemovesEveryKeyOfTheControlFromAFreshPrefix) {
    registerServer(libraryPath);
    unregisterServer();
    EXPECT_FALSE(keyExists(progIdKey));
    EXPECT_FALSE(keyExists(classKey));
    EXPECT_FALSE(keyExists(typeLibKey));
}

// A second registration overwrites both path values rather than keeping the first library.
TEST_F(Registration, RegisteringAgainMovesTheControlToTheNewLibrary) {
    registerServer(QStringLiteral("/old/libKovaConf.so"));
    registerServer(libraryPath);
    EXPECT_EQ(valueAt(classKey + QStringLiteral("\\InprocServer32"), {}), libraryPath);
    EXPECT_EQ(valueAt(typeLibKey + QStringLiteral("\\1.2\\0\\win32"), {}), libraryPath);
}

// With only an unrelated value under CLSID, unregistering neither throws nor rewrites the file.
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
    // Points the prefix root below a regular file, so neither the directory nor system.reg can be
    // created.
    platform::Prefix::setRoot(prefix.path(QStringLiteral("file/prefix")));
    try {
        registerServer(libraryPath);
        FAIL() << "registration succeeded";
    } catch (const ControlError& error) {
        // The failure is a ControlError carrying SELFREG_E_CLASS and a text naming system.reg.
        // Afterwards no class key and no file may exist.
        EXPECT_EQ(error.result(), SELFREG_E_CLASS);
        EXPECT_TRUE(error.text().contains(QStringLiteral("system.reg")));
    }
    EXPECT_FALSE(keyExists(classKey));
    EXPECT_FALSE(QFile::exists(prefix.path(QStringLiteral("file/prefix/system.reg"))));
}

// A file the reader cannot take whole is never rewritten: both commands fail, naming the line.
TEST_F(Registration, ARegistryFileThatCannotBeReadWholeIsNeverRewritten) {
    struct Case {
        const char* name;
        QByteArray bytes;
        const char* line;
    };
    // The good part has four lines (header, blank, key, value), so a bad line appended to it is
    // "riga 5". In the UTF-16 case the header, the blank line and "xx" make the bad line "riga 3".
    const QByteArray good = "REGEDIT4\r\n\r\n[HKEY_LOCAL_MACHINE\\Software\\Keep]\r\n"
                            "\"v\"=\"ok\"\r\n";
    // Builds UTF-16LE by hand: the byte-order mark, then each byte followed by a zero. Iterating a
    // QByteArray does not visit its terminator.
    QByteArray utf16Garbage("\xFF\xFE", 2);
    for (const char c : QByteArray("Windows Registry Editor Version 5.00\r\n\r\nxx\r\n"))
        utf16Garbage.append(c).append('\0');
    const Case cases[] = {
        {"garbage", good + "garbage\r\n", "riga 5"},
        {"unterminated string", good + "\"w\"=\"no end\r\n", "riga 5"},
        {"cut hex continuation", good + "\"w\"=hex:01,02,\\\r\n", "riga 5"},
        {"another root", good + "[HKEY_CURRENT_USER\\Software]\r\n", "riga 5"},
        {"no header", "[HKEY_LOCAL_MACHINE\\Software]\r\n", "riga 1"},
        {"Version 5.00 not in UTF-16", "Windows Registry Editor Version 5.00\r\n", "riga 1"},
        {"UTF-16 with a bad line", utf16Garbage, "riga 3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing::TempPrefix own;
        own.writeFile(QStringLiteral("system.reg"), c.bytes);
        // Both commands are tried on the same unreadable file. After each one, the file must still
        // hold exactly the bytes written.
        for (const bool registering : {true, false}) {
            try {
                if (registering)
                    registerServer(libraryPath);
                else
                    unregisterServer();
                ADD_FAILURE() << "the command succeeded";
            } catch (const ControlError& error) {
                EXPECT_EQ(error.result(), SELFREG_E_CLASS);
                EXPECT_TRUE(error.text().contains(QString::fromUtf8(c.line)))
                    << error.text().toStdString();
                EXPECT_TRUE(error.text().contains(QStringLiteral("system.reg")));
            }
            EXPECT_EQ(own.readFile(QStringLiteral("system.reg")), c.bytes);
        }
        // After the failures, registryFileError still holds a non-empty text.
        EXPECT_FALSE(registryFileError().isEmpty());
    }
}

// Valid UTF-16LE only for Latin-1 input: each byte becomes one code unit after the byte-order
// mark.
QByteArray utf16(const QByteArray& latin) {
    QByteArray bytes("\xFF\xFE", 2);
    for (const char c : latin)
        bytes.append(c).append('\0');
    return bytes;
}

// A regedit export of Version 5.00 (UTF-16LE, strings of the hex form in UTF-16) is read and
// written back in the same form.
TEST_F(Registration, AVersion5RegistryIsRegisteredInItsOwnForm) {
    // The \xE8 byte is Latin-1, so after widening it becomes U+00E8, which is what the value read
    // at the end must return.
    prefix.writeFile(QStringLiteral("system.reg"),
                     utf16("Windows Registry Editor Version 5.00\r\n\r\n"
                           "[HKEY_LOCAL_MACHINE\\Software\\Altro]\r\n"
                           "\"Percorso\"=hex(2):25,00,50,00,41,00,25,00,00,00\r\n"
                           "\"Nome\"=\"Ferr\xE8\"\r\n"));
    registerServer(libraryPath);
    const QByteArray written = prefix.readFile(QStringLiteral("system.reg"));
    EXPECT_TRUE(written.startsWith(utf16("Windows Registry Editor Version 5.00\r\n")));
    // Dropping the two byte-order-mark bytes lets the widened hex text be searched in the middle
    // of the file. Its presence shows the hex(2) line was written back in UTF-16.
    EXPECT_TRUE(written.contains(utf16("25,00,50,00,41,00,25,00,00,00").sliced(2)));
    EXPECT_EQ(valueAt(classKey + QStringLiteral("\\InprocServer32"), {}), libraryPath);
    EXPECT_EQ(valueAt(QStringLiteral("Software\\Altro"), QStringLiteral("Nome")),
              QStringLiteral("Ferr\u00e8"));
    HKEY key = 0;
    ASSERT_EQ(regOpenKey(HKEY_LOCAL_MACHINE, QStringLiteral("Software\\Altro"), &key),
              ERROR_SUCCESS);
    RegistryValue value;
    EXPECT_EQ(regQueryValueEx(key, QStringLiteral("Percorso"), &value), ERROR_SUCCESS);
    regCloseKey(key);
    // The hex(2) value keeps type REG_EXPAND_SZ. Its data is compared as the five bytes shown,
    // trailing zero included.
    EXPECT_EQ(value.type, REG_EXPAND_SZ);
    EXPECT_EQ(value.data, QByteArray("%PA%\0", 5));
}

// Registration reads the file once and writes it once: killed at any moment, it leaves the
// registry as it was or fully registered, never a ProgID without its class.
TEST_F(Registration, ARegistrationKilledAtAnyMomentLeavesTheRegistryWholeOrAsItWas) {
    setValue(QStringLiteral("Software\\Microsoft\\Windows\\CurrentVersion\\App Paths\\DIKE.EXE"),
             {}, QStringLiteral("C:\\Programmi\\Dike\\Dike.exe"));
    QElapsedTimer timer;
    timer.start();
    registerServer(libraryPath);
    // Forking adds its own time; the delays cover the whole run of a registration and more.
    const qint64 window = std::max<qint64>(3000, timer.nsecsElapsed() / 1000) * 4;
    // Snapshots of both end states, taken from complete runs; every killed run must leave one of
    // them.
    const QByteArray registered = prefix.readFile(QStringLiteral("system.reg"));
    unregisterServer();
    const QByteArray unregistered = prefix.readFile(QStringLiteral("system.reg"));

    int killed = 0;
    for (int round = 0; round < 100; ++round) {
        // The delay is uniform in [0, window), so kills land anywhere from before the start to
        // after the end of a registration.
        const auto delay = std::chrono::microseconds(QRandomGenerator::global()->bounded(window));
        // runAndKill reports whether the child was actually killed. The count is only recorded as
        // the test property "killed", not asserted.
        killed += testing::runAndKill([] { registerServer(libraryPath); }, delay) ? 1 : 0;
        const QByteArray after = prefix.readFile(QStringLiteral("system.reg"));
        ASSERT_TRUE(after == unregistered || after == registered) << "round " << round;
        // A fully registered file is unregistered again, so every round starts from the same
        // unregistered bytes.
        if (after == registered)
            unregisterServer();
    }
    RecordProperty("killed", killed);
}

} // namespace
} // namespace kovaconf::control
