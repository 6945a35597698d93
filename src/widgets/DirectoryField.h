// A field filled from the directory picker, as the "..." buttons next to the dialog's
// directory fields fill theirs.
#pragma once

class QLineEdit;

namespace kovaconf::widgets {

class Prompt;

// Asks the prompt's directory picker (which starts from nothing the field holds) and puts
// the choice, as returned, into `field`; a choice that is empty or blanks leaves the field
// as it was. Filling the field is no typing: it marks nothing as changed and checks nothing.
void chooseDirectoryInto(QLineEdit& field, Prompt& prompt);

} // namespace kovaconf::widgets
