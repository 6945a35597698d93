// The entries a save writes to QUARO.INI, taken from the dialog's fields and lists as
// section, key, value triplets in the order of the save.
#pragma once

#include <QStringList>

namespace Ui {
class frmConfigura;
}

namespace kovaconf::dialog {

// Appends section, key and value to the list, in this order.
void AccodaEntryIni(QStringList& entries, const QString& section, const QString& key,
                    const QString& value);

// Appends every entry of a save; with modoTM the three database directories go to
// "TUTTOMODELLI" instead of "Pathnames".
void appendSaveEntries(QStringList& entries, const Ui::frmConfigura& ui, bool modoTM);

} // namespace kovaconf::dialog
