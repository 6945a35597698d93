/*
 * Validates the dialog's input before a save by running ten checks in a fixed order on the licence
 * and installation pages, without stopping at the first failure. Each failing check shows its
 * critical message box at once and clears the pass flag. Checks that name a field move the focus
 * there, so the last such failure keeps the focus. The archive check also creates the directory
 * when it is missing.
 */
#include "ControllaDati.h"

#include "DialogTexts.h"
#include "config/Blanks.h"
#include "pages/InstallationPage.h"
#include "pages/LicencePage.h"
#include "platform/KovaError.h"
#include "services/ModConf.h"
#include "widgets/Prompt.h"

namespace kovaconf::dialog {

namespace {

using config::trimBlanks;

// Holds the pages, the prompt and the pass flag for one run; ControllaDati builds it and discards
// it.
class Checks {
public:
    Checks(LicencePage& licence, InstallationPage& installation, widgets::Prompt& prompt)
        : m_licence(licence)
        , m_installation(installation)
        , m_prompt(prompt) {}

    // Every check runs even after a failure, so the user sees one box per problem; the result is
    // the flag that only fail clears.
    bool run() {
        if (m_licence.denominazione().isEmpty()) {
            fail(texts::missingDenominazione);
            m_licence.focusDenominazione();
        }
        if (m_licence.gestorePosta().isEmpty()) {
            fail(texts::missingGestorePosta);
            m_licence.focusGestorePosta();
        }
        if (m_licence.chambers().isEmpty())
            fail(texts::missingChambers);
        const database::DatabaseDirectories databases = m_installation.databaseDirectories();
        // For each database the trimmed directory and the file name are joined as they stand:
        // C:\Dati gives C:\Dati\AnaTelBil.mdb.
        database(databases.anagrafico, QStringLiteral("\\AnaTelBil.mdb"), texts::missingAnaTelBil);
        database(databases.comuni, QStringLiteral("\\FEDRALKP.mdb"), texts::missingFedralkp);
        database(databases.pratiche, QStringLiteral("\\Prabil.mdb"), texts::missingPrabil);
        directory(m_installation.documenti());
        archive();
        // Only this directory check moves the focus on failure; the result of the documents check
        // above is ignored.
        if (!directory(m_installation.trasmissioneTelematica()))
            m_installation.focusTrasmissioneTelematica();
        if (trimBlanks(m_installation.driveTrasmissione()).isEmpty()) {
            fail(texts::missingDrive);
            m_installation.focusDriveTrasmissione();
        }
        return m_passed;
    }

private:
    void fail(const QString& message) {
        m_passed = false;
        m_prompt.msgBox(message, widgets::msgbox::vbCritical, texts::configurazioneTitle);
    }

    // Checks 4 to 6: the directory, then the database file inside it.
    void database(const QString& text, const QString& file, const QString& missingFile) {
        const QString d = trimBlanks(text);
        // A missing directory reports only the directory and skips the file check, so each
        // database gives at most one message.
        if (!services::EsisteDir(d))
            fail(texts::directoryNotFound(d));
        else if (!services::EsisteFile(d + file))
            fail(missingFile);
    }

    bool directory(const QString& text) {
        const QString d = trimBlanks(text);
        if (services::EsisteDir(d))
            return true;
        fail(texts::directoryNotFound(d));
        return false;
    }

    // Check 8: the archive directory is created, with its parents, when it is missing. It is
    // created from the text that the save writes (trimmed), so the file names the folder made.
    void archive() {
        const QString typed = m_installation.archiviazione();
        if (services::EsisteDir(trimBlanks(typed)))
            return;
        QString path = trimBlanks(typed);
        // The path handed to CreaPercorso always ends in a backslash: " D:\Arch " becomes
        // "D:\Arch\".
        if (!path.endsWith(QLatin1Char('\\')))
            path += QLatin1Char('\\');
        try {
            services::CreaPercorso(path);
        } catch (const KovaError&) {
            fail(texts::directoryNotCreated(trimBlanks(typed)));
        }
    }

    LicencePage& m_licence;
    InstallationPage& m_installation;
    widgets::Prompt& m_prompt;
    bool m_passed = true;
};

} // namespace

bool ControllaDati(LicencePage& licence, InstallationPage& installation, widgets::Prompt& prompt) {
    return Checks(licence, installation, prompt).run();
}

} // namespace kovaconf::dialog
