#include "Command.h"

#include "StatusCommand.h"

namespace kovaconf::app {

std::span<const Command> commands()
{
    static const Command table[] = {
        {"status", "status", false, runStatus},
    };
    return table;
}

} // namespace kovaconf::app
