#include "NativeCommand.h"

#include "PrinterSetupProgram.h"
#include "WindowsPath.h"

#include <QProcess>
#include <QRegularExpression>

namespace kovaconf::platform {

namespace {

// A program written as a Windows path (a drive letter or a backslash) lives in the
// prefix; a bare name is looked up on the search path, as Windows looks it up on its own.
bool isWindowsShaped(const QString& program) {
    static const QRegularExpression driveLetter(QStringLiteral("^[A-Za-z]:"));
    return program.contains(QLatin1Char('\\')) || driveLetter.match(program).hasMatch();
}

} // namespace

QString addPrinterCommandLine() {
    return QStringLiteral("rundll32 shell32.dll,SHHelpShortcuts_RunDLL AddPrinter");
}

bool isAddPrinterCommandLine(const QString& commandLine) {
    return commandLine.simplified().compare(addPrinterCommandLine(), Qt::CaseInsensitive) == 0;
}

std::optional<NativeCommand> nativeCommand(const QString& commandLine) {
    if (isAddPrinterCommandLine(commandLine))
        return printerSetupProgram().command;
    QStringList words = QProcess::splitCommand(commandLine);
    if (words.isEmpty())
        return std::nullopt;
    QString program = words.takeFirst();
    if (isWindowsShaped(program))
        program = toNativePath(program);
    return NativeCommand{program, words};
}

} // namespace kovaconf::platform
