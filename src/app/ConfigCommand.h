// `kovaconf config dump`: loads QUARO.INI of the prefix into a fresh model and prints the
// result of the load and every property as one JSON object.
#pragma once

#include <QStringList>

namespace kovaconf::app {

int runConfig(const QStringList& arguments);

} // namespace kovaconf::app
