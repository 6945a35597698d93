// ControllaDati: the ten checks of the dialog's input before a save, each failing one
// shown at once, with the focus moved to the last failing field that names one.
#pragma once

namespace Ui {
class frmConfigura;
}

namespace kovaconf::widgets {
class Prompt;
}

namespace kovaconf::dialog {

// True when every check passed. Creates the archive directory when it is missing.
bool ControllaDati(Ui::frmConfigura& ui, widgets::Prompt& prompt);

} // namespace kovaconf::dialog
