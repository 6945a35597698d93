// The registry stand-in: values of every type through the file and back, names without
// regard to case, enumeration order, handles, deletion, and the file shared with others.
#include "TempPrefix.h"
#include "platform/Registry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <atomic>
#include <csignal>
#include <gmock/gmock.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <thread>
#include <utime.h>

namespace kovaconf::platform::registry {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// The file under the prefix where the registry is kept; tests read and write it directly to check
// what the registry functions store.
const QString kFileName = QStringLiteral("system.reg");

// Fixture giving each test a fresh TempPrefix and closing, in TearDown, every handle obtained
// through create or open, so tests need not close handles themselves.
class RegistryTest : public ::testing::Test {
protected:
    // Creates (or opens) a key below HKEY_LOCAL_MACHINE; closed by the fixture.
    HKEY create(const QString& path) {
        // The handle is recorded even if creation failed; TearDown then passes 0 to regCloseKey,
        // which only reports ERROR_INVALID_HANDLE.
        HKEY key = 0;
        EXPECT_EQ(regCreateKey(HKEY_LOCAL_MACHINE, path, &key), ERROR_SUCCESS)
            << path.toStdString();
        m_open.push_back(key);
        return key;
    }

    // Opens with query access and returns 0 when the key cannot be opened, so tests compare
    // against 0 to assert absence; only successful handles are tracked.
    HKEY open(const QString& path) {
        HKEY key = 0;
        if (regOpenKeyEx(HKEY_LOCAL_MACHINE, path, KEY_QUERY_VALUE, &key) == ERROR_SUCCESS)
            m_open.push_back(key);
        return key;
    }

    // Counts the index up from 0 until regEnumKey stops returning ERROR_SUCCESS, giving the names
    // in the order the registry reports them.
    QStringList subkeys(HKEY key) {
        QStringList names;
        QString name;
        for (std::uint32_t index = 0; regEnumKey(key, index, &name) == ERROR_SUCCESS; ++index)
            names.append(name);
        return names;
    }

    // A missing value fails the test, but the default RegistryValue is still returned so the
    // caller's own checks run.
    RegistryValue query(HKEY key, const QString& name) {
        RegistryValue value;
        EXPECT_EQ(regQueryValueEx(key, name, &value), ERROR_SUCCESS) << name.toStdString();
        return value;
    }

    void TearDown() override {
        for (const HKEY key : m_open)
            regCloseKey(key);
    }

    // As the tests show, registry calls work on the file of the most recently constructed
    // TempPrefix, so a local prefix inside a test takes over from this one.
    kovaconf::testing::TempPrefix prefix;

private:
    std::vector<HKEY> m_open;
};

// One value to store, its name, and the exact text the written file must contain for it.
struct ValueCase {
    const char* name;
    RegistryValue value;
    // A line the file holds for it.
    QByteArray fileLine;
};

// Builds bytes from integers, so zero and high bytes can be written without a string literal,
// which would stop at the first zero.
QByteArray bytes(std::initializer_list<int> list) {
    QByteArray result;
    for (const int b : list)
        result.append(static_cast<char>(b));
    return result;
}

// Expected file forms: the empty name is written as @; quotes and backslashes in names and strings
// are escaped; a string with CR LF, or REG_SZ data without its zero, falls back to hex(1); è and €
// become one byte each; a dword of other than four bytes becomes hex(4); type 11 becomes hex(b).
// For the 200-byte Long value only the start of its line is checked.
const ValueCase kValueCases[] = {
    {"", stringValue(QStringLiteral("default")), "@=\"default\""},
    {"Plain", stringValue(QStringLiteral("C:\\Programmi\\\"Dike\"\\dike.exe")),
     R"("Plain"="C:\\Programmi\\\"Dike\"\\dike.exe")"},
    {"Empty", stringValue(QString()), "\"Empty\"=\"\""},
    {"Accents", stringValue(QStringLiteral("caff\u00e8 \u20ac")), "\"Accents\"=\"caff\xe8 \x80\""},
    {"Lines", stringValue(QStringLiteral("a\r\nb")), "\"Lines\"=hex(1):61,0d,0a,62,00"},
    {"NoZero", {REG_SZ, QByteArray("ab")}, "\"NoZero\"=hex(1):61,62"},
    {"Expand", stringValue(QStringLiteral("%SystemRoot%"), REG_EXPAND_SZ),
     "\"Expand\"=hex(2):25,53,79,73,74,65,6d,52,6f,6f,74,25,00"},
    {"Multi", multiStringValue({QStringLiteral("Terminal Server"), QStringLiteral("x")}),
     "\"Multi\"=hex(7):54,65,72,6d,69,6e,61,6c,20,53,65,72,76,65,72,00,78,00,00"},
    {"Number", dwordValue(10), "\"Number\"=dword:0000000a"},
    {"Big", dwordValue(0xFFFFFFFF), "\"Big\"=dword:ffffffff"},
    {"ShortDword", {REG_DWORD, bytes({1, 2})}, "\"ShortDword\"=hex(4):01,02"},
    {"Binary", binaryValue(bytes({0, 0xFF, 0x10})), "\"Binary\"=hex:00,ff,10"},
    {"NoBytes", binaryValue({}), "\"NoBytes\"=hex:"},
    {"None", {REG_NONE, bytes({7})}, "\"None\"=hex(0):07"},
    {"Qword", {11, bytes({1, 2, 3, 4, 5, 6, 7, 8})}, "\"Qword\"=hex(b):01,02,03,04,05,06,07,08"},
    {"Long", binaryValue(QByteArray(200, '\x5a')), "\"Long\"=hex:5a,5a,5a"},
    {"Quote\"And\\Slash", stringValue(QStringLiteral("v")), R"("Quote\"And\\Slash"="v")"},
};

// Stores every case, checks the text of the file, then loads the same bytes into a second prefix
// and compares type and data to prove the values come back from the file alone.
TEST_F(RegistryTest, EveryValueTypeSurvivesTheFileAndAnotherReader) {
    const HKEY key = create(QStringLiteral("Software\\KovaTest"));
    for (const ValueCase& c : kValueCases)
        ASSERT_EQ(regSetValueEx(key, QString::fromUtf8(c.name), c.value), ERROR_SUCCESS) << c.name;

    const QByteArray file = prefix.readFile(kFileName);
    // The header comes first and lines end in CR LF.
    EXPECT_TRUE(file.startsWith("REGEDIT4\r\n")) << file.constData();
    EXPECT_THAT(file.toStdString(), HasSubstr("[HKEY_LOCAL_MACHINE\\Software\\KovaTest]\r\n"));
    for (const ValueCase& c : kValueCases)
        EXPECT_THAT(file.toStdString(), HasSubstr(c.fileLine.toStdString())) << c.name;

    // Another prefix holding the same bytes reads the same values from the file alone.
    kovaconf::testing::TempPrefix other;
    other.writeFile(kFileName, file);
    // Opened in another case to show key paths match without regard to case.
    const HKEY reread = open(QStringLiteral("SOFTWARE\\kovatest"));
    ASSERT_NE(reread, 0u);
    for (const ValueCase& c : kValueCases) {
        const RegistryValue value = query(reread, QString::fromUtf8(c.name));
        EXPECT_EQ(value.type, c.value.type) << c.name;
        EXPECT_EQ(value.data, c.value.data) << c.name;
    }
    EXPECT_EQ(valueText(query(reread, QStringLiteral("Accents"))),
              QStringLiteral("caff\u00e8 \u20ac"));
    // Value names also match without case: "number" finds "Number". valueNumber gives nullopt for
    // the two-byte REG_DWORD data.
    EXPECT_EQ(valueNumber(query(reread, QStringLiteral("number"))), 10u);
    EXPECT_EQ(valueNumber(query(reread, QStringLiteral("ShortDword"))), std::nullopt);
}

// A value line as another writer might produce it, with the type and bytes it must be read as.
struct ParseCase {
    const char* text;
    std::uint32_t type;
    QByteArray data;
};

TEST_F(RegistryTest, ReadsTheFileSyntaxOfOtherWriters) {
    // Escaped backslash and quote, with a zero appended to string data; spaces around =; uppercase
    // DWORD and fewer than eight digits; hex lists continued by a backslash before CR LF, LF or a
    // lone CR, with indentation; uppercase HEX; spaces and single-digit bytes; the same name twice
    // in other case, where the last line wins; a raw high byte kept as that byte.
    const ParseCase cases[] = {
        {"\"v\"=\"a\\\\b\\\"c\"", REG_SZ, QByteArray("a\\b\"c\0", 6)},
        {"\"v\" = \"spaced\"", REG_SZ, QByteArray("spaced\0", 7)},
        {"\"v\"=DWORD:0000002A", REG_DWORD, bytes({0x2a, 0, 0, 0})},
        {"\"v\"=dword:7", REG_DWORD, bytes({7, 0, 0, 0})},
        {"\"v\"=hex:01,02,\\\r\n  03,04", REG_BINARY, bytes({1, 2, 3, 4})},
        {"\"v\"=hex(7):61,00,\\\n  62,00,\\\r  00", REG_MULTI_SZ, QByteArray("a\0b\0\0", 5)},
        {"\"v\"=HEX(2):41,00", REG_EXPAND_SZ, QByteArray("A\0", 2)},
        {"\"v\"=hex: 0a , b", REG_BINARY, bytes({0x0a, 0x0b})},
        {"\"v\"=\"first\"\n\"V\"=\"last wins\"", REG_SZ, QByteArray("last wins\0", 10)},
        {"\"v\"=\"\xe8\"", REG_SZ, QByteArray("\xe8\0", 2)},
    };
    // Each case gets its own prefix and file; the key line spells the root in lowercase, so root
    // names also match without case.
    for (const ParseCase& c : cases) {
        kovaconf::testing::TempPrefix local;
        local.writeFile(kFileName, QByteArray("REGEDIT4\r\n\r\n[hkey_local_machine\\Soft\\K]\r\n") +
                                       c.text + "\r\n");
        const HKEY key = open(QStringLiteral("Soft\\K"));
        ASSERT_NE(key, 0u) << c.text;
        const RegistryValue value = query(key, QStringLiteral("v"));
        EXPECT_EQ(value.type, c.type) << c.text;
        EXPECT_EQ(value.data, c.data) << c.text;
    }
}

// Created out of order; enumeration must sort ignoring case yet return each name as first spelt.
// {0A} comes last because '{' follows every letter in ASCII.
TEST_F(RegistryTest, SubkeysEnumerateInCaseInsensitiveOrderKeepingTheirSpelling) {
    const QStringList names = {QStringLiteral("beta"),  QStringLiteral("Alpha"),
                               QStringLiteral("gamma"), QStringLiteral("ALPHA2"),
                               QStringLiteral("Zeta"),  QStringLiteral("delta"),
                               QStringLiteral("{0A}")};
    for (const QString& name : names)
        create(QStringLiteral("Software\\Order\\") + name);
    // Creating an existing key in another case adds nothing and keeps the first spelling.
    create(QStringLiteral("SOFTWARE\\ORDER\\BETA"));

    EXPECT_THAT(subkeys(open(QStringLiteral("software\\order"))),
                ElementsAre(QStringLiteral("Alpha"), QStringLiteral("ALPHA2"),
                            QStringLiteral("beta"), QStringLiteral("delta"),
                            QStringLiteral("gamma"), QStringLiteral("Zeta"),
                            QStringLiteral("{0A}")));
    // Only Software sits at the root; Order is below it.
    EXPECT_THAT(subkeys(HKEY_LOCAL_MACHINE), ElementsAre(QStringLiteral("Software")));
    QString name;
    // A key with no subkeys gives ERROR_NO_MORE_ITEMS already at index 0.
    EXPECT_EQ(regEnumKey(open(QStringLiteral("Software\\Order\\Zeta")), 0, &name),
              ERROR_NO_MORE_ITEMS);
}

// Keys listed out of order, listed again later, spelt in another case, or deleted and listed
// anew make one tree: each key once with its first spelling, subkeys and values in order,
// nothing kept of a deleted key; written back, the file holds that tree.
TEST_F(RegistryTest, KeysListedInAnyOrderAndCaseMakeOneTree) {
    // Zeta is listed three times, alpha in two cases with its child first, four names use bytes
    // above 0x7f, and Gone is deleted by a [-...] line and then listed again. The key with 0xe8
    // reads as the same key as the one with 0xc8, as the open of the lowercase form below shows.
    prefix.writeFile(kFileName, "REGEDIT4\r\n"
                                "[HKEY_LOCAL_MACHINE\\Soft\\Zeta]\r\n\"z\"=\"1\"\r\n"
                                "[HKEY_LOCAL_MACHINE\\Soft\\alpha\\Leaf]\r\n@=\"leaf\"\r\n"
                                "[HKEY_LOCAL_MACHINE\\Soft\\Zeta]\r\n\"b\"=\"2\"\r\n\"Z\"=\"3\"\r\n"
                                "[HKEY_LOCAL_MACHINE\\SOFT\\ALPHA]\r\n\"v\"=dword:00000001\r\n"
                                "[HKEY_LOCAL_MACHINE\\Soft\\\x8e\x62]\r\n"
                                "[HKEY_LOCAL_MACHINE\\Soft\\\xc8lite]\r\n"
                                "[HKEY_LOCAL_MACHINE\\Soft\\\xe8lite\\Sub]\r\n"
                                "[HKEY_LOCAL_MACHINE\\Soft\\\xff\x61]\r\n"
                                "[HKEY_LOCAL_MACHINE\\Soft\\Zeta]\r\n\"a\"=\"4\"\r\n"
                                "[HKEY_LOCAL_MACHINE\\Soft\\Gone\\Child]\r\n\"old\"=\"x\"\r\n"
                                "[-HKEY_LOCAL_MACHINE\\Soft\\Gone]\r\n"
                                "[HKEY_LOCAL_MACHINE\\Soft\\Gone]\r\n\"new\"=\"y\"\r\n"
                                "[HKEY_LOCAL_MACHINE\\Soft\\Beta]\r\n");

    // ASCII names come first in case-insensitive order, then the names read from high bytes,
    // ordered as the expected list gives them.
    const HKEY soft = open(QStringLiteral("soft"));
    EXPECT_THAT(subkeys(soft),
                ElementsAre(QStringLiteral("alpha"), QStringLiteral("Beta"), QStringLiteral("Gone"),
                            QStringLiteral("Zeta"), QStringLiteral("\u00c8lite"),
                            QStringLiteral("\u00ffa"), QStringLiteral("\u017db")));
    // Gone was deleted before being listed again, so neither Child nor the old value comes back.
    EXPECT_THAT(subkeys(open(QStringLiteral("Soft\\Gone"))), ::testing::IsEmpty());
    EXPECT_NE(open(QStringLiteral("Soft\\\u00e8LITE\\sub")), 0u);
    const HKEY zeta = open(QStringLiteral("Soft\\ZETA"));
    // "Z" and "A" find z and a without case; z holds 3 from the later "Z" line but keeps its first
    // spelling, as the written file shows.
    EXPECT_EQ(valueText(query(zeta, QStringLiteral("Z"))), QStringLiteral("3"));
    EXPECT_EQ(valueText(query(zeta, QStringLiteral("A"))), QStringLiteral("4"));

    // Any write rewrites the whole tree. In the expected file, keys follow enumeration order with
    // parents before children and a blank line after each section, values are in name order, and
    // Soft gets its own section though the source never listed it.
    ASSERT_EQ(regSetValueEx(open(QStringLiteral("Soft\\Beta")), QStringLiteral("w"), dwordValue(2)),
              ERROR_SUCCESS);
    EXPECT_EQ(prefix.readFile(kFileName),
              QByteArray("REGEDIT4\r\n\r\n"
                         "[HKEY_LOCAL_MACHINE\\Soft]\r\n\r\n"
                         "[HKEY_LOCAL_MACHINE\\Soft\\alpha]\r\n\"v\"=dword:00000001\r\n\r\n"
                         "[HKEY_LOCAL_MACHINE\\Soft\\alpha\\Leaf]\r\n@=\"leaf\"\r\n\r\n"
                         "[HKEY_LOCAL_MACHINE\\Soft\\Beta]\r\n\"w\"=dword:00000002\r\n\r\n"
                         "[HKEY_LOCAL_MACHINE\\Soft\\Gone]\r\n\"new\"=\"y\"\r\n\r\n"
                         "[HKEY_LOCAL_MACHINE\\Soft\\Zeta]\r\n\"a\"=\"4\"\r\n\"b\"=\"2\"\r\n"
                         "\"z\"=\"3\"\r\n\r\n"
                         "[HKEY_LOCAL_MACHINE\\Soft\\\xc8lite]\r\n\r\n"
                         "[HKEY_LOCAL_MACHINE\\Soft\\\xc8lite\\Sub]\r\n\r\n"
                         "[HKEY_LOCAL_MACHINE\\Soft\\\xff\x61]\r\n\r\n"
                         "[HKEY_LOCAL_MACHINE\\Soft\\\x8e\x62]\r\n\r\n"));
}

// Setting "PATH" after "Path" overwrites the same value and keeps the first spelling, so the file
// has "Path"="2" and never PATH.
TEST_F(RegistryTest, ValueNamesCompareWithoutCaseAndKeepTheirFirstSpelling) {
    const HKEY key = create(QStringLiteral("Software\\Names"));
    ASSERT_EQ(regSetValueEx(key, QStringLiteral("Path"), stringValue(QStringLiteral("1"))),
              ERROR_SUCCESS);
    ASSERT_EQ(regSetValueEx(key, QStringLiteral("PATH"), stringValue(QStringLiteral("2"))),
              ERROR_SUCCESS);
    EXPECT_EQ(valueText(query(key, QStringLiteral("path"))), QStringLiteral("2"));
    const std::string file = prefix.readFile(kFileName).toStdString();
    EXPECT_THAT(file, HasSubstr("\"Path\"=\"2\""));
    EXPECT_THAT(file, ::testing::Not(HasSubstr("PATH")));

    std::uint32_t type = 0;
    std::uint32_t size = 0;
    EXPECT_EQ(regQueryValueInfo(key, QStringLiteral("pAtH"), &type, &size), ERROR_SUCCESS);
    EXPECT_EQ(type, REG_SZ);
    // Size 2 is the one-character string "2" plus its terminating zero, one byte each.
    EXPECT_EQ(size, 2u);
    RegistryValue missing;
    EXPECT_EQ(regQueryValueEx(key, QStringLiteral("Other"), &missing), ERROR_FILE_NOT_FOUND);
    // An empty name asks for the default value, which this key lacks, so it is not found either.
    EXPECT_EQ(regQueryValueEx(key, QString(), &missing), ERROR_FILE_NOT_FOUND);
}

// 254 characters plus the zero make 255 bytes, exactly the buffer size passed below; 255
// characters need 256 and are refused with ERROR_MORE_DATA.
TEST_F(RegistryTest, AValueLongerThanTheBufferIsRefused) {
    const HKEY key = create(QStringLiteral("Software\\Sizes"));
    ASSERT_EQ(regSetValueEx(key, QStringLiteral("Fits"), stringValue(QString(254, u'x'))),
              ERROR_SUCCESS);
    ASSERT_EQ(regSetValueEx(key, QStringLiteral("Long"), stringValue(QString(255, u'x'))),
              ERROR_SUCCESS);
    RegistryValue value;
    EXPECT_EQ(regQueryValueEx(key, QStringLiteral("Fits"), &value, 255), ERROR_SUCCESS);
    EXPECT_EQ(value.data.size(), 255);
    // Prefilled so the test can see that the refused query empties the data instead of leaving the
    // earlier bytes.
    value = stringValue(QStringLiteral("earlier"));
    EXPECT_EQ(regQueryValueEx(key, QStringLiteral("Long"), &value, 255), ERROR_MORE_DATA);
    EXPECT_EQ(value.type, REG_SZ);
    EXPECT_TRUE(value.data.isEmpty());
}

// Refused keys: one with a character that has no single-byte form in the file, one with a
// 256-character component, and one with a line break. A component of 255 characters is accepted.
TEST_F(RegistryTest, NamesTheFileCannotHoldAreRefused) {
    HKEY key = 0;
    const QString refusedKeys[] = {QStringLiteral("Software\\a\u0101"),
                                   QStringLiteral("Software\\") + QString(256, u'k'),
                                   QStringLiteral("Software\\line\nend")};
    for (const QString& path : refusedKeys)
        EXPECT_EQ(regCreateKey(HKEY_LOCAL_MACHINE, path, &key), ERROR_INVALID_PARAMETER)
            << path.toStdString();
    const HKEY valid = create(QStringLiteral("Software\\") + QString(255, u'k'));
    // Value names with a carriage return, or with a character without a single-byte form, are
    // refused in the same way.
    EXPECT_EQ(regSetValueEx(valid, QStringLiteral("a\rb"), dwordValue(1)), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(regSetValueEx(valid, QStringLiteral("\u4e00"), dwordValue(1)),
              ERROR_INVALID_PARAMETER);
    // Only the 255-character key exists; none of the refused names left a partial key.
    EXPECT_THAT(subkeys(open(QStringLiteral("Software"))), ElementsAre(QString(255, u'k')));
}

// The file is read again when it changed between calls, and each step below shows one way the
// change is noticed.
TEST_F(RegistryTest, AChangeByAnotherProcessIsSeenByTheNextCall) {
    const HKEY key = create(QStringLiteral("Software\\Shared"));
    ASSERT_EQ(regSetValueEx(key, QStringLiteral("v"), stringValue(QStringLiteral("mine"))),
              ERROR_SUCCESS);

    // Replaced by another file (a new inode).
    const QByteArray theirs = "REGEDIT4\n[HKEY_LOCAL_MACHINE\\Software\\Shared]\n\"v\"=\"them\"\n";
    prefix.writeFile(QStringLiteral("other.reg"), theirs);
    ASSERT_TRUE(QFile::remove(prefix.path(kFileName)));
    ASSERT_TRUE(QFile::rename(prefix.path(QStringLiteral("other.reg")), prefix.path(kFileName)));
    EXPECT_EQ(valueText(query(key, QStringLiteral("v"))), QStringLiteral("them"));

    // Rewritten in place with the same size; only the modification time tells.
    QByteArray same = theirs;
    // Same length, so size alone cannot reveal the change; utime then gives the file a
    // modification time different from the earlier write's.
    same.replace("them", "they");
    QFile file(prefix.path(kFileName));
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_EQ(file.write(same), same.size());
    file.close();
    struct utimbuf times {
        1'000'000'000, 1'000'000'000
    };
    ASSERT_EQ(::utime(QFile::encodeName(prefix.path(kFileName)).constData(), &times), 0);
    EXPECT_EQ(valueText(query(key, QStringLiteral("v"))), QStringLiteral("they"));

    // Removed: the key is gone, and the open handle says so.
    ASSERT_TRUE(QFile::remove(prefix.path(kFileName)));
    RegistryValue value;
    // With the file gone the registry is empty, so the open handle's key no longer exists and the
    // query reports ERROR_KEY_DELETED, not a missing value.
    EXPECT_EQ(regQueryValueEx(key, QStringLiteral("v"), &value), ERROR_KEY_DELETED);
    EXPECT_EQ(open(QStringLiteral("Software")), 0u);
}

TEST_F(RegistryTest, AWriteReplacesTheFileWhole) {
    const HKEY key = create(QStringLiteral("Software\\Atomic"));
    const QString path = prefix.path(kFileName);

    // The new file is written beside the old one and renamed over it.
    struct stat before {};
    // The file already exists because create wrote it.
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &before), 0);
    ASSERT_EQ(regSetValueEx(key, QStringLiteral("First"), dwordValue(1)), ERROR_SUCCESS);
    struct stat after {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &after), 0);
    // A new inode shows the file was replaced by another, not rewritten in place.
    EXPECT_NE(before.st_ino, after.st_ino);

    // A reader in another thread only ever sees a complete file.
    std::atomic<bool> done = false;
    // Counts reads that found no header or no closing blank line, as a read in the middle of a
    // write would.
    std::atomic<int> torn = 0;
    std::thread reader([&] {
        while (!done) {
            QFile file(path);
            // An open that fails is skipped and retried.
            if (!file.open(QIODevice::ReadOnly))
                continue;
            const QByteArray content = file.readAll();
            if (!content.startsWith("REGEDIT4") || !content.endsWith("\r\n\r\n"))
                ++torn;
        }
    });
    // Forty writes, each adding a 4000-byte value, so the file keeps growing and the reader has
    // many chances to catch a write halfway.
    for (int i = 0; i < 40; ++i)
        ASSERT_EQ(regSetValueEx(key, QStringLiteral("Blob%1").arg(i),
                                binaryValue(QByteArray(4000, static_cast<char>(i)))),
                  ERROR_SUCCESS);
    done = true;
    reader.join();
    EXPECT_EQ(torn, 0);

    // No temporary file is left beside the registry file.
    EXPECT_THAT(QDir(prefix.root()).entryList(QDir::Files), ElementsAre(kFileName));
}

TEST_F(RegistryTest, AWriteThatFailsLeavesTheOldFileWholeAndTheRegistryAsTheFileHasIt) {
    const HKEY key = create(QStringLiteral("Software\\Kept"));
    ASSERT_EQ(regSetValueEx(key, QStringLiteral("v"), dwordValue(1)), ERROR_SUCCESS);
    const QByteArray before = prefix.readFile(kFileName);

    // The file-size limit stops the writer in the middle of the temporary file.
    const sighandler_t previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit previousLimit {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &previousLimit), 0);
    struct rlimit limit = previousLimit;
    // 4096 bytes is enough for the existing small file but not for a new one holding the 8000-byte
    // value.
    limit.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
    const long status =
        regSetValueEx(key, QStringLiteral("big"), binaryValue(QByteArray(8000, 'x')));
    ::setrlimit(RLIMIT_FSIZE, &previousLimit);
    std::signal(SIGXFSZ, previousHandler);

    // The file is unchanged byte for byte, the partial temporary file is gone, and the registry in
    // memory has dropped the unsaved value while keeping the one the file holds.
    EXPECT_EQ(status, ERROR_CANTWRITE);
    EXPECT_EQ(prefix.readFile(kFileName), before);
    EXPECT_THAT(QDir(prefix.root()).entryList(QDir::Files), ElementsAre(kFileName));
    RegistryValue value;
    EXPECT_EQ(regQueryValueEx(key, QStringLiteral("big"), &value), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(valueNumber(query(key, QStringLiteral("v"))), 1u);
}

// Nothing of a file that cannot be read whole is used or written back: every call fails,
// and the reason names the file and the first line the reader could not take.
TEST_F(RegistryTest, AGarbledFileIsRefusedWholeAndNeverRewritten) {
    // Each entry breaks the file once: an unclosed key line, bad quoting, trailing text, a dword
    // too long or not hex, a bad or three-digit hex byte, a bad or unclosed hex type, a
    // continuation running into a key line, an unknown type, an unquoted or doubled @ name,
    // another root, empty or odd brackets, a second header, control bytes.
    const QByteArray garbage[] = {
        "[HKEY_LOCAL_MACHINE\\Software\\Bad",
        "\"unterminated=\"x\"",
        "\"v\"=\"unterminated",
        "\"v\"=\"trailing\" junk",
        "\"v\"=dword:123456789",
        "\"v\"=dword:xyz",
        "\"v\"=hex:1,2,zz",
        "\"v\"=hex:100",
        "\"v\"=hex(zz):01",
        "\"v\"=hex(1",
        "\"v\"=hex:01,\\",
        "\"v\"=unknown:01",
        "noquote=\"x\"",
        "@@=\"x\"",
        "[HKEY_CURRENT_USER\\Software]\n\"v\"=\"other root\"",
        "[]",
        "]",
        "[\\\\\\]",
        "REGEDIT4",
        QByteArray("\0\xff\xfe\r\r\n\x1a", 7),
    };
    for (const QByteArray& line : garbage) {
        SCOPED_TRACE(line.toStdString());
        kovaconf::testing::TempPrefix local;
        const QByteArray file = "REGEDIT4\r\n[HKEY_LOCAL_MACHINE\\Software\\Good]\r\n"
                                "\"before\"=\"ok\"\r\n" +
                                line +
                                "\r\n[HKEY_LOCAL_MACHINE\\Software\\Good]\r\n\"after\"=\"ok\"\r\n";
        local.writeFile(kFileName, file);

        HKEY key = 0;
        // Even a key the good part of the file contains cannot be opened: nothing is used.
        EXPECT_EQ(regOpenKeyEx(HKEY_LOCAL_MACHINE, QStringLiteral("Software\\Good"),
                               KEY_QUERY_VALUE, &key),
                  ERROR_BADDB);
        EXPECT_EQ(regCreateKey(HKEY_LOCAL_MACHINE, QStringLiteral("Software\\New"), &key),
                  ERROR_BADDB);
        EXPECT_EQ(regSetValueEx(HKEY_LOCAL_MACHINE, QStringLiteral("v"), dwordValue(1)),
                  ERROR_BADDB);
        EXPECT_THAT(registryFileError().toStdString(), HasSubstr("alla riga 4:"));
        EXPECT_THAT(registryFileError().toStdString(), HasSubstr("system.reg"));
        // None of the failing calls rewrote the file.
        EXPECT_EQ(local.readFile(kFileName), file);
    }
    // Mended by hand, the file is read again.
    kovaconf::testing::TempPrefix mended;
    // A new prefix with a valid file clears the error, so the reason always concerns the current
    // file.
    mended.writeFile(kFileName, "REGEDIT4\r\n[HKEY_LOCAL_MACHINE\\Software]\r\n");
    EXPECT_EQ(registryFileError(), QString());
    EXPECT_NE(open(QStringLiteral("Software")), 0u);
}

TEST_F(RegistryTest, AnEmptyOrMissingFileIsAnEmptyRegistry) {
    // A missing file and a zero-byte file both act as an empty registry with no error, and the
    // first create writes a file that starts with the header.
    for (const bool missing : {true, false}) {
        kovaconf::testing::TempPrefix local;
        if (!missing)
            local.writeFile(kFileName, "");
        EXPECT_EQ(registryFileError(), QString());
        EXPECT_THAT(subkeys(HKEY_LOCAL_MACHINE), ::testing::IsEmpty());
        create(QStringLiteral("Software"));
        EXPECT_TRUE(local.readFile(kFileName).startsWith("REGEDIT4\r\n"));
    }
}

// A batch reads the file once and writes it once; dropped, it writes nothing.
TEST_F(RegistryTest, ABatchWritesItsChangesOnceOrNotAtAll) {
    // Created before the batch, so there is a file to compare against.
    create(QStringLiteral("Software\\Kept"));
    const QByteArray before = prefix.readFile(kFileName);
    {
        // While the batch lives, changes can be read back but are not written; it ends without
        // commit, which discards them.
        RegistryBatch dropped;
        const HKEY key = create(QStringLiteral("Software\\Batch"));
        EXPECT_EQ(regSetValueEx(key, QStringLiteral("v"), dwordValue(1)), ERROR_SUCCESS);
        EXPECT_EQ(prefix.readFile(kFileName), before);
        EXPECT_NE(open(QStringLiteral("Software\\Batch")), 0u);
    }
    EXPECT_EQ(prefix.readFile(kFileName), before);
    // The dropped batch's key is gone from memory as well.
    EXPECT_EQ(open(QStringLiteral("Software\\Batch")), 0u);

    RegistryBatch batch;
    const HKEY key = create(QStringLiteral("Software\\Batch"));
    EXPECT_EQ(regSetValueEx(key, QStringLiteral("v"), dwordValue(2)), ERROR_SUCCESS);
    EXPECT_EQ(regDeleteTree(HKEY_LOCAL_MACHINE, QStringLiteral("Software\\Kept")), ERROR_SUCCESS);
    EXPECT_EQ(prefix.readFile(kFileName), before);
    // commit writes the new key, its value and the deletion of Kept at once.
    EXPECT_EQ(batch.commit(), ERROR_SUCCESS);
    const QByteArray after = prefix.readFile(kFileName);
    EXPECT_TRUE(after.contains("[HKEY_LOCAL_MACHINE\\Software\\Batch]\r\n\"v\"=dword:00000002"));
    EXPECT_FALSE(after.contains("Kept"));
}

TEST_F(RegistryTest, ImportSyntaxDeletesKeysAndValues) {
    // "w"=- deletes a value listed earlier and [-...] deletes a key listed earlier, so neither
    // exists once the file is read.
    prefix.writeFile(kFileName, "REGEDIT4\n"
                                "[HKEY_LOCAL_MACHINE\\A\\B\\C]\n\"v\"=\"1\"\n\"w\"=\"2\"\n"
                                "[HKEY_LOCAL_MACHINE\\A\\B\\C]\n\"w\"=-\n"
                                "[HKEY_LOCAL_MACHINE\\A\\D]\n"
                                "[-HKEY_LOCAL_MACHINE\\A\\D]\n");
    const HKEY key = open(QStringLiteral("A\\B\\C"));
    RegistryValue value;
    EXPECT_EQ(regQueryValueEx(key, QStringLiteral("v"), &value), ERROR_SUCCESS);
    EXPECT_EQ(regQueryValueEx(key, QStringLiteral("w"), &value), ERROR_FILE_NOT_FOUND);
    EXPECT_THAT(subkeys(open(QStringLiteral("A"))), ElementsAre(QStringLiteral("B")));
}

TEST_F(RegistryTest, DeletingATreeRemovesEverythingBelowIt) {
    const HKEY deep = create(QStringLiteral("Software\\Tree\\Branch\\Leaf"));
    ASSERT_EQ(regSetValueEx(deep, QStringLiteral("v"), dwordValue(1)), ERROR_SUCCESS);
    const HKEY sibling = create(QStringLiteral("Software\\Tree\\Sibling"));
    ASSERT_EQ(regSetValueEx(sibling, QString(), stringValue(QStringLiteral("s"))), ERROR_SUCCESS);
    const HKEY tree = open(QStringLiteral("Software\\Tree"));

    // Subkey names match without case, so BRANCH deletes Branch and Leaf below it.
    EXPECT_EQ(regDeleteTree(tree, QStringLiteral("BRANCH")), ERROR_SUCCESS);
    EXPECT_EQ(open(QStringLiteral("Software\\Tree\\Branch")), 0u);
    EXPECT_EQ(open(QStringLiteral("Software\\Tree\\Branch\\Leaf")), 0u);
    EXPECT_THAT(subkeys(tree), ElementsAre(QStringLiteral("Sibling")));
    EXPECT_THAT(prefix.readFile(kFileName).toStdString(), ::testing::Not(HasSubstr("Branch")));
    RegistryValue value;
    // The handle to Leaf is still open but its key is gone.
    EXPECT_EQ(regQueryValueEx(deep, QStringLiteral("v"), &value), ERROR_KEY_DELETED);
    EXPECT_EQ(regDeleteTree(tree, QStringLiteral("Branch")), ERROR_FILE_NOT_FOUND);

    // The default value, set and deleted with an empty name; deleting it again finds nothing.
    EXPECT_EQ(regDeleteValue(sibling, QString()), ERROR_SUCCESS);
    EXPECT_EQ(regDeleteValue(sibling, QString()), ERROR_FILE_NOT_FOUND);

    // An empty subkey empties the key itself but keeps it.
    EXPECT_EQ(regDeleteTree(tree, QString()), ERROR_SUCCESS);
    EXPECT_THAT(subkeys(tree), ElementsAre());
    EXPECT_NE(open(QStringLiteral("Software\\Tree")), 0u);
}

TEST_F(RegistryTest, HandlesAreInvalidAfterClose) {
    create(QStringLiteral("Software\\Handles"));
    HKEY key = 0;
    // regOpenKey opens with the path in any case.
    ASSERT_EQ(regOpenKey(HKEY_LOCAL_MACHINE, QStringLiteral("software\\handles"), &key),
              ERROR_SUCCESS);
    HKEY again = 0;
    // An empty subkey path opens the same key again under a new handle.
    ASSERT_EQ(regOpenKeyEx(key, QString(), KEY_QUERY_VALUE, &again), ERROR_SUCCESS);
    EXPECT_NE(again, key);
    EXPECT_EQ(regCloseKey(key), ERROR_SUCCESS);

    QString name;
    RegistryValue value;
    HKEY child = 0;
    EXPECT_EQ(regEnumKey(key, 0, &name), ERROR_INVALID_HANDLE);
    EXPECT_EQ(regQueryValueEx(key, QString(), &value), ERROR_INVALID_HANDLE);
    EXPECT_EQ(regSetValueEx(key, QString(), dwordValue(1)), ERROR_INVALID_HANDLE);
    EXPECT_EQ(regOpenKey(key, QString(), &child), ERROR_INVALID_HANDLE);
    EXPECT_EQ(regDeleteTree(key, QString()), ERROR_INVALID_HANDLE);
    EXPECT_EQ(regCloseKey(key), ERROR_INVALID_HANDLE);
    // Handle 0 is never valid.
    EXPECT_EQ(regCloseKey(0), ERROR_INVALID_HANDLE);

    // The second handle of the same key still works; the predefined root never closes.
    EXPECT_EQ(regSetValueEx(again, QString(), dwordValue(1)), ERROR_SUCCESS);
    EXPECT_EQ(regCloseKey(again), ERROR_SUCCESS);
    // Closing the predefined root succeeds but leaves it usable, as the enumeration after it
    // shows.
    EXPECT_EQ(regCloseKey(HKEY_LOCAL_MACHINE), ERROR_SUCCESS);
    EXPECT_EQ(regEnumKey(HKEY_LOCAL_MACHINE, 0, &name), ERROR_SUCCESS);
    EXPECT_EQ(regOpenKey(HKEY_LOCAL_MACHINE, QStringLiteral("Software\\Missing"), &child),
              ERROR_FILE_NOT_FOUND);
    // A failed open sets the output handle to 0.
    EXPECT_EQ(child, 0u);
}

TEST_F(RegistryTest, HandlesAreSafeAcrossThreads) {
    create(QStringLiteral("Software\\Threads\\Key"));
    std::atomic<int> failures = 0;
    std::vector<std::thread> threads;
    // Four threads each open, enumerate and close a key 500 times at once; any failed call or
    // wrong name is counted.
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&failures] {
            for (int i = 0; i < 500; ++i) {
                HKEY key = 0;
                QString name;
                if (regOpenKey(HKEY_LOCAL_MACHINE, QStringLiteral("Software\\Threads"), &key) !=
                        ERROR_SUCCESS ||
                    regEnumKey(key, 0, &name) != ERROR_SUCCESS || name != QStringLiteral("Key") ||
                    regCloseKey(key) != ERROR_SUCCESS)
                    ++failures;
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(failures, 0);
}

} // namespace
} // namespace kovaconf::platform::registry
