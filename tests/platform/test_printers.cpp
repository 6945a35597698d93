/*
 * Checks that installedPrinters returns the names listed under names in the [printers] section of
 * the prefix's kovaconf.ini, in file order, and that it rereads the file on every call.
 */
#include "TempPrefix.h"
#include "platform/Printers.h"

#include <gtest/gtest.h>

using kovaconf::platform::installedPrinters;
using kovaconf::testing::TempPrefix;

TEST(InstalledPrinters, FixedListOfThePrefixInItsOrder) {
    // Names keep their file order and lose the spaces after commas. An empty value gives an empty
    // list, and quotes keep a comma inside a single name.
    const struct {
        const char* line;
        QStringList expected;
    } cases[] = {
        {"names=Zeta PCL, HP LaserJet 4000 Series PCL 5e, Alfa",
         {QStringLiteral("Zeta PCL"), QStringLiteral("HP LaserJet 4000 Series PCL 5e"),
          QStringLiteral("Alfa")}},
        {"names=Sola", {QStringLiteral("Sola")}},
        {"names=", {}},
        {"names=\"Con, virgola\", Altra",
         {QStringLiteral("Con, virgola"), QStringLiteral("Altra")}},
    };
    for (const auto& testCase : cases) {
        // A fresh prefix for each case, so no case reads the file of the previous one.
        const TempPrefix prefix;
        prefix.writeFile(QStringLiteral("kovaconf.ini"),
                         QByteArray("[printers]\n") + testCase.line + "\n");
        EXPECT_EQ(installedPrinters(), testCase.expected) << testCase.line;
    }
}

TEST(InstalledPrinters, RewrittenListIsSeenByTheNextQuery) {
    const TempPrefix prefix;
    prefix.writeFile(QStringLiteral("kovaconf.ini"), "[printers]\nnames=Uno\n");
    EXPECT_EQ(installedPrinters(), QStringList{QStringLiteral("Uno")});
    // Rewritten between calls: the second query must return both names, so the list cannot be
    // cached from the first read.
    prefix.writeFile(QStringLiteral("kovaconf.ini"), "[printers]\nnames=Uno, Due\n");
    EXPECT_EQ(installedPrinters(), (QStringList{QStringLiteral("Uno"), QStringLiteral("Due")}));
}
