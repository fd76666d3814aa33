// Installs the services each subsystem provides to the others. Add one line
// per subsystem that provides a hook.
#include "shell/hooks.h"

void InstallMovementHooks();
void InstallSetupHooks();
void InstallTravellerHooks();
void InstallResultsHooks();

static Hooks g_hooks;

Hooks &TheHooks() { return g_hooks; }

void InstallAllHooks()
{
    InstallMovementHooks();
    InstallSetupHooks();
    InstallTravellerHooks();
    InstallResultsHooks();
}
