// The editor of the Chambers of Commerce list on the "Licenza" page: adding, replacing and
// removing entries of lvwCCIAA and the chooser that fills in the authorisation details.
#pragma once

#include <QObject>

class QAbstractButton;
class QComboBox;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QTreeWidget;
class QWidget;

namespace kovaconf::widgets {
class Prompt;
}

namespace kovaconf::dialog {

struct DialogState;

// The controls the editor works on; the page that shows them owns them.
struct ChambersControls {
    QTreeWidget* lvwCCIAA = nullptr;
    QAbstractButton* cmdAgg = nullptr;
    QAbstractButton* cmdRim = nullptr;
    QWidget* fraCCIAA = nullptr;
    QComboBox* cmbProv = nullptr;
    QComboBox* cmbBol = nullptr;
    QLineEdit* txtEstr = nullptr;
    QAbstractButton* cmdCercaEstremi = nullptr;
    QAbstractButton* cmdAgg2 = nullptr;
    QWidget* FrameLista = nullptr;
    QListWidget* lstEstremi = nullptr;
    QAbstractButton* btnOk = nullptr;
    QAbstractButton* btnAnnulla = nullptr;
};

// The most entries the configuration file holds.
inline constexpr int maxChambers = 100;

class ChambersEditor : public QObject {
    Q_OBJECT

public:
    // Connects the controls' clicks to the handlers; sets Modificato in `state` on edits,
    // reads the authorisations through its filings connection and asks `prompt`.
    ChambersEditor(const ChambersControls& controls, DialogState& state, widgets::Prompt& prompt,
                   QObject* parent = nullptr);

public Q_SLOTS:
    void cmdAgg_Click();
    void cmdCercaEstremi_Click();
    void lstEstremi_Click(QListWidgetItem* item);
    void btnOk_Click();
    void btnAnnulla_Click();
    void cmdAgg2_Click();
    void lvwCCIAA_Click();
    void cmdRim_Click();

protected:
    // A click anywhere on lvwCCIAA, on an entry or not, is a click on the list.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void connectControls();
    bool choosesAuthorisation() const;
    void showChooser(bool visible);
    // Asks whether to replace the province's entry, if it has one; true when the
    // province has no entry left.
    bool replaceListedProvince(const QString& provinceItem);
    void clearFields();

    ChambersControls m_ui;
    DialogState& m_state;
    widgets::Prompt& m_prompt;
};

} // namespace kovaconf::dialog
