/*
 * Gathers every subcommand's entry point from the command headers into one static table, which
 * commands() returns as a span; `kovaconf --help` and the dispatcher read the same table.
 */
#include "Command.h"
#include "ConfigCommand.h"
#include "DemoCommand.h"
#include "ImportJetCommand.h"
#include "IniCommand.h"
#include "ProgramCommands.h"
#include "RegisterCommand.h"
#include "ShowCommand.h"
#include "StatusCommand.h"
#include "Usage.h"

namespace kovaconf::app {

std::span<const Command> commands() {
    // A function-local static array is built once and lives for the whole program, so the span
    // returned below stays valid after commands() returns. Only "show" sets needsWidgets, so it is
    // the only subcommand that gets a QApplication.
    static const Command table[] = {
        {"status", "", u"Mostra il prefisso in uso e il suo contenuto", false, runStatus},
        {"version", "FILE",
         u"Stampa la versione di un programma o di una libreria Windows (4.20.0.0)", false,
         runVersion},
        {"which", "EXE", u"Stampa dove si trova il programma EXE, come lo cerca la configurazione",
         false, runWhich},
        {"ini", "get SEZIONE CHIAVE | set SEZIONE CHIAVE VALORE | delete SEZIONE [CHIAVE]",
         u"Legge, scrive o cancella una voce di QUARO.INI", false, runIni},
        {"show", "[--tm] [--screenshot DIR]",
         u"Apre la finestra di configurazione attraverso il controllo Configura", true, runShow},
        {"register", "", u"Registra il controllo KovaConf.Configura nel registro del prefisso",
         false, runRegister},
        {"unregister", "", u"Toglie la registrazione del controllo KovaConf.Configura", false,
         runUnregister},
        {"demo", "DIR", u"Crea in DIR un'installazione dimostrativa completa", false, runDemo},
        {"config", "dump", u"Stampa in JSON la configurazione letta da QUARO.INI", false,
         runConfig},
        {"import-jet", "[DIR...]",
         u"Converte in SQLite i database Access (Jet) delle cartelle, per difetto quelle di "
         u"QUARO.INI",
         false, runImportJet},
        {"help", "", u"Mostra questo aiuto", false, runHelp},
    };
    // The array converts to a span of its eleven rows, so adding a row changes the count with no
    // other edit.
    return table;
}

} // namespace kovaconf::app
