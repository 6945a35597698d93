#include "DataGrid.h"

#include "database/DataControl.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QTableView>

namespace kovaconf::widgets {

namespace {

constexpr int twipsPerInch = 1440;
// Room above and below the text of a row, in pixels.
constexpr int rowPadding = 4;

} // namespace

int twipsToPixels(int twips, int dotsPerInch) {
    return (twips * dotsPerInch + twipsPerInch / 2) / twipsPerInch;
}

DataGrid::DataGrid(QTableView* view, const QList<DataGridColumn>& columns, QObject* parent)
    : QObject(parent)
    , m_view(view)
    , m_columns(columns) {
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    m_view->verticalHeader()->hide();
    m_view->verticalHeader()->setDefaultSectionSize(m_view->fontMetrics().height() + rowPadding);
}

DataGrid::~DataGrid() {
    unbind();
}

void DataGrid::bind(database::DataControl* dataControl) {
    unbind();
    m_dataControl = dataControl;
    // Connected before the model, so that the grid knows a reshaping is under way before
    // the view moves its own current cell for it.
    const auto reshaping = [this] { m_following = true; };
    connect(dataControl, &database::DataControl::aboutToReload, this, reshaping);
    connect(dataControl, &database::DataControl::rowAboutToBeInserted, this, reshaping);
    connect(dataControl, &database::DataControl::rowAboutToBeRemoved, this, reshaping);
    connect(dataControl, &database::DataControl::currentRowChanged, this,
            &DataGrid::followDataControl);

    QList<database::GridColumn> columns;
    for (const DataGridColumn& layout : m_columns)
        columns.append(layout.column);
    m_model = std::make_unique<database::RecordsetModel>(dataControl, columns);
    m_view->setModel(m_model.get());
    connect(m_view->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &DataGrid::followView);
    layOut();
    showCurrentRow(dataControl->currentRow());
}

void DataGrid::unbind() {
    if (m_dataControl)
        disconnect(m_dataControl, nullptr, this, nullptr);
    // A view without a model rebuilds its headers and selection all the same when it is
    // given none: a grid never bound is left as it is.
    if (m_model) {
        m_view->setModel(nullptr);
        m_model.reset();
    }
    m_dataControl.clear();
    m_following = false;
}

// Widths as the form gives them at this screen's resolution, each widened to its caption
// so that no header is cut.
void DataGrid::layOut() {
    QHeaderView* header = m_view->horizontalHeader();
    header->setMinimumSectionSize(1);
    const int dotsPerInch = m_view->logicalDpiX();
    for (int i = 0; i < m_columns.size(); ++i) {
        const DataGridColumn& layout = m_columns.at(i);
        m_view->setColumnHidden(i, layout.outOfSight);
        const int width = twipsToPixels(layout.widthTwips, dotsPerInch);
        m_view->setColumnWidth(i, std::max(width, header->sectionSizeHint(i)));
    }
}

void DataGrid::followDataControl(int row) {
    showCurrentRow(row);
    m_following = false;
    Q_EMIT RowColChange();
}

void DataGrid::showCurrentRow(int row) {
    const bool wasFollowing = m_following;
    m_following = true;
    QItemSelectionModel* selection = m_view->selectionModel();
    if (row < 0 || m_model == nullptr) {
        if (selection != nullptr)
            selection->clear();
    } else {
        const QModelIndex index = m_model->index(row, currentColumn());
        selection->setCurrentIndex(index,
                                   QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        m_view->scrollTo(index);
    }
    m_following = wasFollowing;
}

// The column of the current cell, or the first one shown when there is none.
int DataGrid::currentColumn() const {
    const int column = m_view->currentIndex().column();
    if (column >= 0 && !m_view->isColumnHidden(column))
        return column;
    for (int i = 0; i < m_columns.size(); ++i) {
        if (!m_columns.at(i).outOfSight)
            return i;
    }
    return 0;
}

void DataGrid::followView(const QModelIndex& current, const QModelIndex& previous) {
    if (m_following || !current.isValid() || !m_dataControl)
        return;
    if (current.row() != m_dataControl->currentRow()) {
        m_dataControl->setCurrentRow(current.row());
        return;
    }
    if (current.column() != previous.column())
        Q_EMIT RowColChange();
}

} // namespace kovaconf::widgets
