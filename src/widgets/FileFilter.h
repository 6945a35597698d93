// File-dialog filters: the "description|pattern|description|pattern" form the
// component writes, turned into the name filters of a Qt file dialog.
#pragma once

#include <QStringList>

namespace kovaconf::widgets {

// One Qt name filter per description/pattern pair, in order: "Eseguibili (*.exe *.EXE)".
// A pattern "*.*" means every file and becomes "*"; an extension pattern is offered in
// both cases, since the files of a Windows installation may carry either.
QStringList qtNameFilters(const QString& filter);

} // namespace kovaconf::widgets
