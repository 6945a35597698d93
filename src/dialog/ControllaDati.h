// ControllaDati: the ten checks of the dialog's input before a save, each failing one
// shown at once, with the focus moved to the last failing field that names one.
#pragma once

namespace kovaconf::widgets {
class Prompt;
}

namespace kovaconf::dialog {

class InstallationPage;
class LicencePage;

// True when every check passed. Creates the archive directory when it is missing.
bool ControllaDati(LicencePage& licence, InstallationPage& installation, widgets::Prompt& prompt);

} // namespace kovaconf::dialog
