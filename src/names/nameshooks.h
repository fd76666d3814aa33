// The calls the names window makes into subsystems above it or not built yet:
// the EBU number chooser of the members windows, the terminals, and the
// second session's pairs window. Each is null until its subsystem installs
// it; the names window then says the service is not available, or goes on
// without it.
#pragma once

#include <QString>
#include <functional>

class QWidget;
class SessionState;

// The hand-over of the EBU number chooser ("Lookup EBU number"): the request
// it reads and the answer it gives.
struct EBULookupRequest {
    QString LookupName;      // the player's name as entered
    QString LookupFirst;     // the name split at its last blank
    QString LookupSurname;
    QString LookupKey;       // the surname, or its first letter and "*"
    QString LookupEBU;       // the player's current EBU number
    int LookupCount = 0;     // the match the chooser offers first
    int LookupAll = 0;       // -1: offer "Stop all lookups"
    QString LookupResult;    // the chosen number; "" cancelled; "STOP"
    QString LookupResultFirst;
    QString LookupResultSurname;
};

struct NamesHooks {
    // Members windows: the EBU number chooser, shown modally; it offers the
    // people the last search found (TheEbuLookup().EBUMatches).
    std::function<void(QWidget *parent, EBULookupRequest &request)> chooseEbuNumber;
    // Terminals: whether the control software runs, and the rewrite of the
    // terminals' round data from BMUpdateFromRound (it shows its own message
    // and clears BMUpdate).
    std::function<bool()> isControlSoftwareRunning;
    std::function<void(SessionState &)> updateRoundData;
    // Two-session events: the session-2 pairs window, which the traveller's
    // "Names" opens in the second session.
    std::function<void(QWidget *parent)> openSessionTwoPairs;
    // Set-up: the sections dialog (sets Cancelled when left by "< Back") and
    // the several-sections window, which the two-session window opens. Null
    // until set-up installs them: the session then stays not set up, and a
    // session of several sections opens on its first section's traveller.
    std::function<void(QWidget *parent)> showSections;
    std::function<void(QWidget *parent)> showMultipleSections;
};

NamesHooks &TheNamesHooks();
