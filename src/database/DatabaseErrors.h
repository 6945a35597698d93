// The errors the database layer raises: the ADO error numbers the component's
// callers know and the Italian texts, each naming the database file involved.
#pragma once

#include "platform/KovaError.h"

#include <QString>

class QSqlError;

namespace kovaconf::database::errors {

inline constexpr int InvalidArgument = 3001;
inline constexpr int NoCurrentRecord = 3021;
inline constexpr int ItemNotFound = 3265;
inline constexpr int ObjectOpen = 3705;
inline constexpr int ProviderNotFound = 3706;
inline constexpr int ConnectionClosed = 3709;
inline constexpr int ProviderFailure = -2147467259;

// The Italian reason of a failure of the engine, its own text in parentheses.
QString engineReason(const QSqlError& error);

// Opening: each names the Windows-shaped path of the file.
KovaError fileNotFound(const QString& file);
KovaError jetDatabase(const QString& file);
KovaError notADatabase(const QString& file);
KovaError openFailed(const QString& file, const QString& reason);
KovaError openFailed(const QString& file, const QSqlError& error);

// Working on an open database.
KovaError statementFailed(const QString& file, const QSqlError& error);
KovaError recordNotFound(const QString& file);
KovaError noCurrentRecord();
KovaError fieldNotFound(const QString& name);
KovaError connectionClosed();
KovaError alreadyOpen();
KovaError providerNotFound(const QString& provider);
KovaError invalidArgument(const QString& what);

} // namespace kovaconf::database::errors
