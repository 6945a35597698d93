// The rows of lvwCCIAA: a province coded item as the row's text, a stamp-duty coded
// item (or nothing) as its first sub-item and the authorisation text as its second.
// The columns show the descriptions; each row carries its whole coded items.
#pragma once

#include <QString>

class QTreeWidget;
class QTreeWidgetItem;

namespace kovaconf::dialog::chambers {

// The province and the mode columns as wide as their widest text, the details taking the
// rest of the width.
void fitColumns(QTreeWidget* list);

// Appends a row; an empty stamp-duty item leaves that column empty.
void addRow(QTreeWidget* list, const QString& provinceItem, const QString& stampDutyItem,
            const QString& estremi);

// The row's text (its province coded item), first and second sub-items.
QString rowText(const QTreeWidgetItem* row);
QString stampDutyItem(const QTreeWidgetItem* row);
QString estremi(const QTreeWidgetItem* row);

} // namespace kovaconf::dialog::chambers
