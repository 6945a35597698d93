/*
 * Fixes the Italian texts produced by systemReason, sqliteReason, systemReasonFromText and
 * loaderReason. A listed system number gives an Italian phrase followed by the English text in
 * parentheses; an unlisted number gives a generic phrase carrying the number. A SQLite code gives
 * the Italian phrase alone when the engine text is empty, and adds the engine text in parentheses
 * otherwise. Without a code, the category is recognised from the engine text.
 */
#include "platform/ErrorReasons.h"

#include <cerrno>
#include <gtest/gtest.h>
#include <ostream>

using namespace kovaconf::platform;

namespace {

struct ReasonCase {
    int code;
    // UTF-16 literal, so accented letters such as "è" compare exactly.
    const char16_t* expected;
};

// Printed by its code, so that the tests keep their names from one build to the next.
void PrintTo(const ReasonCase& reason, std::ostream* out) {
    *out << reason.code;
}

class SystemReasonTest : public ::testing::TestWithParam<ReasonCase> {};

TEST_P(SystemReasonTest, ItalianWithTheEnglishTextInParentheses) {
    EXPECT_EQ(systemReason(GetParam().code), QString::fromUtf16(GetParam().expected));
}

// The last case, 9999, expects the generic phrase with the number appended rather than an English
// text.
INSTANTIATE_TEST_SUITE_P(
    CommonNumbers, SystemReasonTest,
    ::testing::Values(ReasonCase{EACCES, u"Permesso negato (Permission denied)"},
                      ReasonCase{ENOSPC, u"Spazio esaurito sul disco (No space left on device)"},
                      ReasonCase{EFBIG, u"File troppo grande (File too large)"},
                      ReasonCase{ENOENT,
                                 u"File o cartella inesistente (No such file or directory)"},
                      ReasonCase{EISDIR, u"È una cartella (Is a directory)"},
                      ReasonCase{ENOTDIR, u"Non è una cartella (Not a directory)"},
                      ReasonCase{EROFS, u"File system in sola lettura (Read-only file system)"},
                      ReasonCase{EEXIST, u"Il file esiste già (File exists)"},
                      ReasonCase{ENOTEMPTY, u"La cartella non è vuota (Directory not empty)"},
                      ReasonCase{EIO, u"Errore di lettura o scrittura sul dispositivo "
                                      u"(Input/output error)"},
                      ReasonCase{EDQUOT, u"Quota del disco superata (Disk quota exceeded)"},
                      ReasonCase{9999, u"Errore di sistema 9999"}));

class SqliteReasonTest : public ::testing::TestWithParam<ReasonCase> {};

TEST_P(SqliteReasonTest, ItalianWhateverTheEngineSaid) {
    EXPECT_EQ(sqliteReason(GetParam().code, QString()), QString::fromUtf16(GetParam().expected));
}

// 517 must read like 5: 517 & 0xFF is 5, the primary code that SQLite keeps in the low byte of an
// extended code. -1 expects the generic engine phrase.
INSTANTIATE_TEST_SUITE_P(
    CommonCodes, SqliteReasonTest,
    ::testing::Values(ReasonCase{5, u"Il database è bloccato da un altro programma"},
                      ReasonCase{517, u"Il database è bloccato da un altro programma"},
                      ReasonCase{11, u"Il file del database è danneggiato"},
                      ReasonCase{13, u"Database o disco pieno"},
                      ReasonCase{8, u"Il database è in sola lettura"},
                      ReasonCase{14, u"Impossibile aprire il file del database"},
                      ReasonCase{26, u"Il file non è un database"},
                      ReasonCase{10, u"Errore di lettura o scrittura sul disco"},
                      ReasonCase{19, u"Violazione di un vincolo del database"},
                      ReasonCase{-1, u"Errore del motore di database"}));

TEST(SqliteReason, TheEngineTextFollowsInParentheses) {
    EXPECT_EQ(
        sqliteReason(11, QStringLiteral("database disk image is malformed")),
        QStringLiteral("Il file del database è danneggiato (database disk image is malformed)"));
}

// -1 carries no code, so "disk I/O error" and "database is locked" must select the same phrases as
// codes 10 and 5.
TEST(SqliteReason, AnErrorWithoutItsCodeIsKnownByTheEngineText) {
    EXPECT_EQ(sqliteReason(-1, QStringLiteral("disk I/O error Unable to fetch row")),
              QStringLiteral("Errore di lettura o scrittura sul disco (disk I/O error Unable to "
                             "fetch row)"));
    EXPECT_EQ(sqliteReason(-1, QStringLiteral("database is locked")),
              QStringLiteral("Il database è bloccato da un altro programma (database is locked)"));
}

TEST(SystemReasonFromText, FindsTheNumberOfAnEnglishSystemText) {
    EXPECT_EQ(systemReasonFromText(QStringLiteral("Permission denied")),
              QStringLiteral("Permesso negato (Permission denied)"));
    // A text that matches no known number gives the generic phrase with the text in parentheses.
    EXPECT_EQ(systemReasonFromText(QStringLiteral("Unknown error")),
              QStringLiteral("Errore di sistema (Unknown error)"));
}

TEST(LoaderReason, ItalianForTheLoaderAndTheSystemReason) {
    const QString missing = QStringLiteral(
        "/x/libKovaConf.so: cannot open shared object file: No such file or directory");
    // The loader part and the system reason are both translated, the system one in lower case
    // after a colon, and the whole original message follows in parentheses.
    EXPECT_EQ(loaderReason(missing),
              QStringLiteral("Impossibile aprire il file della libreria: file o cartella "
                             "inesistente (") +
                  missing + u')');
    const QString symbol = QStringLiteral("/x/lib.so: undefined symbol: DllGetClassObject");
    // Only the start is fixed for an undefined symbol.
    EXPECT_TRUE(loaderReason(symbol).startsWith(QStringLiteral("Simbolo non definito")));
    const QString other = QStringLiteral("something unexpected");
    // An unrecognised message gets the generic loader phrase with the message in parentheses.
    EXPECT_EQ(loaderReason(other),
              QStringLiteral("Errore nel caricamento della libreria (something unexpected)"));
}

} // namespace
