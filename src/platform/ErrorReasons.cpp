/*
 * Turns system error numbers, SQLite result codes and dynamic-loader texts into Italian reasons by
 * looking them up in fixed tables, with a generic Italian phrase when nothing matches. Every
 * public function ends in withOriginal, which appends the English text in parentheses unless it is
 * empty or equal to the reason. When only the English text is known, it is matched back to a code.
 * System texts are compared whole against strerrordesc_np for each tabled number. SQLite and
 * loader texts are found by substring search through their ordered tables, where the first row
 * that matches wins.
 */
#include "ErrorReasons.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <utility>

namespace kovaconf::platform {

namespace {

// One table row: a code and its Italian text as a static UTF-16 literal, read with
// QString::fromUtf16.
struct Reason {
    int code;
    const char16_t* text;
};

// Only the numbers listed here get an Italian text; any other falls back to a numbered generic
// reason. The table also bounds errorNumberOfText: an English text is recognised only if it
// belongs to a number listed here.
constexpr std::array systemReasons{
    Reason{EPERM, u"Operazione non permessa"},
    Reason{ENOENT, u"File o cartella inesistente"},
    Reason{EINTR, u"Chiamata di sistema interrotta"},
    Reason{EIO, u"Errore di lettura o scrittura sul dispositivo"},
    Reason{ENXIO, u"Dispositivo o indirizzo inesistente"},
    Reason{E2BIG, u"Elenco di argomenti troppo lungo"},
    Reason{ENOEXEC, u"Formato del programma non valido"},
    Reason{EBADF, u"Descrittore di file non valido"},
    Reason{EAGAIN, u"Risorsa temporaneamente non disponibile"},
    Reason{ENOMEM, u"Memoria insufficiente"},
    Reason{EACCES, u"Permesso negato"},
    Reason{EBUSY, u"Dispositivo o risorsa occupata"},
    Reason{EEXIST, u"Il file esiste già"},
    Reason{EXDEV, u"Collegamento tra dispositivi diversi non consentito"},
    Reason{ENODEV, u"Dispositivo inesistente"},
    Reason{ENOTDIR, u"Non è una cartella"},
    Reason{EISDIR, u"È una cartella"},
    Reason{EINVAL, u"Argomento non valido"},
    Reason{ENFILE, u"Troppi file aperti nel sistema"},
    Reason{EMFILE, u"Troppi file aperti"},
    Reason{ETXTBSY, u"File eseguibile in uso"},
    Reason{EFBIG, u"File troppo grande"},
    Reason{ENOSPC, u"Spazio esaurito sul disco"},
    Reason{ESPIPE, u"Posizionamento non consentito"},
    Reason{EROFS, u"File system in sola lettura"},
    Reason{EMLINK, u"Troppi collegamenti"},
    Reason{EPIPE, u"Canale di comunicazione interrotto"},
    Reason{EDEADLK, u"Il blocco della risorsa causerebbe uno stallo"},
    Reason{ENAMETOOLONG, u"Nome del file troppo lungo"},
    Reason{ENOLCK, u"Nessun blocco disponibile"},
    Reason{ENOSYS, u"Funzione non implementata"},
    Reason{ENOTEMPTY, u"La cartella non è vuota"},
    Reason{ELOOP, u"Troppi livelli di collegamenti simbolici"},
    Reason{EOVERFLOW, u"Valore troppo grande per il tipo di dato"},
    Reason{ENOTSUP, u"Operazione non supportata"},
    Reason{ETIMEDOUT, u"Tempo scaduto"},
    Reason{ECONNREFUSED, u"Connessione rifiutata"},
    Reason{EHOSTUNREACH, u"Computer non raggiungibile"},
    Reason{ESTALE, u"Riferimento al file di rete non più valido"},
    Reason{EDQUOT, u"Quota del disco superata"},
};

// Primary result codes; an extended code keeps its primary code in the low byte.
constexpr std::array sqliteReasons{
    Reason{1, u"Errore SQL o database mancante"},
    Reason{2, u"Errore interno del motore di database"},
    Reason{3, u"Accesso al database negato"},
    Reason{4, u"Operazione annullata"},
    Reason{5, u"Il database è bloccato da un altro programma"},
    Reason{6, u"Una tabella del database è bloccata"},
    Reason{7, u"Memoria insufficiente"},
    Reason{8, u"Il database è in sola lettura"},
    Reason{9, u"Operazione interrotta"},
    Reason{10, u"Errore di lettura o scrittura sul disco"},
    Reason{11, u"Il file del database è danneggiato"},
    Reason{12, u"Operazione sconosciuta al motore di database"},
    Reason{13, u"Database o disco pieno"},
    Reason{14, u"Impossibile aprire il file del database"},
    Reason{15, u"Errore nel protocollo di blocco del database"},
    Reason{17, u"La struttura del database è cambiata"},
    Reason{18, u"Testo o dato troppo grande"},
    Reason{19, u"Violazione di un vincolo del database"},
    Reason{20, u"Tipo di dato non corrispondente"},
    Reason{21, u"Uso scorretto del motore di database"},
    Reason{22, u"Funzione del sistema non supportata sui file grandi"},
    Reason{23, u"Autorizzazione negata"},
    Reason{25, u"Indice di parametro fuori dall'intervallo"},
    Reason{26, u"Il file non è un database"},
};

// The engine's own texts of its primary result codes, for an error that reaches us without
// its code.
constexpr std::array<std::pair<const char*, int>, 10> sqliteTexts{{
    {"database is locked", 5},
    {"database table is locked", 6},
    {"out of memory", 7},
    {"attempt to write a readonly database", 8},
    {"disk I/O error", 10},
    {"database disk image is malformed", 11},
    {"database or disk is full", 13},
    {"unable to open database file", 14},
    {"file is not a database", 26},
    {"access permission denied", 3},
}};

// Returns the code of the first row whose phrase occurs anywhere in the text, ignoring case. It
// returns -1 when none does, which tells sqliteReason that no code is known.
int sqliteCodeOfText(const QString& englishText) {
    for (const auto& [text, code] : sqliteTexts)
        if (englishText.contains(QLatin1String(text), Qt::CaseInsensitive))
            return code;
    return -1;
}

// Phrases of the dynamic loader, most specific first.
constexpr std::array<std::pair<const char*, const char16_t*>, 7> loaderPhrases{{
    {"cannot open shared object file", u"Impossibile aprire il file della libreria"},
    {"undefined symbol", u"Simbolo non definito nella libreria"},
    {"invalid ELF header", u"Il file non è una libreria valida"},
    {"file too short", u"Il file non è una libreria valida (troppo corto)"},
    {"wrong ELF class", u"Libreria per un'architettura diversa"},
    {"cannot enable executable stack", u"La libreria richiede uno stack eseguibile"},
    {"version `", u"Versione di una libreria richiesta non disponibile"},
}};

// Linear scan that returns the first row with the code, or nullptr when the table has none.
template <std::size_t N>
const char16_t* find(const std::array<Reason, N>& reasons, int code) {
    for (const Reason& reason : reasons)
        if (reason.code == code)
            return reason.text;
    return nullptr;
}

// An empty original, or one equal to the reason, adds nothing; otherwise "Permesso negato" with
// "Permission denied" gives "Permesso negato (Permission denied)".
QString withOriginal(const QString& reason, const QString& original) {
    if (original.isEmpty() || original == reason)
        return reason;
    return reason + QStringLiteral(" (") + original + QLatin1Char(')');
}

// The system's text in English whatever the locale (and safe from any thread).
QString englishSystemText(int errorNumber) {
    // A null result, for a number the C library has no text for, becomes a null QString, which
    // withOriginal treats as empty, so no parentheses follow.
    const char* text = strerrordesc_np(errorNumber);
    return text ? QString::fromUtf8(text) : QString();
}

// An unlisted number, say 1234, yields "Errore di sistema 1234".
QString italianSystemText(int errorNumber) {
    const char16_t* text = find(systemReasons, errorNumber);
    return text ? QString::fromUtf16(text)
                : QStringLiteral("Errore di sistema %1").arg(errorNumber);
}

// The error number whose system text this is, 0 for none.
int errorNumberOfText(const QString& englishText) {
    // Each tabled number's English text is fetched afresh and compared without regard to case. A
    // text from outside the table, or one with extra words around it, gives 0.
    for (const Reason& reason : systemReasons)
        if (englishSystemText(reason.code).compare(englishText, Qt::CaseInsensitive) == 0)
            return reason.code;
    return 0;
}

// Lowers only the first character, so an Italian reason can follow a colon inside a sentence:
// "Permesso negato" becomes "permesso negato".
QString startingLowercase(QString text) {
    if (!text.isEmpty())
        text[0] = text[0].toLower();
    return text;
}

} // namespace

QString systemReason(int errorNumber) {
    return withOriginal(italianSystemText(errorNumber), englishSystemText(errorNumber));
}

// "Permission denied" gives "Permesso negato (Permission denied)"; an unknown text such as "Disk
// exploded" gives "Errore di sistema (Disk exploded)".
QString systemReasonFromText(const QString& englishText) {
    const int errorNumber = errorNumberOfText(englishText);
    if (errorNumber != 0)
        return systemReason(errorNumber);
    return withOriginal(QStringLiteral("Errore di sistema"), englishText);
}

// A non-negative code is used as given even when a text is also passed; only a negative one is
// looked up from the text.
QString sqliteReason(int resultCode, const QString& englishText) {
    const int code = resultCode >= 0 ? resultCode : sqliteCodeOfText(englishText);
    // Masking keeps the low byte, the primary code: an extended code of 266 gives 10 and the disk
    // read/write reason. A code of -1 from the text search, or any code missing from the table
    // such as 0, leads to the generic engine reason.
    const char16_t* text = code >= 0 ? find(sqliteReasons, code & 0xFF) : nullptr;
    const QString reason =
        text ? QString::fromUtf16(text) : QStringLiteral("Errore del motore di database");
    return withOriginal(reason, englishText);
}

QString loaderReason(const QString& englishText) {
    // Phrases are tried in table order, matched with case, and the first one contained in the text
    // decides the reason.
    for (const auto& [phrase, reason] : loaderPhrases) {
        if (!englishText.contains(QLatin1String(phrase)))
            continue;
        // A system reason may end the loader's text ("...: No such file or directory").
        QString italian = QString::fromUtf16(reason);
        // The last ": " is taken because earlier colons can follow the library path. For "libx.so:
        // cannot open shared object file: No such file or directory" the tail maps to ENOENT. That
        // appends ": file o cartella inesistente" before the English original.
        const qsizetype lastColon = englishText.lastIndexOf(QLatin1String(": "));
        const int errorNumber =
            lastColon < 0 ? 0 : errorNumberOfText(englishText.sliced(lastColon + 2).trimmed());
        if (errorNumber != 0)
            italian += QStringLiteral(": ") + startingLowercase(italianSystemText(errorNumber));
        return withOriginal(italian, englishText);
    }
    // A text with none of the phrases keeps the generic loader reason, with the whole text in
    // parentheses.
    return withOriginal(QStringLiteral("Errore nel caricamento della libreria"), englishText);
}

} // namespace kovaconf::platform
