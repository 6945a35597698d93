#include "TablesPage.h"

#include "dialog/DialogState.h"
#include "ui_TablesPage.h"

#include <QHeaderView>
#include <QTableView>

namespace kovaconf::dialog {

namespace {

constexpr double twipsPerPixel = 15.0;
constexpr Qt::Alignment centred = Qt::AlignHCenter | Qt::AlignVCenter;
constexpr Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;

GridLayoutColumn column(const char* caption, const char* field, int widthTwips,
                        Qt::Alignment alignment = left) {
    return {{QString::fromUtf8(field), QString::fromUtf8(caption), alignment}, widthTwips};
}

} // namespace

QList<GridLayoutColumn> bolloColumns() {
    return {column("Provincia", "Provincia", 1500),
            column("Estremi autorizzazione", "Estremi_autorizzazione", 5600),
            column("Pv", "codpRv", 400, centred)};
}

QList<GridLayoutColumn> comuniColumns() {
    return {column("Codice", "Codice", 10), column("Descrizione", "Descrizione", 5500),
            column("Provincia", "codicepv", 700, centred), column(" Cap", "cap", 700, centred),
            column("IdCodfis", "idcodfis", 650)};
}

TablesPage::TablesPage(DialogState& state, widgets::Prompt& prompt, QWidget* parent)
    : DialogPage(state, prompt, parent)
    , ui(std::make_unique<Ui::TablesPage>()) {
    ui->setupUi(this);
    m_bollo.view = ui->DataGridBollo;
    m_bollo.columns = bolloColumns();
    m_comuni.view = ui->DataGridCom;
    m_comuni.columns = comuniColumns();
}

TablesPage::~TablesPage() {
    release();
}

void TablesPage::prepare(Grid& grid, const QString& connectionString, const QString& source) {
    releaseGrid(grid);
    grid.dataControl = std::make_unique<database::DataControl>();
    grid.dataControl->setConnectionString(connectionString);
    grid.dataControl->setCommandType(database::adCmdText);
    grid.dataControl->setRecordSource(source);
}

void TablesPage::bindGrid(Grid& grid) {
    grid.dataControl->refresh();
    QList<database::GridColumn> columns;
    for (const GridLayoutColumn& layout : grid.columns)
        columns.append(layout.column);
    grid.model = std::make_unique<database::RecordsetModel>(grid.dataControl.get(), columns);
    grid.view->setModel(grid.model.get());
    grid.view->verticalHeader()->hide();
    // A column may be narrow enough to hide it (the municipality code).
    grid.view->horizontalHeader()->setMinimumSectionSize(1);
    for (int i = 0; i < grid.columns.size(); ++i) {
        const int pixels = qMax(1, qRound(grid.columns.at(i).widthTwips / twipsPerPixel));
        grid.view->setColumnWidth(i, pixels);
    }
}

void TablesPage::bind() {
    const database::ReferenceConnections& connections = state().connections;
    prepare(m_bollo, connections.cnPra().connectionString(),
            QStringLiteral("SELECT * FROM BOLLO_VIRTUALE ORDER BY PROVINCIA"));
    prepare(m_comuni, connections.cnAna().connectionString(),
            QStringLiteral("SELECT * FROM TAB_COMUNI ORDER BY DESCRIZIONE"));
    bindGrid(m_comuni);
    bindGrid(m_bollo);
    // The authorisation text wraps within its column.
    m_bollo.view->resizeRowsToContents();
}

void TablesPage::releaseGrid(Grid& grid) {
    if (grid.view != nullptr)
        grid.view->setModel(nullptr);
    grid.model.reset();
    grid.dataControl.reset();
}

void TablesPage::release() {
    releaseGrid(m_bollo);
    releaseGrid(m_comuni);
}

} // namespace kovaconf::dialog
