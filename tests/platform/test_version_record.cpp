// The version record of the stand-in machine: the two record sizes, the facts of the
// prefix, and the suite checks the terminal-server tests make.
#include "TempPrefix.h"
#include "platform/PrefixSettings.h"
#include "platform/VersionRecord.h"

#include <gmock/gmock.h>

namespace kovaconf::platform {
namespace {

// True when the machine's suite mask holds every bit of suite; only the suite field is compared,
// with the AND condition.
bool suiteCheck(std::uint16_t suite) {
    OsVersionInfoEx wanted;
    wanted.dwOSVersionInfoSize = OSVERSIONINFOEX_SIZE;
    wanted.wSuiteMask = suite;
    return verifyVersionInfo(wanted, VER_SUITENAME, verSetConditionMask(0, VER_SUITENAME, VER_AND));
}

// A fresh prefix holds no version facts, so getVersionEx reports built-in defaults; the suite
// checks show the default mask has the single-user bit but not the terminal bit.
TEST(VersionRecord, WithoutFactsTheMachineIsAnXpWorkstation) {
    const kovaconf::testing::TempPrefix prefix;
    OsVersionInfoEx info;
    info.dwOSVersionInfoSize = OSVERSIONINFOEX_SIZE;
    ASSERT_TRUE(getVersionEx(&info));
    EXPECT_EQ(info.dwPlatformId, 2u);
    EXPECT_EQ(info.dwMajorVersion, 5u);
    EXPECT_EQ(info.dwMinorVersion, 1u);
    EXPECT_EQ(info.dwBuildNumber, 2600u);
    EXPECT_STREQ(info.szCSDVersion, "Service Pack 3");
    EXPECT_EQ(info.wServicePackMajor, 3);
    EXPECT_EQ(info.wProductType, VER_NT_WORKSTATION);
    EXPECT_EQ(info.wSuiteMask, VER_SUITE_SINGLEUSERTS);
    EXPECT_FALSE(suiteCheck(VER_SUITE_TERMINAL));
    EXPECT_TRUE(suiteCheck(VER_SUITE_SINGLEUSERTS));
}

TEST(VersionRecord, TheShortRecordLeavesTheExtendedFieldsAlone) {
    const kovaconf::testing::TempPrefix prefix;
    OsVersionInfoEx info;
    // The extended fields get a marker pattern first, so the test can tell they were left alone
    // when only the short record size is given.
    info.wSuiteMask = 0x5A5A;
    info.wProductType = 0x5A;
    info.dwOSVersionInfoSize = OSVERSIONINFO_SIZE;
    ASSERT_TRUE(getVersionEx(&info));
    EXPECT_EQ(info.dwMajorVersion, 5u);
    EXPECT_EQ(info.wSuiteMask, 0x5A5A);
    EXPECT_EQ(info.wProductType, 0x5A);

    // Any other size, 0 included, is refused and nothing is filled in: dwMajorVersion keeps its
    // initial 0.
    for (const std::uint32_t size : {0u, 147u, 152u, 157u}) {
        OsVersionInfoEx refused;
        refused.dwOSVersionInfoSize = size;
        EXPECT_FALSE(getVersionEx(&refused)) << size;
        EXPECT_EQ(refused.dwMajorVersion, 0u) << size;
    }
    EXPECT_FALSE(getVersionEx(nullptr));
}

TEST(VersionRecord, FactsOfThePrefixDescribeAnotherMachine) {
    const kovaconf::testing::TempPrefix prefix;
    // Each fact set through PrefixSettings replaces the matching default.
    PrefixSettings::setValue(QStringLiteral("version/major"), 5);
    PrefixSettings::setValue(QStringLiteral("version/minor"), 2);
    PrefixSettings::setValue(QStringLiteral("version/build"), 3790);
    PrefixSettings::setValue(QStringLiteral("version/productType"), 3);
    // The suite mask is accepted as a hexadecimal string, so "0x0110" reads as 0x110.
    PrefixSettings::setValue(QStringLiteral("version/suiteMask"), QStringLiteral("0x0110"));
    PrefixSettings::setValue(QStringLiteral("version/csdVersion"),
                             QStringLiteral("Service Pack 2"));
    // A platform id that is not a number is ignored and the default 2 stays, as checked below.
    PrefixSettings::setValue(QStringLiteral("version/platformId"), QStringLiteral("not a number"));

    OsVersionInfoEx info;
    info.dwOSVersionInfoSize = OSVERSIONINFOEX_SIZE;
    ASSERT_TRUE(getVersionEx(&info));
    EXPECT_EQ(info.dwMinorVersion, 2u);
    EXPECT_EQ(info.dwBuildNumber, 3790u);
    EXPECT_EQ(info.dwPlatformId, 2u);
    // Product type 3 reads back as VER_NT_SERVER.
    EXPECT_EQ(info.wProductType, VER_NT_SERVER);
    EXPECT_EQ(info.wSuiteMask, 0x110);
    EXPECT_STREQ(info.szCSDVersion, "Service Pack 2");
    EXPECT_TRUE(suiteCheck(VER_SUITE_TERMINAL));
    EXPECT_TRUE(suiteCheck(VER_SUITE_TERMINAL | VER_SUITE_SINGLEUSERTS));
    // 0x80 is not set in 0x110, so the AND check fails.
    EXPECT_FALSE(suiteCheck(0x80));
}

TEST(VersionRecord, VerifyComparesEachRequestedField) {
    const kovaconf::testing::TempPrefix prefix;
    // The prefix sets no facts, so the machine compared against is the default one: major 5, a
    // workstation, only the single-user suite bit.
    OsVersionInfoEx wanted;
    wanted.dwOSVersionInfoSize = OSVERSIONINFOEX_SIZE;
    wanted.dwMajorVersion = 5;
    wanted.wProductType = VER_NT_SERVER;
    wanted.wSuiteMask = 0x110;
    constexpr std::uint32_t major = 0x02;
    constexpr std::uint32_t product = 0x80;
    constexpr std::uint8_t equal = 1;
    constexpr std::uint8_t greater = 2;
    constexpr std::uint8_t orCondition = 7;

    // Major 5 equals the machine's 5 but is not greater; adding the product type fails because the
    // wanted server differs from the workstation.
    EXPECT_TRUE(verifyVersionInfo(wanted, major, verSetConditionMask(0, major, equal)));
    EXPECT_FALSE(verifyVersionInfo(wanted, major, verSetConditionMask(0, major, greater)));
    EXPECT_FALSE(verifyVersionInfo(
        wanted, major | product,
        verSetConditionMask(verSetConditionMask(0, major, equal), product, equal)));
    // With the OR condition, sharing the single-user bit is enough; AND also needs the terminal
    // bit in 0x110, which the machine lacks.
    EXPECT_TRUE(verifyVersionInfo(wanted, VER_SUITENAME,
                                  verSetConditionMask(0, VER_SUITENAME, orCondition)));
    EXPECT_FALSE(
        verifyVersionInfo(wanted, VER_SUITENAME, verSetConditionMask(0, VER_SUITENAME, VER_AND)));
    // A field asked for without a condition, or no field at all, is an error.
    EXPECT_FALSE(verifyVersionInfo(wanted, major, 0));
    EXPECT_FALSE(verifyVersionInfo(wanted, 0, verSetConditionMask(0, major, equal)));
    // A later condition for the same field replaces the earlier one.
    EXPECT_TRUE(verifyVersionInfo(
        wanted, major, verSetConditionMask(verSetConditionMask(0, major, greater), major, equal)));
}

} // namespace
} // namespace kovaconf::platform
