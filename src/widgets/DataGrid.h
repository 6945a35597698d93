// A grid bound to a data control, as the data grid of the original form: its columns laid
// out from twips, read-only, compact rows, its current cell and the data control's current
// row following each other, and one notification whenever the current row or column changes.
#pragma once

#include "database/RecordsetModel.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <memory>

class QModelIndex;
class QTableView;

namespace kovaconf::database {
class DataControl;
}

namespace kovaconf::widgets {

struct DataGridColumn {
    database::GridColumn column;
    int widthTwips = 0;
    bool outOfSight = false; // kept in the grid but never shown (a code the user needs not see)
};

// Pixels for a width in twips (1,440 an inch) at a screen's horizontal resolution.
int twipsToPixels(int twips, int dotsPerInch);

class DataGrid : public QObject {
    Q_OBJECT

public:
    DataGrid(QTableView* view, const QList<DataGridColumn>& columns, QObject* parent = nullptr);
    ~DataGrid() override;

    // Shows the data control's rows in the grid, standing on its current row without a
    // notification; binding again after a refresh shows the rows as they are now.
    void bind(database::DataControl* dataControl);
    void unbind();

    QTableView* view() const { return m_view; }

Q_SIGNALS:
    // The current row or column changed: the user moved in the grid, or the data control
    // moved to another row (a refresh, a find, an insertion, a deletion, the end of the records).
    void RowColChange();

private:
    void layOut();
    void followDataControl(int row);
    void followView(const QModelIndex& current, const QModelIndex& previous);
    void showCurrentRow(int row);
    int currentColumn() const;

    QTableView* m_view;
    QList<DataGridColumn> m_columns;
    QPointer<database::DataControl> m_dataControl;
    std::unique_ptr<database::RecordsetModel> m_model;
    // True while the data control reshapes its rows or the grid follows it, when the
    // grid's own cell changes are not the user's.
    bool m_following = false;
};

} // namespace kovaconf::widgets
