#include "Command.h"

#include "ProgramCommands.h"
#include "StatusCommand.h"

namespace kovaconf::app {

std::span<const Command> commands()
{
    static const Command table[] = {
        {"status", "status", false, runStatus},
        {"version", "version FILE", false, runVersion},
    };
    return table;
}

} // namespace kovaconf::app
