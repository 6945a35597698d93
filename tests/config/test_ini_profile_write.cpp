/*
 * Checks writePrivateProfileString by the exact bytes it leaves on disk. Each WriteCase row seeds
 * drive_c/DATI/TEST.INI, or leaves it absent, then makes one write and compares success, whether
 * an error text was given, the file bytes and whether the file exists. Rows cover replacing,
 * inserting and removing keys and sections while untouched lines keep their bytes, keeping the
 * file's encoding, and refusals that must leave the file as it was. Standalone tests cover a round
 * trip through getPrivateProfileString, a missing folder, a folder in the file's place, a
 * read-only file and a bare name written to the WINDOWS folder.
 */
#include "IniTestCase.h"
#include "TempPrefix.h"
#include "config/IniProfile.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

using kovaconf::config::getPrivateProfileString;
using kovaconf::config::writePrivateProfileString;
using kovaconf::testing::TempPrefix;
using kovaconf::testing::text;

namespace {

// The path handed to the calls, and the same file relative to the prefix for seeding and reading
// back.
const QString filePath = QStringLiteral("C:\\DATI\\TEST.INI");
const QString nativeName = QStringLiteral("drive_c/DATI/TEST.INI");

// A null key or null value selects removal, and a null section is refused, as the rows show.
struct WriteCase {
    const char* name;
    QByteArray before; // an empty text here means: no file
    const char16_t* section;
    const char16_t* key;
    const char16_t* value;
    // Besides the return value, this also decides whether the error text must be empty (success)
    // or filled (failure).
    bool succeeds;
    QByteArray after; // an empty text here means: still no file
};

void PrintTo(const WriteCase& writeCase, std::ostream* out) {
    *out << writeCase.name;
}

class IniWrite : public ::testing::TestWithParam<WriteCase> {};

TEST_P(IniWrite, LeavesTheExpectedBytes) {
    const TempPrefix prefix;
    const WriteCase& writeCase = GetParam();
    // DATI always exists, so MissingFileCreated tests creating a file in an existing folder, never
    // folder creation.
    prefix.makeDirectory(QStringLiteral("drive_c/DATI"));
    if (!writeCase.before.isEmpty())
        prefix.writeFile(nativeName, writeCase.before);

    // The error text is an out-parameter given by pointer. It must stay empty on success.
    QString error;
    EXPECT_EQ(writePrivateProfileString(text(writeCase.section), text(writeCase.key),
                                        text(writeCase.value), filePath, &error),
              writeCase.succeeds);
    EXPECT_EQ(error.isEmpty(), writeCase.succeeds) << error.toStdString();
    EXPECT_EQ(prefix.readFile(nativeName), writeCase.after);
    // Existence is checked apart from the bytes because an empty expected text must mean the file
    // is absent, not an empty file.
    EXPECT_EQ(QFileInfo::exists(prefix.path(nativeName)), !writeCase.after.isEmpty());
}

// The literal is split before "1" because "\0" followed directly by "1" would be read as the
// single octal escape \01.
const QByteArray utf16Before("\xFF\xFE[\0s\0]\0\r\0\n\0k\0=\0"
                             "1\0\r\0\n\0",
                             20);
const QByteArray utf16After("\xFF\xFE[\0s\0]\0\r\0\n\0k\0=\0\x01\x01\r\0\n\0", 22);
// Split for the same reason: the "1" after "\0" must not join the octal escape.
const QByteArray utf16BeBefore("\xFE\xFF\0[\0s\0]\0\r\0\n\0k\0=\0"
                               "1\0\r\0\n",
                               22);
const QByteArray utf16BeAfter("\xFE\xFF\0[\0s\0]\0\r\0\n\0k\0=\x01\x01\0\r\0\n", 22);
// Split at "1" to keep it out of the preceding octal escape; the length of 32 covers the embedded
// zero bytes.
const QByteArray utf16BeWithNewKey("\xFE\xFF\0[\0s\0]\0\r\0\n\0k\0=\0"
                                   "1\0\r\0\n\0j\0=\0\xE8\0\r\0\n",
                                   32);

INSTANTIATE_TEST_SUITE_P(
    Rules, IniWrite,
    ::testing::Values(
        WriteCase{"ReplaceKeepsSpellingAndOtherLines",
                  "; testa\r\n[Stampa]\r\n StampantePCL = vecchia \r\n\r\n[x]\r\ny=1\r\n",
                  u"STAMPA", u"stampantepcl", u"nuova", true,
                  "; testa\r\n[Stampa]\r\nStampantePCL=nuova\r\n\r\n[x]\r\ny=1\r\n"},
        WriteCase{"NewKeyAfterLastKeyOfSection", "[a]\r\nk=1\r\n; nota\r\n\r\n[b]\r\nz=1\r\n", u"A",
                  u"Nuova", u"2", true, "[a]\r\nk=1\r\nNuova=2\r\n; nota\r\n\r\n[b]\r\nz=1\r\n"},
        WriteCase{"NewKeyInSectionWithoutKeys", "[a]\r\n; nota\r\n[b]\r\n", u"a", u"k", u"v", true,
                  "[a]\r\nk=v\r\n; nota\r\n[b]\r\n"},
        WriteCase{"NewSectionAtEnd", "[a]\r\nk=1\r\n", u"Nuova", u"j", u"2", true,
                  "[a]\r\nk=1\r\n[Nuova]\r\nj=2\r\n"},
        WriteCase{"NewSectionAfterUnterminatedLine", "[a]\r\nk=1", u"b", u"j", u"2", true,
                  "[a]\r\nk=1\r\n[b]\r\nj=2\r\n"},
        WriteCase{"NewSectionAfterBlankLine", "[a]\r\nk=1\r\n\r\n", u"b", u"j", u"2", true,
                  "[a]\r\nk=1\r\n\r\n[b]\r\nj=2\r\n"},
        WriteCase{"MissingFileCreated", "", u"s", u"k", u"v", true, "[s]\r\nk=v\r\n"},
        WriteCase{"ValueWrittenAsGiven", "[s]\r\n", u"s", u"k", u" \"x\" ", true,
                  "[s]\r\nk= \"x\" \r\n"},
        WriteCase{"UntouchedLinesKeepTheirEnds", "[a]\nk=1\nj=2\n", u"a", u"k", u"9", true,
                  "[a]\nk=9\r\nj=2\n"},
        WriteCase{"MixedLineEndsKept", "[a]\rj=1\n\rk=1\r\r\nl=2", u"a", u"k", u"9", true,
                  "[a]\rj=1\n\rk=9\r\n\r\nl=2"},
        WriteCase{"SameValueLeavesFileAlone", "[a]\nk=1\n", u"a", u"k", u"1", true, "[a]\nk=1\n"},
        WriteCase{"FirstDuplicateKeyChanged", "[a]\r\nk=1\r\nk=2\r\n", u"a", u"K", u"3", true,
                  "[a]\r\nk=3\r\nk=2\r\n"},
        WriteCase{"FirstDuplicateSectionChanged", "[a]\r\nk=1\r\n[A]\r\nk=2\r\n", u"a", u"k", u"3",
                  true, "[a]\r\nk=3\r\n[A]\r\nk=2\r\n"},
        WriteCase{"LinesBeforeFirstSectionKept", "k=v\r\n[s]\r\n", u"s", u"k", u"w", true,
                  "k=v\r\n[s]\r\nk=w\r\n"},
        WriteCase{"NullValueRemovesKeyAndDuplicates", "[a]\r\nk=1\r\nj=2\r\nK=3\r\n[b]\r\nk=4\r\n",
                  u"A", u"k", nullptr, true, "[a]\r\nj=2\r\n[b]\r\nk=4\r\n"},
        WriteCase{"NullKeyRemovesEverySectionOfTheName",
                  "; testa\r\n[a]\r\nk=1\r\n\r\n[b]\r\nj=2\r\n[A]\r\nx=1\r\n", u"a", nullptr,
                  nullptr, true, "; testa\r\n[b]\r\nj=2\r\n"},
        WriteCase{"EmptyKeyIsAKeyNotARemoval", "[a]\r\nk=1\r\n", u"a", u"", u"v", true,
                  "[a]\r\nk=1\r\n=v\r\n"},
        WriteCase{"RemovingWhatIsMissingChangesNothing", "[a]\nk=1\n", u"b", nullptr, nullptr, true,
                  "[a]\nk=1\n"},
        WriteCase{"RemovalOnMissingFileCreatesNothing", "", u"a", u"k", nullptr, true, ""},
        WriteCase{"Windows1252OnDisk", "[s]\r\n", u"Citt\u00E0", u"k", u"\u20AC\u00E8", true,
                  "[s]\r\n[Citt\xE0]\r\nk=\x80\xE8\r\n"},
        WriteCase{"Utf8FileStaysUtf8", "\xEF\xBB\xBF[s]\r\n", u"s", u"k", u"\u0101", true,
                  "\xEF\xBB\xBF[s]\r\nk=\xC4\x81\r\n"},
        WriteCase{"Utf16FileStaysUtf16", utf16Before, u"s", u"k", u"\u0101", true, utf16After},
        WriteCase{"Utf16BeFileStaysUtf16Be", utf16BeBefore, u"s", u"k", u"\u0101", true,
                  utf16BeAfter},
        WriteCase{"Utf16BeNewKeyInItsEncoding", utf16BeBefore, u"s", u"j", u"\u00E8", true,
                  utf16BeWithNewKey},
        WriteCase{"UnrepresentableCharacterRefused", "[s]\r\nk=1\r\n", u"s", u"k", u"a\u0101b",
                  false, "[s]\r\nk=1\r\n"},
        WriteCase{"UnrepresentableSectionRefused", "", u"\u0101", u"k", u"v", false, ""},
        WriteCase{"LineBreakInValueRefused", "[s]\r\nk=1\r\n", u"s", u"k", u"a\r\n[x]", false,
                  "[s]\r\nk=1\r\n"},
        WriteCase{"EqualsInKeyRefused", "[s]\r\nk=1\r\n", u"s", u"a=b", u"v", false,
                  "[s]\r\nk=1\r\n"},
        WriteCase{"CommentKeyRefused", "[s]\r\n", u"s", u" ;k", u"v", false, "[s]\r\n"},
        WriteCase{"NullSectionRefused", "[s]\r\n", nullptr, u"k", u"v", false, "[s]\r\n"}),
    [](const ::testing::TestParamInfo<WriteCase>& caseInfo) {
        // As in the read suite, each row's name becomes the test name.
        return std::string(caseInfo.param.name);
    });

// The value is stored exactly as given, but reading trims the blanks and then one pair of quotes.
// So "  'x'  " reads back as x with count 1, even with section and key asked for in other case.
TEST(IniWriteFile, WrittenValuesReadBackTrimmed) {
    const TempPrefix prefix;
    prefix.makeDirectory(QStringLiteral("drive_c/DATI"));
    // ASSERT stops here if the write failed, since the read below would then say nothing.
    ASSERT_TRUE(writePrivateProfileString(QStringLiteral("s"), QStringLiteral("k"),
                                          QStringLiteral("  'x'  "), filePath));
    QString returned;
    EXPECT_EQ(getPrivateProfileString(QStringLiteral("S"), QStringLiteral("K"), QString(), returned,
                                      255, filePath),
              1);
    EXPECT_EQ(returned, QStringLiteral("x"));
}

// The write does not create missing folders. The error text must contain "non esiste", and no
// NONCE folder may appear.
TEST(IniWriteFile, MissingDirectoryIsAFailure) {
    const TempPrefix prefix;
    QString error;
    EXPECT_FALSE(writePrivateProfileString(QStringLiteral("s"), QStringLiteral("k"),
                                           QStringLiteral("v"), QStringLiteral("C:\\NONCE\\X.INI"),
                                           &error));
    EXPECT_TRUE(error.contains(QStringLiteral("non esiste"))) << error.toStdString();
    EXPECT_FALSE(QFileInfo::exists(prefix.path(QStringLiteral("drive_c/NONCE"))));
}

// A folder with the file's name makes the write fail, and the folder must still be there
// afterwards.
TEST(IniWriteFile, ADirectoryInPlaceOfTheFileIsAFailure) {
    const TempPrefix prefix;
    prefix.makeDirectory(QStringLiteral("drive_c/DATI/TEST.INI"));
    EXPECT_FALSE(writePrivateProfileString(QStringLiteral("s"), QStringLiteral("k"),
                                           QStringLiteral("v"), filePath));
    EXPECT_TRUE(QFileInfo(prefix.path(nativeName)).isDir());
}

TEST(IniWriteFile, ReadOnlyFileIsRefusedAndLeftUnchanged) {
    const TempPrefix prefix;
    const QByteArray before = "[s]\r\nk=old\r\n";
    prefix.writeFile(nativeName, before);
    // Only read permissions for owner and group, so the file cannot be opened for writing.
    QFile::setPermissions(prefix.path(nativeName), QFile::ReadOwner | QFile::ReadGroup);
    QString error;
    EXPECT_FALSE(writePrivateProfileString(QStringLiteral("s"), QStringLiteral("k"),
                                           QStringLiteral("new"), filePath, &error));
    // The refusal must be reported as a read-only file in the error text, not just as a false
    // return.
    EXPECT_TRUE(error.contains(QStringLiteral("sola lettura"))) << error.toStdString();
    // Permissions are restored only after the write attempt, so the refusal was tested against the
    // read-only file. The bytes must still equal before.
    QFile::setPermissions(prefix.path(nativeName), QFile::ReadOwner | QFile::WriteOwner);
    EXPECT_EQ(prefix.readFile(nativeName), before);
}

// A bare name is created in the WINDOWS folder as a new section line and key line, both ending in
// CRLF.
TEST(IniWriteFile, BareNameIsWrittenInTheUsersWindowsDirectory) {
    const TempPrefix prefix;
    // The folder is made first because writes never create folders (see
    // MissingDirectoryIsAFailure).
    prefix.makeDirectory(QStringLiteral("drive_c/WINDOWS"));
    ASSERT_TRUE(writePrivateProfileString(QStringLiteral("s"), QStringLiteral("k"),
                                          QStringLiteral("v"), QStringLiteral("QUARO.INI")));
    EXPECT_EQ(prefix.readFile(QStringLiteral("drive_c/WINDOWS/QUARO.INI")), "[s]\r\nk=v\r\n");
}

} // namespace
