// lvwComp: the installed components of the model with their versions, and the version
// of the privacy component when it is installed.
#pragma once

class QTreeWidget;

namespace kovaconf::config {
class clsElabFileIni;
}

namespace kovaconf::dialog {

// Adds a row per component of the model, PCL2PDF excepted, then the "Privacy" row.
void fillInstalledComponents(QTreeWidget* lvwComp, const config::clsElabFileIni& model);

} // namespace kovaconf::dialog
