/*
 * Collects the values of the licence, installation and import pages as a flat list of section, key
 * and value triplets, in the order licence, chambers, paths, applications. Each value passes
 * through trimmed and is never null, so its key is written even when it is empty. The list is only
 * appended to, so whatever the caller passes in stays at its front.
 */
#include "SaveEntries.h"

#include "config/Blanks.h"
#include "database/CodedItem.h"
#include "pages/ImportPage.h"
#include "pages/InstallationPage.h"
#include "pages/LicencePage.h"

namespace kovaconf::dialog {

namespace {

// A value to write: the text without blanks at its ends, never null (a null value
// would remove the key instead of writing it empty).
QString trimmed(const QString& text) {
    const QString value = config::trimBlanks(text);
    // A null result from trimBlanks is replaced by the empty literal; any other result passes
    // through unchanged.
    return value.isNull() ? QStringLiteral("") : value;
}

void appendLicence(QStringList& entries, const LicencePage& licence,
                   const InstallationPage& installation) {
    const QString licenza = QStringLiteral("Licenza");
    AccodaEntryIni(entries, licenza, QStringLiteral("denominazione"),
                   trimmed(licence.denominazione()));
    AccodaEntryIni(entries, licenza, QStringLiteral("email"), trimmed(licence.email()));
    AccodaEntryIni(entries, licenza, QStringLiteral("UserIdInfoCamere"),
                   trimmed(licence.userIdInfoCamere()));
    // The signature program goes to the section Firma, not Licenza, and appendPaths appends this
    // same entry again with the same value.
    AccodaEntryIni(entries, QStringLiteral("Firma"), QStringLiteral("ProgrammaFirma"),
                   trimmed(installation.programmaFirma()));
    AccodaEntryIni(entries, licenza, QStringLiteral("Sitoinvio"), trimmed(licence.sitoInvio()));
    AccodaEntryIni(entries, licenza, QStringLiteral("Sitopdfa"), trimmed(licence.sitoPdfa()));
    AccodaEntryIni(entries, licenza, QStringLiteral("GestorePosta"),
                   trimmed(licence.gestorePosta()));
}

void appendChambers(QStringList& entries, const LicencePage& licence) {
    const QString section = QStringLiteral("Cameracommercio");
    // A triplet with a null key and a null value is appended for the section ahead of its numbered
    // keys; unlike the other values it skips trimmed, so both stay null.
    AccodaEntryIni(entries, section, QString(), QString());
    const QList<ChamberEntry> chambers = licence.chambers();
    for (int i = 0; i < chambers.size(); ++i) {
        const ChamberEntry& chamber = chambers.at(i);
        // Keys count from 1: the first chamber gives sedecameracommercio1 and modbollo1, taken
        // from the codes of its province and stamp-duty items.
        const QString n = QString::number(i + 1);
        AccodaEntryIni(entries, section, QStringLiteral("sedecameracommercio") + n,
                       trimmed(database::codedItemCode(chamber.provinceItem)));
        AccodaEntryIni(entries, section, QStringLiteral("modbollo") + n,
                       trimmed(database::codedItemCode(chamber.stampDutyItem)));
        // The authorisation details go under the lowercase section cameracommercio with the same
        // number, not under the section named above.
        AccodaEntryIni(entries, QStringLiteral("cameracommercio"),
                       QStringLiteral("estremiautorizzazione") + n, trimmed(chamber.estremi));
    }
}

void appendPaths(QStringList& entries, const InstallationPage& installation, bool modoTM) {
    const QString pathnames = QStringLiteral("Pathnames");
    // With modoTM only the three database directories move to TUTTOMODELLI; every other path stays
    // in Pathnames.
    const QString databases = modoTM ? QStringLiteral("TUTTOMODELLI") : pathnames;
    const database::DatabaseDirectories directories = installation.databaseDirectories();
    AccodaEntryIni(entries, databases, QStringLiteral("DatabaseAnagrafico"),
                   trimmed(directories.anagrafico));
    AccodaEntryIni(entries, databases, QStringLiteral("DatabasePratiche"),
                   trimmed(directories.pratiche));
    AccodaEntryIni(entries, databases, QStringLiteral("DatabaseComuni"),
                   trimmed(directories.comuni));
    AccodaEntryIni(entries, pathnames, QStringLiteral("Documenti"),
                   trimmed(installation.documenti()));
    AccodaEntryIni(entries, pathnames, QStringLiteral("Programmi"),
                   trimmed(installation.programmi()));
    AccodaEntryIni(entries, pathnames, QStringLiteral("Archiviazionepratiche"),
                   trimmed(installation.archiviazione()));
    AccodaEntryIni(entries, pathnames, QStringLiteral("DriveTrasmissioneTelematica"),
                   trimmed(installation.driveTrasmissione()));
    AccodaEntryIni(entries, pathnames, QStringLiteral("TrasmissioneTelematica"),
                   trimmed(installation.trasmissioneTelematica()));
    // This is the same Firma entry that appendLicence already appended.
    AccodaEntryIni(entries, QStringLiteral("Firma"), QStringLiteral("ProgrammaFirma"),
                   trimmed(installation.programmaFirma()));
}

void appendApplications(QStringList& entries, const ImportPage& import) {
    const QString section = QStringLiteral("Applicativi");
    // As with the chambers, the section gets its triplet with a null key and a null value first.
    AccodaEntryIni(entries, section, QString(), QString());
    const QList<ImportApplication> applications = import.applications();
    for (int i = 0; i < applications.size(); ++i) {
        const ImportApplication& application = applications.at(i);
        // The first application gives the keys appl1.name, appl1.location, appl1.method and
        // appl1.path.
        const QString key = QStringLiteral("appl") + QString::number(i + 1);
        // The name is cut to codedItemDescriptionLength characters before trimming, so any blanks
        // left at the cut are removed too.
        AccodaEntryIni(entries, section, key + QStringLiteral(".name"),
                       trimmed(application.name.left(database::codedItemDescriptionLength)));
        AccodaEntryIni(entries, section, key + QStringLiteral(".location"),
                       trimmed(application.location));
        AccodaEntryIni(entries, section, key + QStringLiteral(".method"),
                       trimmed(application.method));
        AccodaEntryIni(entries, section, key + QStringLiteral(".path"), trimmed(application.path));
    }
}

} // namespace

void AccodaEntryIni(QStringList& entries, const QString& section, const QString& key,
                    const QString& value) {
    // Each call adds exactly three items, section first, so the list stays in whole triplets.
    entries << section << key << value;
}

void appendSaveEntries(QStringList& entries, const LicencePage& licence,
                       const InstallationPage& installation, const ImportPage& import,
                       bool modoTM) {
    appendLicence(entries, licence, installation);
    appendChambers(entries, licence);
    appendPaths(entries, installation, modoTM);
    appendApplications(entries, import);
}

} // namespace kovaconf::dialog
