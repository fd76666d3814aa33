// The movement services other subsystems reach through the hooks.
#include "movements/movementhooks.h"

#include "movements/movementfile.h"
#include "movements/movementhelpwindow.h"
#include "shell/hooks.h"

void InstallMovementHooks()
{
    TheHooks().reloadMovementPairs = [](SessionState &s) { ReloadMovementPairs(s); };
    TheHooks().openMovementHelp = [](QWidget *parent) { ShowMovementHelp(parent); };
}
