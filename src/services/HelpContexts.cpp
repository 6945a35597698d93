/*
 * Maps a help context name to its topic in the compiled help and to its loose help page, through a
 * fixed table of 30 rows. cercaContestoHelp scans the rows in order and returns the first exact
 * match, with the page copied into a QString.
 */
#include "HelpContexts.h"

#include <array>

namespace kovaconf::services {

namespace {

// One row: the name as callers pass it, the topic number (noTopic when there is none) and the
// page's file name.
struct ContextRow {
    const char16_t* name;
    int topic;
    const char16_t* page;
};

// Topic 0 marks a context with no compiled-help topic; it matches the default of
// HelpContext::topic.
constexpr int noTopic = 0;

// The rows in their historical order; several contexts share a topic or a page.
constexpr std::array contextTable{
    ContextRow{u"MAIN", 170, u"GestioneConfigurazioneParametri.htm"},
    ContextRow{u"SCHEDARIO", 138, u"GestioneConfigurazioneParametri.htm"},
    ContextRow{u"CONFIGURATORE", 82, u"GestioneConfigurazioneParametri.htm"},
    ContextRow{u"FIRME", 136, u"GestioneConfigurazioneParametri.htm"},
    ContextRow{u"SITUAZIONE", 201, u"GestioneConfigurazioneParametri.htm"},
    ContextRow{u"SMARTCARD", noTopic, u"GestioneConfigurazioneParametri.htm"},
    ContextRow{u"IMPORT", 161, u"mascheraImportZadudazi.htm"},
    ContextRow{u"WIZARD_0", 170, u"man_quaro.htm"},
    ContextRow{u"WIZARD_1", 7, u"mascheraselezione.htm"},
    ContextRow{u"WIZARD_2", noTopic, u"mascheraselPratica.htm"},
    ContextRow{u"WIZARD_3", 164, u"mascheraselaziinterm.htm"},
    ContextRow{u"WIZARD_4", 161, u"mascherabilancio.htm"},
    ContextRow{u"WIZARD_7", 130, u"mascheraelencosoci.htm"},
    ContextRow{u"WIZARD_8", 130, u"mascheraquadrielencosoci.htm"},
    ContextRow{u"WIZARD_9", 130, u"mascheraaggelencosoci.htm"},
    ContextRow{u"WIZARD_10", 1, u"mascheraInsModificaAllegato.htm"},
    ContextRow{u"WIZARD_11", 1, u"mascheraElencoAllegati.htm"},
    ContextRow{u"WIZARD_12", 1, u"mascheraElencoAllegati.htm"},
    ContextRow{u"WIZARD_14", 191, u"mascheraDistinta.htm"},
    ContextRow{u"WIZARD_15", 165, u"mascheraFirmatariDistinta.htm"},
    ContextRow{u"WIZARD_16", 1, u"mascheraElencoFirmatari.htm"},
    ContextRow{u"WIZARD_16BIS", 1, u"mascheraInsModificaFirmatario.htm"},
    ContextRow{u"WIZARD_17", 196, u"mascherascaricofedra.htm"},
    ContextRow{u"WIZARD_18", 133, u"mascheraRifPratica.htm"},
    ContextRow{u"WIZARD_19", 107, u"maschera_bollo.htm"},
    ContextRow{u"WIZARD_20", 173, u"mascheranote.htm"},
    ContextRow{u"WIZARD_21", 195, u"mascheraRiassuntoAllegati.htm"},
    ContextRow{u"WIZARD_22", 5, u"mascheraAtti.htm"},
    ContextRow{u"MODELLOFIRME", 136, u"mascheraModelloFirme.htm"},
    ContextRow{u"WIZARD_24", noTopic, u"mascheraFraseConformità.htm"},
};

} // namespace

std::optional<HelpContext> cercaContestoHelp(const QString& name) {
    // The scan is linear. No two rows share a name, so the first match is the only one. The
    // comparison is case-sensitive, so "wizard_1" finds nothing. Numbers absent from the table,
    // such as WIZARD_5, also give nullopt.
    for (const ContextRow& row : contextTable) {
        if (name == QStringView(row.name))
            return HelpContext{row.topic, QString::fromUtf16(row.page)};
    }
    // Reached for any unknown name, the empty name included, since no row has an empty name.
    return std::nullopt;
}

} // namespace kovaconf::services
