/*
 * Checks clsElabFileIni's edition queries and its registry reader against facts placed in a
 * temporary prefix. setMachine writes the version, product type and suite mask that the queries
 * read. setRegistryValue stores a value under the emulated HKEY_LOCAL_MACHINE, which is how the
 * ProductSuite list reaches the 4.0 cases. Every case creates its TempPrefix before writing any
 * fact and then builds a new model, because the server queries keep their first answer for the
 * life of a model.
 */
#include "TempPrefix.h"
#include "config/clsElabFileIni.h"
#include "platform/PrefixSettings.h"
#include "platform/Registry.h"

#include <gtest/gtest.h>

using kovaconf::config::clsElabFileIni;
using kovaconf::platform::PrefixSettings;
using kovaconf::testing::TempPrefix;
namespace reg = kovaconf::platform::registry;

namespace {

// The key holding the ProductSuite multi-string that the 4.0 terminal-server check reads.
const QString productOptions = QStringLiteral("System\\CurrentControlSet\\Control\\ProductOptions");

// Writes to the current prefix's settings, so a TempPrefix must already exist.
void setMachine(int major, int minor, int productType, int suiteMask) {
    PrefixSettings::setValue(QStringLiteral("version/major"), major);
    PrefixSettings::setValue(QStringLiteral("version/minor"), minor);
    PrefixSettings::setValue(QStringLiteral("version/productType"), productType);
    PrefixSettings::setValue(QStringLiteral("version/suiteMask"), suiteMask);
}

// The key is created if it is missing. A failed ASSERT returns only from this helper, but the
// failure is still recorded for the test.
void setRegistryValue(const QString& keyName, const QString& valueName,
                      const reg::RegistryValue& value) {
    reg::HKEY key = 0;
    ASSERT_EQ(reg::regCreateKey(reg::HKEY_LOCAL_MACHINE, keyName, &key), reg::ERROR_SUCCESS);
    ASSERT_EQ(reg::regSetValueEx(key, valueName, value), reg::ERROR_SUCCESS);
    reg::regCloseKey(key);
}

} // namespace

// The rows show the rules. Major 4 is 4.0, and its terminal server comes from a ProductSuite entry
// matched without case. Product type 1 is never a server. The 5.0, 5.2, 6.0 and 6.1 server rows
// count as terminal server only with suite bit 0x10 set and 0x100 clear, so 0x110 is not. Version
// 6.2 answers false to every query.
TEST(EditionQueries, AnswerForEachEdition) {
    struct Case {
        const char* name;
        int major, minor, productType, suiteMask;
        QStringList productSuite; // empty: no ProductSuite value
        bool nt40, server2000, server2003, server2008;
        bool ts40, ts2000, ts2003, ts2008;
    };
    const QStringList enterpriseThenTs{QStringLiteral("Enterprise"),
                                       QStringLiteral("terminal server")};
    const Case cases[] = {
        {"NT 4.0 TS, suite in lower case second", 4, 0, 3, 0, enterpriseThenTs, true, false, false,
         false, true, false, false, false},
        {"NT 4.0 without terminal server",
         4,
         0,
         3,
         0,
         {QStringLiteral("Enterprise")},
         true,
         false,
         false,
         false,
         false,
         false,
         false,
         false},
        {"2000 server with terminal services",
         5,
         0,
         3,
         0x10,
         {},
         false,
         true,
         false,
         false,
         false,
         true,
         false,
         false},
        {"2000 domain controller",
         5,
         0,
         2,
         0,
         {},
         false,
         true,
         false,
         false,
         false,
         false,
         false,
         false},
        {"2000 professional",
         5,
         0,
         1,
         0x10,
         {},
         false,
         false,
         false,
         false,
         false,
         false,
         false,
         false},
        {"XP remote desktop",
         5,
         1,
         1,
         0x110,
         {},
         false,
         false,
         false,
         false,
         false,
         false,
         false,
         false},
        {"Server 2003 full TS",
         5,
         2,
         3,
         0x10,
         {},
         false,
         false,
         true,
         false,
         false,
         false,
         true,
         false},
        {"5.2 single-user TS",
         5,
         2,
         3,
         0x110,
         {},
         false,
         false,
         true,
         false,
         false,
         false,
         false,
         false},
        {"Server 2008", 6, 0, 3, 0x10, {}, false, false, false, true, false, false, false, true},
        {"Server 2008 R2", 6, 1, 3, 0x10, {}, false, false, false, true, false, false, false, true},
        {"Server 2008 R2 remote admin",
         6,
         1,
         3,
         0x110,
         {},
         false,
         false,
         false,
         true,
         false,
         false,
         false,
         false},
        {"Windows 7", 6, 1, 1, 0x110, {}, false, false, false, false, false, false, false, false},
        {"Server 2012", 6, 2, 3, 0x10, {}, false, false, false, false, false, false, false, false},
    };
    for (const Case& c : cases) {
        // All rows run in one test, so the trace names the row behind any failure.
        SCOPED_TRACE(c.name);
        // A new prefix per row keeps facts and registry values from leaking between rows.
        const TempPrefix prefix;
        setMachine(c.major, c.minor, c.productType, c.suiteMask);
        if (!c.productSuite.isEmpty())
            setRegistryValue(productOptions, QStringLiteral("ProductSuite"),
                             reg::multiStringValue(c.productSuite));
        clsElabFileIni model;
        EXPECT_EQ(model.IsWinNt40(), c.nt40);
        EXPECT_EQ(model.IsWin2000Server(), c.server2000);
        EXPECT_EQ(model.IsWin2003Server(), c.server2003);
        EXPECT_EQ(model.IsWin2008Server(), c.server2008);
        EXPECT_EQ(model.IsWinNT40TS(), c.ts40);
        EXPECT_EQ(model.IsWin2000TS(), c.ts2000);
        EXPECT_EQ(model.IsWin2003TS(), c.ts2003);
        EXPECT_EQ(model.IsWin2008TS(), c.ts2008);
    }
}

// Once a model has answered the 2003 and 2008 server queries, changing the facts leaves those
// answers as they were, while IsWinNt40 follows the facts.
TEST(EditionQueries, ServerTestsRememberTheirFirstAnswer) {
    const TempPrefix prefix;
    setMachine(5, 1, 1, 0);
    clsElabFileIni model;
    EXPECT_FALSE(model.IsWin2003Server());
    EXPECT_FALSE(model.IsWin2008Server());
    EXPECT_FALSE(model.IsWinNt40());

    setMachine(4, 0, 3, 0);
    EXPECT_TRUE(model.IsWinNt40()); // asked on every call
    setMachine(5, 2, 3, 0x10);
    EXPECT_FALSE(model.IsWin2003Server());
    setMachine(6, 1, 3, 0x10);
    EXPECT_FALSE(model.IsWin2008Server());
    // A model built after the change sees the 6.1 server facts.
    EXPECT_TRUE(clsElabFileIni().IsWin2008Server());
}

// Strings come back as text. A multi-string comes back as one text with NUL separators and a
// trailing NUL. A DWORD comes back as a signed int, so 0xFFFFFFFF gives -1. Binary and
// REG_EXPAND_SZ values give false.
TEST(QueryValue, ReadsStringsMultiStringsAndNumbersOnly) {
    struct Case {
        const char* name;
        reg::RegistryValue stored;
        bool read;
        QVariant expected; // invalid: rValue keeps its earlier content
    };
    const Case cases[] = {
        {"string", reg::stringValue(QStringLiteral("C:\\PRG\\città")), true,
         QStringLiteral("C:\\PRG\\città")},
        {"empty string", reg::stringValue(QStringLiteral("")), true, QStringLiteral("")},
        {"multi-string keeps its inner NULs",
         reg::multiStringValue({QStringLiteral("Enterprise"), QStringLiteral("Terminal Server")}),
         true,
         QString(QStringLiteral("Enterprise") + QChar(u'\0') + QStringLiteral("Terminal Server") +
                 QChar(u'\0'))},
        {"number", reg::dwordValue(42), true, 42},
        {"number with the top bit set", reg::dwordValue(0xFFFFFFFFu), true, -1},
        {"raw bytes", reg::binaryValue(QByteArrayLiteral("\x01\x02")), false, QVariant()},
        {"expandable string", reg::stringValue(QStringLiteral("%SystemRoot%"), reg::REG_EXPAND_SZ),
         false, QVariant()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TempPrefix prefix;
        setRegistryValue(QStringLiteral("Software\\Test"), QStringLiteral("Valore"), c.stored);
        clsElabFileIni model;
        // A sentinel value shows whether QueryValue touched the out value.
        QVariant value = QStringLiteral("earlier");
        // Key and value names are given in a different case from the stored ones, so the lookup
        // must ignore case.
        EXPECT_EQ(model.QueryValue(reg::HKEY_LOCAL_MACHINE, QStringLiteral("software\\TEST"),
                                   QStringLiteral("valore"), value),
                  c.read);
        EXPECT_EQ(value, c.expected.isValid() ? c.expected : QVariant(QStringLiteral("earlier")));
    }
}

// Neither a missing key nor a missing value under an existing key changes the out value.
TEST(QueryValue, MissingKeyOrValueLeavesTheOutValueAlone) {
    const TempPrefix prefix;
    setRegistryValue(QStringLiteral("Software\\Test"), QStringLiteral("Altro"), reg::dwordValue(1));
    clsElabFileIni model;
    QVariant value = QStringLiteral("earlier");
    EXPECT_FALSE(model.QueryValue(reg::HKEY_LOCAL_MACHINE, QStringLiteral("Software\\Missing"),
                                  QStringLiteral("Valore"), value));
    EXPECT_FALSE(model.QueryValue(reg::HKEY_LOCAL_MACHINE, QStringLiteral("Software\\Test"),
                                  QStringLiteral("Valore"), value));
    EXPECT_EQ(value, QVariant(QStringLiteral("earlier")));
}
