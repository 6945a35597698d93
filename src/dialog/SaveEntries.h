// The entries a save writes to QUARO.INI, taken from the pages' values as section, key,
// value triplets in the order of the save.
#pragma once

#include <QStringList>

namespace kovaconf::dialog {

class ImportPage;
class InstallationPage;
class LicencePage;

// Appends section, key and value to the list, in this order.
void AccodaEntryIni(QStringList& entries, const QString& section, const QString& key,
                    const QString& value);

// Appends every entry of a save; with modoTM the three database directories go to
// "TUTTOMODELLI" instead of "Pathnames".
void appendSaveEntries(QStringList& entries, const LicencePage& licence,
                       const InstallationPage& installation, const ImportPage& import, bool modoTM);

} // namespace kovaconf::dialog
