/*
 * Implements `kovaconf import-jet`. It gathers the Jet files to convert: either the three known
 * names in each folder given, or the folders QUARO.INI names for both modes. Duplicates are
 * dropped by their resolved native path, and each existing file is converted in turn with its own
 * progress. SIGINT and SIGTERM only set a flag, which is passed to the converter and also ends the
 * loop. Each outcome is printed, then one summary line; the exit code is a failure when any file
 * failed.
 */
#include "ImportJetCommand.h"

#include "ImportJetProgress.h"
#include "PrefixCheck.h"
#include "Terminal.h"
#include "Usage.h"
#include "config/clsElabFileIni.h"
#include "database/jet/JetConverter.h"
#include "platform/WindowsPath.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLocale>
#include <atomic>
#include <csignal>

namespace kovaconf::app {

namespace {

using database::jet::ConversionOutcome;
using database::jet::ConversionResult;

// The order matters: candidatesOfConfiguration pairs name i with folder i of each mode (FDR, Prt,
// Ana).
const QStringList databaseNames = {QStringLiteral("FEDRALKP.MDB"), QStringLiteral("PRABIL.MDB"),
                                   QStringLiteral("ANATELBIL.MDB")};

// One database file to convert: as the user or QUARO.INI wrote it, and where it is.
struct Candidate {
    // Used only in messages.
    QString shown;
    // The path that the existence check, the duplicate check and the converter use.
    QString native;
};

// Written from a signal handler, so it is atomic; the converter receives its address.
std::atomic<bool> interruption{false};

void requestInterruption(int) {
    interruption.store(true);
}

// Ctrl-C and a termination request stop the conversion in progress cleanly (the original
// stays, the temporary file goes) instead of killing the program half way.
class InterruptionGuard {
public:
    InterruptionGuard() {
        // Reset so that an interruption left from an earlier run does not stop this one at once.
        interruption.store(false);
        struct sigaction action {};
        action.sa_handler = requestInterruption;
        sigemptyset(&action.sa_mask);
        ::sigaction(SIGINT, &action, &m_previousInterrupt);
        ::sigaction(SIGTERM, &action, &m_previousTerminate);
    }
    // Puts back the handlers saved by the constructor, so signals act as before once the import
    // returns.
    ~InterruptionGuard() {
        ::sigaction(SIGINT, &m_previousInterrupt, nullptr);
        ::sigaction(SIGTERM, &m_previousTerminate, nullptr);
    }
    // Not copyable: a copy's destructor would restore the saved handlers a second time.
    InterruptionGuard(const InterruptionGuard&) = delete;
    InterruptionGuard& operator=(const InterruptionGuard&) = delete;

private:
    struct sigaction m_previousInterrupt {};
    struct sigaction m_previousTerminate {};
};

// Only a single leading slash counts as native absolute; a leading "//" is treated like a
// Windows-form path.
bool isNativeAbsolute(const QString& folder) {
    return folder.startsWith(u'/') && !folder.startsWith(QLatin1String("//"));
}

// The file as the user reads it: the folder as written, then the name.
QString shownPath(const QString& folder, const QString& name) {
    // A folder already ending in either separator gets none added: "C:\DB\" and "C:\DB" both give
    // "C:\DB\FEDRALKP.MDB", and "/srv/db" gives "/srv/db/FEDRALKP.MDB".
    const bool separated = folder.endsWith(u'\\') || folder.endsWith(u'/');
    const QString separator = isNativeAbsolute(folder) ? QStringLiteral("/") : QStringLiteral("\\");
    return folder + (separated ? QString() : separator) + name;
}

// The database file of a native folder, its name found without regard to case, as Windows
// finds it.
QString fileInFolder(const QString& nativeFolder, const QString& name) {
    const QDir folder(nativeFolder);
    // An exact match is kept as is. Otherwise the first entry equal to the name ignoring case is
    // used, so fedralkp.mdb matches FEDRALKP.MDB.
    if (!folder.exists(name)) {
        for (const QString& entry : folder.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
            if (entry.compare(name, Qt::CaseInsensitive) == 0)
                return folder.absoluteFilePath(entry);
        }
    }
    // With no match at all, the exact name is returned; the main loop later skips it as not
    // existing.
    return folder.absoluteFilePath(name);
}

void addCandidate(QList<Candidate>& candidates, const QString& folder, const QString& name) {
    // Duplicates are found by the resolved file, so two spellings of one folder give one
    // candidate, shown as it was first met.
    const QString native = fileInFolder(platform::toNativePath(folder), name);
    for (const Candidate& candidate : candidates) {
        if (candidate.native == native)
            return;
    }
    candidates.append({shownPath(folder, name), native});
}

// The three files of each folder given; false (with the reason printed) for a folder that
// does not exist.
bool candidatesOfFolders(const QStringList& folders, QList<Candidate>& candidates) {
    for (const QString& folder : folders) {
        // A missing folder stops the whole command before any conversion, rather than being
        // skipped.
        if (!QFileInfo(platform::toNativePath(folder)).isDir()) {
            printError(QStringLiteral("La cartella '") + folder + QStringLiteral("' non esiste."));
            return false;
        }
        for (const QString& name : databaseNames)
            addCandidate(candidates, folder, name);
    }
    return true;
}

// The files the dialog opens in either mode, from the folders QUARO.INI names.
bool candidatesOfConfiguration(QList<Candidate>& candidates) {
    config::clsElabFileIni model;
    // Without a readable QUARO.INI there are no folders to take, so the user is asked to name
    // them.
    if (!model.LeggeFileIni()) {
        printError(QStringLiteral("Impossibile leggere QUARO.INI: indicare le cartelle dei "
                                  "database (kovaconf import-jet CARTELLA...)."));
        return false;
    }
    // Row 0 holds the folders without TM, row 1 the TM ones; column i pairs with databaseNames[i].
    const QString folders[][3] = {
        {model.DatabaseDirFDR(), model.DatabaseDirPrt(), model.DatabaseDirAna()},
        {model.TMDatabaseDirFDR(), model.TMDatabaseDirPrt(), model.TMDatabaseDirAna()},
    };
    for (const auto& mode : folders) {
        for (int i = 0; i < 3; ++i) {
            // Blank or space-only entries are skipped; a folder named in both modes yields one
            // candidate through addCandidate.
            if (!mode[i].trimmed().isEmpty())
                addCandidate(candidates, mode[i], databaseNames[i]);
        }
    }
    return true;
}

// Totals over the run; alreadyDone counts both AlreadyConverted and AlreadySqlite.
struct Summary {
    int converted = 0;
    int alreadyDone = 0;
    int failed = 0;
    int tables = 0;
    qint64 rows = 0;
};

void reportOutcome(const Candidate& candidate, const ConversionResult& result) {
    // Only the file name of the kept original is printed.
    const QString kept = QFileInfo(database::jet::keptOriginalPath(candidate.native)).fileName();
    switch (result.outcome) {
    case ConversionOutcome::Converted:
        printLine(candidate.shown + QStringLiteral(": convertito in SQLite (") +
                  QString::number(result.tables) + QStringLiteral(" tabelle, ") +
                  QString::number(result.rows) + QStringLiteral(" righe); l'originale è in ") +
                  kept + u'.');
        break;
    case ConversionOutcome::AlreadyConverted:
        printLine(candidate.shown + QStringLiteral(": già convertito (l'originale è in ") + kept +
                  QStringLiteral(")."));
        break;
    case ConversionOutcome::AlreadySqlite:
        printLine(candidate.shown + QStringLiteral(": è già un database SQLite."));
        break;
    }
}

void convert(const Candidate& candidate, Summary& summary) {
    // Each file gets a fresh progress. finish is called on both paths, so the progress output ends
    // before the outcome or error message.
    ImportJetProgress progress;
    try {
        const ConversionResult result =
            database::jet::convertJetFile(candidate.native, progress, &interruption);
        progress.finish();
        reportOutcome(candidate, result);
        if (result.outcome == ConversionOutcome::Converted) {
            ++summary.converted;
            summary.tables += result.tables;
            summary.rows += result.rows;
        } else {
            ++summary.alreadyDone;
        }
    } catch (const KovaError& error) {
        progress.finish();
        printError(error.text() + QStringLiteral(" Il file originale non è stato modificato."));
        ++summary.failed;
    }
}

void printSummary(const Summary& summary, qint64 milliseconds) {
    // The Italian locale writes a decimal comma: 1234 ms prints as "1,2".
    const QLocale italian(QLocale::Italian, QLocale::Italy);
    printLine(QStringLiteral("File convertiti: ") + QString::number(summary.converted) +
              QStringLiteral(" (") + QString::number(summary.tables) +
              QStringLiteral(" tabelle, ") + QString::number(summary.rows) +
              QStringLiteral(" righe) in ") +
              italian.toString(double(milliseconds) / 1000.0, 'f', 1) +
              QStringLiteral(" s; già in SQLite: ") + QString::number(summary.alreadyDone) +
              QStringLiteral("; non convertiti: ") + QString::number(summary.failed) + u'.');
}

} // namespace

int runImportJet(const QStringList& arguments) {
    // Any argument starting with "--" is refused; every other argument is taken as a folder.
    for (const QString& argument : arguments) {
        if (argument.startsWith(QLatin1String("--")))
            return commandMisuse("import-jet",
                                 QStringLiteral("Argomento sconosciuto: ") + argument);
    }
    if (!requireExistingPrefix())
        return ExitFailure;
    QList<Candidate> candidates;
    // With no arguments, the folders come from QUARO.INI.
    const bool found = arguments.isEmpty() ? candidatesOfConfiguration(candidates)
                                           : candidatesOfFolders(arguments, candidates);
    if (!found)
        return ExitFailure;

    // The handlers are installed only once the candidates are known, and they stay until this
    // function returns.
    const InterruptionGuard guard;
    QElapsedTimer timer;
    timer.start();
    Summary summary;
    for (const Candidate& candidate : candidates) {
        // Files that do not exist are skipped silently and are not counted in the summary.
        if (!QFileInfo::exists(candidate.native))
            continue;
        convert(candidate, summary);
        // Checked after each file, so an interruption ends the loop once the current conversion
        // returns, and the summary is still printed.
        if (interruption.load())
            break;
    }
    printSummary(summary, timer.elapsed());
    // Only files that existed and failed make the exit code a failure; files that were already
    // converted do not.
    return summary.failed == 0 ? ExitSuccess : ExitFailure;
}

} // namespace kovaconf::app
