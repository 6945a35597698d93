// The "Licenza" page: the licensee's fields, the e-mail client and lvwCCIAA, the Chambers of
// Commerce that usually receive the filings, with the editor of its rows.
#pragma once

#include "DialogPage.h"

#include <QList>
#include <QString>
#include <memory>

namespace Ui {
class LicencePage;
}

namespace kovaconf::config {
class clsElabFileIni;
}

namespace kovaconf::dialog {

class ChambersEditor;

// A row of lvwCCIAA: the province coded item, the stamp-duty coded item (empty when the
// row has none) and the authorisation text.
struct ChamberEntry {
    QString provinceItem;
    QString stampDutyItem;
    QString estremi;
};

class LicencePage : public DialogPage {
    Q_OBJECT

public:
    LicencePage(DialogState& state, widgets::Prompt& prompt, QWidget* parent = nullptr);
    ~LicencePage() override;

    // Fills cmbGestPosta, then cmbProv and cmbBol from cnCom of the dialog state, the fields
    // from the model, selects the model's e-mail client and fills lvwCCIAA. Throws
    // KovaError when a list cannot be read.
    void load(const config::clsElabFileIni& model);

    // The values as shown, for the checks and the save.
    QString denominazione() const;
    QString email() const;
    QString userIdInfoCamere() const;
    QString sitoInvio() const;
    QString sitoPdfa() const;
    QString gestorePosta() const;
    QList<ChamberEntry> chambers() const;

    // The fields a failed check puts the focus in.
    void focusDenominazione();
    void focusGestorePosta();

private:
    void fillChoiceLists();
    void fillFields(const config::clsElabFileIni& model);
    void selectMailClient(const config::clsElabFileIni& model);
    void fillChambers(const config::clsElabFileIni& model);

    std::unique_ptr<Ui::LicencePage> ui;
    // The handlers of lvwCCIAA and the data frame, on the controls of this form.
    std::unique_ptr<ChambersEditor> m_chambersEditor;
};

} // namespace kovaconf::dialog
