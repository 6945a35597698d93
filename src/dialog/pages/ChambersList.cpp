/*
 * Builds and reads back the three-column rows of lvwCCIAA. Each coded cell shows its description
 * and keeps the whole coded item under Qt::UserRole, which rowText and stampDutyItem return, while
 * the details column holds plain text.
 */
#include "ChambersList.h"

#include "widgets/CodedCombo.h"

#include <QHeaderView>
#include <QTreeWidget>

namespace kovaconf::dialog::chambers {

namespace {

enum Column { Province = 0, StampDuty = 1, Estremi = 2 };

// Storing the full item lets lookups compare coded items instead of descriptions; an empty item
// gives an empty cell.
void setCodedCell(QTreeWidgetItem* row, int column, const QString& item) {
    row->setText(column, widgets::shownDescription(item));
    row->setData(column, Qt::UserRole, item);
}

} // namespace

void fitColumns(QTreeWidget* list) {
    QHeaderView* header = list->header();
    header->setSectionResizeMode(Province, QHeaderView::ResizeToContents);
    header->setSectionResizeMode(StampDuty, QHeaderView::ResizeToContents);
    header->setStretchLastSection(true);
}

void addRow(QTreeWidget* list, const QString& provinceItem, const QString& stampDutyItem,
            const QString& estremi) {
    auto* row = new QTreeWidgetItem(list);
    setCodedCell(row, Province, provinceItem);
    setCodedCell(row, StampDuty, stampDutyItem);
    row->setText(Estremi, estremi);
}

QString rowText(const QTreeWidgetItem* row) {
    return row->data(Province, Qt::UserRole).toString();
}

QString stampDutyItem(const QTreeWidgetItem* row) {
    return row->data(StampDuty, Qt::UserRole).toString();
}

QString estremi(const QTreeWidgetItem* row) {
    return row->text(Estremi);
}

} // namespace kovaconf::dialog::chambers
