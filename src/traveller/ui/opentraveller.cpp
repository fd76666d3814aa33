// The traveller's services to the other windows: opening it on the current
// section of the session, again and again while a section key asks for it.
#include "engine/sessionstate.h"
#include "core/appcontext.h"
#include "setup/setuphooks.h"
#include "core/textutil.h"
#include "movements/ui/movementhelpwindow.h"
#include "traveller/travellerhooks.h"
#include "traveller/ui/travellerwindow.h"

void OpenTraveller(QWidget *parent)
{
    SessionState *s = App().session;
    if (!s)
        return;
    // A section key to a section whose movement is not yet entered comes back
    // to the opener with SwitchSection still set: the section is set up there
    // before its traveller can open.
    do {
        s->SwitchSection = 0;
        TravellerWindow w(*s, parent);
        QString caption = s->SessionTitle + " ";
        if (s->NumSessions > 1)
            caption += "(session " + QString::number(s->CurSession) + ") ";
        caption += FormatDate(s->SessionDate, "dd/mm/yy");
        w.setWindowTitle(caption);
        w.setWindowState(w.windowState() | Qt::WindowMaximized);
        w.exec();
        s->NewSession = 0;
    } while (s->SwitchSection == -1 && s->NumSets > 0);
}

void InstallTravellerHooks()
{
    TheSetupHooks().openTraveller = [](QWidget *parent) { OpenTraveller(parent); };
    // The movement guidance lies below the traveller: wired here, not installed from there.
    TheTravellerHooks().openMovementHelp = [](QWidget *parent) { ShowMovementHelp(parent); };
}
