// The texts frmConfigura shows its user: the window captions, the captions of its message
// boxes and its messages, each written once here and used by name.
#pragma once

#include <QString>

namespace kovaconf::dialog::texts {

// Window captions: the dialog's own, and the one of the TUTTOMODELLI mode.
inline const QString dialogCaption =
    QStringLiteral(" Procedura trasmissione telematica bilanci - Configurazione");
inline const QString tuttoModelliCaption = QStringLiteral(
    " Procedura preparazione invio telematico pratiche Registro Imprese - Configurazione");

// Message box captions: input errors, and questions and notices.
inline const QString configurazioneTitle = QStringLiteral("QUARO  - Configurazione");
inline const QString informazioneTitle = QStringLiteral("Informazione");

// The checks of the input before a save.
inline const QString missingDenominazione =
    QStringLiteral("Inserire Cognome e Nome o Denominazione");
inline const QString missingGestorePosta =
    QStringLiteral("Inserire i parametri di configurazione relativi al Gestore posta elettronica");
inline const QString missingChambers =
    QStringLiteral("Inserire i parametri di configurazione relativi alle Camere di Commercio "
                   "destinatarie delle pratiche.");
inline const QString missingAnaTelBil =
    QStringLiteral("Il database anagrafico AnaTelBil non è presente sotto questa directory");
inline const QString missingFedralkp =
    QStringLiteral("Il Database Comune FEDRALKP non è presente sotto questa directory");
inline const QString missingPrabil =
    QStringLiteral("Il database Pratiche Prabil non è presente sotto questa directory");
inline const QString missingDrive =
    QStringLiteral("Inserire il drive per la trasmissione telematica del bilancio");

inline QString directoryNotFound(const QString& directory) {
    return QStringLiteral("Directory ") + directory + QStringLiteral(" non trovata");
}

inline QString directoryNotCreated(const QString& directory) {
    return QStringLiteral("Impossibile creare la directory ") + directory;
}

// The save and the close check.
inline const QString writeFailed =
    QStringLiteral("Impossibile salvare la configurazione in QUARO.INI");
inline const QString unsavedChangesQuestion =
    QStringLiteral("Sono state effettuate modifiche.Procedere con la memorizzazione ?");

// The pictures of the dialog.
inline QString imageNotWritten(const QString& file) {
    return QStringLiteral("Impossibile scrivere l'immagine ") + file;
}

} // namespace kovaconf::dialog::texts
