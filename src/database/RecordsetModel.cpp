/*
 * Presents a data control's rows as a flat table whose columns are a fixed list of grid columns,
 * each mapped to a field position. The control's signals are relayed to the model's begin and end
 * notifications, so attached views follow reloads, inserts, removals and edits. The control is
 * held through a guarded pointer, so after it is destroyed the model reports no rows and empty
 * cells.
 */
#include "RecordsetModel.h"

#include "DataControl.h"
#include "FieldNames.h"

namespace kovaconf::database {

RecordsetModel::RecordsetModel(DataControl* dataControl, const QList<GridColumn>& columns,
                               QObject* parent)
    : QAbstractTableModel(parent)
    , m_dataControl(dataControl)
    , m_columns(columns) {
    resolveFields();
    connectDataControl();
}

void RecordsetModel::connectDataControl() {
    DataControl* control = m_dataControl.data();
    connect(control, &DataControl::aboutToReload, this, [this] { beginResetModel(); });
    // Positions are recomputed inside the reset, after the reload, because the reloaded record
    // source may have other fields.
    connect(control, &DataControl::reloaded, this, [this] {
        resolveFields();
        endResetModel();
    });
    connect(control, &DataControl::rowAboutToBeInserted, this,
            [this](int row) { beginInsertRows({}, row, row); });
    connect(control, &DataControl::rowInserted, this, [this] { endInsertRows(); });
    connect(control, &DataControl::rowAboutToBeRemoved, this,
            [this](int row) { beginRemoveRows({}, row, row); });
    connect(control, &DataControl::rowRemoved, this, [this] { endRemoveRows(); });
    // A changed row refreshes all its columns: with three grid columns, a change to row 4 emits
    // dataChanged from (4,0) to (4,2).
    connect(control, &DataControl::rowChanged, this,
            [this](int row) { Q_EMIT dataChanged(index(row, 0), index(row, columnCount() - 1)); });
    // The reset makes views ask again; by then the guarded pointer is null, so rowCount gives
    // zero.
    connect(control, &QObject::destroyed, this, [this] {
        beginResetModel();
        endResetModel();
    });
}

void RecordsetModel::resolveFields() {
    m_fieldPositions.clear();
    // One position per grid column, in the same order, so data() can index by column. A field the
    // control lacks, or a missing control, gives -1.
    for (const GridColumn& column : m_columns)
        m_fieldPositions.append(m_dataControl ? findField(m_dataControl->fieldNames(), column.field)
                                              : -1);
}

int RecordsetModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() || !m_dataControl ? 0 : m_dataControl->recordCount();
}

int RecordsetModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_columns.size());
}

QVariant RecordsetModel::data(const QModelIndex& index, int role) const {
    // Rows at or beyond the control's record count give an empty value instead of reaching the
    // control.
    if (!index.isValid() || !m_dataControl || index.row() >= m_dataControl->recordCount())
        return {};
    // Alignment is answered for every column, even one whose field is missing.
    if (role == Qt::TextAlignmentRole)
        return m_columns.at(index.column()).alignment.toInt();
    if (role != Qt::DisplayRole)
        return {};
    const int position = m_fieldPositions.at(index.column());
    return position < 0 ? QVariant() : m_dataControl->value(index.row(), position);
}

QVariant RecordsetModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // Only horizontal display captions within the column range come from the grid columns;
    // everything else goes to the base class.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
        section >= m_columns.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    return m_columns.at(section).caption;
}

} // namespace kovaconf::database
