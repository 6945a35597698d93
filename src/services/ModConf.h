// ModConf: the path and string helpers of the dialog (existence tests, creation of a
// whole directory path, doubling of single quotes for SQL literals).
#pragma once

#include <QString>

namespace kovaconf::services {

// True when the path names an existing file that is not a directory; every error
// (missing path, empty or malformed name) gives false.
bool EsisteFile(const QString& percorso);

// True when the path names an existing directory; a drive root such as "C:" counts.
bool EsisteDir(const QString& percorso);

// Creates every missing directory of percorso from the outermost to the innermost.
// A trailing "\" is first removed from the caller's variable. Throws KovaError when a
// directory cannot be created.
void CreaPercorso(QString& percorso);

// testo with every single quote doubled.
QString RaddoppiaApici(const QString& testo);

} // namespace kovaconf::services
