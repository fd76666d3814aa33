// The EBU services the engine reaches through its hooks.
#include "ebu/ebuhooks.h"

#include "ebu/stratify.h"
#include "engine/enginehooks.h"

void InstallEbuHooks()
{
    TheEngineHooks().stratifyPlayers = [](SessionState &s) { StratifyPlayers(s); };
}
