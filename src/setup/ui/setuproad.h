// The road of a new single session, as the main window's "1 session" takes it.
#pragma once

class QWidget;
class SessionState;

// Starts the single session afresh (nothing of the session worked on
// before, a settled date or another section) and takes the names of the
// person scoring and the director.
void PrepareSingleSession(SessionState &s);
// Shows the choose-movement dialog for App().session; after a committed
// session, opens the traveller window when it is there.
void NewSingleSession(QWidget *parent);
void InstallSetupHooks();
