/*
 * Checks how connection strings are parsed and written back. parse splits semicolon-separated
 * key=value parts, and value looks keys up without regard to case. setValue replaces an entry
 * whose key differs only in case, and toString quotes values so they survive another parse. Text
 * that is not a run of key=value parts makes parse throw KovaError.
 */
#include "database/ConnectionString.h"
#include "platform/KovaError.h"

#include <gtest/gtest.h>

using kovaconf::KovaError;
using kovaconf::database::ConnectionString;

TEST(ConnectionString, ReadsKeysWithoutRegardToCase) {
    const ConnectionString text = ConnectionString::parse(
        QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=C:\\QUARO\\DATI\\\\PRABIL.MDB;"
                       "Jet OLEDB:Database Password=tramoli"));
    EXPECT_EQ(text.value(QStringLiteral("provider")), QStringLiteral("Microsoft.Jet.OLEDB.4.0"));
    EXPECT_EQ(text.value(QStringLiteral("DATA SOURCE")),
              QStringLiteral("C:\\QUARO\\DATI\\\\PRABIL.MDB"));
    EXPECT_EQ(text.value(QStringLiteral("jet oledb:database password")), QStringLiteral("tramoli"));
    // A key that is absent gives a null QString, not just an empty one, so callers can tell it
    // apart from an empty value.
    EXPECT_TRUE(text.value(QStringLiteral("Mode")).isNull());
}

TEST(ConnectionString, QuotedValuesAndEmptyParts) {
    // Blank parts between semicolons are skipped and spaces around keys and unquoted values are
    // trimmed. A double-quoted value may hold a semicolon, and a doubled quote inside single
    // quotes stands for one quote.
    const ConnectionString text = ConnectionString::parse(
        QStringLiteral(" ; Data Source = \"C:\\A;B\\X.MDB\" ;;User ID='O''Brien';Extra= plain "));
    EXPECT_EQ(text.value(QStringLiteral("Data Source")), QStringLiteral("C:\\A;B\\X.MDB"));
    EXPECT_EQ(text.value(QStringLiteral("User ID")), QStringLiteral("O'Brien"));
    EXPECT_EQ(text.value(QStringLiteral("Extra")), QStringLiteral("plain"));
}

TEST(ConnectionString, TextFormRoundTripsValuesThatNeedQuotes) {
    ConnectionString text;
    text.setValue(QStringLiteral("Provider"), QStringLiteral("Microsoft.Jet.OLEDB.4.0"));
    text.setValue(QStringLiteral("Data Source"), QStringLiteral("C:\\A;B\\\"X\".MDB"));
    // The same key in another case replaces the earlier value. The count of "Source" in the text
    // shows that no second entry was added.
    text.setValue(QStringLiteral("data source"), QStringLiteral("C:\\A;B\\\"Y\".MDB"));
    const ConnectionString back = ConnectionString::parse(text.toString());
    EXPECT_EQ(back.value(QStringLiteral("Data Source")), QStringLiteral("C:\\A;B\\\"Y\".MDB"));
    EXPECT_EQ(text.toString().count(QStringLiteral("Source")), 1);
}

TEST(ConnectionString, MalformedTextIsRefused) {
    // Each input breaks the form in one way: a key without '=', an empty key, an unclosed quote,
    // text after a closing quote, and a bare part between valid ones.
    for (const QString& bad :
         {QStringLiteral("Provider"), QStringLiteral("=x"), QStringLiteral("Data Source=\"C:\\X"),
          QStringLiteral("Data Source=\"C:\\X\" tail"),
          QStringLiteral("Provider=x;garbage;Mode=3")}) {
        EXPECT_THROW(ConnectionString::parse(bad), KovaError) << bad.toStdString();
    }
}
