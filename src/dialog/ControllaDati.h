// ControllaDati: the ten checks of the dialog's input before a save, each failing one
// shown at once, with the focus moved to the last failing field that names one.
#pragma once

namespace Ui {
class frmConfigura;
}

namespace kovaconf::dialog {

class Prompt;

// True when every check passed. Creates the archive directory when it is missing.
bool ControllaDati(Ui::frmConfigura& ui, Prompt& prompt);

} // namespace kovaconf::dialog
