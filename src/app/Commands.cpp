#include "Command.h"
#include "ConfigCommand.h"
#include "DemoCommand.h"
#include "IniCommand.h"
#include "ProgramCommands.h"
#include "RegisterCommand.h"
#include "ShowCommand.h"
#include "StatusCommand.h"

namespace kovaconf::app {

std::span<const Command> commands() {
    static const Command table[] = {
        {"status", "status", false, runStatus},
        {"version", "version FILE", false, runVersion},
        {"which", "which EXE", false, runWhich},
        {"ini", "ini get|set|delete SEZIONE [CHIAVE [VALORE]]", false, runIni},
        {"show", "show [--tm] [--screenshot DIR]", true, runShow},
        {"register", "register", false, runRegister},
        {"unregister", "unregister", false, runUnregister},
        {"demo", "demo DIR", false, runDemo},
        {"config", "config dump", false, runConfig},
    };
    return table;
}

} // namespace kovaconf::app
