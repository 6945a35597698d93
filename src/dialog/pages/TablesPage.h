// The "Tabelle" page: the editor of the virtual stamp-duty authorisations (DataGridBollo on
// adobollo) and of the municipalities (DataGridCom on Adocom), one shown at a time, with
// the shared command row that inserts, modifies, removes, searches, stores and cancels.
#pragma once

#include "DialogPage.h"
#include "database/DataControl.h"
#include "widgets/DataGrid.h"

#include <QList>
#include <QPair>
#include <memory>

namespace Ui {
class TablesPage;
}

namespace kovaconf {
class KovaError;
}

namespace kovaconf::dialog {

QList<widgets::DataGridColumn> bolloColumns();
QList<widgets::DataGridColumn> comuniColumns();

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

    database::DataControl* adobollo() const { return m_adobollo.get(); }
    database::DataControl* Adocom() const { return m_Adocom.get(); }

public Q_SLOTS:
    // The handlers of the page's controls, named as the form's.
    void opttab_Click();
    void cmddb_Click(int index);
    void cmdreg_Click(int index);
    void DataGridBollo_RowColChange();
    void DataGridCom_RowColChange();

private:
    using FieldValues = QList<QPair<QString, QString>>;

    void connectControls();
    bool comuniSelected() const;
    database::DataControl& selectedDataControl() const;
    QList<QWidget*> bolloFields() const;
    // txtloc, txtpv, txtcap and txtcodfis: every field of a municipality but its hidden code.
    QList<QWidget*> comuniTypedFields() const;
    // Every field of the selected table, the hidden code of a municipality included.
    QList<QWidget*> selectedFields() const;
    // The fields of the selected table that the user types into.
    QList<QWidget*> typedFields() const;
    static void enableFields(const QList<QWidget*>& fields, bool enabled);
    void emptySelectedFields();
    void setCommandsEnabled(bool modifyAndRemove);
    void setRegistrationEnabled(bool enabled);

    void rimuovi();
    // Starts a new record or edits the current one, assigns the values and writes it;
    // reports a failure and returns false, the edit left open.
    bool writeRecord(database::DataControl& dataControl, const FieldValues& values);
    void reportFailure(const QString& what, const KovaError& error);
    void reportFailure(const QString& what, const QString& reason);
    void reportReadFailure(const QString& reason);

    void registraBollo();
    void fitBolloRowsToText();
    void emptyBolloFields();
    void showBolloRecord();

    // The municipalities (TablesPage_Comuni.cpp).
    void registraComune();
    void cercaComune();
    void emptyComuniFields();
    void showComuneRecord();
    void refreshComuni();

    std::unique_ptr<Ui::TablesPage> ui;
    std::unique_ptr<database::DataControl> m_adobollo;
    std::unique_ptr<database::DataControl> m_Adocom;
    std::unique_ptr<widgets::DataGrid> m_gridBollo;
    std::unique_ptr<widgets::DataGrid> m_gridCom;
};

} // namespace kovaconf::dialog
