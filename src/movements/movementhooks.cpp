// The movement services the engine reaches through its hooks.
#include "movements/movementhooks.h"

#include "movements/movementfile.h"
#include "engine/enginehooks.h"

void InstallMovementHooks()
{
    TheEngineHooks().reloadMovementPairs = [](SessionState &s) { ReloadMovementPairs(s); };
}
