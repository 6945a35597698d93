// A read-only Qt table model over a data control's rows, for a QTableView grid: the
// columns, their captions and alignment are the dialog's choice.
#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QPointer>

namespace kovaconf::database {

class DataControl;

struct GridColumn {
    QString field;   // the field shown, without regard to case
    QString caption; // the column header
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
};

class RecordsetModel : public QAbstractTableModel {
    Q_OBJECT

public:
    RecordsetModel(DataControl* dataControl, const QList<GridColumn>& columns,
                   QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    void connectDataControl();
    void resolveFields();

    QPointer<DataControl> m_dataControl;
    QList<GridColumn> m_columns;
    QList<int> m_fieldPositions; // -1 for a field the record source lacks
};

} // namespace kovaconf::database
