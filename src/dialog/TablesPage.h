// The "Tabelle" page as the load prepares it: the column layouts of DataGridBollo and
// DataGridCom and their data controls adobollo and Adocom bound to them.
#pragma once

#include "database/DataControl.h"
#include "database/RecordsetModel.h"

#include <QList>
#include <memory>

class QTableView;

namespace kovaconf::dialog {

struct DialogState;

// A grid column: caption, field and alignment, and its width in twips.
struct GridLayoutColumn {
    database::GridColumn column;
    int widthTwips = 0;
};

QList<GridLayoutColumn> bolloColumns();
QList<GridLayoutColumn> comuniColumns();

class TablesPage {
public:
    TablesPage(QTableView* dataGridBollo, QTableView* dataGridCom);
    ~TablesPage();
    TablesPage(const TablesPage&) = delete;
    TablesPage& operator=(const TablesPage&) = delete;

    // Points adobollo at cnPra and Adocom at cnAna with their record sources, then binds
    // DataGridCom to Adocom and DataGridBollo to adobollo, each with its columns.
    // Throws KovaError when a record source cannot be read.
    void bind(const DialogState& state);

    // Unbinds the grids and drops the data controls with their own connections.
    void release();

    database::DataControl* adobollo() const { return m_bollo.dataControl.get(); }
    database::DataControl* Adocom() const { return m_comuni.dataControl.get(); }

private:
    struct Grid {
        QTableView* view = nullptr;
        QList<GridLayoutColumn> columns;
        std::unique_ptr<database::DataControl> dataControl;
        std::unique_ptr<database::RecordsetModel> model;
    };
    static void prepare(Grid& grid, const QString& connectionString, const QString& source);
    static void bindGrid(Grid& grid);
    static void releaseGrid(Grid& grid);

    Grid m_bollo;
    Grid m_comuni;
};

} // namespace kovaconf::dialog
