// Blanks: the space character, the only one the component trims from texts it compares
// (tabs and other white space are kept, as the original's Trim keeps them).
#pragma once

#include <QString>

namespace kovaconf::config {

// `text` without the spaces at its start and end.
QString trimBlanks(const QString& text);

} // namespace kovaconf::config
