// Pictures of the dialog without a user: frmConfigura loaded for a mode, one PNG per
// page, then closed without saving; then one of the printer wizard.
#pragma once

#include <QStringList>

namespace kovaconf::dialog {

// Writes "frmConfigura-<n>-<page>.png" for each page and "hlpWizard2.png" into
// `directory` (a native path, created when missing) and returns the files written. Throws KovaError
// when the load fails or a picture cannot be written.
QStringList writeDialogScreenshots(bool modoTM, const QString& directory);

} // namespace kovaconf::dialog
