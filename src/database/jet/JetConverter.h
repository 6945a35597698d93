// Converts one database file of an installation from Access (Jet) to SQLite in place, safely:
// the copy is built beside the original under a temporary name and checked (the rows of every
// table counted against the source), then the original is kept as "<name>.jet" and the copy
// renamed to the original name. A failure or an interruption leaves the original where and as
// it was and no temporary file behind.
#pragma once

#include "JetImport.h"

#include <QString>
#include <atomic>

namespace kovaconf::database::jet {

enum class ConversionOutcome {
    Converted,
    // Already SQLite, with the original kept beside it by an earlier conversion.
    AlreadyConverted,
    // Already SQLite, with no kept original.
    AlreadySqlite,
};

struct ConversionResult {
    ConversionOutcome outcome = ConversionOutcome::Converted;
    int tables = 0;
    qint64 rows = 0;
    // Size of the Jet file.
    qint64 bytes = 0;
};

// Where a conversion keeps the original: the file's own name followed by ".jet".
QString keptOriginalPath(const QString& nativePath);

// Throws KovaError (in Italian, naming the file) when the file is missing, not a database,
// unreadable or damaged, or cannot be replaced; `cancel` (which a signal handler may set)
// stops the conversion.
ConversionResult convertJetFile(const QString& nativePath, ImportObserver& observer,
                                const std::atomic<bool>* cancel = nullptr);

} // namespace kovaconf::database::jet
