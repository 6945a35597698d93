// The texts frmConfigura and its pages show their user: the window captions, the captions
// of the message boxes and the messages, each written once here and used by name.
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

// The installation page: the file dialog of the signature program, and the question on
// leaving the folder of the telematic filings when it does not exist.
inline const QString signatureProgramTitle = QStringLiteral("Selezione Programma Firma digitale");
inline const QString signatureProgramFilter =
    QStringLiteral("Eseguibili (*.exe) | *.exe| Tutti (*.*)|*.*");
inline const QString missingFolderQuestion =
    QStringLiteral("Directory inesistente.Si desidera generarla ?");

// The notice of a QUARO.INI that lacks required entries, shown when the dialog opens.
inline QString requiredEntryName(const QString& key, const QString& section) {
    return key + QStringLiteral(" della sezione [") + section + QLatin1Char(']');
}

inline QString missingRequiredEntry(const QString& entryName) {
    return QStringLiteral("Nel file QUARO.INI manca la voce obbligatoria ") + entryName +
           QLatin1Char('.');
}

inline const QString missingRequiredEntries =
    QStringLiteral("Nel file QUARO.INI mancano le voci obbligatorie:");

// The save and the close check.
inline const QString writeFailed =
    QStringLiteral("Impossibile salvare la configurazione in QUARO.INI");
inline const QString unsavedChangesQuestion =
    QStringLiteral("Sono state effettuate modifiche.Procedere con la memorizzazione ?");

// The pictures of the dialog.
inline QString imageNotWritten(const QString& file) {
    return QStringLiteral("Impossibile scrivere l'immagine ") + file;
}

// The Chambers of Commerce editor of the "Licenza" page.
inline const QString authorisationsNotRead = QStringLiteral(
    "Impossibile leggere gli estremi di autorizzazione dalla tabella BOLLO_VIRTUALE. ");
inline const QString chooseOrCancel =
    QStringLiteral("Selezionare una voce dalla lista oppure premere Annulla");
inline const QString missingModeOrProvince =
    QStringLiteral("Attenzione!! Modo bollo o sigla provincia non valorizzati ");
inline const QString chamberAlreadyListed =
    QStringLiteral("Voce già registrata.Si desidera modificare ?");

inline QString tooManyChambers(int limit) {
    return QStringLiteral("Non è possibile registrare più di %1 Camere di Commercio: "
                          "rimuoverne una prima di aggiungerne un'altra.")
        .arg(limit);
}

// The "Tabelle" page: its questions, notices and the messages of a failed write.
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
inline const QString letturaNonRiuscita =
    QStringLiteral("Impossibile leggere alcune righe della tabella: restano vuote.");

// The record sources of the two grids of the "Tabelle" page.
namespace sql {
inline const QString bolloVirtuale =
    QStringLiteral("SELECT * FROM BOLLO_VIRTUALE ORDER BY PROVINCIA");
inline const QString comuni = QStringLiteral("SELECT * FROM TAB_COMUNI ORDER BY DESCRIZIONE");
} // namespace sql

// The "Importazione" page: the editor of an import source and the R4R companion.
inline const QString missingImportazioneDa = QStringLiteral("Attenzione!! Manca 'Importazione da'");
inline const QString missingTipoImportazione =
    QStringLiteral("Attenzione!! Manca 'Tipo Importazione'");
inline const QString& applicationAlreadyListed = chamberAlreadyListed;

inline QString tooManyApplications(int limit) {
    return QStringLiteral("Non è possibile registrare più di %1 applicativi: "
                          "rimuoverne uno prima di aggiungerne un altro.")
        .arg(limit);
}

inline const QString r4rNotInstalled =
    QStringLiteral("Attenzione! Per attivare la funzione è necessario installare R4R");

inline QString companionNotLoaded(const QString& file, const QString& reason) {
    return QStringLiteral("Impossibile caricare il componente R4R ") + file + QStringLiteral(": ") +
           reason;
}

inline QString companionWithoutOptions(const QString& file, const QString& reason) {
    return QStringLiteral("Il componente R4R ") + file +
           QStringLiteral(" non offre la funzione WR4R2KOptionsEx: ") + reason;
}

} // namespace kovaconf::dialog::texts
