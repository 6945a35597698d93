// The "Importazione" page: the settings of an import source and of the companion
// component, and lvwAppl, the applications documents and master data are imported from.
#pragma once

#include "DialogPage.h"

#include <QList>
#include <QString>
#include <memory>

class QTreeWidgetItem;

namespace Ui {
class ImportPage;
}

namespace kovaconf::config {
class clsElabFileIni;
}

namespace kovaconf::dialog {

// A row of lvwAppl.
struct ImportApplication {
    QString name;
    QString location;
    QString method;
    QString path;
};

class ImportPage : public DialogPage {
    Q_OBJECT

public:
    ImportPage(DialogState& state, widgets::Prompt& prompt, QWidget* parent = nullptr);
    ~ImportPage() override;

    // Fills cmbImpDa from cnPra of the dialog state, cmbLoc and cmbTipoImp, with nothing
    // selected, and lvwAppl from the model. Throws KovaError when a list cannot be read.
    void load(const config::clsElabFileIni& model);

    // The rows of lvwAppl as shown, for the save.
    QList<ImportApplication> applications() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private Q_SLOTS:
    // The handlers of the page's controls, named as the form's.
    void cmdDirImp_Click();
    void cmdAgg1_Click();
    void lvwAppl_Click();
    void cmdRim1_Click();
    void cmbTipoImp_Click();
    void cmdConfAppl_Click();
    void cmdConfImp_Click();

private:
    void connectControls();
    void fillChoiceLists();
    void fillApplications(const config::clsElabFileIni& model);
    void fitColumns();
    bool editorComplete();
    void deriveDirectoryAndLocation();
    QTreeWidgetItem* listedApplication() const;
    bool listFull();
    bool replaceListedApplication();
    void appendApplication();
    void resetEditor();

    std::unique_ptr<Ui::ImportPage> ui;
};

} // namespace kovaconf::dialog
