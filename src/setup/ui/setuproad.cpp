// The set-up services other windows reach through the hooks: the road of a
// new single session from the main window's "1 session", the old sessions
// from "Old", the session data and the rounds check.
#include "engine/sessionstate.h"

#include <QApplication>
#include "setup/ui/choosemovementdialog.h"
#include "setup/ui/passwordprompt.h"
#include "ebu/ui/ecatsfiles.h"
#include "setup/ui/oldsessiondialog.h"
#include "setup/ui/roundscheckdialog.h"
#include "setup/ui/sessiondatadialog.h"
#include "setup/ui/setuproad.h"
#include "shell/shellhooks.h"
#include "traveller/travellerhooks.h"
#include "core/appcontext.h"
#include "engine/enginehooks.h"
#include "setup/setuphooks.h"
#include "core/settingsstore.h"

// The main window has already settled the session and date; nothing of the
// session worked on before (the one "Old" showed last, or an earlier set-up
// of this run: its results, names, split scores, sit-out, a half table,
// master points, strata, a settled date, another section) may reach the new
// single session.
void PrepareSingleSession(SessionState &s)
{
    s.DateKnown = 0;
    s.CurSection = 1;
    s.StartAfresh(Afresh::Event);
    s.UserName = Options().UserName;
    s.TDName = Options().TDName;
}

void NewSingleSession(QWidget *parent)
{
    SessionState *s = App().session;
    if (!s)
        return;
    PrepareSingleSession(*s);
    {
        ChooseMovementDialog dlg(*s, parent);
        dlg.exec();
    }
    if (s->Cancelled) {
        s->Cancelled = 0;
        return;
    }
    // Until the traveller window is there, the road ends back at the main window.
    if (TheSetupHooks().openTraveller)
        TheSetupHooks().openTraveller(parent);
}

void InstallSetupHooks()
{
    // The main window's "Old", the traveller's "Session data" and the rounds
    // question of the session calculation open set-up's windows.
    TheShellHooks().openOldSession = [](QWidget *parent) { OpenOldSession(parent); };
    TheTravellerHooks().openSessionData = [](QWidget *parent) { ShowSessionData(parent); };
    TheEngineHooks().checkRounds = [](SessionState &s) { return CheckRounds(s); };
    // "Import" of the multiple-sections window brings in an Ecats export.
    TheSetupHooks().importEcats = [](QWidget *parent, const QString &dateText) {
        return App().session ? ImportEcatsFromWindow(*App().session, parent, dateText) : -1;
    };
    // The results window installs itself where the traveller reaches it;
    // combining sections reaches it there too.
    if (!TheSetupHooks().openResults)
        TheSetupHooks().openResults = [](QWidget *parent) {
            if (TheTravellerHooks().openResults)
                TheTravellerHooks().openResults(parent);
        };
    // The engine asks for a locked session's password in the set-up's prompt.
    TheEngineHooks().askSessionPassword = [](const QString &message) {
        return AskPassword(QApplication::activeWindow(), message);
    };
}
