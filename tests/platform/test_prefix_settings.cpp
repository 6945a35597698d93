/*
 * Checks PrefixSettings reads, writes and defaults inside a TempPrefix, and how Prefix::root is
 * chosen when no root has been set.
 */
#include "TempPrefix.h"
#include "platform/Prefix.h"
#include "platform/PrefixSettings.h"

#include <gtest/gtest.h>

using kovaconf::platform::Prefix;
using kovaconf::platform::PrefixSettings;
using kovaconf::testing::TempPrefix;

TEST(PrefixSettings, MissingFileGivesTheDefaults) {
    const TempPrefix prefix;
    EXPECT_EQ(PrefixSettings::value(QStringLiteral("database/password"), QStringLiteral("d")),
              QStringLiteral("d"));
    // With no settings file, both the text and the integer lookups return the caller's default.
    EXPECT_EQ(PrefixSettings::intValue(QStringLiteral("version/major"), 5), 5);
}

TEST(PrefixSettings, ValuesWrittenAreReadBack) {
    const TempPrefix prefix;
    ASSERT_TRUE(PrefixSettings::setValue(QStringLiteral("version/major"), 6));
    EXPECT_EQ(PrefixSettings::intValue(QStringLiteral("version/major"), 5), 6);
    EXPECT_TRUE(PrefixSettings::contains(QStringLiteral("version/major")));
}

TEST(Prefix, FollowsTheEnvironmentWhenNotSet) {
    // Clearing the explicit root lets KOVACONF_PREFIX decide.
    Prefix::setRoot(QString());
    qputenv("KOVACONF_PREFIX", "/tmp/some-prefix");
    EXPECT_EQ(Prefix::root(), QStringLiteral("/tmp/some-prefix"));
    qunsetenv("KOVACONF_PREFIX");
    // Without the variable, the root falls back to a path ending in "/kovaconf".
    EXPECT_TRUE(Prefix::root().endsWith(QStringLiteral("/kovaconf")));
}

// The file is rewritten directly rather than through PrefixSettings, standing for another process.
// The second read must see "bianchi", so no value may be kept from the earlier read.
TEST(PrefixSettings, ChangeByAnotherProcessIsSeenByTheNextRead) {
    const TempPrefix prefix;
    prefix.writeFile(QStringLiteral("kovaconf.ini"), "[windows]\r\nuserName=rossi\r\n");
    EXPECT_EQ(PrefixSettings::value(QStringLiteral("windows/userName"), QString()),
              QStringLiteral("rossi"));
    prefix.writeFile(QStringLiteral("kovaconf.ini"), "[windows]\r\nuserName=bianchi\r\n");
    EXPECT_EQ(PrefixSettings::value(QStringLiteral("windows/userName"), QString()),
              QStringLiteral("bianchi"));
}
