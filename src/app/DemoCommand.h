// `kovaconf demo DIR`: builds a complete demo installation (a prefix) in DIR.
#pragma once

#include <QStringList>

namespace kovaconf::app {

int runDemo(const QStringList& arguments);

} // namespace kovaconf::app
