// Calls from one subsystem into another that may not be built yet, or that
// sits above it (the engine never calls a window). Each defaults to doing
// nothing; the subsystem that provides the service installs it in its own
// Install...Hooks(), which InstallAllHooks() (src/shell/installhooks.cpp)
// calls at start-up. Tests that need a real service install it themselves.
#pragma once

#include <QString>
#include <functional>

class QWidget;
class SessionState;

struct Hooks {
    // Movements: rebuild the movement table from MovementPath after a load.
    std::function<void(SessionState &)> reloadMovementPairs = [](SessionState &) {};
    // Hand records: reopen HandFile (sets HandsLoaded).
    std::function<void(SessionState &)> openHandRecords = [](SessionState &) {};
    // Session calculation: the rounds check window; false when the user stopped.
    std::function<bool(SessionState &)> checkRounds = [](SessionState &) { return true; };
    // Session calculation: the suspicious-scores report of the hand records.
    std::function<void(SessionState &)> suspiciousScores = [](SessionState &) {};
    // Session calculation: carry a two-session final forward.
    std::function<void(SessionState &)> carryForward = [](SessionState &) {};
    // Set-up: offer pre-dealt hand records for the new session.
    std::function<void(SessionState &)> offerPreDealtHands = [](SessionState &) {};
    // Set-up: the terminals' database of the new session.
    std::function<void(SessionState &)> prepareTerminals = [](SessionState &) {};
    // Start-up: check, download and read the EBU reference files.
    std::function<void()> checkEbuFiles = [] {};

    // Windows. Each is null until its subsystem installs it; a caller whose
    // window is missing keeps its command disabled.
    std::function<void(QWidget *parent)> newSingleSession;   // main window "1 session"
    std::function<void(QWidget *parent)> openTraveller;      // after set-up or reopening
    std::function<void(QWidget *parent)> openResults;        // traveller "Results"
    std::function<void(QWidget *parent)> uploadResults;      // results window's upload offer
};

Hooks &TheHooks();
// Calls every subsystem's Install...Hooks().
void InstallAllHooks();
