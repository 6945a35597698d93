/*
 * Builds the KovaError values of the database layer, each pairing an error number with an Italian
 * message. File names are wrapped in single quotes by quoted. Engine failures are put into words
 * through engineReason, which passes the native code and the engine's text to
 * platform::sqliteReason. The other builders are fixed texts around their argument.
 */
#include "DatabaseErrors.h"

#include "platform/ErrorReasons.h"

#include <QSqlError>

namespace kovaconf::database::errors {

namespace {

QString quoted(const QString& file) {
    // The name is quoted as given, with no escaping; 'x' comes out as 'x' inside the quotes.
    return QStringLiteral("'") + file + QStringLiteral("'");
}

QString inBrackets(const QString& text) {
    // An empty reason adds nothing; "locked" becomes " (locked)".
    return text.isEmpty() ? QString() : QStringLiteral(" (") + text + QStringLiteral(")");
}

QString reason(const QSqlError& error) {
    // Puts the reason after a colon, so that the caller's message reads "...: reason.".
    return QStringLiteral(": ") + engineReason(error);
}

} // namespace

QString engineReason(const QSqlError& error) {
    bool isNumber = false;
    // nativeErrorCode is text; when it is not a number, -1 is passed on as the code.
    const int code = error.nativeErrorCode().toInt(&isNumber);
    // The engine's own text is preferred, and the general text of the error is used only when the
    // engine gave none.
    const QString original = error.databaseText().isEmpty() ? error.text() : error.databaseText();
    return platform::sqliteReason(isNumber ? code : -1, original.trimmed());
}

KovaError fileNotFound(const QString& file) {
    return KovaError(kovaconf::errors::DatabaseOpenFailed,
                     QStringLiteral("Impossibile trovare il file ") + quoted(file) + u'.');
}

KovaError jetDatabase(const QString& file) {
    return KovaError(kovaconf::errors::DatabaseOpenFailed,
                     QStringLiteral("Il file ") + quoted(file) +
                         QStringLiteral(" è un database Microsoft Access (Jet): per usarlo "
                                        "convertirlo in SQLite con il comando "
                                        "\"kovaconf import-jet\"."));
}

KovaError notADatabase(const QString& file) {
    return KovaError(kovaconf::errors::DatabaseOpenFailed,
                     QStringLiteral("Il file ") + quoted(file) +
                         QStringLiteral(" non è un database riconosciuto."));
}

// Takes a reason that is already worded, which inBrackets omits when it is empty.
KovaError openFailed(const QString& file, const QString& reason) {
    return KovaError(kovaconf::errors::DatabaseOpenFailed,
                     QStringLiteral("Impossibile aprire il database ") + quoted(file) +
                         inBrackets(reason) + u'.');
}

KovaError openFailed(const QString& file, const QSqlError& error) {
    return KovaError(kovaconf::errors::DatabaseOpenFailed,
                     QStringLiteral("Impossibile aprire il database ") + quoted(file) +
                         reason(error) + u'.');
}

KovaError statementFailed(const QString& file, const QSqlError& error) {
    // Failures on an open database share ProviderFailure, and the message names the file together
    // with the engine's reason.
    return KovaError(ProviderFailure,
                     QStringLiteral("Errore sul database ") + quoted(file) + reason(error) + u'.');
}

KovaError recordNotFound(const QString& file) {
    return KovaError(ProviderFailure,
                     QStringLiteral("Il record non esiste più nel database ") + quoted(file) +
                         QStringLiteral(": è stato eliminato da un altro utente."));
}

KovaError noCurrentRecord() {
    // This error names no file, because it comes only from the recordset's own state.
    return KovaError(NoCurrentRecord,
                     QStringLiteral("BOF o EOF è True oppure il record corrente è stato eliminato. "
                                    "L'operazione richiesta richiede un record corrente."));
}

KovaError fieldNotFound(const QString& name) {
    return KovaError(ItemNotFound,
                     QStringLiteral("Impossibile trovare l'elemento ") + quoted(name) +
                         QStringLiteral(" nell'insieme corrispondente al nome o al numero "
                                        "ordinale richiesto."));
}

KovaError connectionClosed() {
    return KovaError(ConnectionClosed,
                     QStringLiteral("Impossibile utilizzare la connessione per eseguire "
                                    "l'operazione. La connessione è chiusa o non è valida."));
}

KovaError alreadyOpen() {
    return KovaError(ObjectOpen,
                     QStringLiteral("Operazione non consentita se l'oggetto è aperto."));
}

KovaError providerNotFound(const QString& provider) {
    return KovaError(ProviderNotFound,
                     QStringLiteral("Impossibile trovare il provider ") + quoted(provider) + u'.');
}

KovaError invalidArgument(const QString& what) {
    // what is placed between the fixed prefix and a final full stop.
    return KovaError(InvalidArgument, QStringLiteral("Argomento non valido: ") + what + u'.');
}

} // namespace kovaconf::database::errors
