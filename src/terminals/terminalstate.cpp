// The terminal Parts' program-wide record.
#include "terminals/terminalstate.h"

TerminalState &Terminals()
{
    static TerminalState state;
    return state;
}
