/*
 * Checks how getPrivateProfileString reads an INI file placed under a temporary prefix. The
 * parameterised test runs every ReadCase row the same way: it writes the row's bytes, asks for one
 * section and key, and compares the returned count and text. The file is written as
 * drive_c/DATI/TEST.INI but looked up as C:\dati\test.ini, so each row that finds a value also
 * relies on the drive letter mapping to drive_c and on path case being ignored. Separate tests
 * cover missing files, bare file names resolved in the WINDOWS folder, and a buffer cut that must
 * not split a surrogate pair.
 */
#include "IniTestCase.h"
#include "TempPrefix.h"
#include "config/IniProfile.h"

#include <gtest/gtest.h>

using kovaconf::config::getPrivateProfileString;
using kovaconf::testing::TempPrefix;
using kovaconf::testing::text;

namespace {

// One row of the read table. The key may be a null pointer, and rows that find nothing expect
// count 0 with empty text.
struct ReadCase {
    const char* name;
    QByteArray file;
    const char16_t* section;
    const char16_t* key;
    int expectedCount;
    const char16_t* expectedText;
    // Buffer size in characters. One place is held back, so 255 lets at most 254 characters
    // through and 1 lets none; rows set it only when testing truncation.
    int bufferSize = 255;
};

// gtest prints a parameter through PrintTo in failure messages, and printing only the name keeps
// the raw file bytes out of them.
void PrintTo(const ReadCase& readCase, std::ostream* out) {
    *out << readCase.name;
}

class IniRead : public ::testing::TestWithParam<ReadCase> {};

TEST_P(IniRead, DeliversTheValueWindowsWould) {
    const TempPrefix prefix;
    const ReadCase& readCase = GetParam();
    prefix.writeFile(QStringLiteral("drive_c/DATI/TEST.INI"), readCase.file);

    // Seeding the output with "stale" shows the call overwrites it even when it returns the empty
    // default.
    QString returned = QStringLiteral("stale");
    const int count = getPrivateProfileString(text(readCase.section), text(readCase.key),
                                              QStringLiteral(""), returned, readCase.bufferSize,
                                              QStringLiteral("C:\\dati\\test.ini"));

    // The count is the number of characters delivered, e.g. 5 for "value" in BlanksAndTabsTrimmed.
    EXPECT_EQ(count, readCase.expectedCount);
    EXPECT_EQ(returned, text(readCase.expectedText));
}

// 300 characters is longer than the default buffer, so the value must be cut.
const QByteArray longValue = "[s]\r\nk=" + QByteArray(300, 'x') + "\r\n";
// The expected cut is 254 characters: the buffer of 255 minus the one place held back.
const QString first254(254, QLatin1Char('x'));
// Explicit lengths are required because these literals contain zero bytes, where the const char*
// constructor would stop.
const QByteArray utf16File("\xFF\xFE[\0s\0]\0\r\0\n\0k\0=\0\xE0\0\x01\x01\r\0\n\0", 24);
const QByteArray utf16BeFile("\xFE\xFF\0[\0s\0]\0\r\0\n\0k\0=\0\xE0\x01\x01\0\r\0\n", 24);
// The same two-byte layout with no byte-order mark. Its row expects that the file is then not
// taken as UTF-16 and k is not found.
const QByteArray utf16NoMarkFile("[\0s\0]\0\r\0\n\0k\0=\0v\0\r\0\n\0", 20);

INSTANTIATE_TEST_SUITE_P(
    Rules, IniRead,
    ::testing::Values(
        ReadCase{"NamesIgnoreCase", "[Stampa]\r\nStampantePCL=HP\r\n", u"STAMPA", u"stampantepcl",
                 2, u"HP"},
        ReadCase{"BlanksAndTabsTrimmed", "[s]\r\nk = \t value \t\r\n", u"s", u"k", 5, u"value"},
        ReadCase{"OuterDoubleQuotesRemoved", "[s]\r\nk=\" a \"\r\n", u"s", u"k", 3, u" a "},
        ReadCase{"OuterSingleQuotesRemoved", "[s]\r\nk='a'\r\n", u"s", u"k", 1, u"a"},
        ReadCase{"OnlyOneQuotePairRemoved", "[s]\r\nk=\"\"a\"\"\r\n", u"s", u"k", 3, u"\"a\""},
        ReadCase{"MismatchedQuotesKept", "[s]\r\nk=\"a'\r\n", u"s", u"k", 3, u"\"a'"},
        ReadCase{"LoneQuoteKept", "[s]\r\nk=\"\r\n", u"s", u"k", 1, u"\""},
        ReadCase{"FirstEqualsSplits", "[s]\r\nk=a=b\r\n", u"s", u"k", 3, u"a=b"},
        ReadCase{"BlanksAroundNames", "[ s ]\r\n  k\t=v\r\n", u" s", u"k ", 1, u"v"},
        ReadCase{"SemicolonLineIsComment", "[s]\r\n ;k=v\r\n", u"s", u";k", 0, u""},
        ReadCase{"HashIsOrdinary", "[s]\r\n#k=v\r\n", u"s", u"#k", 1, u"v"},
        ReadCase{"LineWithoutEqualsIsNoKey", "[s]\r\nk\r\n", u"s", u"k", 0, u""},
        ReadCase{"LinesBeforeFirstSectionUnreachable", "k=v\r\n[s]\r\n", u"s", u"k", 0, u""},
        ReadCase{"FirstDuplicateSectionWins", "[s]\r\nk=1\r\n[S]\r\nk=2\r\nj=3\r\n", u"s", u"k", 1,
                 u"1"},
        ReadCase{"LaterDuplicateSectionUnreachable", "[s]\r\nk=1\r\n[S]\r\nj=3\r\n", u"s", u"j", 0,
                 u""},
        ReadCase{"FirstDuplicateKeyWins", "[s]\r\nk=1\r\nK=2\r\n", u"s", u"k", 1, u"1"},
        ReadCase{"LfLineEnds", "[s]\nj=1\nk=v\n", u"s", u"k", 1, u"v"},
        ReadCase{"CrLineEnds", "[s]\rj=1\rk=v\r", u"s", u"k", 1, u"v"},
        ReadCase{"MixedLineEnds", "[s]\rj=1\n\rk=v\r\r\nl=w", u"s", u"l", 1, u"w"},
        ReadCase{"NoFinalLineEnd", "[s]\r\nk=v", u"s", u"k", 1, u"v"},
        ReadCase{"EmptyValueCountsZero", "[s]\r\nk=\r\n", u"s", u"k", 0, u""},
        ReadCase{"MissingKeyGivesDefault", "[s]\r\n", u"s", u"k", 0, u""},
        ReadCase{"NullKeyReadsNothing", "[s]\r\nk=v\r\n", u"s", nullptr, 0, u""},
        ReadCase{"SectionHeaderWithTrailingText", "[s] ; note\r\nk=v\r\n", u"s", u"k", 1, u"v"},
        ReadCase{"UnclosedHeaderNamesItsSection", "[s]\r\n[t \t\r\nk=v\r\n", u"T", u"k", 1, u"v"},
        ReadCase{"KeysAfterAnUnclosedHeaderAreNotTheFormerSections", "[s]\r\n[t\r\nk=v\r\n", u"s",
                 u"k", 0, u""},
        ReadCase{"ValueCutToBufferLessOne", longValue, u"s", u"k", 254,
                 reinterpret_cast<const char16_t*>(first254.utf16())},
        ReadCase{"SmallBuffer", "[s]\r\nk=abcdef\r\n", u"s", u"k", 3, u"abc", 4},
        ReadCase{"BufferOfOneDeliversNothing", "[s]\r\nk=abc\r\n", u"s", u"k", 0, u"", 1},
        ReadCase{"Windows1252", "[Citt\xE0]\r\nk=\x80 \xE8\r\n", u"CITT\u00C0", u"k", 3,
                 u"\u20AC \u00E8"},
        ReadCase{"Utf8ByteOrderMark", "\xEF\xBB\xBF[s]\r\nk=\xC3\xA0\xC4\x81\r\n", u"s", u"k", 2,
                 u"\u00E0\u0101"},
        ReadCase{"Utf16LeByteOrderMark", utf16File, u"s", u"k", 2, u"\u00E0\u0101"},
        ReadCase{"Utf16BeByteOrderMark", utf16BeFile, u"s", u"k", 2, u"\u00E0\u0101"},
        ReadCase{"Utf16WithoutMarkIsWindows1252", utf16NoMarkFile, u"s", u"k", 0, u""}),
    [](const ::testing::TestParamInfo<ReadCase>& caseInfo) {
        // Each row's name becomes its test name, so names must be unique and use only letters,
        // digits and underscores.
        return std::string(caseInfo.param.name);
    });

// A missing file, a missing folder, a folder in the file's place and a null path each give the
// default "predefinito". The count is 11, its length.
TEST(IniReadFile, MissingFileOrDirectoryGivesTheDefault) {
    const TempPrefix prefix;
    // A folder named like an INI file, used as the third path.
    prefix.makeDirectory(QStringLiteral("drive_c/DATI/CARTELLA.INI"));
    QString returned;
    for (const QString& path :
         {QStringLiteral("C:\\DATI\\NONCE.INI"), QStringLiteral("C:\\NONCE\\X.INI"),
          QStringLiteral("C:\\DATI\\CARTELLA.INI"), QString()}) {
        // The failing path is streamed into the message so the loop's failures can be told apart.
        EXPECT_EQ(getPrivateProfileString(QStringLiteral("s"), QStringLiteral("k"),
                                          QStringLiteral("predefinito"), returned, 255, path),
                  11)
            << path.toStdString();
        EXPECT_EQ(returned, QStringLiteral("predefinito"));
    }
}

// A path with no folder part resolves to drive_c/WINDOWS; section and key are given in different
// case from the file.
TEST(IniReadFile, BareNameIsAFileOfTheWindowsDirectory) {
    const TempPrefix prefix;
    prefix.writeFile(QStringLiteral("drive_c/WINDOWS/QUARO.INI"), "[QUARO]\r\nVersione=4\r\n");
    QString returned;
    EXPECT_EQ(getPrivateProfileString(QStringLiteral("quaro"), QStringLiteral("versione"),
                                      QStringLiteral(""), returned, 255,
                                      QStringLiteral("quaro.ini")),
              1);
    EXPECT_EQ(returned, QStringLiteral("4"));
}

// The UTF-8 value is "ab" followed by a character outside the basic plane, which takes two UTF-16
// units. A buffer of 4 leaves room for 3 units: a, b and half of the pair. The half is dropped, so
// the count is 2, not 3.
TEST(IniReadFile, SurrogatePairIsNeverCutInHalf) {
    const TempPrefix prefix;
    prefix.writeFile(QStringLiteral("drive_c/T.INI"),
                     "\xEF\xBB\xBF[s]\r\nk=ab\xF0\x9F\x98\x80\r\n");
    QString returned;
    EXPECT_EQ(getPrivateProfileString(QStringLiteral("s"), QStringLiteral("k"), QStringLiteral(""),
                                      returned, 4, QStringLiteral("C:\\T.INI")),
              2);
    EXPECT_EQ(returned, QStringLiteral("ab"));
}

} // namespace
