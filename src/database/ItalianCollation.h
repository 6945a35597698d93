// The order of names an Italian user expects, as the reference databases declare it on
// their name columns: accents and case do not separate names at the first level.
#pragma once

#include <QLatin1StringView>
#include <QStringView>

class QSqlDatabase;

namespace kovaconf::database {

// The collation the name columns declare ("DESCRIZIONE VARCHAR(50) COLLATE ITALIAN").
inline constexpr QLatin1StringView italianCollationName{"ITALIAN"};

// Negative, zero or positive as a sorts before, with or after b. Letters compare first
// without their accents and case (FORLÌ DEL SANNIO before FORLIMPOPOLI), then by their
// accents (FORLI before FORLÌ), then character by character.
int compareItalian(QStringView a, QStringView b);

// Registers the collation on an open SQLite connection, as every connection to a
// database that declares it must: without it the engine refuses to sort or write
// those columns. Returns false when the connection is not an open SQLite one.
bool registerItalianCollation(const QSqlDatabase& database);

} // namespace kovaconf::database
