/*
 * Implements `register` and `unregister`. runWithLibrary rejects any argument, requires the
 * prefix, and loads the server library for the length of one call. It passes the library's entry
 * points to the body, and a KovaError from loading is printed and gives 1. Both bodies call one
 * entry point and hand its HRESULT to report.
 */
#include "RegisterCommand.h"

#include "ControlHost.h"
#include "PrefixCheck.h"
#include "Terminal.h"
#include "Usage.h"
#include "platform/KovaError.h"
#include "platform/Prefix.h"

namespace kovaconf::app {

namespace {

// On failure the library's own lastError text is preferred; describeFailure of the HRESULT is used
// only when that text is empty.
int report(const ServerEntryPoints& server, control::HRESULT result, const QString& success) {
    if (control::succeeded(result)) {
        printLine(success);
        return ExitSuccess;
    }
    const QString text = QString::fromUtf8(server.lastError());
    printError(text.isEmpty() ? describeFailure(result) : text);
    return ExitFailure;
}

int runWithLibrary(const QStringList& arguments, const char* commandName,
                   int (*body)(const ServerEntryPoints&)) {
    if (!arguments.isEmpty())
        return commandMisuse(commandName,
                             QStringLiteral("Argomento sconosciuto: ") + arguments.first());
    if (!requireExistingPrefix())
        return ExitFailure;
    try {
        // A local object: the library is released as the scope ends, after the body has already
        // read lastError through report.
        const ServerLibrary library(serverLibraryPath());
        return body(library.entryPoints());
    } catch (const KovaError& failure) {
        printError(failure.text());
        return ExitFailure;
    }
}

} // namespace

int registerThrough(const ServerEntryPoints& server) {
    // The success message names the system.reg file inside the prefix.
    return report(server, server.registerServer(),
                  QStringLiteral("Controllo KovaConf.Configura registrato in ") +
                      platform::Prefix::filePath(QStringLiteral("system.reg")));
}

int unregisterThrough(const ServerEntryPoints& server) {
    return report(server, server.unregisterServer(),
                  QStringLiteral("Registrazione del controllo KovaConf.Configura rimossa da ") +
                      platform::Prefix::filePath(QStringLiteral("system.reg")));
}

int runRegister(const QStringList& arguments) {
    return runWithLibrary(arguments, "register", registerThrough);
}

int runUnregister(const QStringList& arguments) {
    return runWithLibrary(arguments, "unregister", unregisterThrough);
}

} // namespace kovaconf::app
