/*
 * Builds the usage text in this order: the commands() table, the options table here, then the exit
 * codes, with a blank line and a heading before each part. misuse prints the error followed by the
 * whole usage. commandMisuse prints the error, the matching command's usage line and a pointer to
 * --help. Both return ExitMisuse, while runHelp prints the usage on standard output.
 */
#include "Usage.h"

#include "Command.h"
#include "Terminal.h"

namespace kovaconf::app {

namespace {

// synopsis is read as Latin-1 and summary as UTF-16, so only summaries can carry accented letters
// such as "è".
struct Option {
    const char* synopsis;
    const char16_t* summary;
};

constexpr Option options[] = {
    {"--prefix DIR",
     u"Usa il prefisso DIR (altrimenti KOVACONF_PREFIX, altrimenti $XDG_DATA_HOME/kovaconf)"},
    {"--help, -h", u"Mostra questo aiuto"},
    {"--tm", u"(show) apre la finestra sui database di TUTTOMODELLI"},
    {"--screenshot DIR",
     u"(show) scrive in DIR un'immagine PNG di ogni pagina invece di aprire la finestra"},
};

constexpr const char16_t* exitCodes[] = {
    u"0  riuscito",
    u"1  non riuscito: il motivo è sullo standard error",
    u"2  riga di comando errata: l'errore e l'uso corretto sono sullo standard error",
};

const QString commandIndent = QStringLiteral("  ");
const QString summaryIndent = QStringLiteral("      ");

// "kovaconf NAME ARGUMENTS".
QString commandLine(const Command& command) {
    QString line = QStringLiteral("kovaconf ") + QLatin1String(command.name);
    // A command with empty arguments gets no trailing space: "kovaconf status".
    if (*command.arguments != '\0')
        line += u' ' + QLatin1String(command.arguments);
    return line;
}

} // namespace

QString usageText() {
    QStringList lines{QStringLiteral("uso: kovaconf [--prefix DIR] COMANDO [ARGOMENTI]"), QString(),
                      QStringLiteral("Comandi:")};
    for (const Command& command : commands()) {
        lines.append(commandIndent + commandLine(command));
        lines.append(summaryIndent + QString::fromUtf16(command.summary));
    }
    lines << QString() << QStringLiteral("Opzioni:");
    for (const Option& option : options) {
        lines.append(commandIndent + QLatin1String(option.synopsis));
        lines.append(summaryIndent + QString::fromUtf16(option.summary));
    }
    lines << QString() << QStringLiteral("Codici di uscita:");
    for (const char16_t* code : exitCodes)
        lines.append(commandIndent + QString::fromUtf16(code));
    // No trailing newline; printLine and printError add it.
    return lines.join(u'\n');
}

int misuse(const QString& what) {
    printError(what);
    printError(QString());
    printError(usageText());
    return ExitMisuse;
}

int commandMisuse(const char* commandName, const QString& what) {
    printError(what);
    for (const Command& command : commands()) {
        // A name missing from the table prints no usage line, only the --help hint.
        if (qstrcmp(command.name, commandName) == 0)
            printError(QStringLiteral("uso: ") + commandLine(command));
    }
    printError(QStringLiteral("Tutti i comandi e le opzioni: kovaconf --help"));
    return ExitMisuse;
}

int runHelp(const QStringList& /*arguments*/) {
    printLine(usageText());
    return ExitSuccess;
}

} // namespace kovaconf::app
