// `kovaconf status`: prints where the prefix is and what it holds.
#pragma once

#include <QStringList>

namespace kovaconf::app {

int runStatus(const QStringList& arguments);

} // namespace kovaconf::app
