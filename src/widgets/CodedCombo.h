// Drop-down lists of coded items (cmbProv, cmbBol): each entry shows the description of
// its 200-character item and carries the whole item, which is the entry's text for the
// code that reads it.
#pragma once

#include <QStringList>

class QComboBox;

namespace kovaconf::widgets {

// Replaces the entries with the items, in order, nothing selected.
void fillCodedItems(QComboBox* combo, const QStringList& items);

// The coded item of entry `index`.
QString codedItemAt(const QComboBox* combo, int index);

// The coded item of the selected entry; the empty text with nothing selected.
QString codedText(const QComboBox* combo);

// The first entry whose code equals `code` exactly; -1 when none does.
int findCode(const QComboBox* combo, const QString& code);

// What a coded item shows: its description without the padding.
QString shownDescription(const QString& item);

} // namespace kovaconf::widgets
