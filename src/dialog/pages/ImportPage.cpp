#include "ImportPage.h"

#include "config/clsElabFileIni.h"
#include "database/ReferenceLists.h"
#include "dialog/DialogState.h"
#include "ui_ImportPage.h"
#include "widgets/DirectoryField.h"

namespace kovaconf::dialog {

namespace {

constexpr int lastApplication = 100;

enum Column { Name = 0, Location = 1, Method = 2, Path = 3 };

void fillFixedItems(QComboBox* combo, const QStringList& items) {
    combo->clear();
    combo->addItems(items);
    combo->setCurrentIndex(-1);
}

} // namespace

ImportPage::ImportPage(DialogState& state, widgets::Prompt& prompt, QWidget* parent)
    : DialogPage(state, prompt, parent)
    , ui(std::make_unique<Ui::ImportPage>()) {
    ui->setupUi(this);
    connect(ui->cmdDirImp, &QToolButton::clicked, this, &ImportPage::cmdDirImp_Click);
}

ImportPage::~ImportPage() = default;

// The button sits on this page next to its field; it works as the installation page's.
void ImportPage::cmdDirImp_Click() {
    widgets::chooseDirectoryInto(*ui->txtdir, prompt());
}

void ImportPage::load(const config::clsElabFileIni& model) {
    fillChoiceLists();
    fillApplications(model);
}

void ImportPage::fillChoiceLists() {
    fillFixedItems(ui->cmbImpDa, database::readImportSourceItems(state().connections.cnPra()));
    fillFixedItems(ui->cmbLoc, {QStringLiteral(""), QStringLiteral("LOCALE"),
                                QStringLiteral("RETEDOS"), QStringLiteral("REMOTO")});
    fillFixedItems(ui->cmbTipoImp,
                   {QStringLiteral(""), QStringLiteral("R4R"), QStringLiteral("LOCALE")});
}

void ImportPage::fillApplications(const config::clsElabFileIni& model) {
    for (int i = 1; i <= lastApplication; ++i) {
        const QString name = model.AppName(i);
        if (name.isEmpty())
            break;
        auto* row = new QTreeWidgetItem(ui->lvwAppl);
        row->setText(Name, name);
        row->setText(Location, model.AppLoc(i));
        row->setText(Method, model.AppMethod(i));
        row->setText(Path, model.AppPath(i));
    }
}

QList<ImportApplication> ImportPage::applications() const {
    QList<ImportApplication> rows;
    for (int i = 0; i < ui->lvwAppl->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* row = ui->lvwAppl->topLevelItem(i);
        rows.append({row->text(Name), row->text(Location), row->text(Method), row->text(Path)});
    }
    return rows;
}

} // namespace kovaconf::dialog
