// The program-wide record of the terminals: options, paths and what the session window keeps.
#include "terminals/terminalstate.h"

TerminalState &Terminals()
{
    static TerminalState state;
    return state;
}
