// Installs the services each subsystem provides to the subsystems below it,
// and wires the main window's own commands. Add one line per subsystem that
// provides a service.
#include "ebu/chargerates.h"
#include "ebu/ebuhooks.h"
#include "ebu/ui/stratwindows.h"
#include "ebu/ebudownload.h"
#include "ebu/ebunumbers.h"
#include "ebu/ebureference.h"
#include "core/appcontext.h"
#include "members/membersfile.h"
#include "publish/email.h"
#include "publish/ui/publishcommands.h"
#include "members/ui/memberswindow.h"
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
    InstallPublishHooks();
    InstallEbuHooks();
    InstallStratWindows();
    InstallMembersHooks();

    TheShellHooks().newSingleSession = [](QWidget *parent) { NewSingleSession(parent); };
    TheShellHooks().emailMembers = [](QWidget *) { EmailAllMembers(); };
    // The EBU reference data.
    TheShellHooks().readEbuFiles = [] { return ReadEBUFiles(); };
    TheShellHooks().downloadEbuFiles = [](const ProgressLine &addLine) { DownloadEBUFiles(addLine); };
    TheShellHooks().updateMemberRanks = [] { UpdateMemberRanks(TheMembers(), TheMembers().NumMembers, true); };
    TheShellHooks().loadChargeRates = [] { LoadChargeRates(); };
    TheTravellerHooks().fillEbuNumbers = [](bool tell) {
        if (App().session)
            FillEBUNumbers(*App().session, tell);
    };
    TheTravellerHooks().openClubOptions = [](QWidget *parent) {
        OptionsDialog dialog(parent);
        dialog.exec();
    };
}
