// The texts of the "Tabelle" page: its questions, notices and the messages of a failed
// write, each written once here and used by name.
#pragma once

#include <QString>

namespace kovaconf::dialog::texts {

inline const QString configurazioneTitle = QStringLiteral("QUARO  - Configurazione");
inline const QString informazioneTitle = QStringLiteral("Informazione");

inline const QString confermiCancellazione = QStringLiteral("Confermi la cancellazione ?");
inline const QString confermiRegistrazione = QStringLiteral("Confermi la registrazione ?");
inline const QString campiObbligatori = QStringLiteral("Immettere i campi obbligatori");
inline const QString comuneNonTrovato = QStringLiteral("Comune non trovato ");

// The input box of the municipality search.
inline const QString ricercaComuniPrompt =
    QStringLiteral("Indicare il comune od un suo frammento :");
inline const QString ricercaComuniTitle = QStringLiteral("Ricerca Comuni");

// A failure of the database, followed on the next line by its reason.
inline const QString cancellazioneNonRiuscita = QStringLiteral("Impossibile cancellare il record.");
inline const QString registrazioneNonRiuscita =
    QStringLiteral("Impossibile registrare il record: le modifiche sono ancora da memorizzare.");
inline const QString ricercaNonRiuscita = QStringLiteral("Impossibile leggere i comuni.");

// The record sources of the two grids.
namespace sql {
inline const QString bolloVirtuale =
    QStringLiteral("SELECT * FROM BOLLO_VIRTUALE ORDER BY PROVINCIA");
inline const QString comuni = QStringLiteral("SELECT * FROM TAB_COMUNI ORDER BY DESCRIZIONE");
} // namespace sql

} // namespace kovaconf::dialog::texts
