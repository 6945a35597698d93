// Jet's stored currency, dates and single-precision numbers become exact decimal text, ISO
// date text and the double a user would read.
#include "database/jet/JetValues.h"

#include <gtest/gtest.h>
#include <limits>

namespace kovaconf::database::jet {
namespace {

TEST(JetValues, CurrencyIsExactDecimalTextWithFourDecimals) {
    struct Case {
        qint64 stored;
        const char* text;
    };
    const Case cases[] = {
        {0, "0.0000"},
        {123456, "12.3456"},
        {-5, "-0.0005"},
        {-123450000, "-12345.0000"},
        {std::numeric_limits<qint64>::max(), "922337203685477.5807"},
        {std::numeric_limits<qint64>::min(), "-922337203685477.5808"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(currencyText(c.stored), QString::fromLatin1(c.text)) << c.stored;
}

TEST(JetValues, DatesAreIsoTextToTheNearestSecond) {
    struct Case {
        double days;
        const char* text;
    };
    const Case cases[] = {
        {0.0, "1899-12-30 00:00:00"},
        {1.5, "1899-12-31 12:00:00"},
        {38000.0, "2004-01-14 00:00:00"},
        {38000.75, "2004-01-14 18:00:00"},
        // Before the epoch the fraction still counts forward from midnight.
        {-1.25, "1899-12-29 06:00:00"},
        // Half a second before midnight rounds into the next day.
        {38000.0 + 86399.6 / 86400.0, "2004-01-15 00:00:00"},
        {2958465.0, "9999-12-31 00:00:00"},
        {-657434.0, "0100-01-01 00:00:00"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(dateTimeText(c.days).toString(), QString::fromLatin1(c.text)) << c.days;

    for (const double outOfRange : {2958466.0, -657435.0, std::numeric_limits<double>::quiet_NaN(),
                                    std::numeric_limits<double>::infinity()})
        EXPECT_TRUE(dateTimeText(outOfRange).isNull()) << outOfRange;
}

TEST(JetValues, SinglesKeepTheirShortestDecimalForm) {
    EXPECT_EQ(singleValue(1.1f), 1.1);
    EXPECT_EQ(singleValue(-0.3f), -0.3);
    EXPECT_EQ(singleValue(16777216.0f), 16777216.0);
    EXPECT_EQ(singleValue(3.4028235e38f), 3.4028235e38);
}

} // namespace
} // namespace kovaconf::database::jet
