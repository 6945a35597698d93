/*
 * Builds the Italian texts of a failed Jet conversion as KovaError values, each with the file in
 * single quotes. Failures to read the source, and row counts that differ, carry DatabaseOpenFailed
 * through readError. Failures to write, create, keep or replace a file, and an interruption, carry
 * PathFileAccessError through fileError.
 */
#include "JetErrors.h"

#include "database/DatabaseErrors.h"
#include "platform/ErrorReasons.h"

#include <QSqlError>

namespace kovaconf::database::jet::errors {

namespace {

QString quoted(const QString& file) {
    return QStringLiteral("'") + file + QStringLiteral("'");
}

KovaError readError(const QString& text) {
    return KovaError(kovaconf::errors::DatabaseOpenFailed, text);
}

KovaError fileError(const QString& text) {
    return KovaError(kovaconf::errors::PathFileAccessError, text);
}

} // namespace

// The reason is followed by a full stop: unreadable("a.mdb", "accesso negato") gives "Impossibile
// leggere il database Access 'a.mdb': accesso negato."
KovaError unreadable(const QString& file, const QString& reason) {
    return readError(QStringLiteral("Impossibile leggere il database Access ") + quoted(file) +
                     QStringLiteral(": ") + reason + u'.');
}

// libraryText is set in parentheses as given.
KovaError damaged(const QString& file, const QString& libraryText) {
    return readError(QStringLiteral("Il database Access ") + quoted(file) +
                     QStringLiteral(" è danneggiato o incompleto (") + libraryText +
                     QStringLiteral(")."));
}

KovaError tableUnreadable(const QString& file, const QString& table) {
    return readError(QStringLiteral("Impossibile leggere la tabella ") + quoted(table) +
                     QStringLiteral(" del database Access ") + quoted(file) +
                     QStringLiteral(": il file è danneggiato."));
}

// how names the way the reader stopped and is set in parentheses.
KovaError readerStopped(const QString& file, const QString& how) {
    return readError(QStringLiteral("La lettura del database Access ") + quoted(file) +
                     QStringLiteral(" si è interrotta (") + how +
                     QStringLiteral("): il file è probabilmente danneggiato."));
}

KovaError copyFailed(const QString& file, const QSqlError& error) {
    return fileError(QStringLiteral("Impossibile scrivere la copia SQLite di ") + quoted(file) +
                     QStringLiteral(": ") + database::errors::engineReason(error) + u'.');
}

// The copied count comes before the source count: rowCountDiffers(f, "T", 1199, 1200) says the
// copy has 1199 rows instead of 1200.
KovaError rowCountDiffers(const QString& file, const QString& table, qint64 copied, qint64 source) {
    return readError(QStringLiteral("La copia della tabella ") + quoted(table) +
                     QStringLiteral(" di ") + quoted(file) + QStringLiteral(" ha ") +
                     QString::number(copied) + QStringLiteral(" righe invece di ") +
                     QString::number(source) +
                     QStringLiteral(": il file è probabilmente danneggiato."));
}

// errorNumber is an errno value, put into words by platform::systemReason; replaceFailed does the
// same.
KovaError temporaryRefused(const QString& folder, int errorNumber) {
    return fileError(QStringLiteral("Impossibile creare un file temporaneo nella cartella ") +
                     quoted(folder) + QStringLiteral(": ") + platform::systemReason(errorNumber) +
                     u'.');
}

// Raised when a different file holds the kept name; the text says that file is not overwritten.
KovaError keptCopyExists(const QString& file, const QString& keptCopy) {
    return fileError(QStringLiteral("Il database ") + quoted(file) +
                     QStringLiteral(" non è stato convertito: esiste già il file ") +
                     quoted(keptCopy) + QStringLiteral(", che non viene sovrascritto."));
}

KovaError replaceFailed(const QString& file, int errorNumber) {
    return fileError(QStringLiteral("Impossibile sostituire ") + quoted(file) +
                     QStringLiteral(" con la copia SQLite: ") +
                     platform::systemReason(errorNumber) + u'.');
}

KovaError interrupted(const QString& file) {
    return fileError(QStringLiteral("Conversione di ") + quoted(file) +
                     QStringLiteral(" interrotta."));
}

} // namespace kovaconf::database::jet::errors
