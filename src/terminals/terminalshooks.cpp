// The terminal set-up's calls into subsystems above it.
#include "terminals/terminalshooks.h"

TerminalsHooks &TheTerminalsHooks()
{
    static TerminalsHooks hooks;
    return hooks;
}
