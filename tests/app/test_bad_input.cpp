// Bad input to the commands: a prefix that does not exist and a QUARO.INI that cannot be read
// are reported as such, with the file, the reason and the exit code; a disk that fills up
// leaves no truncated picture and no half-built demo.
#include "ProgramRun.h"
#include "QuaroIni.h"
#include "TempPrefix.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <sys/stat.h>

using kovaconf::testing::ProgramRun;
using kovaconf::testing::TempPrefix;

namespace {

// The settings file relative to the prefix root, used both to create it and to name it in the
// expected messages.
const QString quaroIni = QStringLiteral("drive_c/WINDOWS/QUARO.INI");

// Each call goes through --prefix, so every test picks the prefix the program works on; the limits
// pass straight through to runProgram.
ProgramRun kovaconf(const QString& prefix, const QStringList& arguments,
                    kovaconf::testing::ProgramLimits limits = {}) {
    return kovaconf::testing::runProgram(
        QStringLiteral(KOVACONF_PROGRAM),
        QStringList{QStringLiteral("--prefix"), prefix} + arguments, limits);
}

QByteArray missingPrefixMessage(const QString& root) {
    return QStringLiteral("Il prefisso %1 non esiste: non c'è alcuna installazione di QUARO da "
                          "configurare.\n")
        .arg(root)
        .toUtf8();
}

QByteArray unreadableMessage(const TempPrefix& prefix, const char* reason) {
    // The reason is given as the cases pass it: the translated system text followed by the English
    // one in brackets.
    return QStringLiteral("Impossibile leggere il file %1: %2.\n")
        .arg(prefix.path(quaroIni), QString::fromUtf8(reason))
        .toUtf8();
}

TEST(BadInput, AMissingPrefixIsNamedAsSuch) {
    const TempPrefix parent;
    // A child of a fresh temporary folder that is never created, so the prefix surely does not
    // exist.
    const QString missing = parent.path(QStringLiteral("mancante"));
    const QString pictures = parent.path(QStringLiteral("immagini"));
    const struct {
        QStringList arguments;
        int exitCode;
    } cases[] = {
        {{QStringLiteral("show"), QStringLiteral("--screenshot"), pictures}, 1},
        {{QStringLiteral("ini"), QStringLiteral("get"), QStringLiteral("Licenza"),
          QStringLiteral("Denominazione")},
         1},
        {{QStringLiteral("config"), QStringLiteral("dump")}, 1},
        {{QStringLiteral("register")}, 1},
    };
    // Each command, whatever arguments it takes, must stop at the missing prefix with exit 1.
    for (const auto& c : cases) {
        const ProgramRun run = kovaconf(missing, c.arguments);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.arguments.join(u' ').toStdString();
        // The message must end stderr exactly, its newline included, whatever is printed before
        // it.
        EXPECT_TRUE(run.err.endsWith(missingPrefixMessage(missing))) << run.err.toStdString();
    }
    // None of the runs may create the missing prefix while failing.
    EXPECT_FALSE(QFile::exists(missing));
}

TEST(BadInput, AnUnreadableQuaroIniIsNamedWithItsReason) {
    const TempPrefix prefix;
    // The prefix root exists before the settings file is spoilt, so the runs below get past the
    // prefix check and reach the settings file.
    prefix.writeFile(QStringLiteral("drive_c/QUARO/x"), "");
    const QString pictures = prefix.path(QStringLiteral("immagini"));

    // A folder in the file's place.
    prefix.makeDirectory(quaroIni);
    ProgramRun run =
        kovaconf(prefix.root(), {QStringLiteral("show"), QStringLiteral("--screenshot"), pictures});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.endsWith(unreadableMessage(prefix, "È una cartella (Is a directory)")))
        << run.err.toStdString();
    run = kovaconf(prefix.root(),
                   {QStringLiteral("ini"), QStringLiteral("set"), QStringLiteral("Licenza"),
                    QStringLiteral("Denominazione"), QStringLiteral("Rossi")});
    EXPECT_EQ(run.exitCode, 1);
    // For ini set only the system reason is required somewhere in stderr, not the whole read
    // message.
    EXPECT_TRUE(run.err.contains("Is a directory")) << run.err.toStdString();
    ASSERT_TRUE(QDir(prefix.path(quaroIni)).removeRecursively());

    // No file at all.
    run = kovaconf(prefix.root(), {QStringLiteral("config"), QStringLiteral("dump")});
    // A missing file is reported but does not stop config dump, which still exits 0.
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.err.endsWith(
        unreadableMessage(prefix, "File o cartella inesistente (No such file or directory)")))
        << run.err.toStdString();

    // A file the user may not read.
    prefix.writeFile(quaroIni, kovaconf::testing::QuaroIni::full(QStringLiteral("x")).bytes());
    ::chmod(QFile::encodeName(prefix.path(quaroIni)).constData(), 0);
    for (const char* folder : {"", "/drive_c", "/drive_c/WINDOWS"})
        ::chmod(QFile::encodeName(prefix.root() + QLatin1String(folder)).constData(), 0755);
    run = kovaconf(prefix.root(),
                   {QStringLiteral("ini"), QStringLiteral("get"), QStringLiteral("Licenza"),
                    QStringLiteral("Denominazione")},
                   {true});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.endsWith(unreadableMessage(prefix, "Permesso negato (Permission denied)")))
        << run.err.toStdString();
}

// Every entry of a folder, hidden ones included.
QStringList entriesOf(const QString& folder) {
    // NoDotAndDotDot keeps . and .. out, so an empty folder gives an empty list.
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

TEST(BadInput, ADemoCutShortByAFullDiskLeavesNothingAndCanBeBuiltAgain) {
    const TempPrefix parent;
    const QString target = parent.path(QStringLiteral("demo"));
    const ProgramRun full = kovaconf::testing::runProgram(
        QStringLiteral(KOVACONF_PROGRAM), {QStringLiteral("demo"), target}, {false, 64 * 1024});
    EXPECT_EQ(full.exitCode, 1);
    EXPECT_TRUE(full.err.startsWith(
        QStringLiteral("Impossibile creare l'installazione dimostrativa in '%1': ")
            .arg(target)
            .toUtf8()))
        << full.err.toStdString();
    // Which error surfaces depends on where the build is cut, so any of the three reasons is
    // accepted.
    EXPECT_TRUE(full.err.contains("File troppo grande (File too large)") ||
                full.err.contains("Errore di lettura o scrittura sul disco (disk I/O error)") ||
                full.err.contains("Database o disco pieno (database or disk is full)"))
        << full.err.toStdString();
    // Nothing may remain in the parent folder: neither the target nor any hidden temporary entry.
    EXPECT_EQ(entriesOf(parent.root()), QStringList());

    const ProgramRun again = kovaconf::testing::runProgram(QStringLiteral(KOVACONF_PROGRAM),
                                                           {QStringLiteral("demo"), target});
    // A build without limits into the same target must succeed, so the failed one left nothing in
    // its way.
    EXPECT_EQ(again.exitCode, 0) << again.err.toStdString();
    EXPECT_TRUE(QFile::exists(target + QStringLiteral("/drive_c/WINDOWS/QUARO.INI")));
    // Only the target remains, with no leftovers beside it.
    EXPECT_EQ(entriesOf(parent.root()), QStringList{QStringLiteral("demo")});
}

TEST(BadInput, PicturesOnAFullDiskAreWholeOrAbsent) {
    const TempPrefix parent;
    const QString target = parent.path(QStringLiteral("demo"));
    // A complete demo built without limits is the prefix the pictures are taken from.
    ASSERT_EQ(kovaconf::testing::runProgram(QStringLiteral(KOVACONF_PROGRAM),
                                            {QStringLiteral("demo"), target})
                  .exitCode,
              0);
    const QString pictures = parent.path(QStringLiteral("immagini"));
    const ProgramRun run = kovaconf(
        target, {QStringLiteral("show"), QStringLiteral("--screenshot"), pictures}, {false, 2048});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains(": File troppo grande (File too large)")) << run.err.toStdString();
    // No entry may be left in the pictures folder; entriesOf also gives an empty list when the
    // folder does not exist.
    EXPECT_EQ(entriesOf(pictures), QStringList());
}

} // namespace
