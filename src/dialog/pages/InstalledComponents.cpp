/*
 * Fills the installed-components list. Component names are read from the model from index 1 and
 * stop at the first empty one. Each name, PCL2PDF excepted, gets a row with its version, and a
 * Privacy row follows when the privacy component file gives a non-blank version.
 */
#include "InstalledComponents.h"

#include "config/Blanks.h"
#include "config/clsElabFileIni.h"
#include "services/Modinfo.h"

#include <QTreeWidget>

namespace kovaconf::dialog {

namespace {

constexpr int lastComponent = 100;

// The function-local static builds the path once, on the first call.
const QString& privacyComponent() {
    static const QString path =
        QStringLiteral("C:\\Programmi\\Pardisoli\\bin\\reg\\client\\ZororeduVivavavAzezuva.ocx");
    return path;
}

void addRow(QTreeWidget* list, const QString& name, const QString& version) {
    auto* row = new QTreeWidgetItem(list);
    row->setText(0, name);
    row->setText(1, version);
}

QString componentVersion(const config::clsElabFileIni& model, const QString& name) {
    const QString key = config::trimBlanks(name).toUpper();
    // QUARO's version comes from the model's KovaVer. Any other name is looked up as its program,
    // for example "Fisco" gives "FISCO.EXE".
    if (key == QLatin1String("QUARO"))
        return model.KovaVer();
    const QString program = config::trimBlanks(name + QStringLiteral(".exe")).toUpper();
    return services::LeggeVersioneFile(services::CercaProgramma(program));
}

} // namespace

void fillInstalledComponents(QTreeWidget* lvwComp, const config::clsElabFileIni& model) {
    for (int i = 1; i <= lastComponent; ++i) {
        const QString name = model.CompName(i);
        // An empty name ends the list. The PCL2PDF test uses the trimmed name in upper case, so "
        // pcl2pdf" is skipped as well.
        if (name.isEmpty())
            break;
        if (config::trimBlanks(name).toUpper() == QLatin1String("PCL2PDF"))
            continue;
        addRow(lvwComp, name, componentVersion(model, name));
    }
    const QString privacy = services::LeggeVersioneFile(privacyComponent());
    if (!config::trimBlanks(privacy).isEmpty())
        addRow(lvwComp, QStringLiteral("Privacy"), privacy);
}

} // namespace kovaconf::dialog
