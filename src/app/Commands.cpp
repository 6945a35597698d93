#include "Command.h"

#include "IniCommand.h"
#include "ProgramCommands.h"
#include "StatusCommand.h"

namespace kovaconf::app {

std::span<const Command> commands() {
    static const Command table[] = {
        {"status", "status", false, runStatus},
        {"version", "version FILE", false, runVersion},
        {"ini", "ini get|set|delete SEZIONE [CHIAVE [VALORE]]", false, runIni},
    };
    return table;
}

} // namespace kovaconf::app
