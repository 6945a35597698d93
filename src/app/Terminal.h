// Terminal output of the `kovaconf` program: UTF-8 text on standard output and error.
#pragma once

#include <QString>

namespace kovaconf::app {

void printLine(const QString& text);
void printError(const QString& text);

} // namespace kovaconf::app
