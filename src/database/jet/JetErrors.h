// The Italian texts of a failed conversion of an Access (Jet) database, each naming the file.
#pragma once

#include "platform/KovaError.h"

#include <QString>

class QSqlError;

namespace kovaconf::database::jet::errors {

KovaError unreadable(const QString& file, const QString& reason);
KovaError damaged(const QString& file, const QString& libraryText);
KovaError tableUnreadable(const QString& file, const QString& table);
KovaError readerStopped(const QString& file, const QString& how);
KovaError copyFailed(const QString& file, const QSqlError& error);
KovaError rowCountDiffers(const QString& file, const QString& table, qint64 copied, qint64 source);
KovaError temporaryRefused(const QString& folder, int errorNumber);
KovaError keptCopyExists(const QString& file, const QString& keptCopy);
KovaError replaceFailed(const QString& file, int errorNumber);
KovaError interrupted(const QString& file);

} // namespace kovaconf::database::jet::errors
