// The calls the submission files and windows make into subsystems above them
// or not yet built. Each defaults to doing nothing; the provider installs it.
#pragma once

#include <functional>

class QWidget;
class SessionState;

struct SubmissionHooks {
    // Two-session events: load and calculate both sessions (all sections) and
    // leave their combination in memory (CurSession 3), with each session's
    // own result in the Sess1 and Sess2 arrays, indexed by session-1 pair.
    std::function<void(SessionState &)> combineSessions = [](SessionState &) {};
    // The club options dialog offering only its "EBU" page (the club's UMS
    // details), as the UMS window's "UMS Settings" opens it.
    std::function<void(QWidget *parent)> showUmsSettings = [](QWidget *) {};
};

SubmissionHooks &TheSubmissionHooks();
