// The notice shown when the dialog opens on a QUARO.INI that lacks required entries: it names
// each missing entry and its section, so that the user knows what the file needs.
#pragma once

#include "config/clsElabFileIni.h"

#include <QList>
#include <QString>

namespace kovaconf::widgets {
class Prompt;
}

namespace kovaconf::dialog {

// The Italian text naming every missing entry; the empty text when none is missing.
QString missingEntriesNotice(const QList<config::clsElabFileIni::IniEntryName>& missing);

// Shows the notice when an entry is missing; nothing otherwise.
void reportMissingEntries(const QList<config::clsElabFileIni::IniEntryName>& missing,
                          widgets::Prompt& prompt);

} // namespace kovaconf::dialog
