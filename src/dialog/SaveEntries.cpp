#include "SaveEntries.h"

#include "ChambersList.h"
#include "config/Blanks.h"
#include "database/CodedItem.h"
#include "ui_frmConfigura.h"

namespace kovaconf::dialog {

namespace {

// A value to write: the text without blanks at its ends, never null (a null value
// would remove the key instead of writing it empty).
QString trimmedValue(const QString& text) {
    const QString value = config::trimBlanks(text);
    return value.isNull() ? QStringLiteral("") : value;
}

QString trimmed(const QLineEdit* field) {
    return trimmedValue(field->text());
}

void appendLicence(QStringList& entries, const Ui::frmConfigura& ui) {
    const QString licenza = QStringLiteral("Licenza");
    AccodaEntryIni(entries, licenza, QStringLiteral("denominazione"), trimmed(ui.txtDen));
    AccodaEntryIni(entries, licenza, QStringLiteral("email"), trimmed(ui.txtEmail));
    AccodaEntryIni(entries, licenza, QStringLiteral("UserIdInfoCamere"), trimmed(ui.IDInfoC));
    AccodaEntryIni(entries, QStringLiteral("Firma"), QStringLiteral("ProgrammaFirma"),
                   trimmed(ui.txtfirmadig));
    AccodaEntryIni(entries, licenza, QStringLiteral("Sitoinvio"), trimmed(ui.SitoInvio));
    AccodaEntryIni(entries, licenza, QStringLiteral("Sitopdfa"), trimmed(ui.Sitopdfa));
    AccodaEntryIni(entries, licenza, QStringLiteral("GestorePosta"),
                   trimmedValue(ui.cmbGestPosta->currentText()));
}

void appendChambers(QStringList& entries, const Ui::frmConfigura& ui) {
    const QString section = QStringLiteral("Cameracommercio");
    AccodaEntryIni(entries, section, QString(), QString());
    for (int i = 0; i < ui.lvwCCIAA->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* row = ui.lvwCCIAA->topLevelItem(i);
        const QString n = QString::number(i + 1);
        AccodaEntryIni(entries, section, QStringLiteral("sedecameracommercio") + n,
                       trimmedValue(database::codedItemCode(chambers::rowText(row))));
        const QString stampDuty = chambers::stampDutyItem(row);
        AccodaEntryIni(entries, section, QStringLiteral("modbollo") + n,
                       trimmedValue(database::codedItemCode(stampDuty)));
        AccodaEntryIni(entries, QStringLiteral("cameracommercio"),
                       QStringLiteral("estremiautorizzazione") + n,
                       trimmedValue(chambers::estremi(row)));
    }
}

void appendPaths(QStringList& entries, const Ui::frmConfigura& ui, bool modoTM) {
    const QString pathnames = QStringLiteral("Pathnames");
    const QString databases = modoTM ? QStringLiteral("TUTTOMODELLI") : pathnames;
    AccodaEntryIni(entries, databases, QStringLiteral("DatabaseAnagrafico"), trimmed(ui.txtDbAna));
    AccodaEntryIni(entries, databases, QStringLiteral("DatabasePratiche"), trimmed(ui.txtDbPra));
    AccodaEntryIni(entries, databases, QStringLiteral("DatabaseComuni"), trimmed(ui.txtDbCom));
    AccodaEntryIni(entries, pathnames, QStringLiteral("Documenti"), trimmed(ui.txtDoc));
    AccodaEntryIni(entries, pathnames, QStringLiteral("Programmi"), trimmed(ui.txtPro));
    AccodaEntryIni(entries, pathnames, QStringLiteral("Archiviazionepratiche"), trimmed(ui.txtPra));
    AccodaEntryIni(entries, pathnames, QStringLiteral("DriveTrasmissioneTelematica"),
                   trimmed(ui.txtDrive));
    AccodaEntryIni(entries, pathnames, QStringLiteral("TrasmissioneTelematica"),
                   trimmed(ui.txttelemaco));
    AccodaEntryIni(entries, QStringLiteral("Firma"), QStringLiteral("ProgrammaFirma"),
                   trimmed(ui.txtfirmadig));
}

void appendApplications(QStringList& entries, const Ui::frmConfigura& ui) {
    const QString section = QStringLiteral("Applicativi");
    AccodaEntryIni(entries, section, QString(), QString());
    for (int i = 0; i < ui.lvwAppl->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* row = ui.lvwAppl->topLevelItem(i);
        const QString key = QStringLiteral("appl") + QString::number(i + 1);
        AccodaEntryIni(entries, section, key + QStringLiteral(".name"),
                       trimmedValue(row->text(0).left(database::codedItemDescriptionLength)));
        AccodaEntryIni(entries, section, key + QStringLiteral(".location"),
                       trimmedValue(row->text(1)));
        AccodaEntryIni(entries, section, key + QStringLiteral(".method"),
                       trimmedValue(row->text(2)));
        AccodaEntryIni(entries, section, key + QStringLiteral(".path"), trimmedValue(row->text(3)));
    }
}

} // namespace

void AccodaEntryIni(QStringList& entries, const QString& section, const QString& key,
                    const QString& value) {
    entries << section << key << value;
}

void appendSaveEntries(QStringList& entries, const Ui::frmConfigura& ui, bool modoTM) {
    appendLicence(entries, ui);
    appendChambers(entries, ui);
    appendPaths(entries, ui, modoTM);
    appendApplications(entries, ui);
}

} // namespace kovaconf::dialog
