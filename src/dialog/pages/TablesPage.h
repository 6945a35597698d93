// The "Tabelle" page: the grids DataGridBollo and DataGridCom with their column layouts,
// bound by the load to their data controls adobollo and Adocom.
#pragma once

#include "DialogPage.h"
#include "database/DataControl.h"
#include "database/RecordsetModel.h"

#include <QList>
#include <memory>

class QTableView;

namespace Ui {
class TablesPage;
}

namespace kovaconf::dialog {

// A grid column: caption, field and alignment, and its width in twips.
struct GridLayoutColumn {
    database::GridColumn column;
    int widthTwips = 0;
};

QList<GridLayoutColumn> bolloColumns();
QList<GridLayoutColumn> comuniColumns();

class TablesPage : public DialogPage {
    Q_OBJECT

public:
    TablesPage(DialogState& state, widgets::Prompt& prompt, QWidget* parent = nullptr);
    ~TablesPage() override;

    // Points adobollo at cnPra and Adocom at cnAna of the dialog state with their record
    // sources, then binds DataGridCom to Adocom and DataGridBollo to adobollo, each with
    // its columns. Throws KovaError when a record source cannot be read.
    void bind();

    // Unbinds the grids and drops the data controls with their own connections.
    void release();

    database::DataControl* adobollo() const { return m_bollo.dataControl.get(); }
    database::DataControl* Adocom() const { return m_comuni.dataControl.get(); }

private Q_SLOTS:
    // The handlers of the page's controls, named as the form's.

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

    std::unique_ptr<Ui::TablesPage> ui;
    Grid m_bollo;
    Grid m_comuni;
};

} // namespace kovaconf::dialog
