/*
 * Chooses the command that adds a printer. A non-empty command line in the prefix settings wins.
 * If that program cannot be found, the result carries an Italian message and does not fall back to
 * anything else. Only when nothing is configured is system-config-printer searched for on the
 * search path. Failing that, the message tells the user to install that package or set the key.
 */
#include "PrinterSetupProgram.h"

#include "PrefixSettings.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace kovaconf::platform {

namespace {

const QString settingKey = QStringLiteral("printers/addPrinterCommand");
const QString debianProgram = QStringLiteral("system-config-printer");

// The program's full path: a path as written, a bare name through the search path.
QString executablePath(const QString& program) {
    // A word containing '/' is taken as a path, relative ones against the current directory, and
    // must be an executable file; "./tool" becomes its absolute path.
    if (program.contains(QLatin1Char('/'))) {
        const QFileInfo file(program);
        return file.isFile() && file.isExecutable() ? file.absoluteFilePath() : QString();
    }
    return QStandardPaths::findExecutable(program);
}

QString settingPlace() {
    return QStringLiteral("nella chiave addPrinterCommand della sezione [printers] del file ") +
           PrefixSettings::filePath();
}

PrinterSetupProgram configuredProgram(const QString& commandLine) {
    // Quoting is honoured: the first word names the program and the rest become its arguments, so
    // "gui --add" runs the resolved gui with ["--add"].
    QStringList words = QProcess::splitCommand(commandLine);
    const QString program = words.isEmpty() ? QString() : executablePath(words.takeFirst());
    if (program.isEmpty())
        return {std::nullopt,
                QStringLiteral("Il programma di configurazione delle stampanti \"%1\" indicato ")
                        .arg(commandLine) +
                    settingPlace() + QStringLiteral(" non è stato trovato o non è eseguibile.")};
    return {NativeCommand{program, words}, {}};
}

} // namespace

PrinterSetupProgram printerSetupProgram() {
    // Trimmed, so a value of only spaces counts as not configured.
    const QString configured = PrefixSettings::value(settingKey, QString()).trimmed();
    if (!configured.isEmpty())
        return configuredProgram(configured);
    const QString debian = QStandardPaths::findExecutable(debianProgram);
    if (!debian.isEmpty())
        return {NativeCommand{debian, {}}, {}};
    return {std::nullopt,
            QStringLiteral("Per aggiungere una stampante serve un programma di configurazione "
                           "delle stampanti, che su questo sistema non è installato.\n"
                           "Installare il pacchetto system-config-printer "
                           "(sudo apt-get install system-config-printer), oppure indicare il "
                           "comando da usare ") +
                settingPlace() + QLatin1Char('.')};
}

} // namespace kovaconf::platform
