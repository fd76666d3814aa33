// The traveller's services to the other windows: opening it on the current
// section of the session, again and again while a section key asks for it.
#include "engine/sessionstate.h"
#include "shell/appcontext.h"
#include "shell/hooks.h"
#include "shell/textutil.h"
#include "traveller/travellerwindow.h"

void OpenTraveller(QWidget *parent)
{
    SessionState *s = App().session;
    if (!s)
        return;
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
    } while (s->SwitchSection == -1);
}

void InstallTravellerHooks()
{
    TheHooks().openTraveller = [](QWidget *parent) { OpenTraveller(parent); };
}
