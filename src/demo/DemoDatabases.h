// The demo databases: FEDRALKP.MDB, PRABIL.MDB and ANATELBIL.MDB as SQLite files,
// built from the embedded schemas and reference tables.
#pragma once

#include <QString>

namespace kovaconf::demo {

enum class DemoDatabase { Comuni, Pratiche, Anagrafico };

enum class DemoRows { Reference, None };

// "FEDRALKP.MDB", "PRABIL.MDB", "ANATELBIL.MDB".
QString demoDatabaseFileName(DemoDatabase database);

// Creates the database at a native path with its tables, filled with the reference
// rows or left empty. Throws KovaError when the file exists or cannot be written.
void createDemoDatabase(DemoDatabase database, const QString& nativeFile,
                        DemoRows rows = DemoRows::Reference);

} // namespace kovaconf::demo
