// The command line of `kovaconf`: the help lists every command and option, and every misuse
// says what is wrong, shows the usage and exits 2.
#include "ProgramRun.h"
#include "TempPrefix.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

using kovaconf::testing::ProgramRun;
using kovaconf::testing::TempPrefix;

namespace {

// No --prefix is added, so each case controls the whole command line.
ProgramRun kovaconf(const QStringList& arguments) {
    return kovaconf::testing::runProgram(QStringLiteral(KOVACONF_PROGRAM), arguments);
}

// In the order the usage lists them; listedCommands keeps that order, so the comparison checks the
// order too.
const QStringList everyCommand = {
    QStringLiteral("status"),     QStringLiteral("version"), QStringLiteral("which"),
    QStringLiteral("ini"),        QStringLiteral("show"),    QStringLiteral("register"),
    QStringLiteral("unregister"), QStringLiteral("demo"),    QStringLiteral("config"),
    QStringLiteral("import-jet"), QStringLiteral("help")};

// The names of the command lines of the usage: in the "Comandi:" block, two blanks, "kovaconf"
// and the name.
QStringList listedCommands(const QString& usage) {
    // Split on the newline only, so each usage line is matched whole.
    const QStringList lines = usage.split(u'\n');
    // indexOf gives -1 without a "Comandi:" line, so first is 0 and the loop's i > 0 stops at
    // once, giving an empty list.
    const qsizetype first = lines.indexOf(QStringLiteral("Comandi:")) + 1;
    QStringList names;
    // Two blanks, kovaconf and a lower-case name with hyphens, then a blank or the end of the
    // line: "  kovaconf import-jet [DIR...]" yields import-jet.
    static const QRegularExpression commandLine(QStringLiteral("^  kovaconf ([a-z-]+)( |$)"));
    // The block ends at the first empty line; lines inside it that do not match are skipped
    // without ending it.
    for (qsizetype i = first; i > 0 && i < lines.size() && !lines.at(i).isEmpty(); ++i) {
        const QRegularExpressionMatch match = commandLine.match(lines.at(i));
        if (match.hasMatch())
            names.append(match.captured(1));
    }
    return names;
}

TEST(CommandLine, HelpListsEveryCommandAndOptionOnStandardOutput) {
    // Help must win wherever it appears: alone, as the help command, after --prefix with its
    // folder, or after another command.
    for (const QStringList& arguments :
         {QStringList{QStringLiteral("--help")}, QStringList{QStringLiteral("-h")},
          QStringList{QStringLiteral("help")},
          QStringList{QStringLiteral("--prefix"), QStringLiteral("/tmp"), QStringLiteral("--help")},
          QStringList{QStringLiteral("show"), QStringLiteral("--help")}}) {
        const ProgramRun run = kovaconf(arguments);
        EXPECT_EQ(run.exitCode, 0) << arguments.join(u' ').toStdString();
        // Help goes to stdout only; stderr stays empty.
        EXPECT_TRUE(run.err.isEmpty());
        const QString usage = QString::fromUtf8(run.out);
        EXPECT_TRUE(usage.startsWith(u"uso: kovaconf [--prefix DIR] COMANDO [ARGOMENTI]\n"));
        EXPECT_EQ(listedCommands(usage), everyCommand);
        // The options are only looked for anywhere in the text, not in a given section.
        for (const char* option : {"--prefix DIR", "--help", "--tm", "--screenshot DIR"})
            EXPECT_TRUE(usage.contains(QLatin1String(option))) << option;
        EXPECT_TRUE(usage.contains(u"Codici di uscita:"));
    }
}

TEST(CommandLine, AMisuseSaysWhatIsWrongShowsTheUsageAndExits2) {
    const TempPrefix prefix;
    const QString root = prefix.root();
    // Each case gives the error line expected and a piece of usage that must also appear:
    // "Comandi:" marks the general usage, a line such as "uso: kovaconf status\n" the command's
    // own. An empty argument counts as missing, and for version an argument of blanks does too.
    const struct {
        QStringList arguments;
        const char* message;
        const char* usage;
    } cases[] = {
        {{}, "Manca il comando.", "Comandi:"},
        {{QStringLiteral("--prefix")},
         "Manca la directory del prefisso dopo --prefix.",
         "Comandi:"},
        {{QStringLiteral("--prefix="), QStringLiteral("status")},
         "Manca la directory del prefisso dopo --prefix.",
         "Comandi:"},
        {{QStringLiteral("--prefix"), QString(), QStringLiteral("status")},
         "Manca la directory del prefisso dopo --prefix.",
         "Comandi:"},
        {{QStringLiteral("--prefisso"), root}, "Opzione sconosciuta: --prefisso", "Comandi:"},
        {{QStringLiteral("--prefix"), root}, "Manca il comando.", "Comandi:"},
        {{QStringLiteral("mostra")}, "Comando sconosciuto: mostra", "Comandi:"},
        {{QStringLiteral("status"), QStringLiteral("x")},
         "Argomento sconosciuto: x",
         "uso: kovaconf status\n"},
        {{QStringLiteral("version")},
         "Manca il file di cui leggere la versione.",
         "uso: kovaconf version FILE\n"},
        {{QStringLiteral("version"), QStringLiteral("  ")},
         "Manca il file di cui leggere la versione.",
         "uso: kovaconf version FILE\n"},
        {{QStringLiteral("version"), QStringLiteral("a"), QStringLiteral("b")},
         "Argomento in più: b",
         "uso: kovaconf version FILE\n"},
        {{QStringLiteral("which")},
         "Manca il nome del programma da cercare.",
         "uso: kovaconf which EXE\n"},
        {{QStringLiteral("ini")},
         "Manca l'azione di ini (get, set o delete).",
         "uso: kovaconf ini get SEZIONE CHIAVE | set SEZIONE CHIAVE VALORE | delete SEZIONE "
         "[CHIAVE]\n"},
        {{QStringLiteral("ini"), QStringLiteral("leggi")},
         "Azione sconosciuta per ini: leggi",
         "uso: kovaconf ini "},
        {{QStringLiteral("ini"), QStringLiteral("get"), QStringLiteral("Licenza")},
         "Mancano argomenti: kovaconf ini get SEZIONE CHIAVE",
         "uso: kovaconf ini "},
        {{QStringLiteral("ini"), QStringLiteral("delete"), QStringLiteral("A"), QStringLiteral("B"),
          QStringLiteral("C")},
         "Argomento in più: C",
         "uso: kovaconf ini "},
        {{QStringLiteral("show"), QStringLiteral("--screenshot")},
         "Manca la directory delle immagini dopo --screenshot",
         "uso: kovaconf show [--tm] [--screenshot DIR]\n"},
        {{QStringLiteral("show"), QStringLiteral("--screenshot"), QString()},
         "Manca la directory delle immagini dopo --screenshot",
         "uso: kovaconf show "},
        {{QStringLiteral("register"), QStringLiteral("--tutto")},
         "Argomento sconosciuto: --tutto",
         "uso: kovaconf register\n"},
        {{QStringLiteral("demo")},
         "Manca la directory dell'installazione dimostrativa.",
         "uso: kovaconf demo DIR\n"},
        {{QStringLiteral("demo"), QString()},
         "Manca la directory dell'installazione dimostrativa.",
         "uso: kovaconf demo DIR\n"},
        {{QStringLiteral("config")},
         "Manca l'azione di config (dump).",
         "uso: kovaconf config dump\n"},
        {{QStringLiteral("config"), QStringLiteral("dump"), QStringLiteral("tutto")},
         "Argomento in più: tutto",
         "uso: kovaconf config dump\n"},
        {{QStringLiteral("import-jet"), QStringLiteral("--tutto")},
         "Argomento sconosciuto: --tutto",
         "uso: kovaconf import-jet [DIR...]\n"},
    };
    // Every misuse, from a missing command to an extra argument, must exit 2.
    for (const auto& c : cases) {
        const ProgramRun run = kovaconf(c.arguments);
        const std::string arguments = c.arguments.join(u' ').toStdString();
        EXPECT_EQ(run.exitCode, 2) << arguments;
        // Nothing on stdout: the error and the usage both go to stderr.
        EXPECT_TRUE(run.out.isEmpty()) << arguments;
        // The message must be followed directly by a newline, so "Argomento in più: b" does not
        // pass if more text follows it on that line.
        EXPECT_TRUE(run.err.contains(QByteArray(QByteArray(c.message) + "\n")))
            << arguments << "\n"
            << run.err.toStdString();
        // The usage piece is checked apart from the message, so the two may appear in either
        // order.
        EXPECT_TRUE(run.err.contains(c.usage)) << arguments << "\n" << run.err.toStdString();
    }
}

} // namespace
