// Installs the services each subsystem provides to the subsystems below it,
// and wires the main window's own commands. Add one line per subsystem that
// provides a service.
#include "setup/ui/setuproad.h"
#include "shell/shellhooks.h"
#include "shell/ui/optionsdialog.h"
#include "traveller/travellerhooks.h"

#include <QWidget>

void InstallMovementHooks();
void InstallTravellerHooks();
void InstallResultsHooks();

void InstallAllHooks()
{
    InstallMovementHooks();
    InstallSetupHooks();
    InstallTravellerHooks();
    InstallResultsHooks();

    TheShellHooks().newSingleSession = [](QWidget *parent) { NewSingleSession(parent); };
    TheTravellerHooks().openClubOptions = [](QWidget *parent) {
        OptionsDialog dialog(parent);
        dialog.exec();
    };
}
