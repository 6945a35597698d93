#include "ControllaDati.h"

#include "config/Blanks.h"
#include "platform/KovaError.h"
#include "services/ModConf.h"
#include "ui_frmConfigura.h"
#include "widgets/Prompt.h"

namespace kovaconf::dialog {

namespace {

using config::trimBlanks;

const QString& title() {
    static const QString text = QStringLiteral("QUARO  - Configurazione");
    return text;
}

class Checks {
public:
    Checks(Ui::frmConfigura& ui, widgets::Prompt& prompt)
        : m_ui(ui)
        , m_prompt(prompt) {}

    bool run() {
        required(m_ui.txtDen->text().isEmpty(),
                 QStringLiteral("Inserire Cognome e Nome o Denominazione"), m_ui.txtDen);
        required(m_ui.cmbGestPosta->currentText().isEmpty(),
                 QStringLiteral("Inserire i parametri di configurazione relativi al Gestore "
                                "posta elettronica"),
                 m_ui.cmbGestPosta);
        required(m_ui.lvwCCIAA->topLevelItemCount() == 0,
                 QStringLiteral("Inserire i parametri di configurazione relativi alle Camere di "
                                "Commercio destinatarie delle pratiche."),
                 nullptr);
        database(m_ui.txtDbAna->text(), QStringLiteral("\\AnaTelBil.mdb"),
                 QStringLiteral("Il database anagrafico AnaTelBil non è presente sotto questa "
                                "directory"));
        database(m_ui.txtDbCom->text(), QStringLiteral("\\FEDRALKP.mdb"),
                 QStringLiteral("Il Database Comune FEDRALKP non è presente sotto questa "
                                "directory"));
        database(m_ui.txtDbPra->text(), QStringLiteral("\\Prabil.mdb"),
                 QStringLiteral("Il database Pratiche Prabil non è presente sotto questa "
                                "directory"));
        directory(m_ui.txtDoc->text(), nullptr);
        archive();
        directory(m_ui.txttelemaco->text(), m_ui.txttelemaco);
        required(trimBlanks(m_ui.txtDrive->text()).isEmpty(),
                 QStringLiteral("Inserire il drive per la trasmissione telematica del bilancio"),
                 m_ui.txtDrive);
        return m_passed;
    }

private:
    void fail(const QString& message, QWidget* focus) {
        m_passed = false;
        m_prompt.msgBox(message, widgets::msgbox::vbCritical, title());
        if (focus != nullptr)
            focus->setFocus(Qt::OtherFocusReason);
    }

    void required(bool missing, const QString& message, QWidget* focus) {
        if (missing)
            fail(message, focus);
    }

    static QString notFound(const QString& directory) {
        return QStringLiteral("Directory ") + directory + QStringLiteral(" non trovata");
    }

    // Checks 4 to 6: the directory, then the database file inside it.
    void database(const QString& text, const QString& file, const QString& missingFile) {
        const QString d = trimBlanks(text);
        if (!services::EsisteDir(d))
            fail(notFound(d), nullptr);
        else if (!services::EsisteFile(d + file))
            fail(missingFile, nullptr);
    }

    void directory(const QString& text, QWidget* focus) {
        const QString d = trimBlanks(text);
        if (!services::EsisteDir(d))
            fail(notFound(d), focus);
    }

    // Check 8: the archive directory is created, with its parents, when it is missing.
    void archive() {
        if (services::EsisteDir(trimBlanks(m_ui.txtPra->text())))
            return;
        QString path = m_ui.txtPra->text();
        if (!path.endsWith(QLatin1Char('\\')))
            path += QLatin1Char('\\');
        try {
            services::CreaPercorso(path);
        } catch (const KovaError&) {
            fail(QStringLiteral("Impossibile creare la directory ") +
                     trimBlanks(m_ui.txtPra->text()),
                 nullptr);
        }
    }

    Ui::frmConfigura& m_ui;
    widgets::Prompt& m_prompt;
    bool m_passed = true;
};

} // namespace

bool ControllaDati(Ui::frmConfigura& ui, widgets::Prompt& prompt) {
    return Checks(ui, prompt).run();
}

} // namespace kovaconf::dialog
